# The VAT filings (return DPHDP3 and control statement DPHKH1) of a period, read through the repository,
# and the simple invoice summary XML, whose amounts are written as the CSV export writes them.
target_sources(redadoro_documents PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KontrolniHlaseniXml.h ${CMAKE_CURRENT_LIST_DIR}/KontrolniHlaseniXml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PriznaniDphXml.h ${CMAKE_CURRENT_LIST_DIR}/PriznaniDphXml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VatFiling.h ${CMAKE_CURRENT_LIST_DIR}/VatFiling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VatFilingCalculator.h ${CMAKE_CURRENT_LIST_DIR}/VatFilingCalculator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VatFilingReader.h ${CMAKE_CURRENT_LIST_DIR}/VatFilingReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VatXmlText.h ${CMAKE_CURRENT_LIST_DIR}/VatXmlText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XMLGenerator.h ${CMAKE_CURRENT_LIST_DIR}/XMLGenerator.cpp
)
target_link_libraries(redadoro_documents PUBLIC redadoro_storage PRIVATE redadoro_csv)
