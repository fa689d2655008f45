# Tests of the rankings: tables and files (core), end of game and the ranking window.

add_executable(rankings_files_test rankings_files_test.cpp)
target_link_libraries(rankings_files_test PRIVATE quenzo_rankings GTest::gtest_main)
gtest_discover_tests(rankings_files_test PROPERTIES LABELS core)
