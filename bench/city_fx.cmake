# bench_city, the resource tips and reward icons (city_fx_cases.cpp): the manager's frame over 500
# tips with their timers armed against a plain loop over 500 floats, and a burst of 10 pooled icons
# against instantiating 10 copies of the icon template.
if(TARGET bench_city)
  target_sources(bench_city PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/city_fx_cases.cpp)
endif()
