# bench_buff_manager ticks buff managers' records and the routine host's waiting routines.
target_link_libraries(bench_buff_manager PRIVATE battle_buffs)
