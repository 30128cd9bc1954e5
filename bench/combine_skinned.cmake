# bench_combine_skinned merges skinned unit parts and advances the instancing layer.
target_link_libraries(bench_combine_skinned PRIVATE battle_presentation)
