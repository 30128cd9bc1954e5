# bench_target_finders runs the grid finders' cast-target choice (with and without the per-slot
# cache) and their sphere, sector and rectangle searches against brute-force scans.
target_link_libraries(bench_target_finders PRIVATE battle_targeting)
