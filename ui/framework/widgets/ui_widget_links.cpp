/*
 * Sets and registers the guide tag of a widget's element, and places an element over a world-map
 * entity. Each call first finds its component on the widget by key, then acts on it, for the
 * entity with a position from UILinks' world-map camera.
 */
#include "ui/framework/widgets/ui_widget_links.h"

#include "platform/ui/rect_transform.h"
#include "script/lua/lua_ref.h"
#include "ui/framework/ui_links.h"
#include "util/ui_widget.h"

namespace {

IGuideTag* WidgetGuideTag(UIWidget& widget, int key) {
    return widget.TryFindComponent<IGuideTag>(key, "GuideTag");
}

}  // namespace

void UIWidgetLinks::SetGuideTag(UIWidget& widget, int key, const std::string& tag) {
    WidgetGuideTag(widget, key)->SetTag(tag);
}

void UIWidgetLinks::RegisterTag(UIWidget& widget, int key) {
    WidgetGuideTag(widget, key)->RegisterTag();
}

void UIWidgetLinks::UnRegisterTag(UIWidget& widget, int key) {
    WidgetGuideTag(widget, key)->UnRegisterTag();
}

void UIWidgetLinks::SetEntityToUIPosition(UIWidget& widget, int key, const lua::LuaRef& entityBase,
                                          engine::RectTransform* spToLptransform, engine::Vector3 offPos) {
    // The element is looked up before the null test, so a wrong key is reported even when
    // spToLptransform is null.
    engine::RectTransform* rect = widget.TryFindComponent<engine::RectTransform>(key, "RectTransform");
    if (!spToLptransform) return;
    if (auto at = UILinks::WorldMapCamera().GetEntityToUIPosition(entityBase, *spToLptransform, offPos))
        rect->SetAnchoredPosition(*at);
}
