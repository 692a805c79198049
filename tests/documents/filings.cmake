# The VAT filings and the simple invoice summary XML; every filing is checked with xmllint against the
# official schemas kept in tests/fixtures/epo.
foreach(test TestVatFilings TestXmlGenerator)
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name ${test})
    string(TOLOWER ${name} name)
    redadoro_add_test(NAME ${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp LIBS redadoro_documents)
    target_compile_definitions(${name} PRIVATE REDADORO_EPO_SCHEMA_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures/epo")
endforeach()
