# The replay player benchmark loads the 3-minute recording and plays it back with 500 objects.
if(TARGET bench_replay_player)
  target_link_libraries(bench_replay_player PRIVATE replay ZLIB::ZLIB)
endif()
