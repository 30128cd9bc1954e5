# bench_troop_strikes: one frame of the wall machines' sphere queries (30 engagement tests and 10
# strikes) against 1200 enemy colliders, through the physics broad phase and by a scan of them all.
target_link_libraries(bench_troop_strikes PRIVATE platform)
