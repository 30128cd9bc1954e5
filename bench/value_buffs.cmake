# bench_value_buffs recomputes attributes from their change records and takes hits through shields,
# the damage share and the hit-point floor.
target_link_libraries(bench_value_buffs PRIVATE battle_buffs)
