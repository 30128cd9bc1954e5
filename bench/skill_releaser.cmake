# bench_skill_releaser: 200 units' releasers with trigger skills, frame by frame, against a
# hand-written walk of the same work.
target_link_libraries(bench_skill_releaser PRIVATE battle_skills)
