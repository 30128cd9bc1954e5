/*
 * Keeps fighter models loaded between uses. GetSoldier takes a waiting render from the queue of
 * its key, or a new one from the class pool; SetModel then shows the model the render already
 * holds or requests one, and OnCreateModelCallback fits out the model when it arrives. Hide ends a
 * use and puts a render with a model back in its queue. Position, angle, size and animation name
 * live on the render itself, so what is set before the model arrives can be applied to it
 * afterwards.
 */
#include "minigames/cutvx_soldier_render.h"

#include <array>

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/animation_instancing.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_smooth_position.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/shortcuts.h"

namespace {

// An unknown layer name (-1) leaves the layers as they are.
void CutVxRenderSetLayerAll(engine::Transform* t, int layer) {
    if (layer < 0) return;
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        CutVxRenderSetLayerAll(t->GetChild(i), layer);
}

}  // namespace

CutVxSoldierRender::~CutVxSoldierRender() = default;

std::unordered_map<std::string, std::deque<CutVxSoldierRender*>>& CutVxSoldierRender::SoldierObjPool() {
    // One map shared by all renders, built on first use. It holds plain pointers to renders that
    // wait for a next use.
    static std::unordered_map<std::string, std::deque<CutVxSoldierRender*>> pool;
    return pool;
}

std::string_view CutVxSoldierRender::CampName(CutVx::ColorCampType camp) {
    switch (camp) {
        case CutVx::ColorCampType::MySelf:
            return "MySelf";
        case CutVx::ColorCampType::Neutral:
            return "Neutral";
        case CutVx::ColorCampType::Enemy:
            return "Enemy";
    }
    // A value outside the three camps gives an empty name.
    return "";
}

std::string CutVxSoldierRender::RenderKey(const std::string& modelName, std::string_view campName) {
    // The key is built from the name without its level, while SetModel loads the levelled name, so
    // the two strings can differ for one render.
    return PoolManager::GetModelCacheKey(GameCtrl::ModelVariantName(modelName), campName);
}

std::size_t CutVxSoldierRender::QueuedCount(const std::string& key) {
    auto& pool = SoldierObjPool();
    auto it = pool.find(key);
    // Looks up with find, so that asking about an unknown key does not create a queue for it.
    return it == pool.end() ? 0 : it->second.size();
}

CutVxSoldierRender* CutVxSoldierRender::GetSoldier(const std::string& modelName, std::string_view layer_key) {
    RW_PATCH_STATIC(CutVxSoldierRender, GetSoldier, modelName, layer_key);
    const std::string key = RenderKey(modelName, layer_key);
    // The index operator creates the queue of a new key. ReleaseSoldier depends on this, because
    // it only pushes into a queue that exists.
    auto& queue = SoldierObjPool()[key];
    if (!queue.empty()) {
        CutVxSoldierRender* render = queue.front();
        queue.pop_front();
        return render;
    }
    CutVxSoldierRender* render = Pool::ClassObjPool<CutVxSoldierRender>::Get();
    // The key is stored once, when the render is new. SetModel leaves it alone, so the render
    // returns to the queue it was asked for under.
    render->m_modelKey = key;
    return render;
}

void CutVxSoldierRender::ReleaseSoldier(CutVxSoldierRender* render) {
    RW_PATCH_STATIC(CutVxSoldierRender, ReleaseSoldier, render);
    if (!render) return;
    auto& pool = SoldierObjPool();
    auto it = pool.find(render->m_modelKey);
    // The pointer is pushed without a search for it, so a render must be released once per use.
    if (it != pool.end()) it->second.push_back(render);
}

void CutVxSoldierRender::OnAllRelease() {
    RW_PATCH_STATIC(CutVxSoldierRender, OnAllRelease);
    auto& pool = SoldierObjPool();
    // Reaches only the renders that wait in a queue; one in use has been popped and is not
    // released here.
    for (auto& [key, queue] : pool) {
        for (CutVxSoldierRender* render : queue)
            render->Release();
        queue.clear();
    }
    pool.clear();
}

void CutVxSoldierRender::OnRelease() {
    RW_PATCH(CutVxSoldierRender, OnRelease);
}

void CutVxSoldierRender::OnInit() {
    RW_PATCH(CutVxSoldierRender, OnInit);
}

void CutVxSoldierRender::Dispose() {
    RW_PATCH(CutVxSoldierRender, Dispose);
    if (engine::GameObject* go = m_obj.Get()) {
        go->GetTransform()->SetLocalScale(engine::Vector3::One());
        engine::Object::Destroy(go);
    }
    // With the model gone, IsInstancing must be false too, or the next SetModel would take the
    // short path for a kept model and show nothing.
    m_obj = nullptr;
    instancing = nullptr;
    smoothPosition = nullptr;
    IsInstancing = false;
    m_life.Revoke();  // a model still on its way is not taken
}

