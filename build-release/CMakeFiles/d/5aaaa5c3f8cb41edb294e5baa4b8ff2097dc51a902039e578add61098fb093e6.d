gui/stripe_gui_autogen/timestamp: \
  /work/main/gui/CMakeLists.txt \
  /work/main/gui/application.cpp \
  /work/main/gui/application.h \
  /work/main/gui/message_box_notifier.cpp \
  /work/main/gui/message_box_notifier.h \
  /usr/bin/cmake
