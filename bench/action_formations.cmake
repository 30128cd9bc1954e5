# bench_action_formations times 100 full action formations (1700 models) following their moving,
# turning entities for a frame against the same pose updates on a packed array.
target_link_libraries(bench_action_formations PRIVATE modes_action)
