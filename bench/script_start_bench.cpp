// What a new Lua state's record classes cost: the state alone, the state with the table and
// record bindings (the record classes wait for their first use), and the same with a dozen
// record classes used once each (made, a column set, read back through Reader and Writer).
#include <benchmark/benchmark.h>

#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"

namespace {

constexpr const char* kUseRecords = R"(
for _, name in ipairs({"type_union_skill", "type_union_skillLevel", "noble", "noble_disc", "headIcon",
                       "point", "sale", "vip_previlege", "vip_subscribe", "mainTask", "cityBuilding", "tech"}) do
  local r = CS[name]()
  r.Id = 5
  assert(CS[name].Reader(CS[name].Writer(r)).Id == 5)
end
)";

void BM_StateAlone(benchmark::State& state) {
    for (auto _ : state) {
        lua::LuaEnv env;
        lua::AddNativeModules(env);
        benchmark::DoNotOptimize(env.L());
    }
}
BENCHMARK(BM_StateAlone)->Unit(benchmark::kMicrosecond);

void BM_StateWithRecordBindings(benchmark::State& state) {
    for (auto _ : state) {
        lua::LuaEnv env;
        lua::AddNativeModules(env);
        ScriptBindings::BindConfig(env.Binder());
        benchmark::DoNotOptimize(env.L());
    }
}
BENCHMARK(BM_StateWithRecordBindings)->Unit(benchmark::kMicrosecond);

void BM_StateWithRecordBindingsAndTwelveUsed(benchmark::State& state) {
    for (auto _ : state) {
        lua::LuaEnv env;
        lua::AddNativeModules(env);
        ScriptBindings::BindConfig(env.Binder());
        env.DoString(kUseRecords, "use");
    }
}
BENCHMARK(BM_StateWithRecordBindingsAndTwelveUsed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
