# bench_ui_scroll: the circular view's scroll update and the zoom carousel's passes.
target_link_libraries(bench_ui_scroll PRIVATE ui_controls_lists)
