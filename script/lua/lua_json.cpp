/*
 * Converts between JSON text and Lua values and opens the module that offers this to scripts.
 * Decoding lets the parser drive a Builder, which assembles the result on the Lua stack; encoding
 * walks a value recursively and appends to one string. Both sides share three addresses as
 * identities: one is the null value, and two are registry keys of metatables that mark a table as
 * object or array. The marks let an empty container keep its kind through decode and encode. Bad
 * text or a string that is not UTF-8 answers nil and a message, while misuse raises a Lua error.
 */
#include "script/lua/lua_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "script/lua/lua_core.h"
#include "util/unicode_text.h"

namespace lua {

namespace {

// Registry keys of the null value and of the object and array marks.
const char kNull = 0;
// Only the addresses of these variables matter; the equal contents play no part.
const char kObjectMark = 0;
const char kArrayMark = 0;

// A light userdata stands in for null because assigning nil to a table field removes it:
// [1,null,3] keeps its length of 3.
void PushNull(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kNull));
}
bool IsNull(lua_State* L, int idx) {
    return lua_islightuserdata(L, idx) && lua_touserdata(L, idx) == &kNull;
}

// Leaves the mark's metatable on top, made on first use and kept in the registry. Every later call
// gets the same table, which is what lets Mark compare by identity.
void PushMark(lua_State* L, const char* key) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, key == &kObjectMark ? "object" : "array");
    lua_setfield(L, -2, "__jsontype");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

// The byte offset at which text first nests deeper than the limit.
std::size_t DepthOffset(std::string_view text) {
    // Brackets inside strings do not count, so quotes are tracked: in ["[", the second bracket
    // leaves the depth at 1.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the Lua value on the stack as the parser reports it. No call here raises a Lua error
// (bar running out of memory): tables are filled with raw sets.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Pushes the two marks, which the tables made here share.
    explicit Builder(lua_State* L) : m_L(L) {
        // The marks stay below everything the parser builds, so their absolute indices hold for
        // the whole parse.
        PushMark(L, &kArrayMark);
        m_arrayMark = lua_gettop(L);
        PushMark(L, &kObjectMark);
        m_objectMark = lua_gettop(L);
    }

    bool null() override {
        return Scalar([this] { PushNull(m_L); });
    }
    bool boolean(bool v) override {
        return Scalar([&] { lua_pushboolean(m_L, v); });
    }
    bool number_integer(number_integer_t v) override {
        return Scalar([&] { lua_pushinteger(m_L, static_cast<lua_Integer>(v)); });
    }
    bool number_unsigned(number_unsigned_t v) override {
        return Scalar([&] {
            // 9223372036854775807 still fits a Lua integer; one more would wrap to a negative
            // number, so it becomes a float and may lose low digits.
            if (v <= static_cast<std::uint64_t>(INT64_MAX)) {
                lua_pushinteger(m_L, static_cast<lua_Integer>(v));
            } else {
                lua_pushnumber(m_L, static_cast<lua_Number>(v));
            }
        });
    }
    bool number_float(number_float_t v, const string_t&) override {
        return Scalar([&] { lua_pushnumber(m_L, v); });
    }
    bool string(string_t& v) override {
        return Scalar([&] { lua_pushlstring(m_L, v.data(), v.size()); });
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(false); }
    // The key waits on the stack until its value is finished, however deep that value nests, and
    // Attach then takes both.
    bool key(string_t& v) override {
        if (!lua_checkstack(m_L, 2)) return false;
        lua_pushlstring(m_L, v.data(), v.size());
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The parser counts the bytes it has read, so position 5 means offset 4; position 0 is
        // kept, as subtracting would wrap around.
        m_error =
            "bad JSON at byte offset " + std::to_string(position == 0 ? 0 : position - 1) + ": " + ex.what();
        return false;
    }

    const std::string& Error() const { return m_error; }
    bool TooDeep() const { return m_tooDeep; }

private:
    // An open container: its kind and, for arrays, the index filled last. The tables themselves
    // lie on the Lua stack in the same order.
    struct Level {
        bool array;
        lua_Integer count;
    };

    // Every value without children passes here: one push, then Attach stores it in the innermost
    // open container.
    template <class PushValue>
    bool Scalar(PushValue push) {
        if (!lua_checkstack(m_L, 2)) return false;
        push();
        Attach();
        return true;
    }
    bool Open(bool array) {
        // m_levels holds the containers already open, so exactly kJsonMaxDepth levels are accepted
        // and the next opening bracket stops the parse.
        if (m_levels.size() >= static_cast<std::size_t>(kJsonMaxDepth) || !lua_checkstack(m_L, 4)) {
            m_tooDeep = true;
            return false;
        }
        lua_newtable(m_L);
        lua_pushvalue(m_L, array ? m_arrayMark : m_objectMark);
        lua_setmetatable(m_L, -2);
        m_levels.push_back(Level{array, 0});
        return true;
    }
    bool Close() {
        // The level goes first, so that Attach sees the parent and stores the finished table
        // there.
        m_levels.pop_back();
        Attach();
        return true;
    }
    // Moves the value on top into the container below it (after its key, for objects).
    void Attach() {
        // With no container open this is the root value; it stays on top, where Decode returns it.
        if (m_levels.empty()) return;
        Level& level = m_levels.back();
        if (level.array) {
            // The count rises before the store, so the first element lands at index 1, as Lua
            // sequences expect.
            lua_rawseti(m_L, -2, ++level.count);
        } else {
            // Pops the key and the value together. When an object repeats a key, the later value
            // replaces the earlier one.
            lua_rawset(m_L, -3);
        }
    }

    lua_State* m_L;
    int m_arrayMark = 0;
    int m_objectMark = 0;
    std::vector<Level> m_levels;
    std::string m_error;
    bool m_tooDeep = false;
};

