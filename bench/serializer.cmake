# The protobuf messages that bench_serializer compares the tagged serializer with.
set(rw_bench_proto ${CMAKE_CURRENT_SOURCE_DIR}/serializer_bench.proto)
set(rw_bench_proto_out ${CMAKE_CURRENT_BINARY_DIR}/proto)
file(MAKE_DIRECTORY ${rw_bench_proto_out})
add_custom_command(
  OUTPUT ${rw_bench_proto_out}/serializer_bench.pb.cc ${rw_bench_proto_out}/serializer_bench.pb.h
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} --cpp_out=${rw_bench_proto_out} -I${CMAKE_CURRENT_SOURCE_DIR} ${rw_bench_proto}
  DEPENDS ${rw_bench_proto}
  COMMENT "protoc serializer_bench.proto")
target_sources(bench_serializer PRIVATE ${rw_bench_proto_out}/serializer_bench.pb.cc)
# Generated code is not held to our warning flags.
set_source_files_properties(${rw_bench_proto_out}/serializer_bench.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
target_include_directories(bench_serializer PRIVATE ${rw_bench_proto_out})
target_link_libraries(bench_serializer PRIVATE protobuf::libprotobuf)
