# bench_projectiles: 2,000 Bezier bullets flying at 50 physics steps a second through the bullet
# class, against a plain loop of the same cubic evaluations (projectiles_bench.cpp); further halves
# append their sources here.
target_link_libraries(bench_projectiles PRIVATE battle_skills)
