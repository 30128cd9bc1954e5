# bench_tables reads the compiled demo tables.
target_compile_definitions(bench_tables PRIVATE RW_DEMO_ASSETS_DIR="${CMAKE_BINARY_DIR}/demo")
if(TARGET demo_tables)
  add_dependencies(bench_tables demo_tables)
endif()
# The protobuf twin of Arpg_Skill that bench_tables compares the table Reader with.
set(rw_tables_proto ${CMAKE_CURRENT_SOURCE_DIR}/tables_bench.proto)
set(rw_tables_proto_out ${CMAKE_CURRENT_BINARY_DIR}/proto_tables)
file(MAKE_DIRECTORY ${rw_tables_proto_out})
add_custom_command(
  OUTPUT ${rw_tables_proto_out}/tables_bench.pb.cc ${rw_tables_proto_out}/tables_bench.pb.h
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} --cpp_out=${rw_tables_proto_out} -I${CMAKE_CURRENT_SOURCE_DIR} ${rw_tables_proto}
  DEPENDS ${rw_tables_proto}
  COMMENT "protoc tables_bench.proto")
target_sources(bench_tables PRIVATE ${rw_tables_proto_out}/tables_bench.pb.cc)
set_source_files_properties(${rw_tables_proto_out}/tables_bench.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
target_include_directories(bench_tables PRIVATE ${rw_tables_proto_out})
target_link_libraries(bench_tables PRIVATE protobuf::libprotobuf)
