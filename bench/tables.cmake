# bench_tables reads the compiled demo tables.
if(TARGET demo_tables)
  add_dependencies(bench_tables demo_tables)
endif()
# The protobuf twin of Arpg_Skill that bench_tables compares the table Reader with.
rw_bench_proto(bench_tables tables_bench.proto)
