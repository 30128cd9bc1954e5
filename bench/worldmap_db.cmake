# bench_worldmap_db reads a synthetic 10 MB world-map database beside a copy of its bytes.
target_link_libraries(bench_worldmap_db PRIVATE worldmap_db)
