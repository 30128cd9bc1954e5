# bench_ui_widget fills a label by key, natively and from a Lua loop.
target_link_libraries(bench_ui_widget PRIVATE ui_framework)
