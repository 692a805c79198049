# The check of a database file offered for import or downloaded by synchronization.
redadoro_fuzz_target(sync_import FuzzSyncImport.cpp redadoro_storage)
# Not a fuzz target: writes the seeds of fuzz/corpus/sync_import from the application's own schema
# (run by hand: build-fuzz/fuzz/sync_import_seeds fuzz/corpus/sync_import).
add_executable(sync_import_seeds SyncImportSeeds.cpp)
target_link_libraries(sync_import_seeds PRIVATE redadoro_storage)
