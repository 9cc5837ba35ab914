# Additional clean files
cmake_minimum_required(VERSION 3.16)

if("${CONFIG}" STREQUAL "" OR "${CONFIG}" STREQUAL "Release")
  file(REMOVE_RECURSE
  "configurator/CMakeFiles/stripe_configurator_autogen.dir/AutogenUsed.txt"
  "configurator/CMakeFiles/stripe_configurator_autogen.dir/ParseCache.txt"
  "configurator/CMakeFiles/stripeprog_autogen.dir/AutogenUsed.txt"
  "configurator/CMakeFiles/stripeprog_autogen.dir/ParseCache.txt"
  "configurator/stripe_configurator_autogen"
  "configurator/stripeprog_autogen"
  "gui/CMakeFiles/stripe_gui_autogen.dir/AutogenUsed.txt"
  "gui/CMakeFiles/stripe_gui_autogen.dir/ParseCache.txt"
  "gui/stripe_gui_autogen"
  "tester/CMakeFiles/stripe_tester_autogen.dir/AutogenUsed.txt"
  "tester/CMakeFiles/stripe_tester_autogen.dir/ParseCache.txt"
  "tester/CMakeFiles/stripetest_autogen.dir/AutogenUsed.txt"
  "tester/CMakeFiles/stripetest_autogen.dir/ParseCache.txt"
  "tester/stripe_tester_autogen"
  "tester/stripetest_autogen"
  )
endif()
