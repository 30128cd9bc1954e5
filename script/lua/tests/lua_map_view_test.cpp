// Host dictionaries seen from Lua through their views, on a real Lua VM: reads and writes reach the
// C++ map itself, absent keys read nil, a key kind with names of its own refuses unknown names,
// and a view whose map is gone reads empty.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script/lua/lua_env.h"
#include "script/lua/lua_map_view.h"
#include "script/lua/script_binder.h"

namespace {

struct Levels : lua::MapView<std::map<int, float>> {};
struct Paths : lua::MapView<std::map<std::string, std::vector<int>>> {};

// Keys that the scripts name: "low" and "high" stand for 1 and 2.
struct LevelName {
    using Type = std::string;
    static std::optional<int> Find(const std::string& name) {
        if (name == "low") return 1;
        if (name == "high") return 2;
        return std::nullopt;
    }
    static int In(const std::string& name) {
        if (auto key = Find(name)) return *key;
        throw lua::LuaException("no level named '" + name + "'");
    }
    static std::string Out(int key) { return key == 1 ? "low" : "high"; }
};
struct NamedLevels : lua::MapView<std::map<int, bool>, LevelName> {};

std::map<int, float> levels;
std::map<std::string, std::vector<int>> paths;
std::map<int, bool> named;

class LuaMapViewTest : public ::testing::Test {
protected:
    LuaMapViewTest() {
        levels = {{0, 1.0f}, {3, 2.5f}};
        paths = {{"a", {1, 2}}};
        named = {{1, true}};
        lua::BindMapView<Levels>(env.Binder());
        lua::BindMapView<Paths>(env.Binder());
        lua::BindMapView<NamedLevels>(env.Binder());
        env.SetGlobal("levels", lua::ViewOf<Levels>(levels));
        env.SetGlobal("paths", lua::ViewOf<Paths>(paths));
        env.SetGlobal("named", lua::ViewOf<NamedLevels>(named));
    }
    ~LuaMapViewTest() override {
        levels.clear();
        paths.clear();
        named.clear();
    }
    std::string Run(const std::string& chunk) {
        return env.DoString(chunk, "map view").at(0).As<std::string>();
    }

    lua::LuaEnv env;
};

TEST_F(LuaMapViewTest, ReadsAndWritesReachTheMapItself) {
    EXPECT_EQ(Run("return tostring(levels:get_Item(3)) .. ' ' .. tostring(levels:get_Item(4)) .. ' ' .. "
                  "tostring(levels:ContainsKey(0)) .. ' ' .. tostring(levels:ContainsKey(4)) .. ' ' .. "
                  "tostring(levels.Count)"),
              "2.5 nil true false 2");
    env.DoString(
        "levels:set_Item(3, 9) levels:Add(8, 0.5) assert(levels:Remove(0)) assert(not levels:Remove(0))",
        "write");
    EXPECT_EQ(levels, (std::map<int, float>{{3, 9.0f}, {8, 0.5f}}));
    levels[5] = 4.0f;  // changed from C++ after the view was handed over
    EXPECT_EQ(Run("local k = levels.Keys return tostring(k.Count) .. ' ' .. k[0] .. k[1] .. k[2]"), "3 358");
    // A list value crosses as a copy; the map takes a new one from a table or a list.
    env.DoString(
        "local p = paths:get_Item('a') p:Add(3) paths:set_Item('b', { 4, 5 }) paths:set_Item('c', p)",
        "lists");
    EXPECT_EQ(paths,
              (std::map<std::string, std::vector<int>>{{"a", {1, 2}}, {"b", {4, 5}}, {"c", {1, 2, 3}}}));
    EXPECT_THROW(env.DoString("levels:set_Item(1, 'x')", "bad value"), lua::LuaException);
    env.DoString("levels:Clear()", "clear");
    EXPECT_TRUE(levels.empty());
}

TEST_F(LuaMapViewTest, NamedKeysRefuseUnknownNamesOnWritesOnly) {
    EXPECT_EQ(
        Run("return tostring(named:ContainsKey('low')) .. ' ' .. tostring(named:ContainsKey('odd')) .. ' ' "
            ".. tostring(named:get_Item('odd')) .. ' ' .. tostring(named:Remove('odd')) .. ' ' .. "
            "named.Keys[0]"),
        "true false nil false low");
    env.DoString("named:set_Item('high', false)", "write");
    EXPECT_EQ(named, (std::map<int, bool>{{1, true}, {2, false}}));
    try {
        env.DoString("named:set_Item('odd', true)", "unknown");
        ADD_FAILURE() << "an unknown name was taken";
    } catch (const lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("no level named 'odd'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(named.size(), 2u);
}

TEST_F(LuaMapViewTest, AViewWhoseMapIsGoneReadsEmptyAndTakesNoWrites) {
    Levels gone;
    gone.map = [] { return static_cast<std::map<int, float>*>(nullptr); };
    env.SetGlobal("gone", gone);
    EXPECT_EQ(
        Run("gone:set_Item(1, 2) return tostring(gone.Count) .. ' ' .. tostring(gone:get_Item(1)) .. ' ' .. "
            "tostring(gone:ContainsKey(1)) .. ' ' .. tostring(gone.Keys.Count)"),
        "0 nil false 0");
}

}  // namespace
