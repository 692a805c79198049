# File encryption (OpenSSL AES-GCM) and the database key kept in the desktop keyring (QtKeychain).
# GLOBAL, because every target that links the storage library needs these imported targets too.
find_package(OpenSSL REQUIRED GLOBAL)
find_package(Qt6Keychain REQUIRED GLOBAL)
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_sources(redadoro_storage PRIVATE
    ByteBuffer.h ByteBuffer.cpp
    DatabaseEncryption.h DatabaseEncryption.cpp
    DatabaseFileEncryption.h DatabaseFileEncryption.cpp
    FileEncryptionError.h
    KeyStore.h KeyStore.cpp
    MemoryKeyStore.h MemoryKeyStore.cpp
    QtKeychainKeyStore.h QtKeychainKeyStore.cpp
    SecretServiceLock.h SecretServiceLock.cpp
)
target_link_libraries(redadoro_storage PUBLIC OpenSSL::Crypto PRIVATE Qt6Keychain::Qt6Keychain Qt6::DBus)
