# bench_battle_units drives light behaviours on their hosts and the caster cache.
target_link_libraries(bench_battle_units PRIVATE battle_units)
