# One invoice PDF, cold and warm, and the memory that 50 of them leave behind.
add_executable(bench_pdf PdfBenchmark.cpp)
target_link_libraries(bench_pdf PRIVATE redadoro_documents Qt6::Widgets)
