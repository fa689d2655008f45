# Tests of the file layer every program file goes through (core: it is plain POSIX).

add_executable(arquivos_test arquivos_test.cpp chamadas_vigiadas.cpp)
target_link_libraries(arquivos_test PRIVATE quenzo_arquivos GTest::gtest_main ${CMAKE_DL_LIBS})
quenzo_descobre_testes(arquivos_test ROTULOS core arquivos)
# As root, the tests of a folder that may not be listed and of a folder that refuses new
# files run again as a user whom the folder's mode stops.
add_test(NAME arquivos_permissions_as_unprivileged
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:arquivos_test>
                 --gtest_filter=Arquivos.AFolderThatMayBeEnteredButNotListedStillOpensItsFiles:Arquivos.InPlace*)
set_tests_properties(arquivos_permissions_as_unprivileged PROPERTIES LABELS "core;arquivos" SKIP_RETURN_CODE 77)

# Saves under faults other processes and users cause, each save in a child process; as
# root they run again as a user whom a read-only folder stops.
add_executable(gravacao_test gravacao_test.cpp)
target_link_libraries(gravacao_test PRIVATE quenzo_arquivos GTest::gtest_main)
quenzo_descobre_testes(gravacao_test ROTULOS core arquivos)
add_test(NAME gravacao_as_unprivileged
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:gravacao_test>)
set_tests_properties(gravacao_as_unprivileged PROPERTIES LABELS "core;arquivos" SKIP_RETURN_CODE 77)
