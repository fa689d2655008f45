# The installed game: what an installation and the Debian package hold, and the installed
# launcher started as a player would start it. Both install from the build tree, whose
# install step writes the menu entry into it, so they never run at once.
add_test(NAME installed_files
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/installed_files.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_files PROPERTIES
    LABELS installation
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK quenzo_install
    TIMEOUT 180)

add_test(NAME installed_program
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/installed_program.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_program PROPERTIES
    LABELS "installation;end_to_end"
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK quenzo_install
    TIMEOUT 90)

# The Makefile's install and uninstall from this build tree into a folder of the test's own.
add_test(NAME make_install_and_uninstall
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/make_install.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(make_install_and_uninstall PROPERTIES
    LABELS installation
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK quenzo_install
    TIMEOUT 120)
