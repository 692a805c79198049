# The real redadoro executable on a virtual X display with the accessibility bus, in a D-Bus session and
# keyring of its own, ended by SIGTERM while an alert, a file dialog, a sheet, a PDF run or a confirmation
# is open, with and without a section switch through the bus under it; and a new invoice issued through
# the bus alone, its refused saves told as status lines. Needs Xvfb, dbus-daemon,
# gnome-keyring and at-spi2-core with python3-pyatspi (scripts/install-deps).
redadoro_add_test(NAME test_quit_with_open_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestQuitWithOpenDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundProgram.h ${CMAKE_CURRENT_LIST_DIR}/VirtualDesktop.h
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationRun.h LIBS redadoro_storage)
add_dependencies(test_quit_with_open_dialogs redadoro redadoro_generate_data)
target_compile_definitions(test_quit_with_open_dialogs PRIVATE
    REDADORO_EXECUTABLE="$<TARGET_FILE:redadoro>"
    REDADORO_GENERATE_DATA="$<TARGET_FILE:redadoro_generate_data>"
    REDADORO_ATSPI_STEPS="${CMAKE_CURRENT_LIST_DIR}/atspi-steps.py")
# One of its runs makes a PDF in the application it starts.
redadoro_webengine_test(test_quit_with_open_dialogs)
