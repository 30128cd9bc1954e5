# bench_worldmap_elements times CreateEntityElement of 10,000 server records against constructing
# the same villages bare, and one camera height change rescaling 3,000 shown elements against
# writing the same scales.
target_link_libraries(bench_worldmap_elements PRIVATE worldmap_elements)
