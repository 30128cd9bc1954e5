# bench_ui_text lays out and meshes chat through the chat label against the plain generator, and
# sets cached sprites through the widget against Image::SetSprite, and looks up stickers against the
# subsequence tables alone.
target_link_libraries(bench_ui_text PRIVATE ui_controls_text ui_framework)
