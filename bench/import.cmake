# The clients' CSV import of 100 000 rows into the company of the generated database (run by hand:
# redadoro_bench_import [--db=PATH] [benchmark flags]).
if(benchmark_FOUND)
    add_executable(redadoro_bench_import ImportBenchmark.cpp)
    target_link_libraries(redadoro_bench_import PRIVATE redadoro_bench_data redadoro_csv benchmark::benchmark)
endif()
