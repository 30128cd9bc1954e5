# bench_unit_lifecycle: fighting units' frames (machine and HP panel) against the bare fan-out.
target_link_libraries(bench_unit_lifecycle PRIVATE battle_units)
