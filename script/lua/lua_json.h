#pragma once
// The scripts' JSON module "rapidjson", on nlohmann JSON's SAX parser: Lua values are built as
// the text is read, with no document in between.
//
//   rapidjson.decode(text)            -> value, or nil and a message naming the byte offset
//   rapidjson.encode(value [, opts])  -> text; opts: pretty, sort_keys, empty_table_as_array
//   rapidjson.null                    -- JSON null inside tables
//   rapidjson.object(), rapidjson.array()  -- empty tables that encode as {} and []
// Integers stay integers; decoded objects and arrays carry the marks object() and array() carry,
// so empty ones round trip. Nesting is limited to kJsonMaxDepth levels either way.

#include <lua.hpp>

namespace lua {

inline constexpr int kJsonMaxDepth = 512;

int OpenJson(lua_State* L);

}  // namespace lua
