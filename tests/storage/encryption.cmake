# File encryption, the key policy and the keyring store; the crash-safety test drives a helper process.
redadoro_add_test(NAME test_file_encryption SOURCES TestFileEncryption.cpp LIBS redadoro_storage)
redadoro_add_test(NAME test_key_policy SOURCES TestKeyPolicy.cpp LIBS redadoro_storage)

add_executable(encryption_crash_helper EncryptionCrashHelper.cpp)
target_link_libraries(encryption_crash_helper PRIVATE redadoro_storage)
redadoro_add_test(NAME test_encryption_crash SOURCES TestEncryptionCrash.cpp LIBS redadoro_storage)
target_compile_definitions(test_encryption_crash
    PRIVATE ENCRYPTION_CRASH_HELPER="$<TARGET_FILE:encryption_crash_helper>")
add_dependencies(test_encryption_crash encryption_crash_helper)

# Runs against the Secret Service of the session bus that scripts/test starts; skips without one.
redadoro_add_test(NAME test_keyring SOURCES TestKeyring.cpp
    LIBS redadoro_storage Qt6Keychain::Qt6Keychain Qt6::DBus)

# The database manager's start and quit: key, lock, migration, decryption and the alerts for the shell.
redadoro_add_test(NAME test_database_lifecycle SOURCES TestDatabaseLifecycle.cpp LIBS redadoro_storage)
