vxr_add_fuzz(fuzz_soundfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_soundfile.cpp LIBS vxr_model Qt5::Core)
