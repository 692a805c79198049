# Encrypt plus decrypt in place of a 100 MiB file against OpenSSL's in-memory AES-256-GCM.
add_executable(bench_encryption EncryptionBenchmark.cpp)
target_link_libraries(bench_encryption PRIVATE redadoro_storage OpenSSL::Crypto)
