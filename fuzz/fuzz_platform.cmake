# The simulated processor's request parser and handlers, fed arbitrary output reports.
vxr_add_fuzz(fuzz_platform_simulator SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_platform_simulator.cpp
             LIBS vxr_simulator vxr_platform vxr_model Qt5::Core)
