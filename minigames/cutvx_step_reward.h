#pragma once
// The reward display of one castle step row: the item's icon on a quad and its count as 3D text
// (ten thousand and more as "<n>万"), and a short flash whenever a fighter reaches the row.

#include <cstdint>
#include <memory>

#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class IResCache;

namespace engine {
class Material;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

class CutVxStepReward : public AbsComMono {
public:
    static constexpr const char* kItemResUrl = "Assets/Art/Atlas/Item/{0}.png";
    static constexpr int kRenderQueue = 3001;
    static constexpr float kIconExpire = 60.0f;

    CutVxStepReward() = default;
    CutVxStepReward(const CutVxStepReward& other)
        : AbsComMono(other),
          flicker(other.flicker),
          itemRenderer(other.itemRenderer),
          nameText(other.nameText) {}
    ~CutVxStepReward() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A missing item is logged and hides the display.
    void SetItem(std::int32_t itemId, std::int32_t itemCount);
    // Nothing while flickering.
    void SetFlicker();
    // The count as shown: itemCount / 10000 followed by "万" above 9999.
    static std::string CountText(std::int32_t itemCount);

    engine::Ref<engine::Transform> flicker;
    engine::Ref<engine::MeshRenderer> itemRenderer;
    std::shared_ptr<engine::Material> itemMaterial;
    engine::Ref<engine::TextMesh> nameText;
    bool IsFlicker = false;
    float flickerTime = 0.0f;
    bool IsPlaySound = false;

private:
    void OnIconLoaded(IResCache* cache);
    IResCache* m_icon = nullptr;
};
