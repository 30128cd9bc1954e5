// UIWidget's image setters: sprites by path through the shared sprite cache, from atlases, into
// buttons, item icons, automatic sizing, and the effect loader.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/image_cache.h"
#include "assets/resource_manager.h"
#include "assets/ui_atlas_mgr.h"
#include "config/data_manager.h"
#include "config/generated/records/item.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/ui_widget.h"

namespace {

std::string WidgetImagePath(const std::string& path, ImageFormatType formatType) {
    return AssetUtility::GetUIImageAsset(path, formatType);
}

// A null sprite clears the image. The image receives shared ownership of the sprite through
// shared_from_this. Native size comes second because it is taken from the sprite now set.
void WidgetImageApply(engine::Image* image, engine::Sprite* sprite, bool isNativeSiva) {
    image->SetSprite(sprite ? sprite->shared_from_this() : nullptr);
    if (isNativeSiva) image->SetNativeSize();
}

// Callers may leave the callback empty, and calling an empty one would throw.
void WidgetImageCall(const UIWidget::SpriteCallback& callback) {
    if (callback) callback();
}

}  // namespace

// One table for all widgets, keyed by path and made on first use. The entries are shared pointers,
// so a load under way can hold its entry independently of the table.
std::unordered_map<std::string, std::shared_ptr<SpriteLoader>>& UIWidget::SpriteComs() {
    static std::unordered_map<std::string, std::shared_ptr<SpriteLoader>> coms;
    return coms;
}

// Shows the sprite at once if its path has been loaded before. Otherwise the request joins the
// waiting list of that path, and only the first one starts a load, so ten widgets asking for the
// same image cause a single load.
void UIWidget::SetSprite(int key, const std::string& path, const SpriteCallback& callback, bool isNativeSiva,
                         ImageFormatType formatType) {
    RW_PATCH_OVERLOAD(UIWidget, SetSprite, 0, key, path, callback, isNativeSiva, formatType);
    engine::Image* image = TryFindComponent<engine::Image>(key, "Image");
    // Remembers the latest path asked for per key, and does so even when the sprite is already
    // loaded. If A is still loading when B is shown on the same key, A's completion finds B
    // recorded here and leaves the image alone.
    if (!LastSpriteComs) LastSpriteComs = std::make_unique<std::unordered_map<int, std::string>>();
    (*LastSpriteComs)[key] = path;
    std::shared_ptr<SpriteLoader>& slot = SpriteComs()[path];
    if (!slot) slot = std::make_shared<SpriteLoader>();
    // A copy of the pointer, so that the load callback below owns the entry as well.
    const std::shared_ptr<SpriteLoader> entry = slot;
    // In this branch the callback runs before SetSprite returns, so callers must be ready for it
    // both now and later.
    if (entry->sprite) {
        WidgetImageApply(image, entry->sprite.get(), isNativeSiva);
        WidgetImageCall(callback);
        return;
    }
    // The load may outlast the image or the widget. The completion asks these references again and
    // does nothing if either is gone.
    engine::Ref<engine::Image> target(image);
    engine::Ref<UIWidget> widget(this);
    entry->loadCallbacks.emplace_back(
        [target, widget, key, path, callback, isNativeSiva](engine::Sprite* sprite) {
            engine::Image* img = target.Get();
            UIWidget* owner = widget.Get();
            if (!img || !owner) return;
            if (owner->LastSpriteComs) {
                const auto last = owner->LastSpriteComs->find(key);
                // A request overtaken by a newer one also skips its callback. Two requests for the
                // same path on one key both pass, and both callbacks run.
                if (last != owner->LastSpriteComs->end() && last->second != path) return;
            }
            WidgetImageApply(img, sprite, isNativeSiva);
            WidgetImageCall(callback);
        });
    // The completion is already in the list, so the load under way will serve this request too.
    if (entry->isLoading) return;
    // Set before Load, so that a callback arriving inside the call can still clear it.
    entry->isLoading = true;
    ResourceManager::Load<engine::Sprite>(WidgetImagePath(path, formatType),
                                          engine::Unowned([entry](engine::Sprite* sprite) {
                                              std::vector<std::function<void(engine::Sprite*)>> pending;
                                              // Takes the list out first, because a completion's
                                              // callback may call SetSprite again and add to the
                                              // entry's list while this one is being walked.
                                              pending.swap(entry->loadCallbacks);
                                              if (!sprite) {
                                                  // Reset: the waiting requests are dropped, and the next
                                                  // request loads again.
                                                  entry->isLoading = false;
                                                  return;
                                              }
                                              // Set before the completions run, so a request they
                                              // make for the same path finds the sprite at once.
                                              // isLoading stays true from here on, which does no
                                              // harm because the sprite is tested before it.
                                              entry->sprite = sprite->shared_from_this();
                                              for (const auto& completion : pending) {
                                                  // The waiting requests belong to different widgets,
                                                  // so an exception from one is logged and the rest
                                                  // still get their sprite.
                                                  try {
                                                      completion(entry->sprite.get());
                                                  } catch (...) {
                                                      P::LogException(std::current_exception());
                                                  }
                                              }
                                          }),
                                          eResCachePolicy::PermanentCache);
}

