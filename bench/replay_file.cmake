# The replay file benchmark compares its gzip with zlib on the same bytes.
if(TARGET bench_replay_file)
  target_link_libraries(bench_replay_file PRIVATE replay ZLIB::ZLIB)
endif()
