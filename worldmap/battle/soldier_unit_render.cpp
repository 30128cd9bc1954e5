/*
 * Shows one soldier: stores its description, waits for a model, then keeps that model placed,
 * turned and scaled after the transform it follows. SetModle calls Show, which queues the soldier
 * with SoldierObjectPool; the pool later calls CreateModle, and OnCreateModleCallback fits the
 * model that arrives. Values set before then are stored, and the callback applies them.
 * m_modelRequested marks a request under way and IsInstancing a fitted model; together they keep
 * Show from asking for a second one. Hide keeps the model for reuse, Dispose destroys it.
 */
#include "worldmap/battle/soldier_unit_render.h"

#include <set>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/follow_hero_position.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "util/math_tool.h"
#include "util/p.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/soldier_object_pool.h"

namespace {

void SoldierSetLayerAll(engine::Transform* t, int layer) {
    if (!t || layer < 0) return;
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        SoldierSetLayerAll(t->GetChild(i), layer);
}

// Depth-first search that checks a child before its descendants; the first match wins, and t
// itself is not compared.
engine::GameObject* SoldierFindChild(engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (child->GetGameObject()->Name() == name) return child->GetGameObject();
        if (engine::GameObject* found = SoldierFindChild(child, name)) return found;
    }
    return nullptr;
}

// Models whose enemy material table was too short, reported once each.
std::set<std::string>& SoldierShortTables() {
    static std::set<std::string> reported;
    return reported;
}

void SoldierCopyMaterial(engine::Transform* holder, const std::string& part,
                         const EnemyManager::Materials& from, int at, const std::string& model) {
    if (!holder) return;
    engine::Transform* child = holder->Find(part);
    engine::SkinnedMeshRenderer* renderer =
        child ? child->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    // A model without this part is skipped silently; only a missing table entry is reported.
    if (!renderer) return;
    // The negative test comes first because the cast would turn -1 into a huge index. A null entry
    // counts as missing too.
    if (at < 0 || static_cast<std::size_t>(at) >= from.size() || !from[static_cast<std::size_t>(at)]) {
        if (SoldierShortTables().insert(model).second)
            P::LogError("SoldierUnitRender: the enemy materials of " + model + " have no entry " +
                        std::to_string(at));
        return;
    }
    // Copies the properties instead of assigning the table's material, so the renderer keeps its
    // own material object.
    if (auto own = renderer->GetMaterial())
        own->CopyPropertiesFromMaterial(*from[static_cast<std::size_t>(at)]);
}

}  // namespace

// For these four the level is part of the name: ArcherModel at level 2 becomes ArcherModel2 before
// the variant lookup.
bool SoldierUnitRender::IsLeveledModel(const std::string& model) {
    return model == "InfantryModel" || model == "PikemanModel" || model == "ArcherModel" ||
           model == "CavalryModel";
}

void SoldierUnitRender::OnInit() {
    RW_PATCH(SoldierUnitRender, OnInit);
    UnitRender::OnInit();
    // A reused object may still carry true from the Hide that ended its last use.
    m_hidden = false;
}

void SoldierUnitRender::SetModle(bool isfollow_, const std::string& modelName_, std::int32_t heroId_,
                                 bool isEnemy_, std::int32_t level_, float soldierSize_) {
    RW_PATCH(SoldierUnitRender, SetModle, isfollow_, modelName_, heroId_, isEnemy_, level_, soldierSize_);
    // Keeps the plain name, which OnChangeTexture compares; modelName below carries the level and
    // variant used for loading.
    mode = modelName_;
    isfollow = isfollow_;
    soldierSize = soldierSize_;
    heroId = heroId_;
    isEnemy = isEnemy_;
    level = level_;
    aniName_ = "run";
    const std::string name = IsLeveledModel(mode) ? mode + std::to_string(level) : mode;
    modelName = GameCtrl::ModelVariantName(name);
    layer_key = isEnemy ? "Enemy" : "Hero";
    // Comes last because Show may queue the soldier or play aniName_ at once, so the fields must
    // be set by then.
    Show();
}

void SoldierUnitRender::Show() {
    RW_PATCH(SoldierUnitRender, Show);
    UnitRender::Show();
    m_hidden = false;
    // A soldier that kept its model from an earlier use shows at once, without waiting for a
    // physics step.
    if (Obj) {
        Obj->SetActive(IsRenderModel());
        isEnemyed = isEnemy;
        ShowAfterRender();
    }
    // A second request while one is under way would bring two models for the single Obj.
    if (!IsInstancing && !m_modelRequested) SoldierObjectPool::EnqueueRender(*this);
}

// Soldiers of these two hero ids still load a model and pass through the same steps, but its
// object stays inactive.
bool SoldierUnitRender::IsRenderModel() const {
    RW_PATCH(SoldierUnitRender, IsRenderModel);
    return heroId != 404 && heroId != 405;
}

