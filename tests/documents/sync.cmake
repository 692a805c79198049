redadoro_add_test(NAME test_cloud_sync SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestCloudSync.cpp
                  LIBS redadoro_documents)
