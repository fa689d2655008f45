# quenzo.exe itself under Wine, on a virtual X display of its own: a whole game played by
# mouse into the ranking, its board checked pixel for pixel against the tiles composed from
# the Linux build's art, and its ranking files read back by the Linux program. It leaves
# the first board in screenshot.png.
if(TARGET quenzo)
    add_test(NAME windows_end_to_end
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/windows_end_to_end.sh
                $<TARGET_FILE_DIR:quenzo> ${QUENZO_ARTE_DO_LINUX} ${CMAKE_BINARY_DIR}/screenshot.png)
    set_tests_properties(windows_end_to_end PROPERTIES
        FIXTURES_REQUIRED wine
        LABELS "windows;end_to_end"
        SKIP_RETURN_CODE 77
        TIMEOUT 300)
endif()

if(TARGET quenzo)
    add_test(NAME windows_sem_direct3d
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/windows_sem_direct3d.sh $<TARGET_FILE:quenzo>)
    set_tests_properties(windows_sem_direct3d PROPERTIES LABELS windows)
endif()
