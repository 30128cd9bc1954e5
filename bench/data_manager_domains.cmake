# bench_data_manager_domains reads the compiled demo tables.
target_compile_definitions(bench_data_manager_domains PRIVATE RW_DEMO_ASSETS_DIR="${CMAKE_BINARY_DIR}/demo")
