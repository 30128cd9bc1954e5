# bench_replay_playback: the demo battle's replay played back headless beside the live battle.
if(TARGET bench_replay_playback)
  target_link_libraries(bench_replay_playback PRIVATE battle_run replay)
endif()
