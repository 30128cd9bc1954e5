# bench_guide times the guide presenter's per-frame world search (style 3) over 20,000 registered
# elements against a plain loop of the same predicate, and 10^5 hit tests of a 40-segment ring mask.
target_link_libraries(bench_guide PRIVATE guide)
