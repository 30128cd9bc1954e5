#include "ui/framework/widgets/widget_template_fields.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/resource/template_fields.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/layout_group.h"

namespace {

std::vector<std::pair<std::string, engine::Ease>> WidgetEaseNames() {
    std::vector<std::pair<std::string, engine::Ease>> names;
    for (int i = 0; i < engine::kEaseCount; ++i) {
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
    engine::resource_detail::TemplateFields<G>(type)
        .Float("spacing", &G::spacing)
        .Enum("childAlignment", static_cast<engine::TextAnchor G::*>(&G::childAlignment), WidgetAnchorNames())
        .Bool("childForceExpandWidth", &G::childForceExpandWidth)
        .Bool("childForceExpandHeight", &G::childForceExpandHeight)
        .Bool("childControlWidth", &G::childControlWidth)
        .Bool("childControlHeight", &G::childControlHeight);
}

}  // namespace

void RegisterWidgetTemplateFields() {
    using T = engine::DOTweenAnimation;
    using Kind = T::AnimationType;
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
    WidgetLineFields<engine::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    WidgetLineFields<engine::VerticalLayoutGroup>("VerticalLayoutGroup");
    using Grid = engine::GridLayoutGroup;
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
