// The "pb" module against the real protoc.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"

namespace {

// The tests share this one schema: protoc reads it from unit.proto and pb.loadtext takes the same
// text. The map field stats makes protobuf form a nested entry type, demo.Unit.StatsEntry, which
// is the name an error about a bad map key has to carry.
const char* const kSchema = R"(syntax = "proto3";
package demo;
enum Kind { NONE = 0; HERO = 1; BOSS = 2; }
message Item { int32 id = 1; bytes blob = 2; }
message Unit {
  int64 id = 1;
  string name = 2;
  Kind kind = 3;
  repeated int32 marks = 4;
  map<string, int64> stats = 5;
  Item main = 6;
  repeated Item bag = 7;
  uint64 mask = 8;
  double speed = 9;
  bool alive = 10;
}
)";

// Each test gets a fresh scratch folder and Lua environment, with pb already a global there, so
// the chunks below call it without their own require.
class LuaPbTest : public ::testing::Test {
protected:
    LuaPbTest() {
        // The modules go in before the chunk runs, because its require looks pb up by name.
        lua::AddNativeModules(env);
        env.DoString("pb = require 'pb'", "setup");
        dir.Write("unit.proto", kSchema);
    }
    // Runs a shell command in the scratch folder; true when it exits 0.
    bool Sh(const std::string& command) {
        // The cd happens in the child shell, so the test process keeps its own working directory
        // and commands name files relative to the scratch folder. With &&, a failed cd also gives
        // false.
        return std::system(("cd '" + dir.Path().string() + "' && " + command).c_str()) == 0;
    }
    // The chunk must return a value. It is taken as a std::string, which carries its length, so
    // encoded bytes that include zeros arrive whole.
    std::string Bytes(const std::string& code) { return env.DoString(code, "pb").at(0).As<std::string>(); }

    engine::test::ScratchDir dir;
    lua::LuaEnv env;
};

// The values sit on the edges of their types: id is -2^63, mask is the integer -1 whose 64 bits
// read as unsigned 2^64-1, and blob is three bytes with a zero in the middle.
const char* const kUnitTable =
    "{id = math.mininteger, name = '英雄', kind = 'BOSS', marks = {3, -1, 2147483647},\n"
    " stats = {atk = math.maxinteger}, main = {id = 9, blob = 'a\\0b'},\n"
    " bag = {{id = 1}, {id = 2}}, mask = -1, speed = 0.5, alive = true}";

