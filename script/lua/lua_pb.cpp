#include "script/lua/lua_pb.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/lua/lua_core.h"
#include "util/unicode_text.h"

namespace lua {

namespace {

namespace gp = google::protobuf;
using FD = gp::FieldDescriptor;

// The schemas and message prototypes of one Lua state, kept in a registry userdata.
struct PbState {
    gp::DescriptorPool pool;
    gp::DynamicMessageFactory factory{&pool};
    int textSchemas = 0;
};

const char kPbKey = 0;

int CollectState(lua_State* L) {
    static_cast<PbState*>(lua_touserdata(L, 1))->~PbState();
    return 0;
}

PbState& StateOf(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kPbKey) == LUA_TUSERDATA) {
        auto* state = static_cast<PbState*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        return *state;
    }
    lua_pop(L, 1);
    auto* state = new (lua_newuserdatauv(L, sizeof(PbState), 0)) PbState();
    lua_newtable(L);
    lua_pushcfunction(L, CollectState);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kPbKey);
    return *state;
}

class BuildErrors : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        if (!text.empty()) text += "; ";
        text += filename + ": " + element + ": " + message;
    }
    std::string text;
};

class ParseErrors : public gp::io::ErrorCollector {
public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
        if (!text.empty()) text += "; ";
        text += "line " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    std::string text;
};

void Build(PbState& state, const gp::FileDescriptorProto& file, const char* what) {
    BuildErrors errors;
    if (!state.pool.BuildFileCollectingErrors(file, &errors))
        throw LuaException(std::string(what) + ": " + errors.text);
}

int Load(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) throw LuaException("pb.load: bytes expected, got " + KindName(L, 1));
    std::size_t len = 0;
    const char* bytes = lua_tolstring(L, 1, &len);
    gp::FileDescriptorSet set;
    if (len > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !set.ParseFromArray(bytes, static_cast<int>(len)))
        throw LuaException("pb.load: not a descriptor set");
    PbState& state = StateOf(L);
    // A set may list a file before its imports: build what can be built until nothing is left.
    std::vector<const gp::FileDescriptorProto*> pending;
    for (const auto& file : set.file())
        if (!state.pool.FindFileByName(file.name())) pending.push_back(&file);
    while (!pending.empty()) {
        std::vector<const gp::FileDescriptorProto*> waiting;
        for (const auto* file : pending) {
            bool ready = true;
            for (const auto& dep : file->dependency())
                ready = ready && state.pool.FindFileByName(dep) != nullptr;
            if (ready) {
                Build(state, *file, "pb.load");
            } else {
                waiting.push_back(file);
            }
        }
        if (waiting.size() == pending.size()) {
            Build(state, *waiting.front(), "pb.load");  // reports the missing import
        }
        pending.swap(waiting);
    }
    lua_pushboolean(L, 1);
    return 1;
}

int LoadText(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING)
        throw LuaException("pb.loadtext: string expected, got " + KindName(L, 1));
    std::size_t len = 0;
    const char* text = lua_tolstring(L, 1, &len);
    if (len > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw LuaException("pb.loadtext: too long");
    gp::io::ArrayInputStream input(text, static_cast<int>(len));
    ParseErrors errors;
    gp::io::Tokenizer tokenizer(&input, &errors);
    gp::compiler::Parser parser;
    parser.RecordErrorsTo(&errors);
    gp::FileDescriptorProto file;
    if (!parser.Parse(&tokenizer, &file) || !errors.text.empty())
        throw LuaException("pb.loadtext: " + errors.text);
    PbState& state = StateOf(L);
    file.set_name("text_schema_" + std::to_string(++state.textSchemas) + ".proto");
    Build(state, file, "pb.loadtext");
    lua_pushboolean(L, 1);
    return 1;
}

const gp::Descriptor& FindType(lua_State* L, PbState& state, const char* what) {
    std::string_view name = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "";
    if (name.empty()) throw LuaException(std::string(what) + ": type name expected, got " + KindName(L, 1));
    if (name.front() == '.') name.remove_prefix(1);
    const gp::Descriptor* d = state.pool.FindMessageTypeByName(std::string(name));
    if (!d) throw LuaException(std::string(what) + ": unknown type '" + std::string(name) + "'");
    return *d;
}

// ---- Lua table -> message ----------------------------------------------------------------------