// The same request with the format ahead of the callback. It forwards to the other overload, so
// that one's patch line is passed as well.
void UIWidget::SetSprite(int key, const std::string& path, ImageFormatType formatType,
                         const SpriteCallback& callback, bool isNativeSiva) {
    RW_PATCH_OVERLOAD(UIWidget, SetSprite, 1, key, path, formatType, callback, isNativeSiva);
    SetSprite(key, path, callback, isNativeSiva, formatType);
}

// Works like SetSprite but leaves loading to UIAtlasMgr and keeps nothing in the sprite table. It
// records the sprite name in the same per-key map, so whichever of the two setters was called last
// on a key wins, in whatever order the sprites arrive.
void UIWidget::SetAtlasSprite(int key, const std::string& atlasName, const std::string& spriteName,
                              const SpriteCallback& callback, bool isNativeSiva) {
    RW_PATCH(UIWidget, SetAtlasSprite, key, atlasName, spriteName, callback, isNativeSiva);
    engine::Image* image = TryFindComponent<engine::Image>(key, "Image");
    if (!LastSpriteComs) LastSpriteComs = std::make_unique<std::unordered_map<int, std::string>>();
    (*LastSpriteComs)[key] = spriteName;
    engine::Ref<engine::Image> target(image);
    engine::Ref<UIWidget> widget(this);
    UIAtlasMgr::GetAtlasSprite(
        atlasName, spriteName,
        [target, widget, key, spriteName, callback, isNativeSiva](engine::Sprite* sprite) {
            engine::Image* img = target.Get();
            UIWidget* owner = widget.Get();
            if (!img || !owner) return;
            if (owner->LastSpriteComs) {
                const auto last = owner->LastSpriteComs->find(key);
                if (last != owner->LastSpriteComs->end() && last->second != spriteName) return;
            }
            // A sprite that is already shown is not set again, and its size is then left alone
            // too, even with isNativeSiva. The callback runs in either case.
            if (img->Sprite().get() != sprite) WidgetImageApply(img, sprite, isNativeSiva);
            WidgetImageCall(callback);
        });
}

// Hands the request to the ImageCache component bound at the key; the per-key record of the last
// sprite is not touched.
void UIWidget::SetImageCache(int key, const std::string& atlasName, const std::string& spriteName) {
    RW_PATCH(UIWidget, SetImageCache, key, atlasName, spriteName);
    TryFindComponent<ImageCache>(key, "ImageCache")->SetAtlasSprite(atlasName, spriteName, false);
}

void UIWidget::SetImageFillAmount(int key, float curVal) {
    RW_PATCH(UIWidget, SetImageFillAmount, key, curVal);
    // Keeps the amount within 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
    TryFindComponent<engine::Image>(key, "Image")
        ->SetFillAmount(curVal > 1.0f ? 1.0f : (curVal <= 0.0f ? 0.0f : curVal));
}

void UIWidget::SetImageRaycastTarget(int key, bool state) {
    RW_PATCH(UIWidget, SetImageRaycastTarget, key, state);
    TryFindComponent<engine::Image>(key, "Image")->SetRaycastTarget(state);
}

void UIWidget::SetNativeSize(int key) {
    RW_PATCH(UIWidget, SetNativeSize, key);
    TryFindComponent<engine::Image>(key, "Image")->SetNativeSize();
}

