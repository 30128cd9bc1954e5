# The protobuf messages that bench_serializer compares the tagged serializer with.
rw_bench_proto(bench_serializer serializer_bench.proto)
