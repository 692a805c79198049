# The invoice list and the invoice editor: their view models on a fresh database each.
redadoro_add_test(NAME test_faktury_viewmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturyViewModel.cpp
                  LIBS redadoro_invoices)
redadoro_add_test(NAME test_faktura_edit_viewmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturaEditViewModel.cpp
                  LIBS redadoro_invoices)
redadoro_add_test(NAME test_faktury_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturyView.cpp LIBS redadoro_invoices)
