vxr_add_bench(bench_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_pages.cpp LIBS vxr_app Qt5::Test)
