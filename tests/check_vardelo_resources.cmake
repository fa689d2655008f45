# Lists the resources of MODULE with READOBJ and fails unless the three bitmaps and raw data 1
# are there, and their copies at 2x and 3x (raw data of the bitmaps' names with _2X and _3X,
# raw data 2 and 3). Raw data are the module's only resources named by number.
# Run as: cmake -DREADOBJ=... -DMODULE=... -P check_vardelo_resources.cmake
execute_process(COMMAND ${READOBJ} --coff-resources ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READOBJ} could not read ${MODULE}")
endif()
foreach(expected IN ITEMS "Type: BITMAP \\(ID 2\\)" "Name: ORIENTAL " "Name: ORIENTAL2 " "Name: FUNDO "
                          "Type: RCDATA \\(ID 10\\)" "Name: \\(ID 1\\) "
                          "Name: ORIENTAL_2X " "Name: ORIENTAL2_2X " "Name: FUNDO_2X "
                          "Name: ORIENTAL_3X " "Name: ORIENTAL2_3X " "Name: FUNDO_3X "
                          "Name: \\(ID 2\\) " "Name: \\(ID 3\\) ")
    if(NOT listing MATCHES "${expected}")
        message(FATAL_ERROR "${MODULE} lacks ${expected}:\n${listing}")
    endif()
endforeach()
message(STATUS "${MODULE}: all resources listed")
