redadoro_add_test(NAME test_export_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestExportImport.cpp
                  LIBS redadoro_documents)
