# The installer of the Windows build, installed, started and removed under Wine in the
# suite's Wine prefix (windows_instalador.sh). The test makes the installer first when it
# is not up to date: the installer is not part of the default build.
if(TARGET quenzo_instalador)
    add_test(NAME windows_instalador
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/windows_instalador.sh
                ${CMAKE_BINARY_DIR} ${QUENZO_INSTALADOR} ${PROJECT_VERSION})
    set_tests_properties(windows_instalador PROPERTIES
        FIXTURES_REQUIRED wine
        LABELS "windows;installation"
        SKIP_RETURN_CODE 77
        TIMEOUT 300)
endif()
