# bench_data_manager reads the compiled demo tables.
target_compile_definitions(bench_data_manager PRIVATE RW_DEMO_ASSETS_DIR="${CMAKE_BINARY_DIR}/demo")
