#pragma once
// Taps on a hero model on its pedestal count towards the hero's easter egg (its record gives the
// number of taps); when enough have come, the callback hears the component and the record and the
// count starts again. A tap is a touch that begins and ends on the model's own box collider, seen
// through the first camera on the layer "Taizi"; the model sits on the layer "EasterEgg".

#include <cstdint>

#include "config/generated/records/type_HeroEasterEgg.h"
#include "foundation/base/delegate.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class UIEasterEggMono : public AbsComMono {
public:
    using EggCallback = Delegate<void(UIEasterEggMono*, const type_HeroEasterEgg*)>;

    static constexpr const char* kLayerName = "EasterEgg";
    static constexpr const char* kCameraLayerName = "Taizi";

    UIEasterEggMono() = default;
    UIEasterEggMono(const UIEasterEggMono& other);
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void Start() override;
    void Update() override;

    std::int32_t heroId() const { return m_heroId; }
    void SetHeroId(std::int32_t id) { m_heroId = id; }
    std::int32_t skinId() const { return m_skinId; }
    void SetSkinId(std::int32_t id) { m_skinId = id; }

    void ToggleEasterEgg(bool isEnabled, std::int32_t heroId, std::int32_t skinId,
                         const EggCallback& callBack);

    engine::Ref<engine::Camera> mCamera;
    engine::Ref<engine::BoxCollider> mBoxCollider;
    bool mIsClickDown = false;
    const type_HeroEasterEgg* mConfig = nullptr;
    EggCallback mCallBack;
    std::int32_t mClickNum = 0;
    std::int32_t mSlideNum = 0;

private:
    void ResetCounts();
    // What the ray from the camera through the point hits first on the layer, or null.
    engine::Collider* HitAt(engine::Vector2 screenPoint) const;
    void CountTap();

    std::int32_t m_heroId = 0;
    std::int32_t m_skinId = 0;
    engine::Vector2 m_lastPointer{};
};
