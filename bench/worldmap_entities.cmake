# bench_worldmap_entities broadcasts a vision change to 10,000 shown map entities and steps 2,000
# map effects, each beside its plain loop.
target_link_libraries(bench_worldmap_entities PRIVATE worldmap_map)
