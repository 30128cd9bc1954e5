# bench_skill_base: a shared clip of 200 skill events played by 300 units through the animators and
# their event receivers, against a sorted-array scan of the due events; and the hits' area search of
# 300 units (1,000 a second) through the skill base, against a plain loop of the same dot products.
target_link_libraries(bench_skill_base PRIVATE battle_skills)
