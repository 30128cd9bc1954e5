# bench_ui_windows opens and closes windows through the window manager.
target_link_libraries(bench_ui_windows PRIVATE ui_framework)
