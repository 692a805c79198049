# The invoice document: HTML with the payment QR code, printed to PDF by Qt WebEngine. WebEngine headers
# stay inside the .cpp files, so nothing that includes PDFGenerator.h starts the engine.
find_package(Qt6 REQUIRED COMPONENTS Gui WebEngineCore)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

target_sources(redadoro_documents PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CzechNumberFormat.h ${CMAKE_CURRENT_LIST_DIR}/CzechNumberFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPdfRenderer.h ${CMAKE_CURRENT_LIST_DIR}/HtmlPdfRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InvoiceHtmlBuilder.h ${CMAKE_CURRENT_LIST_DIR}/InvoiceHtmlBuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaymentQrCode.h ${CMAKE_CURRENT_LIST_DIR}/PaymentQrCode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PDFGenerator.h ${CMAKE_CURRENT_LIST_DIR}/PDFGenerator.cpp
    # Where the finished PDF goes: the saved file and the e-mail attachment.
    ${CMAKE_CURRENT_LIST_DIR}/AtomicWrite.h ${CMAKE_CURRENT_LIST_DIR}/AtomicWrite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InvoiceFileName.h ${CMAKE_CURRENT_LIST_DIR}/InvoiceFileName.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MailAttachmentFolder.h ${CMAKE_CURRENT_LIST_DIR}/MailAttachmentFolder.cpp
)
target_link_libraries(redadoro_documents PUBLIC Qt6::Gui PRIVATE Qt6::WebEngineCore PkgConfig::QRENCODE)
