# The rooms with a window of their own, on the offscreen platform: the main window, the
# board, the help, the widgets and the dialogs. Every test here keeps the label window and
# carries its room's beside it: main_window, board, help, widgets, dialogs.

# The main window, the board and the help as the program starts them, with the real
# resource module and help file: a binary for each room. As root, where permissions stop
# nothing, each whole binary runs again as a user whom they stop (<room>_as_unprivileged):
# the tests of a read-only program folder are among the window's.
function(quenzo_testes_com_o_programa alvo rotulo)
    add_executable(${alvo} ${ARGN})
    target_link_libraries(${alvo} PRIVATE quenzo_window quenzo_qt_test_main)
    target_compile_definitions(${alvo} PRIVATE
        QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll"
        QUENZO_HELP_FILE="${PROJECT_SOURCE_DIR}/help/quenzo.HLP")
    add_dependencies(${alvo} vardelo_dll)
    quenzo_descobre_testes(${alvo} ROTULOS window ${rotulo} AMBIENTE QT_QPA_PLATFORM=offscreen)

    string(REGEX REPLACE "_test$" "_as_unprivileged" sem_privilegio ${alvo})
    add_test(NAME ${sem_privilegio}
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_unprivileged.sh $<TARGET_FILE:${alvo}>)
    set_tests_properties(${sem_privilegio} PROPERTIES
        LABELS "window;${rotulo}"
        SKIP_RETURN_CODE 77
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUENZO_VARDELO_DLL=${CMAKE_BINARY_DIR}/Vardelo.dll;QUENZO_HELP_FILE=${PROJECT_SOURCE_DIR}/help/quenzo.HLP")
endfunction()
quenzo_testes_com_o_programa(window_test main_window
    window_startup_test.cpp window_commands_test.cpp window_keys_test.cpp)
quenzo_testes_com_o_programa(board_test board
    board_keys_test.cpp board_clicks_test.cpp board_view_test.cpp board_focus_test.cpp board_accessible_test.cpp
    board_mark_test.cpp)
quenzo_testes_com_o_programa(help_test help help_topics_test.cpp)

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
    set_tests_properties(window_density_at_${escala} PROPERTIES LABELS "window;board"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${escala};QUENZO_DENSIDADE_ESPERADA=${densidade}")
endforeach()
# What a desktop takes from the board window at each scale of the screen: the keys of its
# menu bar, its pointers and its icon.
add_executable(window_desktop_test window_desktop_test.cpp)
target_link_libraries(window_desktop_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(window_desktop_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(window_desktop_test vardelo_dll)
foreach(escala IN ITEMS 1 2 3)
    add_test(NAME window_desktop_at_${escala}x COMMAND window_desktop_test)
    set_tests_properties(window_desktop_at_${escala}x PROPERTIES LABELS "window;main_window"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${escala}")
endforeach()
foreach(escala IN ITEMS 2 3)
    add_test(NAME focus_mark_at_${escala}x COMMAND board_test --gtest_filter=WindowKeysTest.TheFocusMark*:FocusMarkTest.*)
    set_tests_properties(focus_mark_at_${escala}x PROPERTIES LABELS "window;board"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${escala}")
endforeach()

# The help window's place, caption and keys, with the program's help file.
add_executable(help_window_test help_window_test.cpp)
target_link_libraries(help_window_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(help_window_test PRIVATE QUENZO_HELP_FILE="${PROJECT_SOURCE_DIR}/help/quenzo.HLP")
quenzo_descobre_testes(help_window_test ROTULOS window help AMBIENTE QT_QPA_PLATFORM=offscreen)

# The prompt and the message boxes as the toolkit shows them, its own texts in Portuguese
# whatever the system's language.
add_executable(dialogs_test dialogs_test.cpp)
target_link_libraries(dialogs_test PRIVATE quenzo_window quenzo_qt_test_main)
quenzo_descobre_testes(dialogs_test ROTULOS window dialogs
                       AMBIENTE QT_QPA_PLATFORM=offscreen LANG=C LC_ALL=C LANGUAGE=)

# The tool bar as a player reads it: no hints, legible disabled buttons.
add_executable(tool_bar_test tool_bar_test.cpp)
target_link_libraries(tool_bar_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(tool_bar_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(tool_bar_test vardelo_dll)
quenzo_descobre_testes(tool_bar_test ROTULOS window main_window AMBIENTE QT_QPA_PLATFORM=offscreen)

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
quenzo_descobre_testes(cutting_test ROTULOS window board AMBIENTE QT_QPA_PLATFORM=offscreen)
add_test(NAME cutting_without_denser_strips_at_2x COMMAND cutting_test)
set_tests_properties(cutting_without_denser_strips_at_2x PROPERTIES LABELS "window;board"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")

# The board window's texts with its own font configuration and with the system's.
add_executable(fonts_test fonts_test.cpp)
target_link_libraries(fonts_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(fonts_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(fonts_test vardelo_dll)
quenzo_descobre_testes(fonts_test ROTULOS window widgets
                       AMBIENTE QT_QPA_PLATFORM=offscreen LANG=C LC_ALL=C LANGUAGE=)

# How often one command paints the board.
add_executable(board_paint_test board_paint_test.cpp)
target_link_libraries(board_paint_test PRIVATE quenzo_window quenzo_qt_test_main)
target_compile_definitions(board_paint_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
add_dependencies(board_paint_test vardelo_dll)
quenzo_descobre_testes(board_paint_test ROTULOS window board AMBIENTE QT_QPA_PLATFORM=offscreen)
