vxr_add_bench(bench_eq SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_eq.cpp LIBS vxr_widgets vxr_model Qt5::Widgets)
