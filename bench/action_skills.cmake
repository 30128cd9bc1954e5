# bench_action_skills times the body-box module's physics step of 200 entities (reach test and
# closest enemy) against the same squared distances over packed floats, and a volley of 100
# projectiles moved per frame against plain arc evaluation.
target_link_libraries(bench_action_skills PRIVATE modes_action)
