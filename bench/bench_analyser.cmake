vxr_add_bench(bench_analyser SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_analyser.cpp LIBS vxr_app)
