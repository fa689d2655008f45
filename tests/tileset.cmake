# The tile set: cutting, composing and keeping the tiles' pictures, from strips and modules made here.
add_executable(tileset_test ${CMAKE_CURRENT_LIST_DIR}/tileset_test.cpp ${CMAKE_CURRENT_LIST_DIR}/recursos_de_teste.cpp)
# Strips are packed into modules with the resource tests' builders, which need libjpeg.
target_link_libraries(tileset_test PRIVATE quenzo_tileset quenzo_qt_test_main JPEG::JPEG)
quenzo_descobre_testes(tileset_test ROTULOS tileset AMBIENTE QT_QPA_PLATFORM=offscreen)

# The built module's art against the drawing it was packed from.
add_executable(tileset_art_test ${CMAKE_CURRENT_LIST_DIR}/tileset_art_test.cpp ${CMAKE_CURRENT_LIST_DIR}/recursos_de_teste.cpp)
target_link_libraries(tileset_art_test PRIVATE quenzo_tileset quenzo_qt_test_main JPEG::JPEG)
add_dependencies(tileset_art_test vardelo_dll quenzo_art)
target_compile_definitions(tileset_art_test PRIVATE
    QUENZO_ART_DIR="${QUENZO_ART_DIR}" QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
quenzo_descobre_testes(tileset_art_test ROTULOS tileset AMBIENTE QT_QPA_PLATFORM=offscreen)
