# bench_ui_pictures draws and encodes a 1080 x 1920 frame, and serves a URL image from memory.
target_link_libraries(bench_ui_pictures PRIVATE ui_controls ZLIB::ZLIB)
