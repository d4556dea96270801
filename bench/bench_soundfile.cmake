vxr_add_bench(bench_soundfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_soundfile.cpp LIBS vxr_model Qt5::Core)
