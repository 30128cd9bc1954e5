# bench_projectiles, the contacts half (projectiles_trigger.cpp): 300 projectiles among 200 units, a
# physics step at a time through the trigger pass and the projectiles' contact handling, against
# the same units without projectiles. It joins the flight-path half's program when that is there.
if(TARGET bench_projectiles)
  target_sources(bench_projectiles PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/projectiles_trigger.cpp)
else()
  rw_bench(bench_projectiles ${CMAKE_CURRENT_SOURCE_DIR}/projectiles_trigger.cpp DEPS ${RW_BENCH_LIBS})
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/projectiles_trigger.cpp PROPERTIES
                              COMPILE_DEFINITIONS RW_PROJECTILES_BENCH_MAIN)
endif()
target_link_libraries(bench_projectiles PRIVATE battle_skills)
