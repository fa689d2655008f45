# The tile set: cutting, composing and keeping the tiles' pictures, from strips and modules made here.
add_executable(tileset_test ${CMAKE_CURRENT_LIST_DIR}/tileset_test.cpp ${CMAKE_CURRENT_LIST_DIR}/recursos_de_teste.cpp)
# Strips are packed into modules with the resource tests' builders, which need libjpeg.
target_link_libraries(tileset_test PRIVATE quenzo_tileset quenzo_qt_test_main JPEG::JPEG)
quenzo_descobre_testes(tileset_test ROTULOS tileset AMBIENTE QT_QPA_PLATFORM=offscreen)
