# The rules tests: no toolkit, only the rules library.
add_executable(rules_test ${QUENZO_TESTES_DAS_REGRAS})
target_link_libraries(rules_test PRIVATE quenzo_rules GTest::gtest GTest::gtest_main)
quenzo_descobre_testes(rules_test ROTULOS core rules)
