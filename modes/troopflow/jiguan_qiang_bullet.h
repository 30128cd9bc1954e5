#pragma once
// The machine bow's bolt: it does not fly. Over its first frames it jumps out along the machine's
// aim in five jumps of growing length and sideways spread, each marked by a small explosion, and
// at the last one strikes every enemy sprite in a sphere with the machine's wall power, then ends.
// It also gives some fighting machine bows an extra skill update. Main thread only.

#include <array>
#include <cstdint>

#include "battle/skills/projectile.h"
#include "platform/core/ref.h"

class troop_bullet;

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

class JiGuanQiangBullet : public Projectile {
public:
    JiGuanQiangBullet();
    ~JiGuanQiangBullet() override;

    LifeFlag GetLifeFlag() override;
    // One jump attempt.
    void OnBuildButtle();
    // The strike: every enemy sprite in the sphere of `range` around (x, 0, z - 3) of the bullet.
    void OnDamage();
    // Not called by the system: the object of the projectile row's end effect from the scene pool,
    // shown at `position` when it arrives; a warning when the row or the pool is missing.
    void OnShowBullet(engine::Vector3 position);
    static engine::Vector3 ColliderDir(ICharacter* mCharacter, engine::Vector3 damagePos);
    void RotationFront(float angle);
    void changeTexture();

    bool move = true;
    std::int32_t interval = 15;
    std::int32_t tmp_cnt = 0;
    float range = 0.0f;
    float heroDamage = 0.0f;
    float distance = 50.0f;
    std::array<float, 4> l_distance{};
    std::int32_t step_idx = 0;
    float mYSpeed = 0.0f;
    std::int32_t mMatIndex = 0;
    engine::Vector3 mBornPosition{};
    engine::Vector3 mBornForward{};
    engine::Ref<engine::Transform> mBulletObject;
    engine::Ref<engine::MeshRenderer> mMeshRenderer;
    // The two bolt materials (those of the image components on children 1 and 2); not owned.
    std::array<engine::Ref<engine::Material>, 2> mMaterials{};
    engine::Vector3 damagePos{};
    std::int32_t bulletType = 1;
    std::int32_t HeroPosType = 0;
    const ::troop_bullet* bullet_cfg = nullptr;
    float mDistance = 2.0f;
    std::int32_t mMaxNum = 5;
    std::int32_t mCurFrame = 0;
    float min = 0.1f;
    float max = 3.0f;
    std::int32_t mUpdateNum = 2;
    std::int32_t skillInterval = 0;
    std::int32_t lastAgent = 0;

    static constexpr std::int32_t kBulletRow = 1001;

protected:
    void Start() override;
    void Update() override;
    void OnAwake() override;
    void OnDestroyClearCache() override;

private:
    // The skill tick over the battle's fighting troop-flow units.
    void SkillTick();
};
