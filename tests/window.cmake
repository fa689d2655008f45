# The board window, on the offscreen platform, with the real resource module and help file.
add_executable(window_test window_test.cpp board_keys_test.cpp window_keys_test.cpp)
target_link_libraries(window_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(window_test PRIVATE
    QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll"
    QUENZO_HELP_FILE="${PROJECT_SOURCE_DIR}/help/quenzo.HLP")
add_dependencies(window_test vardelo_dll)
gtest_discover_tests(window_test PROPERTIES LABELS window ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The board at the density of art each screen scale asks for: 1x, 2x, 3x, and a fractional
# scale that takes the 2x art and lets the toolkit scale it down. The focus mark's tests run
# again at 2x and 3x, and the cutting test at 2x with a module that has no denser strips.
add_executable(window_density_test window_density_test.cpp)
target_link_libraries(window_density_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(window_density_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(window_density_test vardelo_dll)
foreach(escala_densidade IN ITEMS "1:1" "2:2" "3:3" "1.75:2")
    string(REPLACE ":" ";" par ${escala_densidade})
    list(GET par 0 escala)
    list(GET par 1 densidade)
    add_test(NAME window_density_at_${escala} COMMAND window_density_test)
    set_tests_properties(window_density_at_${escala} PROPERTIES LABELS window
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${escala};QUENZO_DENSIDADE_ESPERADA=${densidade}")
endforeach()
foreach(escala IN ITEMS 2 3)
    add_test(NAME focus_mark_at_${escala}x COMMAND window_test --gtest_filter=WindowKeysTest.TheFocusMark*)
    set_tests_properties(focus_mark_at_${escala}x PROPERTIES LABELS window
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${escala}")
endforeach()

# As root, where permissions stop nothing, the whole binary runs again as a user whom
# they stop: the tests of a read-only program folder are among them.
add_test(NAME window_as_unprivileged
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:window_test>)
set_tests_properties(window_as_unprivileged PROPERTIES
    LABELS window
    SKIP_RETURN_CODE 77
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUENZO_VARDELO_DLL=${CMAKE_BINARY_DIR}/Vardelo.dll;QUENZO_HELP_FILE=${PROJECT_SOURCE_DIR}/help/quenzo.HLP")

# The help window's place, caption and keys, with the program's help file.
add_executable(help_window_test help_window_test.cpp)
target_link_libraries(help_window_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(help_window_test PRIVATE QUENZO_HELP_FILE="${PROJECT_SOURCE_DIR}/help/quenzo.HLP")
gtest_discover_tests(help_window_test PROPERTIES LABELS window ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The prompt and the message boxes as the toolkit shows them, its own texts in Portuguese
# whatever the system's language.
add_executable(dialogs_test dialogs_test.cpp)
target_link_libraries(dialogs_test PRIVATE quenzo_window quenzo_qt_test_main)
gtest_discover_tests(dialogs_test PROPERTIES LABELS window
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=C;LANGUAGE=")

# The tool bar as a player reads it: no hints, legible disabled buttons.
add_executable(tool_bar_test tool_bar_test.cpp)
target_link_libraries(tool_bar_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(tool_bar_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(tool_bar_test vardelo_dll)
gtest_discover_tests(tool_bar_test PROPERTIES LABELS window ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The window's cutting of the strips, against a module of solid colours made here: one per
# face and base, and one for the column after each face.
add_executable(cutting_strips cutting_strips.cpp)
set(cutting_out ${CMAKE_CURRENT_BINARY_DIR}/cutting_fixture)
file(MAKE_DIRECTORY ${cutting_out})
add_custom_command(
    OUTPUT ${cutting_out}/cutting.dll
    COMMAND $<TARGET_FILE:cutting_strips> ${cutting_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUENZO_ART_DIR}/toolbar.jpg ${QUENZO_FIXTURES}/cutting/cutting.rc ${cutting_out}
    COMMAND ${QUENZO_LLVM_RC} -no-preprocess /FO cutting.res cutting.rc
    COMMAND ${QUENZO_LLD_LINK} /dll /noentry /machine:x86 /timestamp:0 /out:cutting.dll cutting.res
    WORKING_DIRECTORY ${cutting_out}
    DEPENDS cutting_strips ${QUENZO_FIXTURES}/cutting/cutting.rc
    COMMENT "Making the cutting test's module"
    VERBATIM)
add_custom_target(cutting_fixture DEPENDS ${cutting_out}/cutting.dll)
add_dependencies(cutting_fixture quenzo_art)

add_executable(cutting_test cutting_test.cpp)
target_link_libraries(cutting_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(cutting_test PRIVATE QUENZO_CUTTING_DLL="${cutting_out}/cutting.dll")
add_dependencies(cutting_test cutting_fixture)
gtest_discover_tests(cutting_test PROPERTIES LABELS window ENVIRONMENT QT_QPA_PLATFORM=offscreen)
add_test(NAME cutting_without_denser_strips_at_2x COMMAND cutting_test)
set_tests_properties(cutting_without_denser_strips_at_2x PROPERTIES LABELS window
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")

# The board window's texts with its own font configuration and with the system's.
add_executable(fonts_test fonts_test.cpp)
target_link_libraries(fonts_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(fonts_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(fonts_test vardelo_dll)
gtest_discover_tests(fonts_test PROPERTIES LABELS window
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=C;LANGUAGE=")

# How often one command paints the board.
add_executable(board_paint_test board_paint_test.cpp)
target_link_libraries(board_paint_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(board_paint_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(board_paint_test vardelo_dll)
gtest_discover_tests(board_paint_test PROPERTIES LABELS window ENVIRONMENT QT_QPA_PLATFORM=offscreen)
