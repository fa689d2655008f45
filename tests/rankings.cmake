# Tests of the rankings: tables, files and texts (core), end of game and the ranking window.

add_executable(rankings_files_test rankings_files_test.cpp)
target_link_libraries(rankings_files_test PRIVATE quenzo_rankings GTest::gtest_main)
gtest_discover_tests(rankings_files_test PROPERTIES LABELS core)

add_executable(rankings_texts_test rankings_texts_test.cpp)
target_link_libraries(rankings_texts_test PRIVATE quenzo_rankings GTest::gtest_main)
gtest_discover_tests(rankings_texts_test PROPERTIES LABELS core)

if(TARGET quenzo_rankings_ui)
    add_executable(rankings_window_test rankings_window_test.cpp)
    target_link_libraries(rankings_window_test PRIVATE quenzo_rankings_ui quenzo_qt_test_main)
    gtest_discover_tests(rankings_window_test)
endif()
