// The scripts' readers of outside bytes, driven through a real Lua VM: rapidjson.decode (what it
// reads encodes to text that reads back the same), pb.decode of the messages of a loaded schema
// (what it reads encodes and decodes again), and pb.load / pb.loadtext of schemas. Each may fail
// only with its own Lua error; any other error, or an exception out of the VM, is a finding.
#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>

#include <array>
#include <memory>
#include <string>

#include "fuzz/fuzz_common.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_modules.h"

namespace {

enum Mode : std::uint8_t { JsonDecode, PbDecode, PbLoad, PbLoadText, kModes };

// Every kind of field the module reads: scalars of each width, enums open and closed, strings and
// bytes, nested and repeated messages, maps, oneofs, and a message that holds itself.
const char* const kSchema = R"(syntax = "proto3";
package fz;
enum Kind { NONE = 0; HERO = 1; BOSS = 2; }
message Item { int32 id = 1; bytes blob = 2; sint64 weight = 3; fixed32 tag = 4; }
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
  float scale = 11;
  uint32 level = 12;
  map<int32, Item> slots = 13;
  oneof pick { string label = 14; Item extra = 15; }
  repeated Kind kinds = 16;
}
message Tree { int32 value = 1; repeated Tree children = 2; Tree next = 3; }
)";
const char* const kSchema2 = R"(syntax = "proto2";
package fz2;
enum Color { RED = 1; GREEN = 2; }
message Old { required int32 a = 1; optional Color c = 2 [default = GREEN]; repeated sfixed64 d = 3 [packed = true]; optional group G = 4 { optional string s = 5; } }
)";
constexpr std::array<const char*, 5> kTypes{"fz.Unit", "fz.Item", "fz.Tree", "fz2.Old", ".fz.Unit"};

