# bench_lua_bind measures the Lua bindings, which live in script_lua.
target_link_libraries(bench_lua_bind PRIVATE script_lua nlohmann_json::nlohmann_json)
