// The widget's image setters as the scripts call them: a script function is the callback (none
// for nil), and the image format is the bound enum ImageFormatType.
#include <cstdint>
#include <string>

#include "foundation/base/delegate.h"
#include "script/lua/script_binder.h"
#include "ui/framework/widgets/ui_widget_images_scripts.h"
#include "util/asset_utility.h"
#include "util/ui_widget.h"

namespace {

using ScriptCallback = Delegate<void()>;

// Turns the script side's delegate into the type UIWidget's setters take. An empty delegate
// becomes an empty SpriteCallback; wrapped in the lambda instead, it would look set to the setter,
// and running it would call an empty delegate.
UIWidget::SpriteCallback Callback(const ScriptCallback& callback) {
    if (!callback) return {};
    // The lambda keeps its own copy of the delegate, since the parameter is a reference that may
    // be gone by the time the setter's callback runs.
    return [callback] { callback(); };
}

}  // namespace

// SetSprite is bound twice under one name, and the forms differ in where the format stands: the
// first takes callback, isNativeSiva, formatType, the second formatType, callback, isNativeSiva. A
// setter that needs Callback's conversion goes through a lambda; the others are bound straight by
// member pointer.
void BindWidgetImageScripts(ScriptBinder& b) {
    using W = UIWidget;
    // Just these two formats get a script name; a value added to ImageFormatType needs an entry
    // here before scripts can name it.
    b.Enum<ImageFormatType>({{"png", ImageFormatType::png}, {"jpeg", ImageFormatType::jpeg}});
    b.Class<UIWidget>()
        .Method("SetSprite",
                [](W& w, int key, const std::string& path, const ScriptCallback& callback, bool isNativeSiva,
                   ImageFormatType formatType) {
                    w.SetSprite(key, path, Callback(callback), isNativeSiva, formatType);
                })
        .Method("SetSprite",
                [](W& w, int key, const std::string& path, ImageFormatType formatType,
                   const ScriptCallback& callback, bool isNativeSiva) {
                    w.SetSprite(key, path, formatType, Callback(callback), isNativeSiva);
                })
        .Method("SetAtlasSprite",
                [](W& w, int key, const std::string& atlasName, const std::string& spriteName,
                   const ScriptCallback& callback, bool isNativeSiva) {
                    w.SetAtlasSprite(key, atlasName, spriteName, Callback(callback), isNativeSiva);
                })
        .Method("SetImageCache", &W::SetImageCache)
        .Method("SetImageFillAmount", &W::SetImageFillAmount)
        .Method("SetImageRaycastTarget", &W::SetImageRaycastTarget)
        .Method("SetNativeSize", &W::SetNativeSize)
        .Method("SetSpriteAutoResizeWithParent", &W::SetSpriteAutoResizeWithParent)
        .Method("SetIcon",
                [](W& w, int key, std::int32_t itemid, const ScriptCallback& callback, bool isNativeSiva) {
                    w.SetIcon(key, itemid, Callback(callback), isNativeSiva);
                })
        .Method("SetMapItemIcon",
                [](W& w, int key, std::int32_t itemid, const ScriptCallback& callback, bool isNativeSiva) {
                    w.SetMapItemIcon(key, itemid, Callback(callback), isNativeSiva);
                })
        .Method("SetButtonSprite",
                [](W& w, int key, const std::string& path, const ScriptCallback& callback,
                   bool isNativeSiva) { w.SetButtonSprite(key, path, Callback(callback), isNativeSiva); })
        .Method("LoadEffectPrefab", &W::LoadEffectPrefab);
}
