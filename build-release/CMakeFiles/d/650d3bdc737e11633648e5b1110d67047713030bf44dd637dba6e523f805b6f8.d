configurator/stripeprog_autogen/timestamp: \
  /work/main/configurator/CMakeLists.txt \
  /work/main/configurator/configurator.qrc \
  /work/main/configurator/main.cpp \
  /usr/bin/cmake