std::string CutVxSoldierRender::LeveledModelName(const std::string& modelName, std::int32_t level) {
    static constexpr std::array<std::string_view, 4> kLeveled{"InfantryModel", "PikemanModel", "ArcherModel",
                                                              "CavalryModel"};
    // "ArcherModel" at level 3 becomes "ArcherModel3"; at level 1, or for a name outside the list,
    // the name stays as it is.
    for (std::string_view name : kLeveled)
        if (modelName == name && level > 1) return modelName + std::to_string(level);
    return modelName;
}

void CutVxSoldierRender::SetModel(engine::Transform* rootTrans_, const std::string& modelName,
                                  CutVx::ColorCampType campType, std::int32_t level_, float soldierSize_) {
    RW_PATCH(CutVxSoldierRender, SetModel, rootTrans_, modelName, campType, level_, soldierSize_);
    // The fields are filled before the model is requested, because OnCreateModelCallback reads
    // root, camp, level and size from them. Clearing m_hidden undoes an earlier Hide, so that the
    // model is shown when it arrives.
    rootTrans = rootTrans_;
    mode = modelName;
    _CampType = campType;
    soldierSize = soldierSize_;
    level = level_;
    aniName = "stay";
    m_hidden = false;
    // This path sets parent and scale but no position. Hide left the model at kHiddenPosition, so
    // a SetPosition call has to follow.
    if (IsInstancing) {  // from its free queue: the model is here
        SetParent(rootTrans.Get());
        ShowAfterRender();
        return;
    }
    m_modelName = GameCtrl::ModelVariantName(LeveledModelName(modelName, level));
    PoolManager* pools = PoolManager::Instance.Get();
    if (!pools) return;
    // A render keeps its model across uses, so a late one is still taken; after Dispose it goes.
    pools->GetModelFromPoolSync(
        m_modelName, "Hero",
        engine::Unowned([self = engine::Watched<CutVxSoldierRender>(this, m_life)](engine::GameObject* go) {
            if (CutVxSoldierRender* render = self.Get()) {
                render->OnCreateModelCallback(go);
            } else if (go) {
                engine::Object::Destroy(go);
            }
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void CutVxSoldierRender::OnCreateModelCallback(engine::GameObject* go) {
    RW_PATCH(CutVxSoldierRender, OnCreateModelCallback, go);
    // A null model leaves IsInstancing false: Hide will not queue the render, and the next
    // SetModel requests a model again.
    if (!go) return;
    m_obj = go;
    engine::Transform* t = go->GetTransform();
    CutVxRenderSetLayerAll(t, engine::LayerMask::NameToLayer("WorldMap"));
    instancing = go->GetComponentInChildren<AnimationInstancing::AnimationInstancing>(true);
    if (_CampType != CutVx::ColorCampType::MySelf)
        ModelChangedSkinUtil::OnChangeModel(t, mode, level, _CampType == CutVx::ColorCampType::Enemy);
    // The two flags are "not own" and "neutral": MySelf gives false and false, Enemy true and
    // false, Neutral true and true.
    if (auto* inst = instancing.Get())
        inst->SetInstance(m_modelName, _CampType != CutVx::ColorCampType::MySelf,
                          _CampType == CutVx::ColorCampType::Neutral);
    CutVxSmoothPosition* smooth = go->GetComponent<CutVxSmoothPosition>();
    // Added only when the model does not bring one, so that a single component moves it.
    if (!smooth) smooth = go->AddComponent<CutVxSmoothPosition>();
    smoothPosition = smooth;
    smooth->SetSpeed(CutVxGameConfig::MaxGravity, [this](bool isRun) { OnSmoothAnimCallback(isRun); });
    // Applies what was stored while the model was loading. m_obj and smoothPosition have to be set
    // by now, since SetParent, SetPosition and SetAngle skip the model without them.
    SetParent(rootTrans.Get());
    SetPosition(localPosition);
    SetAngle(angle);
    // The model is moved by its smoothing component, so the rigidbody and capsule on its root are
    // removed and physics does not move it as well.
    if (auto* body = go->GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
    if (auto* capsule = go->GetComponent<engine::CapsuleCollider>()) engine::Object::Destroy(capsule);
    if (engine::Transform* shadow = t->Find("yingyin")) shadow->GetGameObject()->SetActive(false);
    // Set before the hidden check, because Hide queues the render only when this is true.
    IsInstancing = true;
    if (m_hidden) {  // its fighter has gone meanwhile: arrive hidden and wait in the queue
        Hide();
        return;
    }
    ShowAfterRender();
}

void CutVxSoldierRender::DoUpdate() {
    RW_PATCH(CutVxSoldierRender, DoUpdate);
}

void CutVxSoldierRender::DoFixedUpdate() {
    RW_PATCH(CutVxSoldierRender, DoFixedUpdate);
    // Reads back where the model really stands, which during easing can differ from the target
    // last given to SetPosition.
    if (engine::GameObject* go = m_obj.Get()) localPosition = go->GetTransform()->LocalPosition();
}

void CutVxSoldierRender::SetParent(engine::Transform* parent) {
    RW_PATCH(CutVxSoldierRender, SetParent, parent);
    engine::GameObject* go = m_obj.Get();
    if (!go) return;
    go->GetTransform()->SetParent(parent);
    // The scale is relative to the parent, so it is set after attaching.
    go->GetTransform()->SetLocalScale(engine::Vector3::One() * soldierSize);
}

void CutVxSoldierRender::ShowAfterRender() {
    RW_PATCH(CutVxSoldierRender, ShowAfterRender);
    engine::GameObject* go = m_obj.Get();
    if (!go) return;
    go->SetActive(true);
    // Forced, because aniName already holds this name and PlayAnimation would otherwise take it
    // for running and not start it.
    PlayAnimation(aniName, true, 1.0f);
    // The pop starts 0.1 above the final size: a soldierSize of 1 goes from 1.1 back to 1 in half
    // a second.
    go->GetTransform()->SetLocalScale(engine::Vector3::One() * (soldierSize + 0.1f));
    engine::DOScale(go->GetTransform(), soldierSize, 0.5f);
}

void CutVxSoldierRender::Hide() {
    RW_PATCH(CutVxSoldierRender, Hide);
    // Before the model arrives this flag is all that Hide leaves behind; OnCreateModelCallback
    // reads it and calls Hide again.
    m_hidden = true;
    if (engine::GameObject* go = m_obj.Get()) {
        go->SetActive(false);
        go->GetTransform()->SetLocalPosition(kHiddenPosition);
        go->GetTransform()->SetParent(nullptr);
    }
    // A render still waiting for its model is not queued yet, so it enters the queue once, on
    // arrival.
    if (IsInstancing) ReleaseSoldier(this);
}

void CutVxSoldierRender::SetPosition(engine::Vector3 p) {
    RW_PATCH(CutVxSoldierRender, SetPosition, p);
    localPosition = p;
    if (m_obj && smoothPosition) smoothPosition->SetPosition(p, true, 1.0f);
}

void CutVxSoldierRender::SetAngle(float angle_) {
    RW_PATCH(CutVxSoldierRender, SetAngle, angle_);
    angle = angle_;
    if (engine::GameObject* go = m_obj.Get())
        go->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
}

void CutVxSoldierRender::SetSpeed(float speed) {
    RW_PATCH(CutVxSoldierRender, SetSpeed, speed);
    if (auto* smooth = smoothPosition.Get())
        smooth->SetSpeed(speed, [this](bool isRun) { OnSmoothAnimCallback(isRun); });
}

void CutVxSoldierRender::OnSmoothAnimCallback(bool isRun) {
    RW_PATCH(CutVxSoldierRender, OnSmoothAnimCallback, isRun);
}

engine::Transform* CutVxSoldierRender::GetTransform() const {
    engine::GameObject* go = m_obj.Get();
    // Null until the model has arrived and again after Dispose.
    return go ? go->GetTransform() : nullptr;
}

void CutVxSoldierRender::PlayAnimation(const std::string& aniName_, bool isForce, float speed) {
    RW_PATCH(CutVxSoldierRender, PlayAnimation, aniName_, isForce, speed);
    if (auto* inst = instancing.Get()) {
        // The comparison needs the old aniName, so it comes before the assignment; SetAnimSpeed
        // ignores any name but the current one, so it comes after.
        if (isForce || aniName_ != aniName) inst->PlayAnimation(aniName_);
        aniName = aniName_;
        SetAnimSpeed(aniName_, speed);
    }
    // Without a model only the name is kept, for ShowAfterRender to play; the speed is dropped and
    // playback starts at 1.
    aniName = aniName_;
}

void CutVxSoldierRender::SetAnimSpeed(const std::string& aniName_, float speed) {
    RW_PATCH(CutVxSoldierRender, SetAnimSpeed, aniName_, speed);
    if (aniName_ != aniName) return;
    if (auto* inst = instancing.Get()) inst->SetSpeedEx(speed);
}

bool CutVxSoldierRender::IsPlaying() {
    auto* inst = instancing.Get();
    // Tells whether the instancing component is ready, not which animation runs; false without a
    // model.
    return inst && inst->IsReady();
}