// Returns the value, or nil and a message for bad text. An argument that is not a string throws,
// which Protect turns into a Lua error; numbers are refused too, although lua_tolstring would
// convert them.
int Decode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING)
        throw LuaException("rapidjson.decode: string expected, got " + KindName(L, 1));
    std::size_t len = 0;
    const char* text = lua_tolstring(L, 1, &len);
    const int top = lua_gettop(L);
    CheckStack(L, 8);
    Builder builder(L);
    if (nlohmann::json::sax_parse(text, text + len, &builder)) return 1;
    // Drops the marks and any half-built containers; the text at index 1 stays, so its pointer is
    // still good for DepthOffset.
    lua_settop(L, top);
    lua_pushnil(L);
    if (builder.TooDeep()) {
        // Builder is not told where a container starts, so the offset comes from a second scan of
        // the text.
        const std::string message = "bad JSON at byte offset " + std::to_string(DepthOffset({text, len})) +
                                    ": nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        lua_pushlstring(L, message.data(), message.size());
    } else {
        lua_pushlstring(L, builder.Error().data(), builder.Error().size());
    }
    return 2;
}

// Taken from the optional second argument of encode; without a table there, all are off.
struct EncodeOptions {
    bool pretty = false;
    bool sortKeys = false;
    bool emptyAsArray = false;
};

// A string encode refuses: encode answers nil and this message, as decode does for bad text.
struct InvalidUtf8 : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Appends one value's JSON to a single buffer. Tables are read raw throughout, so no script
// metamethod runs during the walk. An exception leaves stack values behind, which the caller must
// drop.
class Encoder {
public:
    Encoder(lua_State* L, EncodeOptions options) : m_L(L), m_options(options) {}

    std::string Run(int idx) {
        Value(idx, 0);
        // Moves the buffer out, so an Encoder serves a single Run.
        return std::move(m_out);
    }

private:
    // depth counts the tables around the value: the root gets 0, and a table there writes its
    // items at depth 1. idx may be relative, since Table makes it absolute before pushing.
    void Value(int idx, int depth) {
        switch (lua_type(m_L, idx)) {
            case LUA_TNIL:
                m_out += "null";
                return;
            case LUA_TBOOLEAN:
                m_out += lua_toboolean(m_L, idx) ? "true" : "false";
                return;
            case LUA_TNUMBER:
                Number(idx);
                return;
            case LUA_TSTRING: {
                std::size_t len = 0;
                const char* s = lua_tolstring(m_L, idx, &len);
                String({s, len});
                return;
            }
            case LUA_TTABLE:
                Table(idx, depth + 1);
                return;
            case LUA_TLIGHTUSERDATA:
                // Only the module's own null is accepted; other light userdata fall through to the
                // error.
                if (IsNull(m_L, idx)) {
                    m_out += "null";
                    return;
                }
                [[fallthrough]];
            default:
                throw LuaException(std::string("rapidjson.encode: cannot encode a ") +
                                   luaL_typename(m_L, idx));
        }
    }

