// The "rapidjson" module: values built while parsing, integers kept, limits and bad texts.
#include <gtest/gtest.h>

#include <string>

#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"

namespace {

// Checks json.decode and json.encode from both sides of the boundary: chunks run in the fixture's
// environment and their first result is compared in C++. Test texts mostly enter Lua as globals,
// not spliced into source, so their bytes arrive unchanged. Failures take two shapes: bad JSON
// text, too deep nesting in decode and invalid UTF-8 return nil plus a message with an offset,
// while encoding a cycle or a function raises a Lua error that the chunks catch with pcall.
class LuaJsonTest : public ::testing::Test {
protected:
    LuaJsonTest() {
        // The modules must be added before the require in the next statement can find 'rapidjson'.
        lua::AddNativeModules(env);
        env.DoString("json = require 'rapidjson'", "setup");
    }
    std::string Text(const std::string& code) { return env.DoString(code, "json").at(0).As<std::string>(); }
    bool True(const std::string& code) { return env.DoString(code, "json").at(0).As<bool>(); }

    lua::LuaEnv env;
};

TEST_F(LuaJsonTest, IntegersStayIntegers) {
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992, and b is the lowest
    // 64-bit integer; both survive only if parsed as integers. The fraction in 2.0 keeps c a
    // float.
    EXPECT_TRUE(
        True("local v = json.decode('{\"a\":9007199254740993,\"b\":-9223372036854775808,\"c\":2.0}')\n"
             "return math.type(v.a) == 'integer' and v.a == 9007199254740993 and\n"
             "       v.b == math.mininteger and math.type(v.c) == 'float'"));
    EXPECT_EQ(Text("return json.encode({9007199254740993, 2.0, 0.1})"), "[9007199254740993,2.0,0.1]");
}

TEST_F(LuaJsonTest, NestedValuesNullAndEmptyMarkersRoundTrip) {
    const std::string text = R"({"a":[1,2,[3,{}]],"b":null,"c":{"d":[]},"e":"中文\n\"q\"","f":1.5,"g":true})";
    env.SetGlobal("text", text);
    // Lua tables have no key order, so the exact comparison needs sort_keys and a text whose keys
    // are already sorted. The inner {} and [] must also stay distinct although both decode to
    // empty tables.
    EXPECT_EQ(Text("return json.encode(json.decode(text), {sort_keys = true})"), text);
    EXPECT_TRUE(True("return json.decode(text).b == json.null"));
    struct Case {
        const char* lua;
        const char* json;
    };
    // A plain empty table becomes an object unless the option or json.array() says otherwise. Keys
    // 1 and 3 leave a gap, so that table is an object with string keys, not an array.
    const Case cases[] = {
        {"json.encode({})", "{}"},
        {"json.encode({}, {empty_table_as_array = true})", "[]"},
        {"json.encode({x = json.array(), y = json.object()}, {sort_keys = true})", R"({"x":[],"y":{}})"},
        {"json.encode({[1] = 'a', [3] = 'c'}, {sort_keys = true})", R"({"1":"a","3":"c"})"},
        {"json.encode({a = 1, b = {1, 2}}, {pretty = true, sort_keys = true})",
         "{\n    \"a\": 1,\n    \"b\": [\n        1,\n        2\n    ]\n}"},
        {"json.encode('\\1')", R"("\u0001")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lua);
        EXPECT_EQ(Text(std::string("return ") + c.lua), c.json);
    }
}

TEST_F(LuaJsonTest, BadTextGivesNilAndItsByteOffset) {
    struct Case {
        const char* text;
        const char* offset;
    };
    // Offsets count from 0: in the first text the brace at 5 stands where a value should be, an
    // unfinished array fails at its end, 4, and after a complete value the stray x at 4 is the
    // error.
    const Case cases[] = {{"{\"a\":}", "byte offset 5"},
                          {"[1,2", "byte offset 4"},
                          {"", "byte offset 0"},
                          {"[1] x", "byte offset 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        env.SetGlobal("text", std::string(c.text));
        const auto r = env.DoString("return json.decode(text)", "json");
        ASSERT_EQ(r.size(), 2u);
        EXPECT_TRUE(r[0].IsNil());
        EXPECT_NE(r[1].As<std::string>().find(c.offset), std::string::npos) << r[1].As<std::string>();
    }
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaJsonTest, DeepNestingFailsCleanlyBothWays) {
    // Brackets 0 to 511 are accepted and the one at offset 512 is the first too many, so the
    // parser stops there instead of recursing 100000 levels.
    const auto r =
        env.DoString("return json.decode(string.rep('[', 100000) .. string.rep(']', 100000))", "json");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].IsNil());
    EXPECT_NE(r[1].As<std::string>().find("byte offset 512: nesting deeper than 512"), std::string::npos)
        << r[1].As<std::string>();
    // A table that contains itself has no end; the nesting limit is what stops encode.
    EXPECT_TRUE(
        True("local t = {}; t.self = t\n"
             "local ok, msg = pcall(json.encode, t)\n"
             "return not ok and msg:find('nesting deeper') ~= nil"));
    EXPECT_TRUE(True(
        "local ok, msg = pcall(json.encode, {f = print}); return not ok and msg:find('function') ~= nil"));
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

// encode writes only what its own decode reads back: invalid UTF-8 is refused with nil and the
// offset of the first bad byte, wherever the string sits.
TEST_F(LuaJsonTest, EncodeRefusesInvalidUtf8WithNilAndTheByteOffset) {
    struct Case {
        std::string value;
        const char* offset;  // nullptr: valid, encodes and decodes back unchanged
    };
    // The offset names the first byte of the bad sequence, not the byte that proves it bad: the
    // cut-short E4 B8 gives 0, and the overlong form after x gives 1.
    const Case cases[] = {
        {"ab\xFF", "offset 2"},
        {"\xE0\x80\xAF", "offset 0"},               // overlong '/'
        {"x\xC0\xAF", "offset 1"},                  // overlong two-byte form
        {"\xED\xA0\x80", "offset 0"},               // an encoded surrogate
        {"ok\xF4\x90\x80\x80", "offset 2"},         // above U+10FFFF
        {"\xF0\x8F\xBF\xBF", "offset 0"},           // overlong four-byte form
        {"\xE4\xB8", "offset 0"},                   // cut short
        {"\xE4\xB8\xAD\xED\x9F\xBF", nullptr},      // 中 and U+D7FF
        {"\xF4\x8F\xBF\xBF\xEF\xBF\xBF", nullptr},  // U+10FFFF, U+FFFF
        {"\x01\x1F\x7F", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        env.SetGlobal("value", c.value);
        if (c.offset) {
            // The same offset is expected for a bare value, a nested one and a key, so it counts
            // within the string itself, not within the JSON written so far.
            for (const char* code : {"return json.encode(value)", "return json.encode({a = {value}})",
                                     "return json.encode({[value] = 1})"}) {
                const auto r = env.DoString(code, "json");
                ASSERT_EQ(r.size(), 2u) << code;
                EXPECT_TRUE(r[0].IsNil());
                EXPECT_NE(r[1].As<std::string>().find(c.offset), std::string::npos) << r[1].As<std::string>();
            }
        } else {
            EXPECT_TRUE(True("return json.decode(json.encode({value}))[1] == value"));
        }
    }
    EXPECT_EQ(Text("return json.encode('\\1\\31')"), R"("\u0001\u001f")");
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

}  // namespace
