# The real redadoro executable on a virtual X display with the accessibility bus on, over invoices of
# unusual records (a client gone, no items, a negative id): their details opened, saved as PDF through
# the real save panel and e-mailed through a stand-in mail program, round after round, while a
# screen reader (screen-reader.py) asks about the object of every event. Needs what
# test_quit_with_open_dialogs needs.
redadoro_add_test(NAME test_invoice_detail_on_the_bus
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestInvoiceDetailOnTheBus.cpp ${CMAKE_CURRENT_LIST_DIR}/BackgroundProgram.h
    ${CMAKE_CURRENT_LIST_DIR}/VirtualDesktop.h ${CMAKE_CURRENT_LIST_DIR}/ApplicationRun.h LIBS redadoro_storage)
add_dependencies(test_invoice_detail_on_the_bus redadoro redadoro_generate_data)
target_compile_definitions(test_invoice_detail_on_the_bus PRIVATE
    REDADORO_EXECUTABLE="$<TARGET_FILE:redadoro>"
    REDADORO_GENERATE_DATA="$<TARGET_FILE:redadoro_generate_data>"
    REDADORO_ATSPI_STEPS="${CMAKE_CURRENT_LIST_DIR}/atspi-steps.py"
    REDADORO_SCREEN_READER="${CMAKE_CURRENT_LIST_DIR}/screen-reader.py")
# Its runs make PDFs in the application it starts.
redadoro_webengine_test(test_invoice_detail_on_the_bus)
