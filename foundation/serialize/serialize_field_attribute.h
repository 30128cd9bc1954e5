#pragma once
// The attribute that marks a field for the serializer's field walk when the walk is given this
// type as its marker. The serializer never reads `flag`: every value takes its one form.

#include "foundation/serialize/type_of.h"

namespace Rw::Serialize {

class SerializeFieldAttribute {
public:
    enum Flag : int {
        None = 0,
        ExtendType = 2,
        EnumToByte = 4,
        EnumToShort = 8,
        LengthToByte = 16,
        LengthToShort = 32,
    };

    SerializeFieldAttribute() = default;
    explicit SerializeFieldAttribute(int flag) : flag(flag) {}

    int flag = None;

    static void Reflect(Rw::Reflection::TypeBuilder<SerializeFieldAttribute>& t) {
        t.Name("Rw.Serialize.SerializeFieldAttribute", "foundation");
        RW_FIELD(t, flag);
    }
};

}  // namespace Rw::Serialize
