#pragma once
// The parameter arrays of ReplayEvent and ReplayObjectEvent: a count byte, then each value in the
// serializer's self-describing form. Objects in an array are replay records only (by type text).

#include <cstddef>
#include <string>

#include "foundation/serialize/value.h"

namespace Rw::Serialize {
class RwBinaryReader;
class RwBinaryWriter;
}  // namespace Rw::Serialize

namespace ReplayParams {

inline constexpr std::size_t kMaxParams = 255;

// Refuses an array of more than 255 values (ReplayException naming `what`).
void CheckSize(std::size_t n, const char* what);
void Write(Rw::Serialize::RwBinaryWriter& w, const Rw::Reflection::ValueList& ps);
Rw::Reflection::ValueList Read(Rw::Serialize::RwBinaryReader& r);
// The array as the collection printer shows it, line breaks as ",".
std::string Print(const Rw::Reflection::ValueList& ps);

}  // namespace ReplayParams
