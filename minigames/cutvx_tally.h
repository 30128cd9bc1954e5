#pragma once
// The gates of a level. A gate multiplies every fresh own fighter that walks through it (x N:
// N - 1 copies beside the gate, each marked so that it never takes the same gate again) or, as a
// counting-down gate (- N), kills the fighters one by one until its count is spent and it goes.
// The gate stops swinging for good once entered; its bar shows its colour and, counting down, its
// count, and flashes white for 0.1 s at every use. Gates have no cap on the fighters they make.

#include <cstdint>
#include <memory>
#include <string>

#include "minigames/cutvx_motion.h"
#include "minigames/cutvx_obstacles.h"
#include "platform/math/color.h"
#include "platform/physics/physics_events.h"

namespace engine {
class BoxCollider;
class MaterialPropertyBlock;
class Renderer;
class TextMesh;
}  // namespace engine

namespace CutVx {

class CutVx_Tally : public CutVx_ObstacleBase {
public:
    // The gate component gets its record and row and knows this unit; the root's box collider
    // (when there is one) takes the record's width.
    bool ShowAfterRender() override;
};

}  // namespace CutVx

class CutVxTally : public CutVxMove, public engine::PhysicsReceiver {
public:
    static constexpr int kTallyQueue = 2001;
    static constexpr float kRestoreTime = 0.1f;

    CutVxTally() = default;
    CutVxTally(const CutVxTally& other)
        : CutVxMove(other), tallyCount(other.tallyCount), tallyBG(other.tallyBG) {}

    // The count text and the bar, when the model did not name them: the first 3D text below the
    // gate and the first renderer below it that is not the text's.
    void Awake() override;
    void Start() override;
    // The swing, then the end of a flash.
    void Update() override;
    void SetData(std::shared_ptr<const CutVx::DMoveBuildObstacle> data,
                 const CutVxBuilding* building) override;
    void BindObstacle(CutVx::CutVx_ObstacleBase* obstacle);
    void SetColor(engine::Color color);
    void UpdateNum();
    void TallyStepOn();
    void OnTriggerEnter(engine::Collider* other) override;

    // True for a counting-down gate (subtype 2); every other subtype multiplies.
    bool IsHurtCount() const;

    static engine::MaterialPropertyBlock& propertyBlock();
    static int _Color();

    engine::Ref<engine::TextMesh> tallyCount;
    engine::Ref<engine::Renderer> tallyBG;
    const CutVxBuilding* building = nullptr;
    std::int32_t num = 0;
    engine::Color CurColor = engine::Color::Black();
    bool IsStepOn = false;
    float CurRestoreTime = 0.0f;
    engine::Ref<engine::BoxCollider> mCollider;
    std::int32_t HashCode = 0;
    std::shared_ptr<const CutVx::DTallyObstacle> tallyObstacle2;
};
