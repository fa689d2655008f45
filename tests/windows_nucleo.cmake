# The core's tests cross-built for Windows and run under Wine (windows.cmake), one test
# of ctest for each program, as every start of Wine costs half a second: the rules', the
# rankings' texts, and the Windows halves of the file layer and the ranking folder.
# The Linux tests that use fork, permissions or the C library's calls stay Linux's.

function(quenzo_teste_wine_de_sala nome alvo)
    quenzo_teste_wine(${nome} ${alvo} ${ARGN})
    set_property(TEST ${nome} APPEND PROPERTY LABELS core)
endfunction()

add_executable(windows_rules_test ${QUENZO_TESTES_DAS_REGRAS})
target_link_libraries(windows_rules_test PRIVATE quenzo_rules GTest::gtest GTest::gtest_main)
quenzo_teste_wine_de_sala(windows_rules windows_rules_test)
set_property(TEST windows_rules APPEND PROPERTY LABELS rules)

add_executable(windows_rankings_texts_test rankings_texts_test.cpp)
target_link_libraries(windows_rankings_texts_test PRIVATE quenzo_rankings GTest::gtest_main)
quenzo_teste_wine_de_sala(windows_rankings_texts windows_rankings_texts_test)
set_property(TEST windows_rankings_texts APPEND PROPERTY LABELS rankings)

# The helpers of the Windows halves' own tests.
add_library(windows_teste STATIC windows_teste.cpp)
target_link_libraries(windows_teste PUBLIC quenzo_arquivos GTest::gtest shell32)

add_executable(windows_arquivos_test windows_arquivos_test.cpp)
target_link_libraries(windows_arquivos_test PRIVATE windows_teste quenzo_arquivos GTest::gtest)
quenzo_teste_wine_de_sala(windows_arquivos windows_arquivos_test)
set_property(TEST windows_arquivos APPEND PROPERTY LABELS arquivos)

# A program that saves rankings, run by the rankings' test to be killed halfway; it lies
# beside that test, which finds it there.
add_executable(ranking_saver ranking_saver.cpp)
target_link_libraries(ranking_saver PRIVATE quenzo_rankings)

add_executable(windows_rankings_test windows_rankings_test.cpp)
target_link_libraries(windows_rankings_test PRIVATE windows_teste quenzo_rankings GTest::gtest)
add_dependencies(windows_rankings_test ranking_saver)
quenzo_teste_wine_de_sala(windows_rankings windows_rankings_test)
set_property(TEST windows_rankings APPEND PROPERTY LABELS rankings)

# As root, whom Unix permissions stop nothing, the Windows halves' tests run again as a
# user whom a read-only folder stops.
add_test(NAME windows_as_unprivileged
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/windows_as_unprivileged.sh ${QUENZO_WINE}
                 $<TARGET_FILE:windows_arquivos_test> $<TARGET_FILE:windows_rankings_test> $<TARGET_FILE:ranking_saver>)
set_tests_properties(windows_as_unprivileged PROPERTIES LABELS "windows;core;arquivos;rankings" SKIP_RETURN_CODE 77)
