# The benchmarks, run by `make bench` and never by a plain ctest: they are tests only so
# that they run in the suite's folders of their own (see ambiente.cmake). ROUNDS,
# IDLE_SECONDS, REPS and NEW_GAMES come from the caller's environment.
add_test(NAME bench
    CONFIGURATIONS bench
    COMMAND ${CMAKE_COMMAND} -E env BUILD=${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/scripts/run-bench)
set_tests_properties(bench PROPERTIES LABELS bench RESOURCE_LOCK x_display)
