# bench_grid_index runs the grid's camp searches against brute-force scans and the quad trees'
# per-frame upkeep.
target_link_libraries(bench_grid_index PRIVATE battle_targeting)
