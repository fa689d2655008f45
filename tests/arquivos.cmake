# Tests of the file layer every program file goes through (core: it is plain POSIX).

add_executable(arquivos_test arquivos_test.cpp)
target_link_libraries(arquivos_test PRIVATE quenzo_arquivos GTest::gtest_main)
gtest_discover_tests(arquivos_test PROPERTIES LABELS core)
