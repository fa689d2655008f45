# The real program read by a screen reader's client through the accessibility bus, each on
# a display and a session bus of its own: the tree of a new deal and the notice of a pair,
# then a whole game played by key presses alone.
foreach(modo IN ITEMS leitura partida ordem)
    add_test(NAME accessibility_${modo}
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/accessibility.sh $<TARGET_FILE_DIR:quenzo> ${modo})
    set_tests_properties(accessibility_${modo} PROPERTIES
        LABELS "end_to_end;accessibility"
        SKIP_RETURN_CODE 77
        TIMEOUT 240)
endforeach()
