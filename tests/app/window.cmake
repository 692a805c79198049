# The real redadoro executable on virtual X displays of 1000 × 700 and 1366 × 768 with the accessibility
# bus, each in a D-Bus session and keyring of its own, walked by keys and through the bus: the window
# and every section's controls on the screen, the focused field of every sheet in sight, the bus's focus
# on a date field while it is typed into, the dates of an invoice typed key by key as stored, the wheel
# over a field the user is not in changing nothing of the invoice saved. Screenshots of every section as
# the window first opens go to <build>/screenshots. Needs what test_quit_with_open_dialogs needs, and
# secret-tool to read the database key of a run.
redadoro_add_test(NAME test_window_on_small_screens
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWindowOnSmallScreens.cpp ${CMAKE_CURRENT_LIST_DIR}/BackgroundProgram.h
    ${CMAKE_CURRENT_LIST_DIR}/VirtualDesktop.h ${CMAKE_CURRENT_LIST_DIR}/ApplicationRun.h LIBS redadoro_storage)
add_dependencies(test_window_on_small_screens redadoro redadoro_generate_data redadoro_grab_screen)
target_compile_definitions(test_window_on_small_screens PRIVATE
    REDADORO_EXECUTABLE="$<TARGET_FILE:redadoro>"
    REDADORO_GENERATE_DATA="$<TARGET_FILE:redadoro_generate_data>"
    REDADORO_GRAB_SCREEN="$<TARGET_FILE:redadoro_grab_screen>"
    REDADORO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots"
    REDADORO_ATSPI_STEPS="${CMAKE_CURRENT_LIST_DIR}/atspi-steps.py")
