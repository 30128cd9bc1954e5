# bench_city times the count-down's tick against formatting its fields alone, and a frame of the
# wall-build drag (the ray and the position lookup over 30 positions) against the bare ray; the
# inner city's drag step (a 4 x 4 footprint among 40 buildings on a radius-20 grid) against 16
# look-ups in a hash set of the occupied codes, the usable-cell scan (3,362 casts) against the bare
# casts, and a frame of 200 triggers with 4 overlaps each against a loop over the pairs.
target_link_libraries(bench_city PRIVATE city)
