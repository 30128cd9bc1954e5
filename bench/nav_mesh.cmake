# bench_nav_mesh: the mesh's path queries beside Detour's own query object on the same tile.
target_link_libraries(bench_nav_mesh PRIVATE rw::Detour)
