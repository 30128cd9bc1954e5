#pragma once
// The standard marker that makes an enumeration a set of bit flags. An enumeration carries it as
// a type attribute: e.Attribute(Rw::Reflection::FlagsAttribute{}).

#include "foundation/serialize/type_of.h"

namespace Rw::Reflection {

struct FlagsAttribute {
    static void Reflect(TypeBuilder<FlagsAttribute>& t) { t.Name("System.FlagsAttribute", "mscorlib"); }
};

}  // namespace Rw::Reflection
