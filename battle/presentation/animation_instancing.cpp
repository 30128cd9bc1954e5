/*
 * Hands animated models over to an instancing layer that draws them in place of their own
 * renderers. SetInstance switches the renderers off, records them by level of detail, measures a
 * bounding sphere and registers the model with the manager, which advances the layer each frame
 * and draws it when allowed. Baked clips are found under a prototype object, so copies linked to
 * one prototype look up the same entry. The layer holds plain pointers to the models, so a model
 * has to leave it before it is destroyed.
 */
#include "battle/presentation/animation_instancing.h"

#include <algorithm>
#include <limits>

#include "battle/units/i_battle_flow_links.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"

namespace AnimationInstancing {

namespace {
// A local static is built on first use, whatever the order in which other statics are set up. It
// is empty while no manager lives, which lets teardown code ask for the manager and simply get
// null.
engine::Ref<AnimationInstancingMgr>& ExistingMgr() {
    static engine::Ref<AnimationInstancingMgr> mgr;
    return mgr;
}
}  // namespace

// ---- AnimationInstancing

AnimationInstancing::AnimationInstancing(const AnimationInstancing& other)
    : AbsComMono(other),
      engine::IAnimationInstancing(other),
      engine::instancing::Instance(other),
      soldierKind(other.soldierKind),
      prototype(other.prototype) {
    // What belongs to one placed model is not carried over: the copy has no attachments and no
    // parent, and stays invisible until SetInstance runs on it. A copied parent pointer would make
    // the copy detach itself from a parent it was never attached to.
    listAttachment.clear();
    parentInstance = nullptr;
    worldTransform = nullptr;
    visible = false;
    isPlaying = false;
    baked = nullptr;  // looked up again under the prototype
    aniInfo = nullptr;
}

// Looks the baked data up on demand and keeps it once found. A failed lookup is not remembered, so
// each later call tries again and a model can become ready after its clips are baked.
bool AnimationInstancing::IsReady() {
    RW_PATCH(AnimationInstancing, IsReady);
    if (baked) return true;
    AnimationInstancingMgr* mgr = AnimationInstancingMgr::Existing();
    if (!mgr) return false;
    baked = mgr->layer.FindBaked(prototype ? prototype.Get() : GetGameObject());
    // Points into the baked data, so the two pointers must be set and cleared together.
    aniInfo = baked ? &baked->clips : nullptr;
    return baked != nullptr;
}

// Entry point for a freshly placed model. The steps depend on each other: the sphere is measured
// from the recorded renderers, and the layer receives the sphere and the instance after both are
// filled in.
void AnimationInstancing::SetInstance(std::string_view _modelName, bool _isEnemy, bool isNeutral) {
    RW_PATCH(AnimationInstancing, SetInstance, _modelName, _isEnemy, isNeutral);
    AnimationInstancingMgr* mgr = AnimationInstancingMgr::Instance();
    // Without instancing the whole object is switched off and nothing is registered.
    if (!mgr->UseInstancing()) {
        GetGameObject()->SetActive(false);
        return;
    }
    worldTransform = GetTransform();
    // The radius of 1 is a lower limit, as ComputeBoundingSphere only ever raises it. Setting it
    // anew here also drops the size from an earlier use of the model.
    boundingSpere = engine::instancing::BoundingSphere{engine::Vector3{}, 1.0f};
    listAttachment.clear();
    listAttachment.reserve(8);
    layer = GetGameObject()->Layer();
    // The quality setting can only lower the bone count in the two-bone case: 4 becomes 2, but 1
    // stays 1. One bone forces 1, and other settings leave the value alone.
    switch (engine::QualitySettings::skinWeights()) {
        case engine::SkinWeights::OneBone:
            bonePerVertex = 1;
            break;
        case engine::SkinWeights::TwoBones:
            bonePerVertex = std::min(bonePerVertex, 2);
            break;
        default:
            break;
    }
    BuildLodRecords(_isEnemy, isNeutral);
    visible = true;
    ComputeBoundingSphere();
    // The result is not needed: this is an early attempt, and the calls that use clips repeat it.
    IsReady();
    mgr->AddBoundingSphere(*this);
    mgr->AddInstance(*this);
}

// Fills one record per level when the model has an LODGroup, or else a single record from all
// renderers below it. The side of the model chooses a material only in the second case.
void AnimationInstancing::BuildLodRecords(bool isEnemy, bool isNeutral) {
    lodInfo.clear();
    if (auto* group = GetComponent<engine::LODGroup>()) {
        const auto& lods = group->GetLODs();
        for (std::size_t level = 0; level < lods.size(); ++level) {
            engine::instancing::LodInfo info;
            info.lodLevel = static_cast<int>(level);
            for (const auto& r : lods[level].renderers) {
                if (!r) continue;
                if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(r.Get())) {
                    if (auto m = skinned->GetMaterial()) m->SetColor(engine::Color::White());
                    info.skinnedMeshRenderer.push_back(skinned);
                } else if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(r.Get())) {
                    info.meshRenderer.push_back(mesh);
                }
                // Renderers of other kinds are switched off too, although they are not recorded.
                // One left on would be drawn beside the instanced model.
                r->SetEnabled(false);
            }
            // Both lists get one empty entry per recorded renderer: two skinned and one plain mesh
            // make three.
            const std::size_t slots = info.skinnedMeshRenderer.size() + info.meshRenderer.size();
            info.vertexCacheList.assign(slots, 0);
            info.materialBlockList.assign(slots, 0);
            lodInfo.push_back(std::move(info));
        }
        return;
    }
    engine::instancing::LodInfo info;
    // Neutral takes precedence over enemy, so a model flagged as both uses entry 2.
    const std::size_t side = isNeutral ? 2 : (isEnemy ? 1 : 0);
    for (auto* skinned : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        // A package that is too short, or has no material for this side, leaves the renderer as it
        // was. With two materials a neutral model asks for entry 2 and keeps its own.
        auto* package = skinned->GetComponent<MaterialPackage>();
        if (package && side < package->m_materials.size() && package->m_materials[side])
            skinned->SetSharedMaterial(package->m_materials[side]);
        else if (!package)
            skinned->GetMaterial();
        info.skinnedMeshRenderer.push_back(skinned);
        skinned->SetEnabled(false);
    }
    for (auto* mesh : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        info.meshRenderer.push_back(mesh);
        mesh->SetEnabled(false);
    }
    for (auto* filter : GetComponentsInChildren<engine::MeshFilter>(true))
        info.meshFilter.push_back(filter);
    const std::size_t slots = info.skinnedMeshRenderer.size() + info.meshRenderer.size();
    info.vertexCacheList.assign(slots, 0);
    info.materialBlockList.assign(slots, 0);
    lodInfo.push_back(std::move(info));
}

