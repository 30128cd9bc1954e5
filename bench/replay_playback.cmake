# bench_replay_playback: the demo battle's replay played back headless beside the live battle.
if(TARGET bench_replay_playback)
  target_link_libraries(bench_replay_playback PRIVATE battle_run replay)
  target_compile_definitions(bench_replay_playback PRIVATE RW_DEMO_CONTENT_DIR="${CMAKE_SOURCE_DIR}/demo")
endif()
