# The recorder benchmark runs battle frames through the replay seam and saves a recording.
if(TARGET bench_recorder)
  target_link_libraries(bench_recorder PRIVATE replay battle_units ZLIB::ZLIB)
endif()
