# redadoro_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable registered with CTest. The test's main (tests/common/TestMain.h) gives each
# run its own temporary HOME and XDG folders and the offscreen platform.
function(redadoro_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test Qt6::Widgets ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(env "QT_QPA_PLATFORM=offscreen" ${T_ENVIRONMENT})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    if(T_TIMEOUT)
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endif()
endfunction()

# redadoro_webengine_test(<test names...>)
# Marks tests that start the HTML engine (label "webengine"). Under the sanitizers (scripts/
# test-sanitizers) the engine's own teardown deletes an object through a pointer of another type
# (new-delete-type-mismatch in ~WebContentsAdapter) and keeps its Chromium objects until exit, with no
# frame of ours: those two checks are off for these tests only. Everything else stays checked.
function(redadoro_webengine_test)
    foreach(test ${ARGN})
        set_property(TEST ${test} APPEND PROPERTY LABELS webengine)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0:detect_leaks=0")
    endforeach()
endfunction()
