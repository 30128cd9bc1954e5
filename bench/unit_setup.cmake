# bench_unit_setup assembles waves of opponent units against recording-free script managers.
target_link_libraries(bench_unit_setup PRIVATE battle_units script)