    void Number(int idx) {
        char buffer[32];
        if (lua_isinteger(m_L, idx)) {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, lua_tointeger(m_L, idx));
            m_out.append(buffer, r.ptr);
            return;
        }
        const double d = lua_tonumber(m_L, idx);
        // JSON has no spelling for infinity or nan.
        if (!std::isfinite(d)) throw LuaException("rapidjson.encode: cannot encode inf or nan");
        // Gives the shortest digits that read back to the same double, so 0.1 is written as 0.1,
        // and a double always fits the buffer.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
        m_out.append(buffer, r.ptr);
        // Keeps a float a float when read back: 2.0 stays "2.0".
        if (std::find_if(buffer, r.ptr, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == r.ptr)
            m_out += ".0";
    }

    void String(std::string_view s) {
        // The whole string is checked before its opening quote is written, and the message names
        // the first bad byte.
        if (const std::size_t at = UnicodeText::InvalidUtf8At(s); at != std::string_view::npos)
            throw InvalidUtf8("rapidjson.encode: a string is not UTF-8 at its byte offset " +
                              std::to_string(at));
        m_out += '"';
        for (const char c : s) {
            switch (c) {
                case '"':
                    m_out += "\\\"";
                    break;
                case '\\':
                    m_out += "\\\\";
                    break;
                case '\n':
                    m_out += "\\n";
                    break;
                case '\r':
                    m_out += "\\r";
                    break;
                case '\t':
                    m_out += "\\t";
                    break;
                case '\b':
                    m_out += "\\b";
                    break;
                case '\f':
                    m_out += "\\f";
                    break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static const char hex[] = "0123456789abcdef";
                        m_out += "\\u00";
                        m_out += hex[(c >> 4) & 0xF];
                        m_out += hex[c & 0xF];
                    } else {
                        m_out += c;
                    }
            }
        }
        m_out += '"';
    }

    // 1 array, 2 object, 0 unmarked.
    int Mark(int idx) {
        // Without a metatable nothing was pushed, so there is nothing to pop here. A metatable
        // that is neither mark also gives 0.
        if (!lua_getmetatable(m_L, idx)) return 0;
        PushMark(m_L, &kArrayMark);
        const bool array = lua_rawequal(m_L, -1, -2);
        lua_pop(m_L, 1);
        PushMark(m_L, &kObjectMark);
        const bool object = lua_rawequal(m_L, -1, -2);
        lua_pop(m_L, 2);
        return array ? 1 : object ? 2 : 0;
    }

    void Newline(int depth) {
        if (!m_options.pretty) return;
        m_out += '\n';
        // Four spaces a level: depth 2 indents by eight.
        m_out.append(static_cast<std::size_t>(depth) * 4, ' ');
    }

    // Writes an array or an object. A mark decides first; an unmarked table is an array only when
    // its keys are exactly 1 to its length, and an empty one follows the empty_table_as_array
    // option.
    void Table(int idx, int depth) {
        // This limit also ends the recursion for a table that contains itself.
        if (depth > kJsonMaxDepth)
            throw LuaException("rapidjson.encode: nesting deeper than " + std::to_string(kJsonMaxDepth) +
                               " levels (a table that contains itself?)");
        // Asked for at each level, since each enclosing table keeps the value being written on the
        // stack.
        if (!lua_checkstack(m_L, 6)) throw LuaException("rapidjson.encode: Lua stack overflow");
        // A relative index would point elsewhere after the pushes below.
        idx = lua_absindex(m_L, idx);
        const int mark = Mark(idx);
        const lua_Unsigned length = lua_rawlen(m_L, idx);
        std::size_t keys = 0;
        bool sequence = true;
        lua_pushnil(m_L);
        while (lua_next(m_L, idx)) {
            ++keys;
            // A string key "1" is not an integer here, so it makes the table an object.
            if (!lua_isinteger(m_L, -2) || lua_tointeger(m_L, -2) < 1 ||
                static_cast<lua_Unsigned>(lua_tointeger(m_L, -2)) > length)
                sequence = false;
            lua_pop(m_L, 1);
        }
        // Keys are distinct, so as many integers within 1 to length as the length itself leave no
        // gap. A table holding only 1 and 3 has two keys, fails this whichever length Lua reports,
        // and becomes an object.
        sequence = sequence && keys == length;
        const bool array = mark == 1 || (mark == 0 && keys > 0 && sequence) ||
                           (mark == 0 && keys == 0 && m_options.emptyAsArray);
        if (array) {
            m_out += '[';
            for (lua_Unsigned i = 1; i <= length; ++i) {
                if (i > 1) m_out += ',';
                Newline(depth);
                lua_rawgeti(m_L, idx, static_cast<lua_Integer>(i));
                Value(-1, depth);
                lua_pop(m_L, 1);
            }
            // The closing bracket goes one level out; an empty array stays [] even when pretty.
            if (length) Newline(depth - 1);
            m_out += ']';
            return;
        }
        m_out += '{';
        Object(idx, depth);
        m_out += '}';
    }

    // The text is what gets written; the integer is kept because key 1 and key "1" are different
    // entries in Lua, and the lookup must use the original one.
    struct Key {
        std::string text;
        bool integer;
        lua_Integer n;
    };

    static Key KeyOf(lua_State* L, int idx) {
        // The type is tested first because lua_tolstring changes a number in place, which would
        // confuse the lua_next loop that owns this key.
        if (lua_type(L, idx) == LUA_TSTRING) {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return Key{std::string(s, len), false, 0};
        }
        if (lua_isinteger(L, idx)) {
            const lua_Integer n = lua_tointeger(L, idx);
            return Key{std::to_string(n), true, n};
        }
        // Reached by keys such as true or 1.5. A key of 2.0 passes above, as Lua stores it as the
        // integer 2.
        throw LuaException(
            std::string("rapidjson.encode: an object key must be a string or an integer, got ") +
            luaL_typename(L, idx));
    }

    // Collects the keys first, so they can be sorted, then looks each value up again. Unsorted
    // output follows the order of lua_next, which Lua does not specify.
    void Object(int idx, int depth) {
        std::vector<Key> keys;
        lua_pushnil(m_L);
        while (lua_next(m_L, idx)) {
            keys.push_back(KeyOf(m_L, -2));
            lua_pop(m_L, 1);
        }
        if (m_options.sortKeys)
            std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.text < b.text; });
        bool first = true;
        for (const Key& key : keys) {
            if (!first) m_out += ',';
            first = false;
            Newline(depth);
            String(key.text);
            m_out += m_options.pretty ? ": " : ":";
            if (key.integer) {
                lua_rawgeti(m_L, idx, key.n);
            } else {
                lua_pushlstring(m_L, key.text.data(), key.text.size());
                lua_rawget(m_L, idx);
            }
            Value(-1, depth);
            lua_pop(m_L, 1);
        }
        if (!keys.empty()) Newline(depth - 1);
    }

    lua_State* m_L;
    EncodeOptions m_options;
    std::string m_out;
};

