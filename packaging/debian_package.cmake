# `make package`: a Debian package of the installation above, under /usr. The libraries
# it needs are found by dpkg-shlibdeps; what the executable loads without linking to it
# (Qt's X11 platform plugin) and the fonts its windows ask for are named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenzo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Equipe Quenzo")
set(CPACK_PACKAGE_CONTACT "Equipe Quenzo <quenzo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mahjong solitaire with 144 tiles in five layers")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenzo is a Mahjong solitaire: one fixed window shows 144 tiles stacked in five\n\
layers, to be removed in matching pairs against the clock, with undo, hint,\n\
shuffle and pause. Finished games enter two rankings, the winners by time and\n\
the losers by tiles left. The interface is in Brazilian Portuguese.")
# The installation is made with DESTDIR below the final prefix, so that the menu entry,
# written at install time, sees /usr as its prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://qz.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libjpeg is opened while the program runs, not linked, so the library search does not
# see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libjpeg62-turbo")
# Recommended, not required: without the fonts the windows fall back on other faces, and
# without the toolkit's Portuguese catalogue its own texts (dialog buttons, context menus)
# are English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-liberation, fonts-comic-neue, qt6-translations-l10n")
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
