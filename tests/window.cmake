# The board window, on the offscreen platform, with the real resource module and help file.
add_executable(window_test window_test.cpp)
target_link_libraries(window_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(window_test PRIVATE
    QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll"
    QUENZO_HELP_FILE="${PROJECT_SOURCE_DIR}/help/quenzo.HLP")
add_dependencies(window_test vardelo_dll)
gtest_discover_tests(window_test PROPERTIES LABELS window ENVIRONMENT QT_QPA_PLATFORM=offscreen)
