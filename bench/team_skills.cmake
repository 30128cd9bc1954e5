# bench_team_skills: the team skills' bond factor lookup on general-on-general hits.
target_link_libraries(bench_team_skills PRIVATE config_battle)
