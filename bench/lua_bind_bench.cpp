// What a bound call costs against a hand-written lua_CFunction doing the same, and the JSON
// module's decode against nlohmann's DOM parse of the same text.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"
#include "script/lua/script_binder.h"

namespace {

// Used both as the bound of the Lua loop and as the factor in the items count, so the reported
// rate is per call and not per run of the loop.
constexpr int kCallsPerRun = 1000;

// Bodies of next to nothing, so that the time measured is mostly the crossing from Lua to C++ and
// back.
struct Calc {
    static int Add(int a, int b) { return a + b; }
    static std::size_t Length(const std::string& s) { return s.size(); }
    static std::size_t ViewLength(std::string_view s) { return s.size(); }
};

// Arguments sit at stack positions 1 and 2, and the returned 1 tells Lua how many pushed values
// are results. luaL_checkinteger raises a Lua error for a value that is no integer.
int RawAdd(lua_State* L) {
    const auto a = static_cast<int>(luaL_checkinteger(L, 1));
    const auto b = static_cast<int>(luaL_checkinteger(L, 2));
    lua_pushinteger(L, a + b);
    return 1;
}

int RawLength(lua_State* L) {
    std::size_t len = 0;
    // Yields a pointer into Lua's own string and its length, so no text is copied here either.
    luaL_checklstring(L, 1, &len);
    lua_pushinteger(L, static_cast<lua_Integer>(len));
    return 1;
}

// An environment with both forms and a loop calling `fn` kCallsPerRun times.
struct Fixture {
    // `call` is pasted into the loop's source, so it has to be a Lua expression that uses only
    // `i`, `text`, the three bound locals or the registered globals.
    explicit Fixture(const char* call) {
        env.Binder()
            .Class<Calc>()
            .Static("Add", &Calc::Add)
            .Static("Length", &Calc::Length)
            .Static("ViewLength", &Calc::ViewLength);
        lua_register(env.L(), "rawAdd", RawAdd);
        lua_register(env.L(), "rawLength", RawLength);
        // The bound functions are read into locals once, which keeps the CS.Calc lookups out of
        // the loop; the raw ones are globals looked up at each call. The chunk returns the loop
        // function as its first result. With "boundAdd(i, 2)" a run gives 500500 + 2000 = 502500.
        loop = env.DoString(std::string("local boundAdd, boundLength, boundView = CS.Calc.Add, "
                                        "CS.Calc.Length, CS.Calc.ViewLength\n"
                                        "return function() local s = 0; local text = 'twelve chars'\n"
                                        "  for i = 1, ") +
                                std::to_string(kCallsPerRun) + " do s = s + " + call + " end\n  return s end",
                            "bench")
                   .at(0);
    }
    // Declared before `loop`, so the reference is destroyed first and the environment after it.
    lua::LuaEnv env;
    lua::LuaRef loop;
};

void Run(benchmark::State& state, const char* call) {
    // Binding and compiling happen here, ahead of the timed loop.
    Fixture f(call);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.loop.Call<long long>());
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void BM_BoundAddTwoInts(benchmark::State& state) {
    Run(state, "boundAdd(i, 2)");
}
void BM_RawAddTwoInts(benchmark::State& state) {
    Run(state, "rawAdd(i, 2)");
}
void BM_BoundStringLength(benchmark::State& state) {
    Run(state, "boundLength(text)");
}
// The same with a std::string_view parameter: no copy of the text.
void BM_BoundStringViewLength(benchmark::State& state) {
    Run(state, "boundView(text)");
}
void BM_RawStringLength(benchmark::State& state) {
    Run(state, "rawLength(text)");
}
BENCHMARK(BM_BoundAddTwoInts);
BENCHMARK(BM_RawAddTwoInts);
BENCHMARK(BM_BoundStringLength);
BENCHMARK(BM_BoundStringViewLength);
BENCHMARK(BM_RawStringLength);

// About 100 KB of objects, arrays, texts and numbers.
std::string JsonText() {
    std::string text = "[";
    // The size is tested before an object is added, so the text ends slightly above 102,400 bytes.
    for (int i = 0; text.size() < 100 * 1024; ++i) {
        if (i) text += ",";
        text += R"({"id":)" + std::to_string(i) + R"(,"name":"英雄)" + std::to_string(i) +
                R"(","hp":1234.5,"tags":["a","b",null],"alive":true,"pos":{"x":1,"y":-2}})";
    }
    return text + "]";
}

void BM_RapidjsonDecode100KB(benchmark::State& state) {
    lua::LuaEnv env;
    lua::AddNativeModules(env);
    env.SetGlobal("text", JsonText());
    // Comparing with nil inside Lua hands back just a bool, so no decoded table has to be turned
    // into a C++ value.
    const lua::LuaRef decode = env.DoString(
                                      "local json = require 'rapidjson'\n"
                                      "return function() return json.decode(text) ~= nil end",
                                      "bench")
                                   .at(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(decode.Call<bool>());
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(JsonText().size()));
}
void BM_NlohmannDomParse100KB(benchmark::State& state) {
    const std::string text = JsonText();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_RapidjsonDecode100KB);
BENCHMARK(BM_NlohmannDomParse100KB);

}  // namespace

BENCHMARK_MAIN();
