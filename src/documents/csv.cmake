# CSV export of clients and invoices and CSV import of clients; they read and write through the
# repository.
target_sources(redadoro_documents PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ExportImport.h ${CMAKE_CURRENT_LIST_DIR}/ExportImport.cpp
)
target_link_libraries(redadoro_documents PUBLIC redadoro_storage)
