# Tests of the rankings: tables, files and texts (core), end of game and the ranking window.

add_executable(rankings_files_test rankings_files_test.cpp)
target_link_libraries(rankings_files_test PRIVATE quenzo_rankings GTest::gtest_main)
quenzo_descobre_testes(rankings_files_test ROTULOS core rankings)
# As root, where permissions stop nothing, the whole binary runs again as a user whom
# they stop: the tests of unreadable files and read-only folders are among them.
add_test(NAME rankings_files_as_unprivileged
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:rankings_files_test>)
set_tests_properties(rankings_files_as_unprivileged PROPERTIES LABELS "core;rankings" SKIP_RETURN_CODE 77)

# The program folder's permissions as the test answers them, through watched system calls.
add_executable(rankings_pasta_test rankings_pasta_test.cpp chamadas_vigiadas.cpp)
target_link_libraries(rankings_pasta_test PRIVATE quenzo_rankings GTest::gtest_main ${CMAKE_DL_LIBS})
quenzo_descobre_testes(rankings_pasta_test ROTULOS core rankings)

# The way to the player's data folder under other users: run as the superuser, who plays
# the player and the other user (skipped otherwise).
add_executable(rankings_caminho_test rankings_caminho_test.cpp)
target_link_libraries(rankings_caminho_test PRIVATE quenzo_rankings GTest::gtest_main)
quenzo_descobre_testes(rankings_caminho_test ROTULOS core rankings)

add_executable(rankings_texts_test rankings_texts_test.cpp)
target_link_libraries(rankings_texts_test PRIVATE quenzo_rankings GTest::gtest_main)
quenzo_descobre_testes(rankings_texts_test ROTULOS core rankings)

if(TARGET quenzo_rankings_ui)
    add_executable(rankings_window_test rankings_end_of_game_test.cpp rankings_window_test.cpp)
    target_link_libraries(rankings_window_test PRIVATE quenzo_rankings_ui quenzo_qt_test_main)
    quenzo_descobre_testes(rankings_window_test ROTULOS rankings)
    add_test(NAME rankings_window_as_unprivileged
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:rankings_window_test>)
    set_tests_properties(rankings_window_as_unprivileged PROPERTIES LABELS rankings SKIP_RETURN_CODE 77)
endif()

# A program that saves rankings, run by the fault tests as processes of its own.
add_executable(ranking_saver ranking_saver.cpp)
target_link_libraries(ranking_saver PRIVATE quenzo_rankings)

add_executable(rankings_faults_test rankings_faults_records_test.cpp rankings_faults_processes_test.cpp)
target_link_libraries(rankings_faults_test PRIVATE quenzo_rankings GTest::gtest_main)
target_compile_definitions(rankings_faults_test PRIVATE RANKING_SAVER="$<TARGET_FILE:ranking_saver>")
add_dependencies(rankings_faults_test ranking_saver)
quenzo_descobre_testes(rankings_faults_test ROTULOS core rankings)
# As root, the in-place saves of a read-only folder run again as a user whom it stops.
add_test(NAME rankings_in_place_as_unprivileged
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:rankings_faults_test>
                 --gtest_filter=RankingInPlace.*)
set_tests_properties(rankings_in_place_as_unprivileged PROPERTIES LABELS "core;rankings" SKIP_RETURN_CODE 77)
