# The tile set: cutting, composing and keeping the tiles' pictures, from strips made here.
add_executable(tileset_test ${CMAKE_CURRENT_LIST_DIR}/tileset_test.cpp)
target_link_libraries(tileset_test PRIVATE quenzo_tileset quenzo_qt_test_main)
quenzo_descobre_testes(tileset_test ROTULOS tileset AMBIENTE QT_QPA_PLATFORM=offscreen)
