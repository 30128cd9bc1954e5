/*
 * Switches image materials, and loads and releases a background sprite along with its component's
 * enabled state. AutoImageBg runs in a cycle: OnEnable clears, starts a load and remembers its
 * serial, OnLoadComplete shows the sprite, and OnDisable clears again. The serial ties an answer
 * to the load that asked for it, since answers may arrive after the state has moved on. The widget
 * setters find a component by key and pass the work on, and the bind functions expose all this to
 * scripts.
 */
#include "ui/controls/misc/image_ex.h"

#include <utility>

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/resource/resources.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "ui/controls/misc/graphics.h"
#include "util/game_utility.h"
#include "util/p.h"
#include "util/ui_widget.h"

void Image_EX::SetEff(engine::Image* image, ImageFilterType type) {
    RW_PATCH_STATIC_OVERLOAD(Image_EX, SetEff, 0, image, type);
    if (!image) return;
    if (type == ImageFilterType::gray)
        image->SetMaterial(engine::Resources::LoadShared<engine::Material>(kGrayMaterial));
    else
        image->SetMaterial(nullptr);
}

// Takes the plain number that scripts pass. Only 1 selects grey; any other value, such as 0 or 7,
// becomes none and so resets the material.
void Image_EX::SetEff(engine::Image* image, std::int32_t type) {
    RW_PATCH_STATIC_OVERLOAD(Image_EX, SetEff, 1, image, type);
    SetEff(image, type == static_cast<std::int32_t>(ImageFilterType::gray) ? ImageFilterType::gray
                                                                           : ImageFilterType::none);
}

// The loaded sprite, cache handle, image reference and serial are left out on purpose: a copy
// starts with no load of its own and must not give back a handle that belongs to the original.
AutoImageBg::AutoImageBg(const AutoImageBg& other)
    : engine::MonoBehaviour(other),
      m_image(other.m_image),
      m_guid(other.m_guid),
      m_isHideUnload(other.m_isHideUnload),
      IsShowImage(other.IsShowImage) {}

engine::Image* AutoImageBg::CurImage() {
    RW_PATCH(AutoImageBg, CurImage);
    // While no image is found the reference stays empty, so the lookup is repeated on the next
    // call.
    if (!m_curImage) m_curImage = GetGameObject()->GetComponent<engine::Image>();
    return m_curImage.Get();
}

void AutoImageBg::OnEnable() {
    RW_PATCH(AutoImageBg, OnEnable);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    engine::Image* image = CurImage();
    // A sprite already held means the picture is showing, and a disabled image is not worth a
    // load.
    if (!image || !image->Enabled() || m_spriteBg) return;
    // Must come before the new serial is taken, because Clear raises the counter too. From 0,
    // Clear makes it 1 and this load gets 2; a disable then makes it 3, and an answer carrying 2
    // is dropped.
    Clear();
    const int serial = ++m_loadSerial;
    // The callback holds a Ref, not a bare pointer, because the component may be destroyed before
    // the answer comes.
    engine::Ref<AutoImageBg> self(this);
    cache = ResCacheManager::LoadAsset<engine::Sprite>(
        m_image,
        [self, serial](IResCache* handle) {
            AutoImageBg* me = self.Get();
            if (me && me->m_loadSerial == serial) me->OnLoadComplete(handle);
        },
        nullptr, m_isHideUnload ? eResCachePolicy::ReferenceCache : eResCachePolicy::PermanentCache,
        kExpireSeconds);
}

// Works from the handle it is given and not from cache, so it does not matter whether the answer
// comes before or after LoadAsset returns.
void AutoImageBg::OnLoadComplete(IResCache* handle) {
    RW_PATCH(AutoImageBg, OnLoadComplete, handle);
    auto* sprite =
        handle && handle->IsUsable() ? dynamic_cast<engine::Sprite*>(handle->CacheAsset()) : nullptr;
    // On failure, or for an asset that is not a sprite, this stays null and the image is emptied;
    // the next OnEnable then tries again.
    m_spriteBg = sprite ? sprite->shared_from_this() : nullptr;
    if (engine::Image* image = CurImage()) image->SetSprite(m_spriteBg);
}

