# Cloud-folder synchronization of the database file, and its manual export and import.
target_sources(redadoro_documents PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CloudSync.h ${CMAKE_CURRENT_LIST_DIR}/CloudSync.cpp
)
target_link_libraries(redadoro_documents PUBLIC redadoro_storage)
