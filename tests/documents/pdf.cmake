# The invoice document: HTML, payment QR code and PDF. Each test also runs under the Czech locale,
# where a locale-dependent number format would show as "500,00" instead of "500.00".
find_package(Qt6 REQUIRED COMPONENTS Network)
foreach(test TestInvoiceHtml TestPaymentQr TestInvoicePdf TestInvoiceFiles)
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name ${test})
    string(TOLOWER ${name} name)
    redadoro_add_test(NAME ${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp LIBS redadoro_documents)
    add_test(NAME ${name}_cs_CZ COMMAND ${name})
    set_tests_properties(${name}_cs_CZ PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=cs_CZ.UTF-8;LC_ALL=cs_CZ.UTF-8")
endforeach()
# The PDF test serves a local address to prove that the page never reaches it.
target_link_libraries(test_invoice_pdf PRIVATE Qt6::Network)
redadoro_webengine_test(test_invoice_pdf test_invoice_pdf_cs_CZ)
