/*
 * Loads two sprite atlases in a coroutine started by Awake and answers lookups by name from the
 * maps they fill. The first live component publishes itself as Instance, and the link class at the
 * top reads model icons through it. Each atlas arrives in its own callback, so one map may be
 * filled while the other is still empty.
 */
#include "assets/pre_load_icon.h"

#include "assets/resource_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility_content_links.h"

namespace {

// The map is keyed by std::string, so the view is copied for the search. An unknown name gives
// null.
std::shared_ptr<engine::Sprite> Find(
    const std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& map, std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : it->second;
}

// Looks up Instance on each call instead of holding it, so the link can be installed before the
// component wakes and outlive it. The output is cleared first, so a false result leaves null
// behind.
class PreLoadIconLink final : public IPreLoadIcon {
public:
    bool TryGetModelIcon(std::string_view key, std::shared_ptr<engine::Sprite>& sprite) const override {
        sprite = nullptr;
        if (!PreLoadIcon::Instance) return false;
        sprite = PreLoadIcon::Instance->GetModelIconSp(key);
        return sprite != nullptr;
    }
};

}  // namespace

PreLoadIcon::PreLoadIcon() {
    RW_PATCH_CTOR(PreLoadIcon);
}

// Copies only the base; the sprite lists and maps of the copy start empty.
PreLoadIcon::PreLoadIcon(const PreLoadIcon& other) : AbsComMono(other) {}

void PreLoadIcon::Awake() {
    RW_PATCH(PreLoadIcon, Awake);
    engine::Object::DontDestroyOnLoad(GetTransform()->Root()->GetGameObject());
    // The first component to wake wins. A later one still loads its own atlases but is not
    // published.
    if (!Instance) Instance = this;
    StartCoroutine(LoadAtlases());
}

void PreLoadIcon::OnDestroy() {
    RW_PATCH(PreLoadIcon, OnDestroy);
    // Destroying a component that is not the published one must leave Instance alone.
    if (Instance == this) Instance = nullptr;
}

engine::Coroutine PreLoadIcon::LoadAtlases() {
    while (!GameEntry::Resource()) {
        auto frame = engine::NextFrame();
        co_await frame;
    }
    auto wait = engine::WaitForSeconds(2.0f);
    co_await wait;
    // The loads may finish after this component is destroyed. The callbacks test this reference
    // first, where a captured raw pointer would dangle.
    const engine::Ref<PreLoadIcon> self(this);
    ResourceManager::LoadSpriteAtlas(AssetUtility::GetAtlasAsset("ModelIcon"),
                                     engine::Unowned([self](engine::SpriteAtlas* atlas) {
                                         if (self && atlas)
                                             Fill(*atlas, self->spModelIcons, self->dicModelIcons);
                                     }));
    ResourceManager::LoadSpriteAtlas(AssetUtility::GetAtlasAsset("Item"),
                                     engine::Unowned([self](engine::SpriteAtlas* atlas) {
                                         if (self && atlas) Fill(*atlas, self->spItems, self->dicItems);
                                     }));
}

void PreLoadIcon::Fill(const engine::SpriteAtlas& atlas,
                       std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                       std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& byName) {
    byName.clear();
    sprites = atlas.GetSprites();
    // Null sprites stay in the list but get no name entry; try_emplace leaves an earlier sprite of
    // the same name in place.
    for (const auto& sprite : sprites)
        if (sprite) byName.try_emplace(sprite->Name(), sprite);
}

std::shared_ptr<engine::Sprite> PreLoadIcon::GetItemSp(std::string_view name) const {
    RW_PATCH(PreLoadIcon, GetItemSp, name);
    return Find(dicItems, name);
}

std::shared_ptr<engine::Sprite> PreLoadIcon::GetModelIconSp(std::string_view name) const {
    RW_PATCH(PreLoadIcon, GetModelIconSp, name);
    return Find(dicModelIcons, name);
}

void InstallPreLoadIconLink() {
    GameUtilityContentLinks::SetPreLoadIcon(std::make_shared<PreLoadIconLink>());
}
