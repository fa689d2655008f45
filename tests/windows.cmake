# The Windows build's tests, cross-built here and run under Wine in the suite's folders
# (ambiente.cmake), with a Wine prefix of their own made once before them.
#
#   quenzo_teste_wine(<name> <target> [<argument>...])   runs a Windows program of the build
#   as one test, labelled windows; the arguments may be generator expressions.

include(${CMAKE_CURRENT_LIST_DIR}/ambiente.cmake)

set(QUENZO_WINE ${CMAKE_CURRENT_LIST_DIR}/windows_wine.sh)
add_test(NAME windows_wine_prepara COMMAND sh ${QUENZO_WINE} prepara)
add_test(NAME windows_wine_encerra COMMAND sh ${QUENZO_WINE} encerra)
set_tests_properties(windows_wine_prepara PROPERTIES FIXTURES_SETUP wine LABELS windows)
set_tests_properties(windows_wine_encerra PROPERTIES FIXTURES_CLEANUP wine LABELS windows)

function(quenzo_teste_wine nome alvo)
    add_test(NAME ${nome} COMMAND sh ${QUENZO_WINE} $<TARGET_FILE:${alvo}> ${ARGN})
    set_tests_properties(${nome} PROPERTIES FIXTURES_REQUIRED wine LABELS windows)
endfunction()

foreach(lista IN ITEMS windows_nucleo windows_programa windows_pacote)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${lista}.cmake)
        include(${CMAKE_CURRENT_LIST_DIR}/${lista}.cmake)
    endif()
endforeach()
