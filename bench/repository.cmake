# The benchmark data generator and the repository's reads against bare SQLite loops.
add_library(redadoro_bench_data STATIC DataGenerator.h DataGenerator.cpp)
target_link_libraries(redadoro_bench_data PUBLIC redadoro_storage)

add_executable(redadoro_generate_data GenerateData.cpp)
target_link_libraries(redadoro_generate_data PRIVATE redadoro_bench_data)

if(benchmark_FOUND)
    add_executable(redadoro_bench_repository RepositoryBenchmark.cpp)
    target_link_libraries(redadoro_bench_repository PRIVATE redadoro_bench_data benchmark::benchmark)
endif()