void AutoImageBg::OnDisable() {
    RW_PATCH(AutoImageBg, OnDisable);
    Clear();
}

void AutoImageBg::Clear() {
    RW_PATCH(AutoImageBg, Clear);
    // Makes any load still under way stale, so its answer cannot put a sprite back after this.
    ++m_loadSerial;
    if (cache) ResCacheManager::Recycle(cache, false);
    if (engine::Image* image = CurImage()) image->SetSprite(nullptr);
    m_spriteBg = nullptr;
}

void AutoImageBg::BindScript(ScriptBinder& b) {
    b.Class<AutoImageBg>()
        .Base<engine::Component>()
        .Property("IsHideUnload", &AutoImageBg::IsHideUnload, &AutoImageBg::SetIsHideUnload)
        .Field("IsShowImage", &AutoImageBg::IsShowImage)
        .Property("CurImage", [](AutoImageBg& self) { return self.CurImage(); })
        .Property("imagePath", [](AutoImageBg& self) { return self.imagePath(); });
    // The lambda settles which SetEff overload is meant; the bare function name would be
    // ambiguous.
    b.Class<Image_EX>().Static(
        "SetEff", [](engine::Image* image, std::int32_t type) { Image_EX::SetEff(image, type); });
}

namespace UIWidgetImageSetters {
namespace {
using Scope = Rw::Patch::Scope<"UIWidget">;
}  // namespace

void SetSprite9(UIWidget* widget, int key, int index) {
    RW_PATCH_STATIC(Scope, SetSprite9, widget, key, index);
    widget->TryFindComponent<ImageScale9>(key, "ImageScale9")->SetSpriteIndex(index);
}

void SetImageFilter(UIWidget* widget, int key, std::int32_t type) {
    RW_PATCH_STATIC(Scope, SetImageFilter, widget, key, type);
    // A null image is passed on as it is, since SetEff returns on it.
    Image_EX::SetEff(widget->TryFindComponent<engine::Image>(key, "Image"), type);
}

void SetRemoteSprite(UIWidget* widget, int key, const std::string& urlpath) {
    RW_PATCH_STATIC(Scope, SetRemoteSprite, widget, key, urlpath);
    engine::Image* image = widget->TryFindComponent<engine::Image>(key, "Image");
    // Handed over as a Ref because the picture can arrive after the image is gone.
    GameUtility::GetRemoteImg(urlpath, engine::Ref<engine::Image>(image), false, nullptr);
}

void BindScript(ScriptBinder& b) {
    b.Class<UIWidget>()
        .Method("SetSprite9", [](UIWidget& w, int key, int index) { SetSprite9(&w, key, index); })
        .Method("SetImageFilter",
                [](UIWidget& w, int key, std::int32_t type) { SetImageFilter(&w, key, type); })
        .Method("SetRemoteSprite",
                [](UIWidget& w, int key, const std::string& urlpath) { SetRemoteSprite(&w, key, urlpath); });
}

}  // namespace UIWidgetImageSetters

void RegisterImageExTypes() {
    engine::ComponentTypes::Register<AutoImageBg>("AutoImageBg");
    // The static's initialiser runs once, so repeated calls do not add the fields again. The
    // strings are the names under which the fields are registered and are independent of the C++
    // identifiers.
    static const bool fields = [] {
        engine::resource_detail::TemplateFields<AutoImageBg>("AutoImageBg")
            .Text("m_image", &AutoImageBg::m_image)
            .Text("m_guid", &AutoImageBg::m_guid)
            .Bool("m_isHideUnload", &AutoImageBg::m_isHideUnload)
            .Bool("IsShowImage", &AutoImageBg::IsShowImage);
        return true;
    }();
    (void)fields;
}
