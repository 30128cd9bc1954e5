#pragma once
// The scripts' protobuf module "pb", on libprotobuf's DynamicMessage over loaded schemas.
//
//   pb.load(descriptorSetBytes) -> true   (a FileDescriptorSet, as protoc --descriptor_set_out writes)
//   pb.loadtext(schemaText)     -> true   (.proto text, read by libprotobuf's own parser)
//   pb.encode("pkg.Type", table) -> bytes
//   pb.decode("pkg.Type", bytes) -> table
// Fields by name; int64 exact; uint64 keeps its 64 bits in a Lua integer; bytes as binary
// strings; enums decode to their names and encode from names or numbers; repeated fields are
// sequences, map fields tables. Decoded scalars carry their defaults when absent; unset messages
// and oneof members are absent. An unknown type, a wrong kind or bad bytes raise a Lua error.
// Messages nest at most kPbMaxDepth levels.

#include <lua.hpp>

namespace lua {

inline constexpr int kPbMaxDepth = 100;

int OpenPb(lua_State* L);

}  // namespace lua
