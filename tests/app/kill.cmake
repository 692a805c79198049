# The real redadoro executable on a generated database (2 000 invoices) with the real keyring, ended by
# SIGTERM and SIGKILL at many points of its start and quit. REDADORO_KILL_ROUNDS sets the number of
# rounds (20 by default; bench/kill-application runs 200). It needs the keyring session of scripts/test.
redadoro_add_test(NAME test_kill_application SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestKillApplication.cpp
    LIBS redadoro_storage Qt6::DBus)
add_dependencies(test_kill_application redadoro redadoro_generate_data)
target_compile_definitions(test_kill_application PRIVATE
    REDADORO_EXECUTABLE="$<TARGET_FILE:redadoro>"
    REDADORO_GENERATE_DATA="$<TARGET_FILE:redadoro_generate_data>")
