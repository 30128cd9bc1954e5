#pragma once
// The template fields every scroll view class shares (the engine scroll view's own), declared on a
// class derived from it, so a template of that class can set its content, viewport and motion.

#include "platform/resource/template_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

template <class V>
engine::resource_detail::TemplateFields<V>& ScrollViewFields(
    engine::resource_detail::TemplateFields<V>&& fields) {
    using Rect = engine::Ref<engine::RectTransform>;
    using SR = engine::ScrollRect;
    return fields.template ComponentOf<engine::RectTransform>("content", static_cast<Rect V::*>(&SR::content))
        .template ComponentOf<engine::RectTransform>("viewport", static_cast<Rect V::*>(&SR::viewport))
        .Bool("horizontal", static_cast<bool V::*>(&SR::horizontal))
        .Bool("vertical", static_cast<bool V::*>(&SR::vertical))
        .Bool("inertia", static_cast<bool V::*>(&SR::inertia))
        .Float("elasticity", static_cast<float V::*>(&SR::elasticity))
        .Float("decelerationRate", static_cast<float V::*>(&SR::decelerationRate));
}
