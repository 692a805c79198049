# The invoice detail sheet: its view model (PDF, e-mail, deletion) and its view.
target_sources(redadoro_invoices PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FakturaDetailViewModel.h ${CMAKE_CURRENT_LIST_DIR}/FakturaDetailViewModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturaDetailView.h ${CMAKE_CURRENT_LIST_DIR}/FakturaDetailView.cpp
)
target_link_libraries(redadoro_invoices PRIVATE redadoro_ui)
