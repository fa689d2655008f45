# The set-up a player meets: the program builds with the play packages alone, and
# cleaning the build keeps the rankings in it.
add_test(NAME play_build_needs_no_test_packages
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/play_configure
            -DGENERATOR=${CMAKE_GENERATOR} -P ${CMAKE_CURRENT_SOURCE_DIR}/play_configure.cmake)
add_test(NAME make_clean_keeps_rankings
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/clean_keeps_rankings.sh ${PROJECT_SOURCE_DIR}/Makefile)
# A used tree is configured again when another preset is asked for (PRESET=ci).
add_test(NAME make_preset_configures_again
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/preset_configura.sh ${PROJECT_SOURCE_DIR}/Makefile)
set_tests_properties(play_build_needs_no_test_packages make_clean_keeps_rankings make_preset_configures_again
    PROPERTIES LABELS setup)

# Every program the suite, the build and the scripts run comes with the packages of
# scripts/install-deps (or the base system), as found in their sources; and the scan that
# finds them sees through builtins, functions, variables, wrappers and checks.
add_test(NAME install_deps_brings_every_command
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/comandos_das_listas.py ${PROJECT_SOURCE_DIR})
set(comandos_fixture ${QUENZO_FIXTURES}/comandos)
add_test(NAME command_scan_sees_through_the_shell
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/comandos_das_listas.py --confere-lista
            ${comandos_fixture}/esperado.txt ${comandos_fixture}/exemplo.sh ${comandos_fixture}/outro.sh
            ${comandos_fixture}/exemplo.py ${comandos_fixture}/exemplo.cmake)
# A machine without the windows list installed (a new one, where the two commands are
# tried) does not hold the Windows tools against the Linux lists.
add_test(NAME command_scan_leaves_the_windows_tools_unchecked_without_their_list
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/comandos_das_listas.py
            ${comandos_fixture}/windows_ausente_arvore ${comandos_fixture}/windows_ausente_arvore/install-deps)
set_tests_properties(install_deps_brings_every_command command_scan_sees_through_the_shell
    command_scan_leaves_the_windows_tools_unchecked_without_their_list
    PROPERTIES LABELS setup)
