# bench_city times the count-down's tick against formatting its fields alone, and a frame of the
# wall-build drag (the ray and the position lookup over 30 positions) against the bare ray.
target_link_libraries(bench_city PRIVATE city)
