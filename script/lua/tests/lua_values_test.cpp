// The value rule, both ways, on a real Lua VM.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_types.h"
#include "script/lua/script_binder.h"

namespace {

enum class Color : int { Red = 1, Blue = 2 };

// Types no binding of this program registers: each case below registers its own.
enum class HereFirst : int { Value = 3 };
enum class ElsewhereFirst : int { Value = 4 };
enum class AddedBefore : int { Value = 5 };
struct RegisteredTwice {};

struct Record {
    int id = 0;
    std::string name;
};

// C++ -> Lua checked by a Lua expression on `v`, then Lua -> C++ compared with the original.
template <class T>
void ExpectRoundTrip(lua::LuaEnv& env, const T& value, const std::string& check) {
    SCOPED_TRACE(check);
    env.SetGlobal("v", value);
    EXPECT_TRUE(env.DoString("return " + check, "check").at(0).As<bool>());
    EXPECT_EQ(env.Global("v").As<T>(), value);
}

TEST(LuaValues, CrossBothWaysByOneRule) {
    lua::LuaEnv env;
    ExpectRoundTrip<std::int64_t>(env, std::numeric_limits<std::int64_t>::max(),
                                  "math.type(v) == 'integer' and v == math.maxinteger");
    ExpectRoundTrip<std::int64_t>(env, std::numeric_limits<std::int64_t>::min(),
                                  "math.type(v) == 'integer' and v == math.mininteger");
    ExpectRoundTrip<std::int64_t>(
        env, 9007199254740993LL,
        "math.type(v) == 'integer' and v == 9007199254740993 and v ~= 9007199254740992");
    ExpectRoundTrip<std::uint64_t>(env, std::numeric_limits<std::uint64_t>::max(), "v == -1");
    ExpectRoundTrip<int>(env, -7, "math.type(v) == 'integer' and v == -7");
    ExpectRoundTrip<double>(env, 0.1, "math.type(v) == 'float' and v == 0.1");
    ExpectRoundTrip<float>(env, 1.5f, "v == 1.5");
    ExpectRoundTrip<bool>(env, true, "v == true");
    ExpectRoundTrip<std::string>(env, "你好，世界", "v == '你好，世界' and #v == 15");
    ExpectRoundTrip<std::string>(env, "", "v == '' and type(v) == 'string'");
    ExpectRoundTrip<std::vector<std::uint8_t>>(env, {'a', 0, 'b', 0}, "v == 'a\\0b\\0' and #v == 4");
    ExpectRoundTrip<Color>(env, Color::Blue, "math.type(v) == 'integer' and v == 2");
}

TEST(LuaValues, NarrowIntegersRefuseWhatDoesNotFit) {
    lua::LuaEnv env;
    struct Case {
        const char* lua;
        bool fits;
    };
    const Case cases[] = {{"return 2147483647", true}, {"return 2147483648", false}, {"return 3.0", true},
                          {"return 3.5", false},       {"return '3'", false},        {"return nil", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lua);
        const lua::LuaRef v = env.DoString(c.lua, "case").at(0);
        if (c.fits) {
            EXPECT_NO_THROW(v.As<std::int32_t>());
        } else {
            EXPECT_THROW(v.As<std::int32_t>(), lua::LuaException);
        }
    }
}

TEST(LuaValues, ObjectsGoByReferenceAndOnceAsOneValue) {
    lua::LuaEnv env;
    env.Binder().Class<Record>().Field("id", &Record::id).Field("name", &Record::name);
    Record record{7, "seven"};
    env.SetGlobal("a", &record);
    env.SetGlobal("b", &record);
    env.DoString("assert(a == b and rawequal(a, b)); a.id = 8; a.name = '八'", "ref");
    EXPECT_EQ(record.id, 8);
    EXPECT_EQ(record.name, "八");
    // A value crosses as a copy that Lua owns.
    env.SetGlobal("c", Record{1, "one"});
    EXPECT_EQ(env.Global("c").As<Record*>()->name, "one");
    EXPECT_NE(env.Global("c").As<Record*>(), &record);
    env.SetGlobal("n", static_cast<Record*>(nullptr));
    EXPECT_TRUE(env.Global("n").IsNil());
    EXPECT_EQ(env.Global("n").As<Record*>(), nullptr);
}

TEST(LuaValues, DestroyedEngineObjectReadsNil) {
    engine::Player player;
    lua::LuaEnv env;
    engine::GameObject* go = engine::GameObject::Create("probe");
    env.SetGlobal("go", go);
    EXPECT_EQ(env.Global("go").As<engine::GameObject*>(), go);
    engine::DestroyImmediate(go);
    EXPECT_EQ(env.Global("go").As<engine::GameObject*>(), nullptr);
    EXPECT_TRUE(env.DoString("return tostring(go)", "t").at(0).As<std::string>().find("destroyed") !=
                std::string::npos);
}

TEST(LuaValues, HostListIsTheVectorItself) {
    lua::LuaEnv env;
    std::vector<int> list{1, 2, 3};
    env.SetGlobal("list", &list);
    list.push_back(4);  // changed from C++ after it was handed over
    EXPECT_EQ(env.DoString("return #list, list.Count, list[0], list[3]", "l").at(3).As<int>(), 4);
    env.DoString("list[0] = 10; list:Add(5); list:RemoveAt(1)", "l");
    EXPECT_EQ(list, (std::vector<int>{10, 3, 4, 5}));
    EXPECT_THROW(env.DoString("return list[4]", "l"), lua::LuaException);
    EXPECT_THROW(env.DoString("list[0] = 'x'", "l"), lua::LuaException);
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

// A type crosses by its run-time type once a binding site registered it: on this thread or first on
// another one, again in every environment, each type on its own; a registration made before stays.
TEST(LuaValues, TypesRegisteredByBindingSitesAreFoundByTheirType) {
    lua::RegisterType<HereFirst>();
    std::thread([] { lua::RegisterType<ElsewhereFirst>(); }).join();
    lua::AddTypeOps(typeid(AddedBefore), lua::TypeOps{"made before", nullptr, nullptr});
    lua::RegisterType<AddedBefore>();
    lua::RegisterType<RegisteredTwice*>();
    lua::RegisterType<RegisteredTwice*>();
    struct Case {
        const std::type_info& type;
        std::string name;
    };
    const Case cases[] = {
        {typeid(HereFirst), lua::ExpectedName<HereFirst>()},
        {typeid(ElsewhereFirst), lua::ExpectedName<ElsewhereFirst>()},
        {typeid(AddedBefore), "made before"},
        {typeid(RegisteredTwice*), lua::ExpectedName<RegisteredTwice*>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lua::TypeOps* ops = lua::FindTypeOps(c.type);
        ASSERT_NE(ops, nullptr);
        EXPECT_EQ(ops->name, c.name);
    }
    EXPECT_EQ(lua::FindTypeOps(typeid(RegisteredTwice)), nullptr);  // only its pointer was registered
    // The converters are the type's own: a value pushed by run-time type reads back as itself.
    for (int round = 0; round < 2; ++round) {
        lua::LuaEnv env;
        lua::RegisterType<HereFirst>();
        HereFirst value = HereFirst::Value;
        lua::FindTypeOps(typeid(HereFirst))->push(env.L(), &value, false);
        EXPECT_EQ(lua_tointeger(env.L(), -1), 3);
        lua_pop(env.L(), 1);
    }
}

}  // namespace

// A table's sequence is t[1] .. t[#t] in index order, whatever else the table holds; Values are
// every value in pairs order. Neither reads anything from a value that is no table.
TEST(LuaValues, ATablesItemsAreItsSequenceInIndexOrder) {
    lua::LuaEnv env;
    struct Case {
        const char* table;
        std::vector<int> items;
        std::size_t values;
    };
    const Case cases[] = {
        {"return { 3, 1, 2 }", {3, 1, 2}, 3},
        {"return { 3, 1, n = 2 }", {3, 1}, 3},  // a stray key is no item
        {"local t = {} t[3] = 9 t[2] = 8 t[1] = 7 return t", {7, 8, 9}, 3},
        {"return { [5] = 1 }", {}, 1},  // no t[1]: no sequence
        {"return 5", {}, 0},
        {"return nil", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const lua::LuaRef t = env.DoString(c.table, "case").at(0);
        std::vector<int> items;
        for (const lua::LuaRef& item : t.Items())
            items.push_back(item.As<int>());
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(t.Values().size(), c.values);
    }
    EXPECT_EQ(lua_gettop(env.L()), 0);
}