class Writer {
public:
    Writer(lua_State* L, PbState& state) : m_L(L), m_state(state) {}

    void Fill(gp::Message& msg, int idx, int depth) {
        if (depth > kPbMaxDepth)
            throw LuaException("pb.encode: messages nest deeper than " + std::to_string(kPbMaxDepth));
        if (lua_type(m_L, idx) != LUA_TTABLE)
            throw LuaException("pb.encode: " + msg.GetDescriptor()->full_name() + ": table expected, got " +
                               KindName(m_L, idx));
        CheckStack(m_L, 6);
        idx = lua_absindex(m_L, idx);
        const gp::Descriptor& d = *msg.GetDescriptor();
        const gp::Reflection& r = *msg.GetReflection();
        for (int i = 0; i < d.field_count(); ++i) {
            const FD& f = *d.field(i);
            lua_pushstring(m_L, f.name().c_str());
            if (lua_rawget(m_L, idx) == LUA_TNIL) {
                lua_pop(m_L, 1);
                continue;
            }
            const int value = lua_gettop(m_L);
            if (f.is_map()) {
                Expect(lua_istable(m_L, value), f, "table");
                const FD& keyField = *f.message_type()->map_key();
                const FD& valueField = *f.message_type()->map_value();
                lua_pushnil(m_L);
                while (lua_next(m_L, value)) {
                    gp::Message& entry = *r.AddMessage(&msg, &f, &m_state.factory);
                    Put(entry, keyField, -2, depth);
                    Put(entry, valueField, -1, depth);
                    lua_pop(m_L, 1);
                }
            } else if (f.is_repeated()) {
                Expect(lua_istable(m_L, value), f, "table");
                const lua_Unsigned n = lua_rawlen(m_L, value);
                for (lua_Unsigned k = 1; k <= n; ++k) {
                    lua_rawgeti(m_L, value, static_cast<lua_Integer>(k));
                    Put(msg, f, -1, depth);
                    lua_pop(m_L, 1);
                }
            } else {
                Put(msg, f, value, depth);
            }
            lua_pop(m_L, 1);
        }
    }

private:
    [[noreturn]] void Fail(const FD& f, const std::string& expected, int idx) {
        throw LuaException("pb.encode: field '" + f.full_name() + "': " + expected + " expected, got " +
                           KindName(m_L, idx));
    }
    void Expect(bool ok, const FD& f, const char* expected) {
        if (!ok) Fail(f, expected, -1);
    }

    lua_Integer Integer(const FD& f, int idx, lua_Integer min, lua_Integer max, const char* name) {
        int ok = 0;
        const lua_Integer v = lua_type(m_L, idx) == LUA_TNUMBER ? lua_tointegerx(m_L, idx, &ok) : 0;
        if (!ok || v < min || v > max) Fail(f, name, idx);
        return v;
    }
    double Number(const FD& f, int idx) {
        if (lua_type(m_L, idx) != LUA_TNUMBER) Fail(f, "number", idx);
        return lua_tonumber(m_L, idx);
    }
    bool Boolean(const FD& f, int idx) {
        if (lua_type(m_L, idx) != LUA_TBOOLEAN) Fail(f, "boolean", idx);
        return lua_toboolean(m_L, idx);
    }
    std::string Text(const FD& f, int idx) {
        if (lua_type(m_L, idx) != LUA_TSTRING) Fail(f, "string", idx);
        std::size_t len = 0;
        const char* s = lua_tolstring(m_L, idx, &len);
        return std::string(s, len);
    }
    int Enum(const FD& f, int idx) {
        if (lua_type(m_L, idx) == LUA_TSTRING) {
            const gp::EnumValueDescriptor* v = f.enum_type()->FindValueByName(lua_tostring(m_L, idx));
            if (!v) Fail(f, f.enum_type()->full_name() + " name", idx);
            return v->number();
        }
        const auto n = static_cast<int>(Integer(f, idx, INT32_MIN, INT32_MAX, "enum name or number"));
        const bool closed = f.enum_type()->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO2;
        if (closed && !f.enum_type()->FindValueByNumber(n))
            Fail(f, f.enum_type()->full_name() + " value", idx);
        return n;
    }

