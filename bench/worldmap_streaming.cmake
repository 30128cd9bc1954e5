# bench_worldmap_streaming streams 30,000 elements over the default map's 169 cull cells while the
# map camera pans and zooms, against a brute-force frustum scan of every element.
target_link_libraries(bench_worldmap_streaming PRIVATE worldmap_elements)
