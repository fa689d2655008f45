# A whole session of the real program under valgrind's memcheck, on a private X display.
# Slow by nature (the program runs tens of times slower under valgrind), hence its own label.
if(TARGET quenzo)
    add_test(NAME end_to_end_memcheck
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/memcheck_session.sh
                     $<TARGET_FILE_DIR:quenzo> ${QUENZO_FIXTURES}/memcheck.supp)
    set_tests_properties(end_to_end_memcheck PROPERTIES
        LABELS "memcheck"
        TIMEOUT 900
        SKIP_RETURN_CODE 77)
endif()
