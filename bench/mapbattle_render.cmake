# bench_mapbattle_render times a frame of 2,000 unit renders (10 % gliding and turning) through the
# render registry against the same renders all at rest, and 700 soldiers refreshed after their
# armies move against a plain loop of the same rotations.
target_link_libraries(bench_mapbattle_render PRIVATE worldmap_battle)
