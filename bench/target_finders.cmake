# bench_target_finders runs the grid finders' cast-target choice (with and without the per-slot
# cache) and their sphere, sector and rectangle searches against brute-force scans, and the shape
# target search's sphere, sector and rectangle over 1000 units through the grid, the quad trees and
# a brute-force scan (target_finders_shapes.cpp).
target_sources(bench_target_finders PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/target_finders_shapes.cpp)
target_link_libraries(bench_target_finders PRIVATE battle_targeting)