// Tells that the instancing component is ready, not that an animation is running; false while
// there is no model. FixedUpdate polls it.
bool SoldierUnitRender::IsPlaying() {
    RW_PATCH(SoldierUnitRender, IsPlaying);
    return instancing && instancing->IsReady();
}

void SoldierUnitRender::CreateModle() {
    RW_PATCH(SoldierUnitRender, CreateModle);
    PoolManager* pools = PoolManager::Instance.Get();
    if (!pools) return;
    // Set before the request, because the callback may run inside the call and clear it; set
    // afterwards, the flag would stay true and block later requests.
    m_modelRequested = true;
    pools->GetModelFromPoolSync(
        modelName, layer_key,
        engine::Unowned([self = Pool::PoolRef<SoldierUnitRender>(this)](engine::GameObject* model) {
            // The soldier's use ended (it went back to its pool, or the pool dropped it) before its
            // model came: nobody shows it.
            SoldierUnitRender* soldier = self.Get();
            if (!soldier) {
                if (model) engine::Object::Destroy(model);
                return;
            }
            soldier->OnCreateModleCallback(model);
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void SoldierUnitRender::OnCreateModleCallback(engine::GameObject* model) {
    RW_PATCH(SoldierUnitRender, OnCreateModleCallback, model);
    // Cleared before the null test, so after a failed load a later Show can queue the soldier
    // again.
    m_modelRequested = false;
    if (!model) return;
    Obj = model;
    engine::Transform* t = model->GetTransform();
    SoldierSetLayerAll(t, engine::LayerMask::NameToLayer("WorldMap"));
    yingyin = SoldierFindChild(t, "yingyin");
    instancing = model->GetComponentInChildren<AnimationInstancing::AnimationInstancing>(true);
    isEnemyed = isEnemy;
    // Must follow the assignment of Obj, without which changeMode returns at once.
    if (isEnemy) changeMode();
    followPosition = model->GetComponent<FollowHeroPosition>();
    // A pooled model may already carry the component from an earlier use, so it is added only when
    // none is found.
    if (!followPosition) followPosition = model->AddComponent<FollowHeroPosition>();
    if (instancing) instancing->SetInstance(modelName, isEnemy, false);
    // A soldier hidden while its model was on the way keeps the model hidden until shown again.
    model->SetActive(IsRenderModel() && !m_hidden);
    // Passes the stored transforms again, now that there is a model to attach and scale.
    SetParent(parent.Get(), follow.Get());
    if (isfollow) {
        SetSpeed(speed);
        OnRefreshPosition(true);
        OnRefreshDirection();
        OnRefreshResize();
    } else {
        PosModule()->SetPositionValue(PosModule()->Position());
    }
    IsInstancing = true;
    // Stays off until ShowAfterRender, so the shadow does not appear before the animation is
    // ready.
    if (yingyin) yingyin->SetActive(false);
}

void SoldierUnitRender::ShowAfterRender() {
    RW_PATCH(SoldierUnitRender, ShowAfterRender);
    if (yingyin) yingyin->SetActive(true);
    PlayAnimation(aniName_);
}

void SoldierUnitRender::PlayAnimation(const std::string& aniName) {
    RW_PATCH(SoldierUnitRender, PlayAnimation, aniName);
    // Stored even without a model, so an early request is not lost: ShowAfterRender plays the last
    // name asked for.
    aniName_ = aniName;
    if (instancing) instancing->PlayAnimation(aniName_);
}

void SoldierUnitRender::SetParent(engine::Transform* parent_, engine::Transform* follow_) {
    RW_PATCH_OVERLOAD(SoldierUnitRender, SetParent, 1, parent_, follow_);
    follow = follow_;
    SetParent(parent_);
}

void SoldierUnitRender::SetParent(engine::Transform* parent_) {
    RW_PATCH(SoldierUnitRender, SetParent, parent_);
    UnitRender::SetParent(parent_);
    // Sets the plain soldier size; OnRefreshResize is what multiplies in the followed transform's
    // scale.
    if (Obj) Obj->GetTransform()->SetLocalScale(engine::Vector3{soldierSize, soldierSize, soldierSize});
}

void SoldierUnitRender::SetSpeed(float speed_) {
    RW_PATCH(SoldierUnitRender, SetSpeed, speed_);
    speed = speed_;
    if (followPosition) followPosition->SetSpeed(speed);
}

void SoldierUnitRender::OnRefreshPosition(bool isforce) {
    RW_PATCH(SoldierUnitRender, OnRefreshPosition, isforce);
    if (!Obj || !follow || !followPosition) return;
    // The formation offset turns with the followed transform's heading and grows with its scale.
    // At position (10, 0, 10), heading 0 and scale 2, an offset of (1, 0, 0) gives the target (12,
    // 0, 10).
    const engine::Vector3 offset =
        WorldMapSystem::MathTool::RotateInXZ(formationOffsetPos, follow->LocalEulerAngles().y);
    const engine::Vector3 target = follow->Position() + offset * follow->LocalScale().x;
    const engine::Vector3 now = Obj->GetTransform()->Position();
    const float dx = now.x - target.x, dz = now.z - target.z;
    // Ground distance, height ignored, left squared to spare the root: dx 3 and dz 4 give 25,
    // compared with kHurrySqr. Above that limit 2.0 is passed instead of 1.0.
    const float d2 = dx * dx + dz * dz;
    followPosition->SetPosition(target, !isforce, d2 > kHurrySqr ? 2.0f : 1.0f);
}

void SoldierUnitRender::OnRefreshDirection() {
    RW_PATCH(SoldierUnitRender, OnRefreshDirection);
    if (!Obj || !follow) return;
    // The same turn as copying the Euler angles, without the round trip through them.
    Obj->GetTransform()->SetLocalRotation(follow->LocalRotation());
}

void SoldierUnitRender::OnRefreshResize() {
    RW_PATCH(SoldierUnitRender, OnRefreshResize);
    if (!Obj || !follow) return;
    // A followed scale of 2 with soldierSize 0.5 gives 1.
    Obj->GetTransform()->SetLocalScale(follow->LocalScale() * soldierSize);
    // The offset is multiplied by the followed scale, so a new scale moves the target as well.
    OnRefreshPosition(false);
}

void SoldierUnitRender::Hide() {
    RW_PATCH(SoldierUnitRender, Hide);
    UnitRender::Hide();
    m_hidden = true;
    if (Obj) {
        Obj->SetActive(false);
        // The one-argument overload drops the parent and leaves follow as it was.
        SetParent(nullptr);
    }
    // Without a model the soldier leaves the waiting sets, so none is requested for it while
    // hidden.
    if (!IsInstancing) SoldierObjectPool::DequeueRender(*this);
}

void SoldierUnitRender::Dispose() {
    RW_PATCH(SoldierUnitRender, Dispose);
    UnitRender::Dispose();
    if (Obj) {
        Obj->GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        engine::Object::Destroy(Obj.Get());
        Obj = nullptr;
    }
    isEnemy = false;
    isEnemyed = false;
    instancing = nullptr;
    yingyin = nullptr;
    followPosition = nullptr;
    // Both flags are cleared so that the next Show queues the soldier for a new model.
    IsInstancing = false;
    m_modelRequested = false;
}

void SoldierUnitRender::changeMode() {
    RW_PATCH(SoldierUnitRender, changeMode);
    if (!Obj) return;
    // Other models pass degree 1, but OnChangeTexture has no branch for them, so they keep their
    // own materials.
    OnChangeTexture(Obj->GetTransform(), 2, mode, IsLeveledModel(mode) ? level : 1);
}

void SoldierUnitRender::OnChangeTexture(engine::Transform* transform, std::int32_t type,
                                        const std::string& model, std::int32_t degree) {
    RW_PATCH_STATIC(SoldierUnitRender, OnChangeTexture, transform, type, model, degree);
    std::string names[4];
    if (type == 1) {
        names[0] = model, names[1] = model + "_w", names[2] = model + "_w2", names[3] = model + "_h";
    } else if (type == 2) {
        // ArcherModel at degree 2 gives ArcherModel_02_low, ArcherModel_02_w_low and so on; these
        // must match the child names in the model.
        const std::string base = model + "_0" + std::to_string(degree);
        names[0] = base + "_low", names[1] = base + "_w_low", names[2] = base + "_w2_low",
        names[3] = base + "_h_low";
    } else {
        return;
    }
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies || !transform || transform->ChildCount() == 0) return;
    // The parts are looked up from the first child, not from the model's root.
    engine::Transform* holder = transform->GetChild(0);
    if (model == "InfantryModel") {
        SoldierCopyMaterial(holder, names[0], enemies->materialsInfantry, degree - 1, model);
        // Degrees 1 to 3 read entries 0 to 2; degree 3 also fills a second part from entry 4.
        if (degree == 3) SoldierCopyMaterial(holder, names[1], enemies->materialsInfantry, 4, model);
    } else if (model == "PikemanModel") {
        SoldierCopyMaterial(holder, names[0], enemies->materialsPikeman, degree - 1, model);
    } else if (model == "ArcherModel") {
        SoldierCopyMaterial(holder, names[0], enemies->materialsArcher, degree - 1, model);
        if (degree >= 2) {
            // Degree 2 reads entry 1 above and entry 4 here, degree 3 entries 2 and 5; both extra
            // parts share one entry.
            SoldierCopyMaterial(holder, names[1], enemies->materialsArcher, degree + 2, model);
            SoldierCopyMaterial(holder, names[2], enemies->materialsArcher, degree + 2, model);
        }
    } else if (model == "CavalryModel") {
        SoldierCopyMaterial(holder, names[0], enemies->materialsCavalry, degree - 1, model);
        // Degree 1 reads entries 0 and 3, degree 3 entries 2 and 5.
        SoldierCopyMaterial(holder, names[3], enemies->materialsCavalry, degree + 2, model);
    }
}
