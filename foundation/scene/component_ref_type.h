#pragma once
// A handle to an engine component as a described type, so that factories answering untyped values
// can hand out components. The handle reads as null once the component is freed.

#include "foundation/serialize/type_of.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Rw::Reflection {

template <>
struct Describer<engine::Ref<engine::Component>> {
    static void Reflect(TypeBuilder<engine::Ref<engine::Component>>& t) {
        t.Name("engine.Component", "engine");
    }
};

}  // namespace Rw::Reflection
