# bench_tower_waves: ten minutes of tower-defence waves, 300 enemies walking on a Detour mesh past
# 20 heroes; frames per second and the shares of the spawn, arrival and counting steps.
target_link_libraries(bench_tower_waves PRIVATE modes_tower battle_flow script)
