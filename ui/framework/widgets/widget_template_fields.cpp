/*
 * Tells the template loader which fields of the tween, layout group and UIWidget components can be
 * set from JSON. Most plain fields need just a name and a member pointer, with a name table for
 * enums. UIWidget's array takes two steps: WidgetSlots checks and parses the entries, then a setup
 * function finds each component on the real object and fills m_components. Bad data in either step
 * ends in WidgetFieldRefuse, which throws.
 */
#include "ui/framework/widgets/widget_template_fields.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/transform.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_fields.h"
#include "platform/resource/template_properties.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_animation.h"
#include "platform/types/component_types.h"
#include "platform/ui/layout_group.h"
#include "util/ui_widget.h"

namespace {

// Builds the name table from the engine's own numbering, so an ease added there needs no edit
// here.
std::vector<std::pair<std::string, engine::Ease>> WidgetEaseNames() {
    std::vector<std::pair<std::string, engine::Ease>> names;
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // The result is dereferenced untested, so every number from 0 to kEaseCount - 1 has to map
        // to an ease.
        const engine::Ease ease = *engine::EaseFromNumber(i);
        names.emplace_back(std::string(engine::EaseName(ease)), ease);
    }
    return names;
}

std::vector<std::pair<std::string, engine::TextAnchor>> WidgetAnchorNames() {
    using A = engine::TextAnchor;
    return {{"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
            {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
            {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
}

template <class G>
void WidgetLineFields(const std::string& type) {
    // G must have all six members under these names. The cast is there because a pointer to an
    // inherited member has the type of the class that declares it, while the other pointers here
    // are taken as members of G.
    engine::resource_detail::TemplateFields<G>(type)
        .Float("spacing", &G::spacing)
        .Enum("childAlignment", static_cast<engine::TextAnchor G::*>(&G::childAlignment), WidgetAnchorNames())
        .Bool("childForceExpandWidth", &G::childForceExpandWidth)
        .Bool("childForceExpandHeight", &G::childForceExpandHeight)
        .Bool("childControlWidth", &G::childControlWidth)
        .Bool("childControlHeight", &G::childControlHeight);
}

// Being [[noreturn]], it ends the caller's path: code after a failed check's call can rely on the
// check having passed.
[[noreturn]] void WidgetFieldRefuse(const std::string& message) {
    throw engine::resource_detail::LoadFailure(engine::LoadResourceStatus::AssetError, message);
}

// One slot of a widget's array: "path:Type" (the component of that registered class on the object
// at path below the widget's, "" the widget's own), or null for an empty slot.
struct WidgetSlot {
    // A default slot is the empty one, so a null entry is stored as it is. When empty is false,
    // type is never null, because WidgetSlots refuses unknown names before it stores the slot.
    bool empty = true;
    std::string path;
    const engine::ComponentTypes::Entry* type = nullptr;
};

std::vector<WidgetSlot> WidgetSlots(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array()) WidgetFieldRefuse(where + " is not an array of \"path:Type\" entries");
    std::vector<WidgetSlot> slots;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Names the entry in messages, counting from 0: with where as "array", a bad second entry
        // reads "array[1]".
        const std::string at = where + "[" + std::to_string(i) + "]";
        WidgetSlot slot;
        if (!value[i].is_null()) {
            if (!value[i].is_string()) WidgetFieldRefuse(at + " is not \"path:Type\" or null");
            const std::string text = value[i].get<std::string>();
            // Splits at the last colon, so the path may hold colons itself but the type name may
            // not. "Body/Icon:Image" splits at 9 into "Body/Icon" and "Image"; ":Image" splits at
            // 0 and leaves an empty path.
            const std::size_t colon = text.rfind(':');
            if (colon == std::string::npos)
                WidgetFieldRefuse(at + ": \"" + text + "\" names no component type");
            slot.empty = false;
            slot.path = text.substr(0, colon);
            // The type is looked up while parsing, so its class has to be registered by then; a
            // misspelt type is refused before any object is searched.
            slot.type = engine::ComponentTypes::Find(std::string_view(text).substr(colon + 1));
            if (!slot.type)
                WidgetFieldRefuse(at + ": \"" + text.substr(colon + 1) + "\" is not a component type");
        }
        slots.push_back(std::move(slot));
    }
    return slots;
}

void RegisterWidgetArrayField() {
    // The outer function sees only the JSON value and runs the checks that need no object. The
    // ComponentSetup it returns does the rest once there is a component to fill.
    engine::resource_detail::RegisterComponentProperty(
        "UIWidget", "array",
        [](const nlohmann::json& value, const std::string& where) -> engine::resource_detail::ComponentSetup {
            std::vector<WidgetSlot> slots = WidgetSlots(value, where);
            // The setup owns the parsed slots and a copy of where, since both locals are gone when
            // it runs.
            return [slots = std::move(slots), where](engine::Component& c) {
                auto* widget = dynamic_cast<UIWidget*>(&c);
                if (!widget) WidgetFieldRefuse("the field array of UIWidget set on another component");
                // The template's array replaces what the widget held before; without the clear,
                // old entries would shift the new ones to later positions.
                widget->m_components.clear();
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    const WidgetSlot& slot = slots[i];
                    engine::Component* found = nullptr;
                    if (!slot.empty) {
                        const std::string at = where + "[" + std::to_string(i) + "]";
                        engine::Transform* self = c.GetTransform();
                        // An empty path means the widget's own object, so Find is skipped for it.
                        engine::Transform* below = slot.path.empty() ? self : self->Find(slot.path);
                        if (!below) WidgetFieldRefuse(at + ": nothing at \"" + slot.path + "\"");
                        // The first component that matches wins, so of two of the same type on one
                        // object the entry always gets the earlier in GetComponents' order.
                        for (engine::Component* candidate :
                             below->GetGameObject()->GetComponents<engine::Component>())
                            if (slot.type->Matches(candidate)) {
                                found = candidate;
                                break;
                            }
                        if (!found)
                            WidgetFieldRefuse(at + ": \"" + slot.path + "\" has no " + slot.type->name);
                    }
                    // An empty slot is added as null and not skipped, which keeps positions equal
                    // to the template's: in ["Icon:Image", null, ":Button"] the last entry stays
                    // at index 2.
                    widget->m_components.emplace_back(found);
                }
            };
        });
}

}  // namespace