// Merges the bounds of the recorded renderers into one box and puts a sphere around it. A box from
// (0, 0, 0) to (2, 4, 4) has a diagonal of 6, so the sphere is centred at (1, 2, 2) with radius 3.
void AnimationInstancing::ComputeBoundingSphere() {
    bool any = false;
    engine::Vector3 lo{}, hi{};
    auto grow = [&](const engine::Bounds& b) {
        const engine::Vector3 mn = b.Min(), mx = b.Max();
        // The first bounds are taken as they are. Merging them with the zero start values would
        // stretch the box to the world origin.
        if (!any) {
            lo = mn;
            hi = mx;
            any = true;
            return;
        }
        lo = engine::Vector3{std::min(lo.x, mn.x), std::min(lo.y, mn.y), std::min(lo.z, mn.z)};
        hi = engine::Vector3{std::max(hi.x, mx.x), std::max(hi.y, mx.y), std::max(hi.z, mx.z)};
    };
    for (const auto& info : lodInfo) {
        // Skinned renderers without a mesh or without vertices are left out, so their bounds do
        // not affect the box.
        for (const auto& r : info.skinnedMeshRenderer)
            if (r && r->SharedMesh() && r->SharedMesh()->VertexCount() > 0) grow(r->GetBounds());
        for (const auto& r : info.meshRenderer)
            if (r) grow(r->GetBounds());
    }
    // With nothing to measure the sphere sits at the model's own position and keeps the radius it
    // had.
    if (!any) {
        boundingSpere.position = GetTransform()->Position();
        return;
    }
    boundingSpere.position = (lo + hi) * 0.5f;
    // Half the diagonal reaches the corners of the box. A small model with 0.4 keeps the radius of
    // 1 set in SetInstance.
    boundingSpere.radius = std::max((hi - lo).Magnitude() * 0.5f, boundingSpere.radius);
}

