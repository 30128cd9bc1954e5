# bench_tower_tokens runs the token passes of a tower-defence board.
target_link_libraries(bench_tower_tokens PRIVATE modes_tower)