// Call it before templates with these components are read, as the loader learns the fields from
// here.
void RegisterWidgetTemplateFields() {
    RegisterWidgetArrayField();
    using T = engine::DOTweenAnimation;
    using Kind = T::AnimationType;
    // The strings are the names templates use, so renaming one breaks the templates that set it.
    // An enum value missing from its list has no name a template could give.
    engine::resource_detail::TemplateFields<T>("DOTweenAnimation")
        .Enum("animationType", &T::animationType,
              {{"Move", Kind::Move},
               {"LocalMove", Kind::LocalMove},
               {"LocalRotate", Kind::LocalRotate},
               {"Scale", Kind::Scale},
               {"UIPosition", Kind::UIPosition},
               {"Fade", Kind::Fade},
               {"Color", Kind::Color}})
        .Vector3Field("endValueV3", &T::endValueV3)
        .Float("endValueFloat", &T::endValueFloat)
        .ColorField("endValueColor", &T::endValueColor)
        .Float("duration", &T::duration)
        .Float("delay", &T::delay)
        .Enum("easeType", &T::easeType, WidgetEaseNames())
        .Int("loops", &T::loops)
        .Enum("loopType", &T::loopType,
              {{"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo}})
        .Bool("isIndependentUpdate", &T::isIndependentUpdate)
        .Bool("autoPlay", &T::autoPlay);
    // The horizontal and vertical groups share one set of fields, so one function template serves
    // both.
    WidgetLineFields<engine::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    WidgetLineFields<engine::VerticalLayoutGroup>("VerticalLayoutGroup");
    using Grid = engine::GridLayoutGroup;
    // The grid has its own table because its spacing is a Vector2 where the line groups have a
    // float, and it adds a cell size and a constraint.
    engine::resource_detail::TemplateFields<Grid>("GridLayoutGroup")
        .Vector2Field("cellSize", &Grid::cellSize)
        .Vector2Field("spacing", &Grid::spacing)
        .Enum("childAlignment", static_cast<engine::TextAnchor Grid::*>(&Grid::childAlignment),
              WidgetAnchorNames())
        .Enum("constraint", &Grid::constraint,
              {{"Flexible", Grid::Constraint::Flexible},
               {"FixedColumnCount", Grid::Constraint::FixedColumnCount},
               {"FixedRowCount", Grid::Constraint::FixedRowCount}})
        .Int("constraintCount", &Grid::constraintCount);
}