    // Sets a singular field, or appends to a repeated one.
    void Put(gp::Message& msg, const FD& f, int idx, int depth) {
        const gp::Reflection& r = *msg.GetReflection();
        const bool add = f.is_repeated();
        switch (f.cpp_type()) {
            case FD::CPPTYPE_INT32: {
                const auto v = static_cast<std::int32_t>(Integer(f, idx, INT32_MIN, INT32_MAX, "int32"));
                add ? r.AddInt32(&msg, &f, v) : r.SetInt32(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_INT64: {
                const std::int64_t v = Integer(f, idx, INT64_MIN, INT64_MAX, "int64");
                add ? r.AddInt64(&msg, &f, v) : r.SetInt64(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_UINT32: {
                const auto v = static_cast<std::uint32_t>(Integer(f, idx, 0, UINT32_MAX, "uint32"));
                add ? r.AddUInt32(&msg, &f, v) : r.SetUInt32(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_UINT64: {
                const auto v = static_cast<std::uint64_t>(Integer(f, idx, INT64_MIN, INT64_MAX, "uint64"));
                add ? r.AddUInt64(&msg, &f, v) : r.SetUInt64(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_DOUBLE: {
                const double v = Number(f, idx);
                add ? r.AddDouble(&msg, &f, v) : r.SetDouble(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_FLOAT: {
                const auto v = static_cast<float>(Number(f, idx));
                add ? r.AddFloat(&msg, &f, v) : r.SetFloat(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_BOOL: {
                const bool v = Boolean(f, idx);
                add ? r.AddBool(&msg, &f, v) : r.SetBool(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_ENUM: {
                const int v = Enum(f, idx);
                add ? r.AddEnumValue(&msg, &f, v) : r.SetEnumValue(&msg, &f, v);
                break;
            }
            case FD::CPPTYPE_STRING: {
                std::string v = Text(f, idx);
                // decode refuses a proto3 string that is not UTF-8: encode must not write one.
                if (f.type() == FD::TYPE_STRING && f.file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3)
                    if (const std::size_t at = UnicodeText::InvalidUtf8At(v); at != std::string::npos)
                        throw LuaException("pb.encode: field '" + f.full_name() +
                                           "': string is not UTF-8 at its byte offset " + std::to_string(at));
                add ? r.AddString(&msg, &f, std::move(v)) : r.SetString(&msg, &f, std::move(v));
                break;
            }
            case FD::CPPTYPE_MESSAGE:
                Fill(add ? *r.AddMessage(&msg, &f, &m_state.factory)
                         : *r.MutableMessage(&msg, &f, &m_state.factory),
                     idx, depth + 1);
                break;
        }
    }

    lua_State* m_L;
    PbState& m_state;
};

// ---- message -> Lua table ----------------------------------------------------------------------

void PushMessage(lua_State* L, const gp::Message& msg, int depth);

void PushString(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
}

void PushEnum(lua_State* L, const FD& f, int n) {
    if (const gp::EnumValueDescriptor* v = f.enum_type()->FindValueByNumber(n)) {
        PushString(L, v->name());
    } else {
        lua_pushinteger(L, n);
    }
}

// Pushes a singular field (i < 0) or element i of a repeated one.
void PushField(lua_State* L, const gp::Message& msg, const FD& f, int i, int depth) {
    const gp::Reflection& r = *msg.GetReflection();
    const bool one = i < 0;
    switch (f.cpp_type()) {
        case FD::CPPTYPE_INT32:
            lua_pushinteger(L, one ? r.GetInt32(msg, &f) : r.GetRepeatedInt32(msg, &f, i));
            break;
        case FD::CPPTYPE_INT64:
            lua_pushinteger(L, one ? r.GetInt64(msg, &f) : r.GetRepeatedInt64(msg, &f, i));
            break;
        case FD::CPPTYPE_UINT32:
            lua_pushinteger(L, one ? r.GetUInt32(msg, &f) : r.GetRepeatedUInt32(msg, &f, i));
            break;
        case FD::CPPTYPE_UINT64:
            lua_pushinteger(
                L, static_cast<lua_Integer>(one ? r.GetUInt64(msg, &f) : r.GetRepeatedUInt64(msg, &f, i)));
            break;
        case FD::CPPTYPE_DOUBLE:
            lua_pushnumber(L, one ? r.GetDouble(msg, &f) : r.GetRepeatedDouble(msg, &f, i));
            break;
        case FD::CPPTYPE_FLOAT:
            lua_pushnumber(L, one ? r.GetFloat(msg, &f) : r.GetRepeatedFloat(msg, &f, i));
            break;
        case FD::CPPTYPE_BOOL:
            lua_pushboolean(L, one ? r.GetBool(msg, &f) : r.GetRepeatedBool(msg, &f, i));
            break;
        case FD::CPPTYPE_ENUM:
            PushEnum(L, f, one ? r.GetEnumValue(msg, &f) : r.GetRepeatedEnumValue(msg, &f, i));
            break;
        case FD::CPPTYPE_STRING: {
            std::string scratch;
            PushString(L, one ? r.GetStringReference(msg, &f, &scratch)
                              : r.GetRepeatedStringReference(msg, &f, i, &scratch));
            break;
        }
        case FD::CPPTYPE_MESSAGE:
            PushMessage(L, one ? r.GetMessage(msg, &f) : r.GetRepeatedMessage(msg, &f, i), depth + 1);
            break;
    }
}

void PushMessage(lua_State* L, const gp::Message& msg, int depth) {
    if (depth > kPbMaxDepth)
        throw LuaException("pb.decode: messages nest deeper than " + std::to_string(kPbMaxDepth));
    CheckStack(L, 6);
    const gp::Descriptor& d = *msg.GetDescriptor();
    const gp::Reflection& r = *msg.GetReflection();
    lua_createtable(L, 0, d.field_count());
    for (int i = 0; i < d.field_count(); ++i) {
        const FD& f = *d.field(i);
        if (f.is_repeated()) {
            const int n = r.FieldSize(msg, &f);
            if (n == 0) continue;
            PushString(L, f.name());
            lua_createtable(L, f.is_map() ? 0 : n, f.is_map() ? n : 0);
            for (int k = 0; k < n; ++k) {
                if (f.is_map()) {
                    const gp::Message& entry = r.GetRepeatedMessage(msg, &f, k);
                    PushField(L, entry, *f.message_type()->map_key(), -1, depth);
                    PushField(L, entry, *f.message_type()->map_value(), -1, depth);
                    lua_rawset(L, -3);
                } else {
                    PushField(L, msg, f, k, depth);
                    lua_rawseti(L, -2, k + 1);
                }
            }
            lua_rawset(L, -3);
            continue;
        }
        const bool presenceOnly = f.cpp_type() == FD::CPPTYPE_MESSAGE || f.real_containing_oneof() != nullptr;
        if (presenceOnly && !r.HasField(msg, &f)) continue;
        PushString(L, f.name());
        PushField(L, msg, f, -1, depth);
        lua_rawset(L, -3);
    }
}

int EncodeMessage(lua_State* L) {
    PbState& state = StateOf(L);
    const gp::Descriptor& type = FindType(L, state, "pb.encode");
    std::unique_ptr<gp::Message> msg(state.factory.GetPrototype(&type)->New());
    Writer(L, state).Fill(*msg, 2, 1);
    // Serialising a message that misses a required field is a fatal check inside the library.
    if (!msg->IsInitialized())
        throw LuaException("pb.encode: " + type.full_name() +
                           " misses required fields: " + msg->InitializationErrorString());
    std::string bytes;
    if (!msg->SerializeToString(&bytes))
        throw LuaException("pb.encode: " + type.full_name() + " cannot be serialised");
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int DecodeMessage(lua_State* L) {
    PbState& state = StateOf(L);
    const gp::Descriptor& type = FindType(L, state, "pb.decode");
    if (lua_type(L, 2) != LUA_TSTRING) throw LuaException("pb.decode: bytes expected, got " + KindName(L, 2));
    std::size_t len = 0;
    const char* bytes = lua_tolstring(L, 2, &len);
    std::unique_ptr<gp::Message> msg(state.factory.GetPrototype(&type)->New());
    if (len > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !msg->ParseFromArray(bytes, static_cast<int>(len)))
        throw LuaException("pb.decode: bad bytes for " + type.full_name());
    PushMessage(L, *msg, 1);
    return 1;
}

}  // namespace

int OpenPb(lua_State* L) {
    const luaL_Reg functions[] = {{"load", Protect<Load>},
                                  {"loadtext", Protect<LoadText>},
                                  {"encode", Protect<EncodeMessage>},
                                  {"decode", Protect<DecodeMessage>},
                                  {nullptr, nullptr}};
    luaL_newlib(L, functions);
    return 1;
}

}  // namespace lua
