#pragma once
// The icons of a unit's active buffs beside its HP bar: one item per buff id, made from a template
// under a parent node, with a countdown mask that empties over the buff row's Time. At most eight
// items show. A plain object; the unit that holds it advances the countdowns when it moves its HP
// bar and destroys it with its cached state.

#include <cstdint>
#include <memory>
#include <optional>

#include <tsl/ordered_map.h>

#include "platform/core/ref.h"

class buff;

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class BuffPanel {
public:
    // Items shown at most: an add is refused while the panel holds more than this less one.
    static constexpr std::size_t kMaxItems = 8;

    class BuffItem {
    public:
        // Finds the images of the children "icon" and "mask", fills the mask and shows the copy.
        void Init(const ::buff* tBuff, engine::GameObject* go);
        // The mask's fill: the share of the row's Time still to run (empty for a Time of 0 or less).
        void UpdateSlider();
        void ReSetSlider();
        void DisPose();

        const ::buff* tbBuff = nullptr;
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Image> mask;
        float startTime = -1.0f;
    };

    BuffPanel() = default;
    BuffPanel(const BuffPanel&) = delete;
    BuffPanel& operator=(const BuffPanel&) = delete;

    void Init(engine::Transform* buffTrans, engine::GameObject* template_);
    // Shows the buff, or restarts its countdown when it shows already.
    void OnBuffAdd(std::int32_t buffId);
    void OnBuffRemove(std::int32_t buffId);
    void UpdateBuffSlider();
    void Destroy();

    // The item of a buff id (null when none shows).
    const BuffItem* Item(std::int32_t buffId) const;
    std::size_t Count() const { return buffDic ? buffDic->size() : 0; }

    engine::Ref<engine::Transform> buffPanent;
    engine::Ref<engine::GameObject> buffTemplate;
    // Made by the first item.
    std::optional<tsl::ordered_map<std::int32_t, std::unique_ptr<BuffItem>>> buffDic;
};
