# bench_net_socket drives the long connections and compares with a plain Asio read.
target_link_libraries(bench_net_socket PRIVATE net_socket)
rw_use_asio(bench_net_socket)
# It replaces operator new to count allocations; g++ then misreads the matching deletes.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/net_socket_bench.cpp PROPERTIES
  COMPILE_OPTIONS -Wno-mismatched-new-delete)
