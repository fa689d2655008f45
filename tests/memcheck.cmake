# Memory checks under valgrind's memcheck, labelled memcheck: they are slow by nature (the
# program runs tens of times slower under valgrind).

# A whole session of the real program, on a private X display.
if(TARGET quenzo)
    add_test(NAME end_to_end_memcheck
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/memcheck_session.sh
                     $<TARGET_FILE_DIR:quenzo> ${QUENZO_FIXTURES}/memcheck.supp)
    set_tests_properties(end_to_end_memcheck PROPERTIES
        LABELS "memcheck"
        TIMEOUT 900
        SKIP_RETURN_CODE 77)
endif()

# The window tests, each binary as a whole: they reach what a short session cannot, such as
# the end of a game with its name prompt and ranking entry, and the start-up failures.
find_program(QUENZO_VALGRIND valgrind)
if(QUENZO_VALGRIND)
    foreach(teste window_test board_test help_test rankings_window_test about_test)
        if(TARGET ${teste})
            add_test(NAME ${teste}_memcheck
                     COMMAND ${QUENZO_VALGRIND} --tool=memcheck --error-exitcode=99
                             --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
                             --track-origins=yes --child-silent-after-fork=yes --num-callers=40
                             --suppressions=${QUENZO_FIXTURES}/memcheck.supp
                             $<TARGET_FILE:${teste}>
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
            set_tests_properties(${teste}_memcheck PROPERTIES
                LABELS "memcheck"
                TIMEOUT 900
                # Run-time compiled regular expressions are code memcheck cannot follow.
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ENABLE_REGEXP_JIT=0")
        endif()
    endforeach()
endif()
