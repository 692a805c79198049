# The manager of the connection and the repository with every statement, on the SQLite C API.
target_sources(redadoro_storage PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseManager.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseRepository.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseRepository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseRow.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveOutcome.h
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseValue.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueryParameter.h ${CMAKE_CURRENT_LIST_DIR}/QueryParameter.cpp
)
# Whole-file steps: snapshots, replacement of the file, checks of a file offered as a database, and the
# atomic writes of whole files (the invoice PDF, the CSV export and the filings, synchronization's copies).
target_sources(redadoro_storage PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AtomicWrite.h ${CMAKE_CURRENT_LIST_DIR}/AtomicWrite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtomicTextFile.h ${CMAKE_CURRENT_LIST_DIR}/AtomicTextFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtomicFileCopy.h ${CMAKE_CURRENT_LIST_DIR}/AtomicFileCopy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseFileCheck.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseFileCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseSchema.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseSchema.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseNotifier.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseNotifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DatabaseSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SqliteErrorText.h ${CMAKE_CURRENT_LIST_DIR}/SqliteErrorText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OwnerlessLock.h ${CMAKE_CURRENT_LIST_DIR}/OwnerlessLock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFileLeftovers.h ${CMAKE_CURRENT_LIST_DIR}/SettingsFileLeftovers.cpp
)
find_package(SQLite3 REQUIRED)
target_link_libraries(redadoro_storage PUBLIC SQLite::SQLite3)
