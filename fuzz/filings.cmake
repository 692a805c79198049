# The VAT filing writers, validated in-process against the schemas the filing tests use.
find_package(LibXml2 REQUIRED)
redadoro_fuzz_target(filings FuzzFilings.cpp redadoro_filings LibXml2::LibXml2)
target_compile_definitions(fuzz_filings PRIVATE REDADORO_EPO_SCHEMA_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures/epo")
