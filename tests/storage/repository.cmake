# Tests of the schema step, the statement layer and every record operation of the repository.
foreach(name DatabaseSchema DatabaseRepository CompanyClientPersistence InvoicePersistence
             ReceivedPersistence Statistiky)
    string(TOLOWER ${name} lower)
    redadoro_add_test(NAME test_storage_${lower} SOURCES Test${name}.cpp StorageFixture.h LIBS redadoro_storage)
endforeach()

# The check of a database file offered for import or downloaded by synchronization.
redadoro_add_test(NAME test_database_file_check SOURCES TestDatabaseFileCheck.cpp LIBS redadoro_storage)