// Raises an error only for a finding: the readers' own errors are let through.
const char* const kDriver = R"(
local pb, json = require 'pb', require 'rapidjson'
local function allow(ok, err, prefix)
  if not ok and (type(err) ~= 'string' or err:sub(1, #prefix) ~= prefix) then
    error('unexpected error: ' .. tostring(err), 0)
  end
  return ok
end
local sorted = {sort_keys = true}
return {
  json = function(s)
    local v, err = json.decode(s)
    if v == nil then
      if type(err) ~= 'string' then error('decode failed without a message', 0) end
      return
    end
    local text = json.encode(v, sorted)
    local back, err2 = json.decode(text)
    if back == nil then error('encoded text does not decode: ' .. tostring(err2) .. ' ' .. text, 0) end
    if json.encode(back, sorted) ~= text then error('decoded JSON does not encode back the same: ' .. text, 0) end
  end,
  decode = function(t, s)
    local ok, v = pcall(pb.decode, t, s)
    if not allow(ok, v, 'pb.decode: ') then return end
    local ok2, bytes = pcall(pb.encode, t, v)
    if not ok2 then error('a decoded message does not encode: ' .. tostring(bytes), 0) end
    local ok3, again = pcall(pb.decode, t, bytes)
    if not ok3 then error('an encoded message does not decode: ' .. tostring(again), 0) end
  end,
  load = function(s)
    local ok, err = pcall(pb.load, s)
    allow(ok, err, 'pb.load: ')
  end,
  loadtext = function(s)
    local ok, err = pcall(pb.loadtext, s)
    allow(ok, err, 'pb.loadtext: ')
  end,
}
)";

struct Vm {
    lua::LuaEnv env;
    lua::LuaRef driver;
    explicit Vm(bool withSchemas) {
        lua::AddNativeModules(env);
        driver = env.DoString(kDriver, "fuzz").at(0);
        if (withSchemas) {
            env.SetGlobal("a", std::string(kSchema));
            env.SetGlobal("b", std::string(kSchema2));
            env.DoString("local pb = require 'pb'; pb.loadtext(a); pb.loadtext(b)", "fuzz");
        }
    }
    void Run(const char* step, const std::string& input) { driver.Get(step).Call<void>(input); }
    void Run(const char* step, const std::string& type, const std::string& input) {
        driver.Get(step).Call<void>(type, input);
    }
};

// Every input gets a fresh VM (decoding one with the schemas loaded): libFuzzer takes memory a
// run keeps, as a long-lived VM does, for a leak and checks for one, which costs more than the run.
void RunMode(Mode mode, std::span<const std::uint8_t> bytes) {
    switch (mode) {
        case JsonDecode:
            Vm(false).Run("json", std::string(fuzz::AsText(bytes)));
            break;
        case PbDecode: {
            if (bytes.empty()) return;
            const std::string type = kTypes[bytes[0] % kTypes.size()];
            Vm(true).Run("decode", type, std::string(fuzz::AsText(bytes.subspan(1))));
            break;
        }
        case PbLoad:
            Vm(false).Run("load", std::string(fuzz::AsText(bytes)));
            break;
        default:
            Vm(false).Run("loadtext", std::string(fuzz::AsText(bytes)));
    }
}

// The descriptor set protoc would write for a schema text.
std::string DescriptorSet(const char* schema, const char* name) {
    namespace gp = google::protobuf;
    gp::io::ArrayInputStream input(schema, static_cast<int>(std::string_view(schema).size()));
    gp::io::Tokenizer tokenizer(&input, nullptr);
    gp::compiler::Parser parser;
    gp::FileDescriptorSet set;
    gp::FileDescriptorProto& file = *set.add_file();
    if (!parser.Parse(&tokenizer, &file)) fuzz::Fail("the seed schema does not parse");
    file.set_name(name);
    return set.SerializeAsString();
}

void Seeds(const fuzz::AddSeed& add) {
    auto text = [&](const char* name, Mode mode, std::string_view value) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(value)));
    };
    Vm vm(true);
    lua::LuaEnv& env = vm.env;
    text("json_object", JsonDecode,
         env.DoString("local json = require 'rapidjson'\n"
                      "return json.encode({id = 7, name = '勇者', tags = {1, 2.5, true, json.null},"
                      " empty = json.object(), none = json.array(), nested = {a = {b = {c = {}}}}})",
                      "seed")
             .at(0)
             .As<std::string>());
    text("json_scalars", JsonDecode,
         "[-0, 1e308, -9223372036854775808, 18446744073709551615, \"\\u00e9\\ud83d\\ude00\"]");
    auto message = [&](const char* name, std::uint8_t type, const char* table) {
        const std::string bytes =
            env.DoString(std::string("return require('pb').encode('") + kTypes[type] + "', " + table + ")",
                         "seed")
                .at(0)
                .As<std::string>();
        std::string rest(1, static_cast<char>(type));
        rest += bytes;
        text(name, PbDecode, rest);
    };
    message("pb_unit", 0,
            "{id = math.mininteger, name = '英雄', kind = 'BOSS', marks = {3, -1}, stats = {atk = 5},"
            " main = {id = 9, blob = 'a\\0b', weight = -3, tag = 7}, bag = {{id = 1}, {id = 2}}, mask = -1,"
            " speed = 0.5, alive = true, scale = 2, level = 4294967295, slots = {[3] = {id = 4}},"
            " extra = {id = 5}, kinds = {'HERO', 7}}");
    message("pb_tree", 2,
            "{value = 1, children = {{value = 2, next = {value = 3}}}, next = {children = {{}}}}");
    message("pb_old", 3, "{a = 1, c = 'RED', d = {-1, 2}, g = {s = 'x'}}");
    text("pb_load", PbLoad, DescriptorSet(kSchema, "unit.proto"));
    text("pb_load2", PbLoad, DescriptorSet(kSchema2, "old.proto"));
    text("pb_loadtext", PbLoadText, kSchema);
    text("pb_loadtext2", PbLoadText, kSchema2);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);  // its parse errors are reported by the module
        return true;
    }();
    (void)quiet;
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    try {
        RunMode(static_cast<Mode>(selector % kModes), rest);
    } catch (const lua::LuaException& e) {
        fuzz::Fail(e.what());
    }
    return 0;
}
