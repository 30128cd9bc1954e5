# bench_worldmap_camera runs the map's touch dispatch over a field of colliders against the bare ray,
# and the map camera's zoom sweep with its level fan-out against the depth alone.
target_link_libraries(bench_worldmap_camera PRIVATE worldmap_map)
