# The real redadoro executable on a generated database (2 000 invoices) with the real keyring, ended by
# SIGTERM and SIGKILL at many points of its start and quit. REDADORO_KILL_ROUNDS sets the number of
# rounds (20 by default; bench/kill-application runs 200). It needs the keyring session of scripts/test.
# It also kills an invoice save, made through the accessibility bus on a virtual display, at chosen
# writes of the database's journal (redadoro_kill_at_write, preloaded into the application): that part
# needs Xvfb and at-spi2-core with python3-pyatspi as test_quit_with_open_dialogs does. The same library
# kills the synchronization at start (an upload and a download) just before it records its transfer.
redadoro_add_test(NAME test_kill_application SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestKillApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundProgram.h ${CMAKE_CURRENT_LIST_DIR}/VirtualDesktop.h
    LIBS redadoro_storage redadoro_sync_core Qt6::DBus)
add_library(redadoro_kill_at_write MODULE ${CMAKE_CURRENT_LIST_DIR}/KillAtWrite.cpp)
target_link_libraries(redadoro_kill_at_write PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(test_kill_application redadoro redadoro_generate_data redadoro_kill_at_write)
target_compile_definitions(test_kill_application PRIVATE
    REDADORO_EXECUTABLE="$<TARGET_FILE:redadoro>"
    REDADORO_GENERATE_DATA="$<TARGET_FILE:redadoro_generate_data>"
    REDADORO_KILL_AT_WRITE="$<TARGET_FILE:redadoro_kill_at_write>"
    REDADORO_ATSPI_STEPS="${CMAKE_CURRENT_LIST_DIR}/atspi-steps.py")
