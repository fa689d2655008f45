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

# The toolkit's Direct3D question is answered inside the program (preparo_do_processo_
# windows.cpp): were the system's Direct3D 9 linked again, every start would load the
# graphics driver for nothing.
if(TARGET quenzo)
    find_program(QUENZO_OBJDUMP_WINDOWS NAMES x86_64-w64-mingw32-objdump REQUIRED)
    add_test(NAME windows_sem_direct3d
        COMMAND sh -c "! '${QUENZO_OBJDUMP_WINDOWS}' -p \"$1\" | grep -i 'DLL Name: *d3d9'" sh $<TARGET_FILE:quenzo>)
    set_tests_properties(windows_sem_direct3d PROPERTIES LABELS windows)
endif()
