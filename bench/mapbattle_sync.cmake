# bench_mapbattle_sync times a room catching up a 12,000-frame backlog and the filing of 10^5
# state changes (10 % late) against a map insert and an append.
target_link_libraries(bench_mapbattle_sync PRIVATE worldmap_battle)