// Takes the model out of the layer while the object lives on. A manager that is already being
// destroyed is left alone, but the parent is told in either case.
void AnimationInstancing::TryRemove() {
    RW_PATCH(AnimationInstancing, TryRemove);
    AnimationInstancingMgr* mgr = AnimationInstancingMgr::Existing();
    if (mgr && !mgr->IsDestroy()) mgr->RemoveInstance(*this);
    if (parentInstance) engine::instancing::Registry::Detach(*parentInstance, *this);
}

void AnimationInstancing::OnDestroy() {
    RW_PATCH(AnimationInstancing, OnDestroy);
    // The registry holds plain pointers: a destroyed model never stays in it.
    if (AnimationInstancingMgr* mgr = AnimationInstancingMgr::Existing()) mgr->layer.RemoveInstance(*this);
    if (parentInstance) engine::instancing::Registry::Detach(*parentInstance, *this);
}

void AnimationInstancing::SetSpeedEx(float speed) {
    RW_PATCH(AnimationInstancing, SetSpeedEx, speed);
    speedParmaeterEx = speed;
}

// Adds the event to the baked clip itself, so it applies to each model that shares this baked
// data, not just to this one. Nothing checks for duplicates: adding the same event twice stores it
// twice.
bool AnimationInstancing::TryAddAnimationEvent(const std::string& name, const std::string& functionName,
                                               float time, float floatParameter, int intParameter,
                                               const std::string& stringParameter, bool isForcibl) {
    RW_PATCH(AnimationInstancing, TryAddAnimationEvent, name, functionName, time, floatParameter,
             intParameter, stringParameter, isForcibl);
    if (!IsReady()) return false;
    // A playing model refuses the event unless forced, and then its clip is stopped first. The
    // stop comes before the name is looked up, so a forced call with an unknown name still ends
    // the playback and returns false.
    if (isPlaying) {
        if (!isForcibl) return false;
        StopClip();
    }
    AnimationInfo_Instance* clip = baked->Find(name);
    if (!clip) return false;
    clip->eventList.push_back(
        {functionName, intParameter, floatParameter, stringParameter, std::string(), time});
    return true;
}

AnimationInfo_Instance* AnimationInstancing::GetAnimInfo(const std::string& name) {
    RW_PATCH(AnimationInstancing, GetAnimInfo, name);
    if (!IsReady()) return nullptr;
    return baked->Find(name);
}

// Gives the clip's live list, not a copy, so changes made through it reach the baked data. Null
// means that the model is not ready or has no such clip.
std::vector<AnimationEvent_Instance>* AnimationInstancing::GetAnimEventList(const std::string& name) {
    RW_PATCH(AnimationInstancing, GetAnimEventList, name);
    AnimationInfo_Instance* clip = GetAnimInfo(name);
    return clip ? &clip->eventList : nullptr;
}

void AnimationInstancing::ToogleBuffEffect(int _buffType, std::shared_ptr<engine::Texture2D> _buffTex,
                                           bool _isEnable) {
    RW_PATCH(AnimationInstancing, ToogleBuffEffect, _buffType, _buffTex, _isEnable);
}

void AnimationInstancing::PlayAnimation(std::string_view name) {
    RW_PATCH(AnimationInstancing, PlayAnimation, name);
    // A request made before the clips are available is dropped, not queued, so the caller has to
    // ask again.
    if (IsReady()) PlayClip(name);
}

