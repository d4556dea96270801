# Firmware images through the upgrade step machines, and replies in upgrade mode.
vxr_add_fuzz(fuzz_link_upgrade SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_link_upgrade.cpp
             LIBS vxr_link vxr_platform vxr_model Qt5::Core)
