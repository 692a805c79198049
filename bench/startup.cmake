# Start-up time of the application against a bare Qt window (run by hand: redadoro_bench_startup).
add_executable(redadoro_startup_probe StartupProbe.cpp FirstPaintReporter.h FirstPaintReporter.cpp)
# Linked as the redadoro executable is, so the loader maps the same libraries.
target_link_libraries(redadoro_startup_probe PRIVATE redadoro_app redadoro_documents)
add_executable(redadoro_startup_bare StartupBare.cpp FirstPaintReporter.h FirstPaintReporter.cpp)
target_link_libraries(redadoro_startup_bare PRIVATE Qt6::Widgets)

add_executable(redadoro_bench_startup StartupBenchmark.cpp)
target_link_libraries(redadoro_bench_startup PRIVATE Qt6::Core)
add_dependencies(redadoro_bench_startup redadoro_startup_probe redadoro_startup_bare redadoro_generate_data)
target_compile_definitions(redadoro_bench_startup PRIVATE
    REDADORO_STARTUP_PROBE="$<TARGET_FILE:redadoro_startup_probe>"
    REDADORO_STARTUP_BARE="$<TARGET_FILE:redadoro_startup_bare>"
    REDADORO_GENERATE_DATA="$<TARGET_FILE:redadoro_generate_data>"
    REDADORO_STARTUP_SCREEN="${CMAKE_CURRENT_LIST_DIR}/startup-screen.json")
