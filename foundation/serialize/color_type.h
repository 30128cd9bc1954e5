#pragma once
// The engine colour as a described type, so that texts and values can be converted to it. The
// registry describes the vector and rectangle kinds itself; the colour is an ordinary struct of
// four float fields.

#include "foundation/serialize/type_of.h"
#include "platform/math/color.h"

namespace Rw::Reflection {

template <>
struct Describer<engine::Color> {
    static void Reflect(TypeBuilder<engine::Color>& t) {
        t.Name("engine.Color", "engine");
        t.Field("r", &engine::Color::r);
        t.Field("g", &engine::Color::g);
        t.Field("b", &engine::Color::b);
        t.Field("a", &engine::Color::a);
    }
};

}  // namespace Rw::Reflection
