# bench_action_entities times the action entity service's enemy queries over 200 entities against
# the same squared distances over packed floats, and the routing of hurt records of 10 targets.
target_link_libraries(bench_action_entities PRIVATE modes_action)
