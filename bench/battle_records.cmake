# bench_battle_records measures the battle-side rules over the records.
target_link_libraries(bench_battle_records PRIVATE config_battle)
