#pragma once
// The preloaded icon atlases ("ModelIcon" and "Item"): once woken it waits for the resource
// component, then 2 s of game time, loads both and keeps their sprites by name (the first sprite
// of a name wins). Lookups answer null until an atlas has arrived. Main thread.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

class PreLoadIcon : public AbsComMono {
public:
    PreLoadIcon();
    PreLoadIcon(const PreLoadIcon& other);

    static inline engine::Ref<PreLoadIcon> Instance;

    std::shared_ptr<engine::Sprite> GetItemSp(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetModelIconSp(std::string_view name) const;

    void Awake() override;
    void OnDestroy() override;

    std::vector<std::shared_ptr<engine::Sprite>> spItems;
    std::vector<std::shared_ptr<engine::Sprite>> spModelIcons;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> dicItems;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> dicModelIcons;

    RW_PATCH_BASE(PreLoadIcon, AbsComMono, Awake, void());

    // Fills a map from an atlas's sprites (the first of a name wins).
    static void Fill(const engine::SpriteAtlas& atlas, std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                     std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& byName);

private:
    engine::Coroutine LoadAtlases();
};

// Installs the model icons of PreLoadIcon's instance as GameUtility's preloaded icons.
void InstallPreLoadIconLink();
