# The art (the generated strips, icons and cursors) and the about window with its links.

# The face drawing is linked in too, to draw a face the way the strip does not.
add_executable(art_test ${CMAKE_CURRENT_LIST_DIR}/art_test.cpp ${CMAKE_CURRENT_LIST_DIR}/art_density_test.cpp
    ${PROJECT_SOURCE_DIR}/tools/artgen/faces.cpp ${PROJECT_SOURCE_DIR}/tools/artgen/pixels.cpp)
target_include_directories(art_test PRIVATE ${PROJECT_SOURCE_DIR}/tools/artgen)
target_link_libraries(art_test PRIVATE quenzo_app_resources quenzo_tileset quenzo_qt_test_main)
add_dependencies(art_test vardelo_dll quenzo_art quenzo_artgen)
target_compile_definitions(art_test PRIVATE
    QUENZO_ART_DIR="${QUENZO_ART_DIR}"
    QUENZO_ARTGEN="$<TARGET_FILE:quenzo_artgen>"
    QUENZO_CJK_FONT="${QUENZO_CJK_FONT}"
    QUENZO_LATIN_FONT="${QUENZO_LATIN_FONT}")
quenzo_descobre_testes(art_test ROTULOS art AMBIENTE QT_QPA_PLATFORM=offscreen)

add_executable(about_test ${CMAKE_CURRENT_LIST_DIR}/about_test.cpp)
target_link_libraries(about_test PRIVATE quenzo_about quenzo_qt_test_main)
quenzo_descobre_testes(about_test ROTULOS about AMBIENTE QT_QPA_PLATFORM=offscreen)
