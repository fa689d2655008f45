# The tests of a GoogleTest binary, discovered at build time, with the labels and the
# environment given here, both lists: gtest_discover_tests spreads a list given in its
# PROPERTIES into loose words, so that a second label or variable would be read as the name
# of a property and lost. Each binary's tests carry the label of its room (`ctest -L board`
# runs the board's alone) beside the older labels scripts ask for (core, window).
#
#   quenzo_descobre_testes(<binary> ROTULOS <label>... [AMBIENTE <variable=value>...])

include_guard(DIRECTORY)

function(quenzo_descobre_testes alvo)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ROTULOS;AMBIENTE")
    gtest_discover_tests(${alvo})
    # After the discovery's own file, which lists the binary's tests in <binary>_TESTS.
    set(propriedades "LABELS \"${arg_ROTULOS}\"")
    if(arg_AMBIENTE)
        string(APPEND propriedades " ENVIRONMENT \"${arg_AMBIENTE}\"")
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${alvo}_rotulos.cmake)
    file(WRITE ${script}
        "# Made by tests/descoberta.cmake.\n"
        "if(DEFINED ${alvo}_TESTS AND NOT \"\${${alvo}_TESTS}\" STREQUAL \"\")\n"
        "    set_tests_properties(\${${alvo}_TESTS} PROPERTIES ${propriedades})\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
