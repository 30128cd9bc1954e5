# bench_cutvx_units steps 500 to 2000 mini-game fighters in a channel, with and without the registry.
target_link_libraries(bench_cutvx_units PRIVATE minigames)
