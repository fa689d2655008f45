# The real program on a virtual X display: its first screen, the pause and Esc. It runs
# from a copy of the program directory and leaves a screenshot of a fresh game behind.
find_package(X11 REQUIRED)
add_executable(bell_watch bell_watch.c)
target_link_libraries(bell_watch PRIVATE X11::X11)

add_test(NAME end_to_end
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end.sh $<TARGET_FILE_DIR:quenzo> ${CMAKE_BINARY_DIR}/screenshot.png
            $<TARGET_FILE:bell_watch>)
set_tests_properties(end_to_end PROPERTIES
    LABELS end_to_end
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK x_display
    TIMEOUT 90)

# The help window on the real program: its place on two screen sizes, its caption, Esc.
add_test(NAME end_to_end_help
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end_help.sh $<TARGET_FILE_DIR:quenzo>)
set_tests_properties(end_to_end_help PROPERTIES
    LABELS end_to_end
    SKIP_RETURN_CODE 77
    TIMEOUT 90)

# The real program with its files as links, a FIFO, a folder name that is not text and a
# folder deeper than a path the kernel spells out.
add_test(NAME end_to_end_files
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end_files.sh $<TARGET_FILE_DIR:quenzo>)
set_tests_properties(end_to_end_files PROPERTIES
    LABELS end_to_end
    SKIP_RETURN_CODE 77
    TIMEOUT 120)

# The captions of the real program's windows as a window manager reads them, and where
# start-up's message lies.
add_test(NAME end_to_end_captions
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end_captions.sh $<TARGET_FILE_DIR:quenzo>)
set_tests_properties(end_to_end_captions PROPERTIES
    LABELS end_to_end
    SKIP_RETURN_CODE 77
    TIMEOUT 90)

# The private display the end-to-end scripts start outlives its clients' comings and goings.
add_test(NAME x_session
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/x_session_test.sh)
set_tests_properties(x_session PROPERTIES
    LABELS end_to_end
    SKIP_RETURN_CODE 77
    TIMEOUT 30)
