# bench_fighters moves fighters on a navigation mesh and runs their per-frame update.
target_link_libraries(bench_fighters PRIVATE battle_units)
