#pragma once
// An image switched to the grey UI material and back, a background picture held only while its
// component is enabled, and the widget binder's setters of these and of downloaded pictures.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

class IResCache;
class ScriptBinder;
class UIWidget;

enum class ImageFilterType : std::int32_t { none = 0, gray = 1 };

class Image_EX {
public:
    Image_EX() = delete;
    // The built-in material of the grey filter.
    static constexpr const char* kGrayMaterial = "Materials/GrayUI";

    // gray: the built-in grey material; any other type: the default UI material again.
    static void SetEff(engine::Image* image, ImageFilterType type);
    static void SetEff(engine::Image* image, std::int32_t type);
};

// Loads its image's picture when enabled and gives it back when disabled.
class AutoImageBg : public engine::MonoBehaviour {
public:
    // Seconds a given-back picture stays in the reference-counted cache.
    static constexpr float kExpireSeconds = 60.0f;

    AutoImageBg() = default;
    AutoImageBg(const AutoImageBg& other);

    static void BindScript(ScriptBinder& b);

    void OnEnable() override;
    void OnDisable() override;
    void OnLoadComplete(IResCache* handle);
    void Clear();

    bool IsHideUnload() const { return m_isHideUnload; }
    void SetIsHideUnload(bool value) { m_isHideUnload = value; }
    const std::string& imagePath() const { return m_image; }
    // The image on its own object, fetched once.
    engine::Image* CurImage();

    std::string m_image;  // set on the template
    std::string m_guid;   // set on the template; not used
    bool m_isHideUnload = true;
    bool IsShowImage = false;  // kept for callers; not used here
    std::shared_ptr<engine::Sprite> m_spriteBg;
    engine::Ref<engine::Image> m_curImage;
    IResCache* cache = nullptr;

private:
    int m_loadSerial = 0;  // an answer for an earlier load is not ours
};

// The widget binder's setters of this family, operations of UIWidget (hooks under "UIWidget").
namespace UIWidgetImageSetters {

// The ImageScale9 at key selects its sprite by index.
void SetSprite9(UIWidget* widget, int key, int index);
// The image at key through Image_EX.SetEff.
void SetImageFilter(UIWidget* widget, int key, std::int32_t type);
// The picture at the URL (download cache or download) becomes the image's sprite, the image
// enabled (GameUtility.GetRemoteImg, not as a player head).
void SetRemoteSprite(UIWidget* widget, int key, const std::string& urlpath);

// The three as methods of the scripts' CS.UIWidget.
void BindScript(ScriptBinder& b);

}  // namespace UIWidgetImageSetters

// AutoImageBg's component class and template fields.
void RegisterImageExTypes();
