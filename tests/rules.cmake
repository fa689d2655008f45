# The rules tests: no toolkit, only the rules library.
add_executable(rules_test
    rules_fixture.cpp
    rules_layout_test.cpp
    rules_tiles_test.cpp
    rules_free_tiles_test.cpp
    rules_deal_test.cpp
    rules_play_test.cpp
    rules_game_test.cpp
    rules_clock_test.cpp
)
target_link_libraries(rules_test PRIVATE quenzo_rules GTest::gtest GTest::gtest_main)
quenzo_descobre_testes(rules_test ROTULOS core rules)
