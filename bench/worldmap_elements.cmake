# bench_worldmap_elements times CreateEntityElement of 10,000 server records against constructing
# the same villages bare.
target_link_libraries(bench_worldmap_elements PRIVATE worldmap_elements)
