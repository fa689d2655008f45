# Every test of the suite runs with a home, a data, configuration and cache folder, a
# runtime folder (mode 0700) and a temporary folder of the suite's own, made fresh by a
# fixture before each run of ctest and removed after it, never with the invoking user's:
# a test must not read or write a player's rankings or settings. The variables are set
# here alone, for every test of the folders that include this file: the tests they add
# and the ones GoogleTest discovers in them.
#
# Two more tests enclose every run: before it, the invoking user's own ranking folders
# are pictured (names, sizes, times and contents, read and never written); after it, they
# must be exactly as they were.

include_guard(DIRECTORY)

set(QUENZO_AMBIENTE ${CMAKE_BINARY_DIR}/ambiente-dos-testes)
set(QUENZO_AMBIENTE_VARIAVEIS
    "HOME=set:${QUENZO_AMBIENTE}/casa"
    "XDG_DATA_HOME=set:${QUENZO_AMBIENTE}/dados"
    "XDG_CONFIG_HOME=set:${QUENZO_AMBIENTE}/config"
    "XDG_CACHE_HOME=set:${QUENZO_AMBIENTE}/cache"
    "XDG_RUNTIME_DIR=set:${QUENZO_AMBIENTE}/run"
    "TMPDIR=set:${QUENZO_AMBIENTE}/tmp")
set(QUENZO_AMBIENTE_FIXTURES ambiente_dos_testes casa_do_usuario)
set(QUENZO_AMBIENTE_TESTES ambiente_prepara ambiente_remove casa_do_usuario_antes casa_do_usuario_intocada)

get_property(quenzo_ambiente_feito GLOBAL PROPERTY QUENZO_AMBIENTE_FEITO)
if(NOT quenzo_ambiente_feito)
    set_property(GLOBAL PROPERTY QUENZO_AMBIENTE_FEITO ON)
    add_test(NAME ambiente_prepara
        COMMAND ${CMAKE_COMMAND} -DPASTA=${QUENZO_AMBIENTE} -P ${CMAKE_CURRENT_LIST_DIR}/ambiente_prepara.cmake)
    add_test(NAME ambiente_remove COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUENZO_AMBIENTE})
    set(quenzo_retrato ${CMAKE_BINARY_DIR}/casa-do-usuario.txt)
    add_test(NAME casa_do_usuario_antes
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/casa_do_usuario.sh antes ${quenzo_retrato})
    add_test(NAME casa_do_usuario_intocada
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/casa_do_usuario.sh depois ${quenzo_retrato})
    # Any test sees what this one checks.
    add_test(NAME ambiente_isolado
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/ambiente_confere.sh ${QUENZO_AMBIENTE})
    set_tests_properties(ambiente_isolado PROPERTIES LABELS ambiente)
    set_tests_properties(ambiente_prepara PROPERTIES FIXTURES_SETUP ambiente_dos_testes LABELS ambiente)
    set_tests_properties(ambiente_remove PROPERTIES FIXTURES_CLEANUP ambiente_dos_testes LABELS ambiente)
    set_tests_properties(casa_do_usuario_antes PROPERTIES FIXTURES_SETUP casa_do_usuario LABELS ambiente)
    set_tests_properties(casa_do_usuario_intocada PROPERTIES FIXTURES_CLEANUP casa_do_usuario LABELS ambiente)
endif()

# At the end of the including folder, when all its tests are known.
function(quenzo_isola_os_testes)
    get_property(testes DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM testes ${QUENZO_AMBIENTE_TESTES})
    foreach(teste IN LISTS testes)
        set_property(TEST ${teste} PROPERTY ENVIRONMENT_MODIFICATION ${QUENZO_AMBIENTE_VARIAVEIS})
        set_property(TEST ${teste} APPEND PROPERTY FIXTURES_REQUIRED ${QUENZO_AMBIENTE_FIXTURES})
    endforeach()

    # The tests GoogleTest discovers exist only when ctest reads the folder: each binary's
    # list of them is in the variable <target>_TESTS, after the include file of its
    # discovery, which names the target.
    get_property(descobertas DIRECTORY PROPERTY TEST_INCLUDE_FILES)
    set(corpo "")
    foreach(arquivo IN LISTS descobertas)
        if(arquivo MATCHES "/([^/]+)\\[[0-9]+\\]_include\\.cmake$")
            string(APPEND corpo
                "if(DEFINED ${CMAKE_MATCH_1}_TESTS AND NOT \"\${${CMAKE_MATCH_1}_TESTS}\" STREQUAL \"\")\n"
                "    set_tests_properties(\${${CMAKE_MATCH_1}_TESTS} PROPERTIES\n"
                "        ENVIRONMENT_MODIFICATION \"${QUENZO_AMBIENTE_VARIAVEIS}\"\n"
                "        FIXTURES_REQUIRED \"${QUENZO_AMBIENTE_FIXTURES}\")\n"
                "endif()\n")
        endif()
    endforeach()
    if(corpo)
        set(script ${CMAKE_CURRENT_BINARY_DIR}/ambiente_dos_testes_descobertos.cmake)
        file(WRITE ${script} "# Made by tests/ambiente.cmake.\n${corpo}")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
endfunction()
cmake_language(DEFER CALL quenzo_isola_os_testes)
