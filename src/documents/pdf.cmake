# The invoice document: HTML with the payment QR code, printed to PDF by Qt WebEngine. The engine is a
# plugin of ours (redadoro_pdf_engine, below) that HtmlPdfRenderer loads with the first PDF: linked into
# the application, WebEngine's libraries would be mapped and relocated at every start.
find_package(Qt6 REQUIRED COMPONENTS Gui WebEngineCore)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

target_sources(redadoro_documents PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CzechNumberFormat.h ${CMAKE_CURRENT_LIST_DIR}/CzechNumberFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPdfRenderer.h ${CMAKE_CURRENT_LIST_DIR}/HtmlPdfRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPdfEngine.h
    ${CMAKE_CURRENT_LIST_DIR}/InvoiceHtmlBuilder.h ${CMAKE_CURRENT_LIST_DIR}/InvoiceHtmlBuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaymentQrCode.h ${CMAKE_CURRENT_LIST_DIR}/PaymentQrCode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PDFGenerator.h ${CMAKE_CURRENT_LIST_DIR}/PDFGenerator.cpp
    # Where the finished PDF goes: the saved file and the e-mail attachment.
    ${CMAKE_CURRENT_LIST_DIR}/AtomicWrite.h ${CMAKE_CURRENT_LIST_DIR}/AtomicWrite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InvoiceFileName.h ${CMAKE_CURRENT_LIST_DIR}/InvoiceFileName.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MailAttachmentFolder.h ${CMAKE_CURRENT_LIST_DIR}/MailAttachmentFolder.cpp
)
target_link_libraries(redadoro_documents PUBLIC Qt6::Gui PRIVATE PkgConfig::QRENCODE)

# The engine plugin. The application finds it beside its installed executable (lib/redadoro under the
# prefix, see cmake/Install.cmake) or, run from the build tree, where this build writes it.
add_library(redadoro_pdf_engine MODULE
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPdfEngine.h
    ${CMAKE_CURRENT_LIST_DIR}/engine/WebEnginePdfEngine.h ${CMAKE_CURRENT_LIST_DIR}/engine/WebEnginePdfEngine.cpp
)
target_include_directories(redadoro_pdf_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(redadoro_pdf_engine PRIVATE Qt6::Core Qt6::Gui Qt6::WebEngineCore)
include(GNUInstallDirs)
file(RELATIVE_PATH REDADORO_PDF_ENGINE_INSTALL_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/redadoro)
target_compile_definitions(redadoro_documents PRIVATE
    REDADORO_PDF_ENGINE_INSTALL_DIR="${REDADORO_PDF_ENGINE_INSTALL_DIR}"
    REDADORO_PDF_ENGINE_FILE="$<TARGET_FILE_NAME:redadoro_pdf_engine>"
    REDADORO_PDF_ENGINE_BUILD_PATH="$<TARGET_FILE:redadoro_pdf_engine>")
# Whatever links the documents (the application, the tests) gets the plugin built with it.
add_dependencies(redadoro_documents redadoro_pdf_engine)
