vxr_add_bench(bench_link SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_link.cpp
              LIBS vxr_link vxr_simulator vxr_platform vxr_model Qt5::Core)
