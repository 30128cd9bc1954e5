# bench_ui_tweens steps UI tweens (natively and into Lua setters) against plain loops.
target_link_libraries(bench_ui_tweens PRIVATE ui_framework)
