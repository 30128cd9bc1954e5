# bench_ui_lists times the reusing lists' refresh passes.
target_link_libraries(bench_ui_lists PRIVATE ui_controls_lists)