// A raw read by Lua truth: a missing option is false, but 0 is true. idx must be absolute, since
// the name is pushed before the lookup.
bool BoolOption(lua_State* L, int idx, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, idx);
    const bool v = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return v;
}

int Encode(lua_State* L) {
    EncodeOptions options;
    if (lua_istable(L, 2)) {
        options.pretty = BoolOption(L, 2, "pretty");
        options.sortKeys = BoolOption(L, 2, "sort_keys");
        options.emptyAsArray = BoolOption(L, 2, "empty_table_as_array");
    }
    // Drops the options and pads a missing argument with nil, so encode() gives "null".
    lua_settop(L, 1);
    std::string text;
    try {
        text = Encoder(L, options).Run(1);
    } catch (const InvalidUtf8& error) {
        // Clears what the interrupted walk left on the stack. Only this exception is answered with
        // nil; others go on to Protect and become Lua errors.
        lua_settop(L, 1);
        lua_pushnil(L);
        lua_pushstring(L, error.what());
        return 2;
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// An empty table with the object mark: encode writes {} for it even under empty_table_as_array.
int MakeObject(lua_State* L) {
    lua_newtable(L);
    PushMark(L, &kObjectMark);
    lua_setmetatable(L, -2);
    return 1;
}

// The array mark makes encode write [] when nothing is added, where a plain empty table gives {}
// by default.
int MakeArray(lua_State* L) {
    lua_newtable(L);
    PushMark(L, &kArrayMark);
    lua_setmetatable(L, -2);
    return 1;
}

}  // namespace

int OpenJson(lua_State* L) {
    // The last two go in without Protect, as they throw no C++ exception and hold no C++ object
    // that a Lua error could skip.
    const luaL_Reg functions[] = {{"decode", Protect<Decode>},
                                  {"encode", Protect<Encode>},
                                  {"object", MakeObject},
                                  {"array", MakeArray},
                                  {nullptr, nullptr}};
    luaL_newlib(L, functions);
    PushNull(L);
    lua_setfield(L, -2, "null");
    return 1;
}

}  // namespace lua
