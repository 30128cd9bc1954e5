/*
 * Moves a bolt away from its birth place in random hops and, after the last one, deals damage once
 * in a sphere and destroys it. Start draws the range, boom type and first spread, and takes
 * direction and damage from the hero that sent the bolt, so it has to run before Update. Update
 * calls OnBuildButtle mUpdateNum times, and the final hop leads to OnDamage and DestorySelf. Apart
 * from the flight, Update also drives the skill releasers of one kind of hero through SkillTick.
 */
#include "modes/troopflow/jiguan_qiang_bullet.h"

#include <fmt/format.h>

#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/troop_bullet.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_bullet_support.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "util/asset_utility.h"

namespace {

// Compared with the kind of the hero's row; SkillTick passes over heroes of other kinds.
constexpr std::int32_t kJiBowKind = 6;

// The material of the image component on the bolt's child i; null when there is none.
engine::Material* JiChildMaterial(engine::Transform* t, int i) {
    if (!t || t->ChildCount() <= i) return nullptr;
    engine::Transform* child = t->GetChild(i);
    engine::GameObject* go = child ? child->GetGameObject() : nullptr;
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    return image ? image->GetMaterial() : nullptr;
}

}  // namespace

JiGuanQiangBullet::JiGuanQiangBullet() {
    RW_PATCH_CTOR(JiGuanQiangBullet);
}

JiGuanQiangBullet::~JiGuanQiangBullet() = default;

FakeBehaviour::LifeFlag JiGuanQiangBullet::GetLifeFlag() {
    RW_PATCH(JiGuanQiangBullet, GetLifeFlag);
    // Keeps the flags of the base class and adds the update bit to them.
    return static_cast<LifeFlag>(static_cast<std::int32_t>(Projectile::GetLifeFlag()) | kUpdateBit);
}

void JiGuanQiangBullet::OnAwake() {
    RW_PATCH(JiGuanQiangBullet, OnAwake);
    Projectile::OnAwake();
    mMaterials = {};
}

void JiGuanQiangBullet::Start() {
    RW_PATCH(JiGuanQiangBullet, Start);
    TroopEnemyManager::GetInstance().boltCount += 1;
    move = true;
    engine::Transform* t = Transform();
    if (t) t->SetLocalRotation(engine::Quaternion::Identity());
    bullet_cfg = DataManager::Instance().GetBulletCfg(kBulletRow);
    // Drawn once per bolt from the row fetched just above, and used later by OnDamage as the
    // radius of the sphere.
    range = TroopBullets::DrawRange(bullet_cfg);
    bulletType = engine::Random::Range(1, 3);
    mBornPosition = t ? t->Position() : Position();
    // A sender that is gone or is not a Hero skips this block, so side, direction and damage keep
    // the values they had. Slots 1 and 3 give side -1, slots 2 and 4 give 1, and another slot
    // leaves it unchanged.
    if (auto* hero = dynamic_cast<Hero*>(senderCharacter.Get())) {
        if (hero->slotIndex == 1 || hero->slotIndex == 3)
            HeroPosType = -1;
        else if (hero->slotIndex == 2 || hero->slotIndex == 4)
            HeroPosType = 1;
        GameCtrl* ctrl = GameCtrl::Instance();
        engine::Transform* aim = ctrl ? TroopFlowCtrl::GetBulletRotation(*ctrl, hero->gameObjectId) : nullptr;
        if (aim) mBornForward = aim->Forward();
        heroDamage = TroopBullets::MachinePower(*hero);
    }
    if (t && t->ChildCount() > 0) {
        mBulletObject = t->GetChild(0);
        engine::GameObject* bolt = mBulletObject ? mBulletObject->GetGameObject() : nullptr;
        mMeshRenderer = bolt ? bolt->GetComponent<engine::MeshRenderer>() : nullptr;
    }
    // Child 0 is the bolt whose renderer is drawn; children 1 and 2 only supply the textures that
    // the hops alternate between. A missing child gives a null entry, which the hop skips.
    mMaterials = {JiChildMaterial(t, 1), JiChildMaterial(t, 2)};
    lastAgent = engine::Random::Range(0, 15);
    // 20 of the 100 possible values divide by 5, so about one bolt in five plays the sound.
    if (engine::Random::Range(0, 100) % 5 == 0) TroopBullets::PlaySound("attack_zhongnu20");
}

