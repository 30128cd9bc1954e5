# bench_target_shapes runs the shape target search's sphere, sector and rectangle over 1000 units
# through the grid, the quad trees and a brute-force scan.
rw_bench(bench_target_shapes ${CMAKE_CURRENT_SOURCE_DIR}/target_shape_search.cpp DEPS ${RW_BENCH_LIBS} battle_targeting)