// ---- AnimationInstancingMgr

AnimationInstancingMgr* AnimationInstancingMgr::Existing() {
    return ExistingMgr().Get();
}

void AnimationInstancingMgr::Awake() {
    RW_PATCH(AnimationInstancingMgr, Awake);
    if (!ExistingMgr()) ExistingMgr() = this;
}

void AnimationInstancingMgr::OnDestroy() {
    RW_PATCH(AnimationInstancingMgr, OnDestroy);
    Singleton<AnimationInstancingMgr>::OnDestroy();
    // Only the manager that is on record clears it. The end of a surplus one must not hide the one
    // still in use.
    if (ExistingMgr().Get() == this) ExistingMgr() = nullptr;
}

void AnimationInstancingMgr::Update() {
    RW_PATCH(AnimationInstancingMgr, Update);
    // Time advances even while nothing is drawn, so the layer is up to date when the models are
    // shown again. In the world map scene they are drawn whatever the flag says.
    layer.Update(engine::Time::DeltaTime());
    if (mShowAllInstancs || BattleLinks::Flow().IsInWorldMapScene()) layer.Draw();
}

void AnimationInstancingMgr::ShowAllInstancs(bool value) {
    RW_PATCH(AnimationInstancingMgr, ShowAllInstancs, value);
    mShowAllInstancs = value;
}

// Changes the flag and the models registered at this moment, whereas ShowAllInstancs sets the flag
// alone. A model that goes through SetInstance later starts as visible regardless.
void AnimationInstancingMgr::ToggleAllInstancVisible(bool _isVisible) {
    RW_PATCH(AnimationInstancingMgr, ToggleAllInstancVisible, _isVisible);
    mShowAllInstancs = _isVisible;
    for (engine::instancing::Instance* instance : layer.Instances())
        instance->visible = _isVisible;
}

void AnimationInstancingMgr::GatherAnimationIstancing(AnimationInstancing& _CreatePerfab,
                                                      AnimationInstancing& _OriginPerfab) {
    RW_PATCH(AnimationInstancingMgr, GatherAnimationIstancing, _CreatePerfab, _OriginPerfab);
    // Links to the origin's own prototype when it has one, so chains stay flat: if B was made from
    // A and C from B, C looks its clips up under A directly.
    _CreatePerfab.prototype =
        _OriginPerfab.prototype ? _OriginPerfab.prototype : _OriginPerfab.GetGameObject();
    // Anything found under the former key is dropped, since IsReady would otherwise keep returning
    // the old data without a new lookup.
    _CreatePerfab.baked = nullptr;
    _CreatePerfab.aniInfo = nullptr;
}

void AnimationInstancingMgr::OnChangedLayer(int newLayer) {
    RW_PATCH(AnimationInstancingMgr, OnChangedLayer, newLayer);
    // Reaches the caches that exist at the time of the call. The layer stored in each model by
    // SetInstance is not changed.
    for (auto& [name, cache] : layer.VertexCachePool())
        cache.layer = newLayer;
}

void AnimationInstancingMgr::AddBoundingSphere(AnimationInstancing& instance) {
    RW_PATCH(AnimationInstancingMgr, AddBoundingSphere, instance);
    layer.AddBoundingSphere(instance);
}

void AnimationInstancingMgr::AddInstance(AnimationInstancing& instance) {
    RW_PATCH(AnimationInstancingMgr, AddInstance, instance);
    layer.AddInstance(instance);
    // The flag follows calls made through the manager. OnDestroy of a model bypasses
    // RemoveInstance, so the flag is not updated there.
    instance.registered = true;
}

void AnimationInstancingMgr::RemoveInstance(AnimationInstancing& instance) {
    RW_PATCH(AnimationInstancingMgr, RemoveInstance, instance);
    layer.RemoveInstance(instance);
    instance.registered = false;
}

// ---- AnimationManager

void AnimationManager::LoadTextAsset() {
    RW_PATCH(AnimationManager, LoadTextAsset);
}

}  // namespace AnimationInstancing
