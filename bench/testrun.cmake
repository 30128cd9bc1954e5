# bench_testrun: the test run's fights per second against fresh stage battles of the same seeds.
target_link_libraries(bench_testrun PRIVATE battle_run)
