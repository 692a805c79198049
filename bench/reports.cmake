# Both VAT filings of a quarter, and the reports screen loading a year against the repository read alone.
if(benchmark_FOUND)
    add_executable(redadoro_bench_reports ReportsBenchmark.cpp)
    target_link_libraries(redadoro_bench_reports PRIVATE redadoro_bench_data redadoro_reports benchmark::benchmark)
endif()