// Each direction is checked against protoc rather than encode against decode, since a mistake made
// alike in both would cancel out in a plain round trip.
TEST_F(LuaPbTest, EncodeIsReadByProtocAndProtocEncodeIsDecoded) {
    ASSERT_TRUE(Sh("protoc --descriptor_set_out=unit.pb --include_imports unit.proto"));
    // The descriptor set is binary, so it crosses as a global value instead of being pasted into
    // the chunk's source.
    env.SetGlobal("set", engine::test::ScratchDir::Read(dir / "unit.pb"));
    EXPECT_TRUE(env.DoString("return pb.load(set)", "pb").at(0).As<bool>());
    dir.Write("out.bin", Bytes(std::string("return pb.encode('demo.Unit', ") + kUnitTable + ")"));
    ASSERT_TRUE(Sh("protoc --decode=demo.Unit unit.proto < out.bin > out.txt"));
    const std::string text = engine::test::ScratchDir::Read(dir / "out.txt");
    // protoc prints mask, given as -1 in Lua, as the unsigned 18446744073709551615, and shows the
    // zero byte of blob as the octal escape \000.
    for (const char* line :
         {"id: -9223372036854775808", "kind: BOSS", "marks: 2147483647", "value: 9223372036854775807",
          "blob: \"a\\000b\"", "mask: 18446744073709551615", "speed: 0.5", "alive: true"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    // The octal bytes of name are the UTF-8 form of 英. The mask is 2^63, one above the largest
    // signed value, so Lua must see it as math.mininteger. bag, alive and speed are left out on
    // purpose for the defaults checked next.
    dir.Write(
        "in.txt",
        "id: 9223372036854775807 name: \"\\350\\213\\261\" kind: HERO marks: [1, 2] "
        "stats { key: \"hp\" value: -5 } main { id: 4 blob: \"\\000\\001\" } mask: 9223372036854775808");
    ASSERT_TRUE(Sh("protoc --encode=demo.Unit unit.proto < in.txt > in.bin"));
    env.SetGlobal("bytes", engine::test::ScratchDir::Read(dir / "in.bin"));
    // Fields missing from the bytes read differently by kind: the repeated bag is nil, while alive
    // and speed give their proto3 defaults, false and 0.0.
    EXPECT_TRUE(
        env.DoString("local u = pb.decode('demo.Unit', bytes)\n"
                     "return u.id == math.maxinteger and u.name == '英' and u.kind == 'HERO' and\n"
                     "  #u.marks == 2 and u.marks[2] == 2 and u.stats.hp == -5 and u.main.id == 4 and\n"
                     "  u.main.blob == '\\0\\1' and u.mask == math.mininteger and u.bag == nil and\n"
                     "  u.alive == false and u.speed == 0.0",
                     "pb")
            .at(0)
            .As<bool>());
}

TEST_F(LuaPbTest, LoadAndLoadTextOfOneSchemaGiveTheSameBytes) {
    ASSERT_TRUE(Sh("protoc --descriptor_set_out=unit.pb unit.proto"));
    env.SetGlobal("set", engine::test::ScratchDir::Read(dir / "unit.pb"));
    env.DoString("pb.load(set)", "pb");
    // The text schema goes into a second Lua state where pb.load has not run. The fixture prepared
    // just its own environment, so this one needs the modules and the require again.
    lua::LuaEnv textEnv;
    lua::AddNativeModules(textEnv);
    textEnv.SetGlobal("schema", std::string(kSchema));
    EXPECT_TRUE(textEnv.DoString("pb = require 'pb'; return pb.loadtext(schema)", "pb").at(0).As<bool>());
    const std::string encode = std::string("return pb.encode('demo.Unit', ") + kUnitTable + ")";
    // The map has one entry, so field order is fixed.
    EXPECT_EQ(Bytes(encode), textEnv.DoString(encode, "pb").at(0).As<std::string>());
}

TEST_F(LuaPbTest, BadInputIsALuaError) {
    env.SetGlobal("schema", std::string(kSchema));
    env.DoString("pb.loadtext(schema)", "pb");
    struct Case {
        const char* lua;
        const char* message;
    };
    // In the decode case the name has 16 bytes. Cut to five, the message keeps the tag, the length
    // 16 and three letters, so the length promises more than is left.
    const Case cases[] = {
        {"pb.encode('demo.Nope', {})", "unknown type 'demo.Nope'"},
        {"pb.decode('demo.Unit', pb.encode('demo.Unit', {name = 'long enough name'}):sub(1, 5))",
         "bad bytes for demo.Unit"},
        {"pb.encode('demo.Unit', {marks = {1.5}})", "field 'demo.Unit.marks': int32 expected, got number"},
        {"pb.encode('demo.Unit', {kind = 'DRAGON'})", "demo.Kind name expected"},
        {"pb.encode('demo.Unit', {main = 3})", "demo.Item: table expected, got integer"},
        {"pb.loadtext('message {')", "pb.loadtext: line 1"},
        {"pb.load('\\255\\255')", "not a descriptor set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lua);
        env.SetGlobal("code", std::string(c.lua));
        // pcall turns the error into false plus a message, so the loop can inspect it. If a case
        // did not compile, load would give nil and pcall would report a call on nil, which the
        // message check would catch.
        const auto r = env.DoString("local ok, msg = pcall(load(code)); return ok, msg", "pb");
        EXPECT_FALSE(r.at(0).As<bool>());
        EXPECT_NE(r.at(1).As<std::string>().find(c.message), std::string::npos) << r.at(1).As<std::string>();
    }
    // Enums also encode from numbers; a message nested beyond the limit is refused.
    EXPECT_EQ(Bytes("return pb.encode('demo.Unit', {kind = 2})"),
              Bytes("return pb.encode('demo.Unit', {kind = 'BOSS'})"));
    // The refused calls above must leave no values behind on the Lua stack.
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

// encode writes nothing its own decode (or the library's fatal checks) would refuse.
TEST_F(LuaPbTest, EncodeRefusesInvalidUtf8StringsAndMissingRequiredFields) {
    env.SetGlobal("schema", std::string(kSchema));
    env.DoString("pb.loadtext(schema)", "pb");
    // Required fields exist in proto2 but not in proto3, hence a second schema. It joins the first
    // in the same environment, and the cases use types of both.
    env.DoString(
        "pb.loadtext([[syntax = \"proto2\"; package old;\n"
        "message Inner { required int32 a = 1; optional string s = 2; }\n"
        "message Outer { required int32 id = 1; required string tag = 2; optional Inner inner = 3; }]])",
        "pb");
    struct Case {
        const char* lua;
        const char* message;
    };
    // ED A0 80 encodes the surrogate U+D800 and starts after the two bytes of 'ok', so at offset
    // 2. E0 80 AF is an overlong '/'. F4 90 80 80 is U+110000, one past the last code point, whose
    // own form F4 8F BF BF is accepted further down. A required field missing inside a child is
    // named by its path, as in inner.a.
    const Case cases[] = {
        {"pb.encode('demo.Unit', {name = 'ok\\xED\\xA0\\x80'})",
         "field 'demo.Unit.name': string is not UTF-8 at its byte offset 2"},
        {"pb.encode('demo.Unit', {name = '\\xE0\\x80\\xAF'})", "byte offset 0"},
        {"pb.encode('demo.Unit', {stats = {['\\xF4\\x90\\x80\\x80'] = 1}})",
         "field 'demo.Unit.StatsEntry.key'"},
        {"pb.encode('old.Outer', {id = 1})", "old.Outer misses required fields: tag"},
        {"pb.encode('old.Outer', {id = 1, tag = 't', inner = {s = 'x'}})", "misses required fields: inner.a"},
        {"pb.encode('old.Outer', {})", "misses required fields: id, tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lua);
        env.SetGlobal("code", std::string(c.lua));
        const auto r = env.DoString("local ok, msg = pcall(load(code)); return ok, msg", "pb");
        EXPECT_FALSE(r.at(0).As<bool>());
        EXPECT_NE(r.at(1).As<std::string>().find(c.message), std::string::npos) << r.at(1).As<std::string>();
    }
    // Valid text and bytes fields of any content still encode and read back.
    EXPECT_TRUE(
        env.DoString("local u = pb.decode('demo.Unit', pb.encode('demo.Unit',\n"
                     "  {name = '中\\xF4\\x8F\\xBF\\xBF', main = {blob = '\\xFF\\0'}}))\n"
                     "local o = pb.decode('old.Outer', pb.encode('old.Outer', {id = 2, tag = 'x'}))\n"
                     "return u.name == '中\\xF4\\x8F\\xBF\\xBF' and u.main.blob == '\\xFF\\0' and o.id == 2",
                     "pb")
            .at(0)
            .As<bool>());
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaPbTest, DeepMessagesFailCleanly) {
    env.DoString("pb.loadtext('syntax = \"proto3\"; message Node { Node next = 1; }')", "pb");
    // Both inputs nest 200 levels. The bytes are wrapped from the inside out, since each length
    // prefix counts the finished inner message; '\10' is byte 10, field 1 with a length. varint
    // puts the low seven bits first and adds 128 while more follow: 300 gives 172, then 2.
    const auto r = env.DoString(
        "local t = {}; local cur = t\n"
        "for i = 1, 200 do cur.next = {}; cur = cur.next end\n"
        "local ok, msg = pcall(pb.encode, 'Node', t)\n"
        "local bytes = ''\n"
        "local function varint(n) local s = ''; repeat local b = n % 128; n = n // 128;\n"
        "  s = s .. string.char(n > 0 and b + 128 or b) until n == 0; return s end\n"
        "for i = 1, 200 do bytes = '\\10' .. varint(#bytes) .. bytes end\n"
        "local okDecode = pcall(pb.decode, 'Node', bytes)\n"
        "return ok, msg, okDecode",
        "pb");
    EXPECT_FALSE(r.at(0).As<bool>());
    EXPECT_NE(r.at(1).As<std::string>().find("nest deeper than 100"), std::string::npos);
    EXPECT_FALSE(r.at(2).As<bool>());
}

}  // namespace
