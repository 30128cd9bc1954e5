# bench_damage runs hits through the damage formula on real fighters.
target_link_libraries(bench_damage PRIVATE battle_targeting battle_units)
