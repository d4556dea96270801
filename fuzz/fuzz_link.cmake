# Report assembler and reply handling of the device link.
vxr_add_fuzz(fuzz_link_replies SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_link_replies.cpp
             LIBS vxr_link vxr_platform vxr_model Qt5::Core)
