# The invoice detail: its view model (PDF through a scripted save panel, e-mail through a stand-in
# xdg-email, deletion, the watchdog) and its sheet.
redadoro_add_test(NAME test_faktura_detail_viewmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturaDetailViewModel.cpp
                  LIBS redadoro_invoices)
redadoro_add_test(NAME test_faktura_detail_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturaDetailView.cpp
                  LIBS redadoro_invoices)
# The list opens the detail, and the detail hands its invoice to the editor or deletes it.
redadoro_add_test(NAME test_faktura_detail_handoff
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturaDetailHandOff.cpp ${CMAKE_CURRENT_LIST_DIR}/InvoiceFixture.h
                  LIBS redadoro_invoices)
# The whole road in the application's window: open, save the PDF, e-mail, edit, delete.
redadoro_add_test(NAME test_faktura_detail_in_window
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFakturaDetailInWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/InvoiceFixture.h
                  LIBS redadoro_app redadoro_invoices)
# These render a real PDF through the HTML engine.
redadoro_webengine_test(test_faktura_detail_viewmodel test_faktura_detail_view test_faktura_detail_in_window)
