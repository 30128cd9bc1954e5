# bench_damage: hits through the damage formula on real fighters, and the releasers of a battle
# with their trigger skills, each against a hand-written loop doing the same work.
target_link_libraries(bench_damage PRIVATE battle_skills battle_targeting battle_units)
