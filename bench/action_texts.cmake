# bench_action_texts times the action mode's floating texts: 200 texts a second for 60 s of frames
# with pooled objects against the same anchored-position and scale writes made directly.
target_link_libraries(bench_action_texts PRIVATE modes_action)
