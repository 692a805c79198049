# The "Faktury vydané" section: opening it on the generated database and scrolling the whole list (run
# by hand: redadoro_bench_invoices [--db=PATH]).
add_executable(redadoro_bench_invoices InvoicesBenchmark.cpp)
target_link_libraries(redadoro_bench_invoices PRIVATE redadoro_bench_data redadoro_app)