void JiGuanQiangBullet::Update() {
    RW_PATCH(JiGuanQiangBullet, Update);
    for (std::int32_t i = 0; i < mUpdateNum; ++i)
        OnBuildButtle();
    // With an interval of 5 the tick comes on the first update, the counter is set to 5 and falls
    // to 0 over five updates, and the sixth ticks again. Without a row the interval is 0 and the
    // tick comes on each update.
    if (skillInterval < 1) {
        skillInterval = bullet_cfg ? bullet_cfg->skillInterval : 0;
        SkillTick();
    }
    skillInterval -= 1;
}

void JiGuanQiangBullet::SkillTick() {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    // The draw is 2 or 3 and applies to this whole tick: with 2, the matching heroes 0, 2 and 4
    // are updated, with 3, heroes 0 and 3.
    const std::int32_t a = engine::Random::Range(2, 4);
    std::int32_t number = 0;
    // A releaser's update may change the list: walk a copy.
    const std::vector<LiveRef<Hero>> units = ctrl->mHeroTroopFlows;
    for (const LiveRef<Hero>& ref : units) {
        Hero* unit = ref.Get();
        if (!unit || !unit->TbHero() || unit->TbHero()->kind != kJiBowKind) continue;
        // Counts only the heroes that passed the kind test, so others in the list do not shift the
        // pattern.
        const std::int32_t n = number++;
        if (n % a != 0) continue;
        if (::SkillReleaser* releaser = unit->SkillReleaser()) releaser->Update();
    }
}

// Does one hop or waits one call. After a hop mCurFrame holds the number of calls to wait, so an
// interval of 2 gives a hop on every third call. The hop that brings mMaxNum to 0 goes straight on
// to the damage in the same call.
void JiGuanQiangBullet::OnBuildButtle() {
    RW_PATCH(JiGuanQiangBullet, OnBuildButtle);
    if (mMaxNum < 0 || mCurFrame > 0) {
        mCurFrame -= 1;
        if (mMaxNum != 0) return;
    } else {
        // The spread grows by 0 to 9 degrees with each hop, since it is stored back into
        // lastAgent, so the bolt strays more the farther it goes. The test for 0 avoids drawing
        // from an empty range.
        const std::int32_t spread = lastAgent + engine::Random::Range(0, 10);
        const std::int32_t angle = spread > 0 ? engine::Random::Range(-spread, spread) : 0;
        const engine::Vector3 dir =
            engine::Quaternion::AngleAxis(static_cast<float>(angle), engine::Vector3::Up()) * mBornForward;
        // Computed from the birth place and the total distance, not from the last position, so the
        // sideways errors of earlier hops do not add up.
        const engine::Vector3 pos = mBornPosition + dir * mDistance;
        if (engine::Transform* t = Transform()) t->SetPosition(pos);
        SetPosition(pos);
        TroopEnemyManager::GetInstance().PlayBoomAnimWithPos(bulletType, pos, 1);
        engine::Material* next = mMaterials[static_cast<std::size_t>(mMatIndex)].Get();
        if (mMeshRenderer && next) {
            // Only the texture is copied over; the renderer keeps its own material and the child's
            // material is just read.
            if (auto own = mMeshRenderer->GetMaterial()) own->SetMainTexture(next->MainTexture());
        }
        mDistance += engine::Random::Range(min, max);
        // The next hop grows with the distance covered: at 10, min lies between 3.5 and 4 and max
        // is 3 to 7.5 above it.
        min = mDistance * 0.3f + engine::Random::Range(0.5f, 1.0f);
        max = min + engine::Random::Range(3.0f, 7.5f);
        mMaxNum -= 1;
        mMatIndex = (mMatIndex + 1) % static_cast<std::int32_t>(mMaterials.size());
        mCurFrame = GameCtrl::mFrameInterval;
        lastAgent = spread;
        if (mMaxNum != 0) return;
    }
    // Set before the damage, because the loop in Update may call again after the bolt is
    // destroyed. A negative count then only lowers mCurFrame and returns, so the damage is dealt
    // once.
    mMaxNum = -1;
    OnDamage();
    DestorySelf(nullptr);
}