// Sizes the image so that its longer side is ratio times the longer side of the rect at parentK,
// keeping its proportions. The resizing runs as SetSprite's callback, because the sprite's own
// size is known only once it is shown.
void UIWidget::SetSpriteAutoResizeWithParent(int key, const std::string& path, int parentK, float ratio) {
    RW_PATCH(UIWidget, SetSpriteAutoResizeWithParent, key, path, parentK, ratio);
    engine::Image* image = TryFindComponent<engine::Image>(key, "Image");
    engine::Ref<engine::RectTransform> parent(
        TryFindComponent<engine::RectTransform>(parentK, "RectTransform"));
    engine::Ref<engine::Image> target(image);
    SetSprite(
        key, path,
        [target, parent, ratio] {
            engine::Image* img = target.Get();
            engine::RectTransform* reference = parent.Get();
            if (!img || !reference) return;
            engine::RectTransform* rect = engine::RectTransform::GetOrAdd(img->GetGameObject());
            const engine::Vector2 p = reference->SizeDelta();
            const engine::Vector2 own = rect->SizeDelta();
            const float largest = own.x > own.y ? own.x : own.y;
            // An image without any extent cannot be scaled, and dividing by its size must be
            // avoided.
            if (largest <= 0.0f) return;
            // For a sprite of 200 by 100, a reference of 300 by 400 and a ratio of 0.25, the scale
            // is 400 * 0.25 / 200 = 0.5 and the image becomes 100 by 50.
            const float scale = (p.x > p.y ? p.x : p.y) * ratio / largest;
            // The argument true below asks for native size before this callback runs, so each call
            // scales from the sprite's size and not from an earlier result.
            rect->SetSizeDelta(engine::Vector2{own.x * scale, own.y * scale});
        },
        true, ImageFormatType::png);
}

// An item id without a row leaves the image as it is, and the callback is not called.
void UIWidget::SetIcon(int key, std::int32_t itemid, const SpriteCallback& callback, bool isNativeSiva) {
    RW_PATCH(UIWidget, SetIcon, key, itemid, callback, isNativeSiva);
    if (const ::item* row = DataManager::Instance().GetItemById(itemid))
        SetSprite(key, "Item/" + row->icon, callback, isNativeSiva, ImageFormatType::png);
}

// Same as SetIcon, including the silent return for an unknown id, but the icon comes from the
// CityBuild folder.
void UIWidget::SetMapItemIcon(int key, std::int32_t itemid, const SpriteCallback& callback,
                              bool isNativeSiva) {
    RW_PATCH(UIWidget, SetMapItemIcon, key, itemid, callback, isNativeSiva);
    if (const ::item* row = DataManager::Instance().GetItemById(itemid))
        SetSprite(key, "CityBuild/" + row->icon, callback, isNativeSiva, ImageFormatType::png);
}

// Loads through ResourceManager directly, without SetSprite's table, waiting list or per-key
// record. The key must hold a Button; the sprite goes to the Image on the same object.
void UIWidget::SetButtonSprite(int key, const std::string& path, const SpriteCallback& callback,
                               bool isNativeSiva) {
    RW_PATCH(UIWidget, SetButtonSprite, key, path, callback, isNativeSiva);
    engine::Ref<engine::Button> button(TryFindComponent<engine::Button>(key, "Button"));
    ResourceManager::Load<engine::Sprite>(
        WidgetImagePath(path, ImageFormatType::png),
        engine::Unowned([button, callback, isNativeSiva](engine::Sprite* sprite) {
            engine::Button* b = button.Get();
            if (!b) return;
            // A button without an Image still gets its callback. A null sprite clears the image
            // and calls back too, whereas SetSprite drops such a request.
            if (engine::Image* image = b->GetGameObject()->GetComponent<engine::Image>())
                WidgetImageApply(image, sprite, isNativeSiva);
            WidgetImageCall(callback);
        }),
        eResCachePolicy::PermanentCache);
}

// Puts a new copy of the effect under the entry's transform each time it is called; earlier copies
// are not removed and no reference to the copy is handed back.
void UIWidget::LoadEffectPrefab(int key, const std::string& effectName) {
    RW_PATCH(UIWidget, LoadEffectPrefab, key, effectName);
    engine::Ref<engine::Transform> parent(TransformAt(key));
    ResourceManager::Load<engine::GameObject>(AssetUtility::GetEffectPrefabAsset(effectName),
                                              engine::Unowned([parent](engine::GameObject* prefab) {
                                                  engine::Transform* under = parent.Get();
                                                  // Nothing is made if the load gave no prefab or the
                                                  // parent was destroyed in the meantime.
                                                  if (!prefab || !under) return;
                                                  // The false keeps the prefab's local placement
                                                  // relative to its new parent.
                                                  engine::Object::Instantiate(prefab, under, false);
                                              }),
                                              eResCachePolicy::PermanentCache);
}
