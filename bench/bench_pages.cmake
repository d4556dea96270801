vxr_add_bench(bench_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_pages_analyser.cpp
  LIBS vxr_app Qt5::Test)
