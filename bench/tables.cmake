# bench_tables reads the compiled demo tables.
target_compile_definitions(bench_tables PRIVATE RW_DEMO_ASSETS_DIR="${CMAKE_BINARY_DIR}/demo")
if(TARGET demo_tables)
  add_dependencies(bench_tables demo_tables)
endif()
# The protobuf twin of Arpg_Skill that bench_tables compares the table Reader with.
rw_bench_proto(bench_tables tables_bench.proto)
