# bench_cutvx_ground cuts the mini-game's ground with two fingers and scratches a 1024² mask.
target_link_libraries(bench_cutvx_ground PRIVATE minigames)
