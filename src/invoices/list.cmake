# The invoice list and the invoice editor: their view models (list state, search, writes, CSV export;
# editor state, numbering, items, totals, the save) and their views.
target_sources(redadoro_invoices PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FakturaEditViewModel.h ${CMAKE_CURRENT_LIST_DIR}/FakturaEditViewModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturyViewModel.h ${CMAKE_CURRENT_LIST_DIR}/FakturyViewModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PendingSaveOutcome.h
    ${CMAKE_CURRENT_LIST_DIR}/PolozkaFakturyEdit.h ${CMAKE_CURRENT_LIST_DIR}/PolozkaFakturyEdit.cpp
)
