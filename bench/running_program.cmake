# The running program against a minimal Qt Widgets program: start-up to the
# main window, and idle cost with every lottery window's timer. The probes are
# started as processes by the benchmark, from the folder it runs in.
add_library(zl_bench_probe STATIC ${CMAKE_CURRENT_LIST_DIR}/probe_report.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/probe_report.h)
target_link_libraries(zl_bench_probe PUBLIC Qt6::Widgets)

add_executable(program_probe ${CMAKE_CURRENT_LIST_DIR}/program_probe.cpp)
target_link_libraries(program_probe PRIVATE zl_bench_probe zl_app)

add_executable(minimal_probe ${CMAKE_CURRENT_LIST_DIR}/minimal_probe.cpp)
target_link_libraries(minimal_probe PRIVATE zl_bench_probe)

add_executable(running_program_bench ${CMAKE_CURRENT_LIST_DIR}/running_program_bench.cpp)
target_link_libraries(running_program_bench PRIVATE benchmark::benchmark)
add_dependencies(running_program_bench program_probe minimal_probe)

# A million-row journal through "Открыть": first paint, memory, scrolling.
add_executable(journal_window_bench ${CMAKE_CURRENT_LIST_DIR}/journal_window_bench.cpp)
target_link_libraries(journal_window_bench PRIVATE benchmark::benchmark zl_windows Qt6::Test)