void JiGuanQiangBullet::OnDamage() {
    RW_PATCH(JiGuanQiangBullet, OnDamage);
    const engine::Vector3 p = Transform() ? Transform()->Position() : Position();
    // The sphere sits at height 0 and 3 units back along z from the bolt, whatever direction it
    // flew.
    damagePos = {p.x, 0.0f, p.z - 3.0f};
    const std::vector<TroopEnemySprite*> enemies = TroopBullets::EnemiesInSphere(damagePos, range);
    if (enemies.empty()) return;
    for (TroopEnemySprite* enemy : enemies) {
        // A kill is counted only when this hit takes Hp from above 0 to 0 or below: 5 to -3
        // counts, while an enemy already at -3 does not count again.
        const bool wasAlive = enemy->Hp() > 0.0f;
        enemy->OnJiDamage(heroDamage);
        if (wasAlive && enemy->Hp() <= 0.0f) TroopEnemyManager::GetInstance().killCount += 1;
        if (enemy->Hp() <= 0.0f && bullet_cfg)
            EffectMgr::ShowEffect(bullet_cfg->dieEffect, Transform(), Transform());
    }
    // One value in 200, and only when at least one enemy was in the sphere.
    if (engine::Random::Range(0, 200) == 10) TroopBullets::PlaySound("die_enemy1");
}

void JiGuanQiangBullet::OnShowBullet(engine::Vector3 position) {
    RW_PATCH(JiGuanQiangBullet, OnShowBullet, position);
    const std::int32_t effectId = EffectDestroyName();
    const ::effect* effectRow = DataManager::Instance().GetEffectById(effectId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!effectRow || !pool) {
        engine::Debug::LogWarning(fmt::format("OnShowBullet: no effect row {} or no pool", effectId));
        return;
    }
    // The object may come after the bolt has gone: the callback holds only the place.
    pool->Pop(AssetUtility::GetEffectPrefabAsset(effectRow->name),
              engine::Unowned([position](engine::GameObject* go) {
                  if (!go) return;
                  go->GetTransform()->SetPosition(position);
                  go->SetActive(true);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// The flat offset from the damage point to the character, not normalised; a null character gives
// the zero vector. The parameter hides the field of the same name.
engine::Vector3 JiGuanQiangBullet::ColliderDir(ICharacter* mCharacter, engine::Vector3 damagePos) {
    if (!mCharacter) return {};
    const engine::Vector3 p = mCharacter->Position();
    return {p.x - damagePos.x, 0.0f, p.z - damagePos.z};
}

void JiGuanQiangBullet::RotationFront(float angle) {
    RW_PATCH(JiGuanQiangBullet, RotationFront, angle);
}

void JiGuanQiangBullet::changeTexture() {
    RW_PATCH(JiGuanQiangBullet, changeTexture);
    engine::Transform* t = Transform();
    if (!t) return;
    const float z = t->LocalPosition().z;
    // Takes the first entry greater than the local z, which relies on l_distance being in
    // ascending order. When no entry is greater, step_idx stays as it was.
    for (std::size_t i = 0; i < l_distance.size(); ++i) {
        if (l_distance[i] > z) {
            step_idx = static_cast<std::int32_t>(i);
            return;
        }
    }
}

// Runs the base cleanup first, then drops the row, the child, the renderer and the materials, so
// the bolt holds no pointers from its last flight.
void JiGuanQiangBullet::OnDestroyClearCache() {
    RW_PATCH(JiGuanQiangBullet, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
    mBornPosition = {};
    mBornForward = {};
    damagePos = {};
    mBulletObject = nullptr;
    mMeshRenderer = nullptr;
    bullet_cfg = nullptr;
    mMaterials = {};
}
