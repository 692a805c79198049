# The invoice list and the invoice editor: their view models (list state, search, writes, CSV export;
# editor state, numbering, items, totals, the save) and their views.
target_sources(redadoro_invoices PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FakturaEditView.h ${CMAKE_CURRENT_LIST_DIR}/FakturaEditView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturaEditViewModel.h ${CMAKE_CURRENT_LIST_DIR}/FakturaEditViewModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturaGeneralSection.h ${CMAKE_CURRENT_LIST_DIR}/FakturaGeneralSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturaItemsSection.h ${CMAKE_CURRENT_LIST_DIR}/FakturaItemsSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturaRowDelegate.h ${CMAKE_CURRENT_LIST_DIR}/FakturaRowDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturyListModel.h ${CMAKE_CURRENT_LIST_DIR}/FakturyListModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturyView.h ${CMAKE_CURRENT_LIST_DIR}/FakturyView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakturyViewModel.h ${CMAKE_CURRENT_LIST_DIR}/FakturyViewModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolozkaFakturyEdit.h ${CMAKE_CURRENT_LIST_DIR}/PolozkaFakturyEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolozkaFakturyEditRow.h ${CMAKE_CURRENT_LIST_DIR}/PolozkaFakturyEditRow.cpp
)
# The views are built from the kit, which also holds the state colours of an invoice.
target_link_libraries(redadoro_invoices PUBLIC redadoro_ui)
