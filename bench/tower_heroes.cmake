# bench_tower_heroes runs the tower heroes' enemy search over the manager's live enemies.
target_link_libraries(bench_tower_heroes PRIVATE modes_tower)
