/*
 * Pairs mount sources with the mount target of the same number, whichever is enabled first. A
 * source being enabled looks its target up in dic_target, and a target being enabled visits the
 * active sources. With set_parent the source becomes a child of the target; otherwise it keeps a
 * handle and copies the target's pose in each Update. The lookup finds a target only after that
 * target's Awake has registered it.
 */
#include "foundation/scene/mount_target.h"

#include <string>
#include <vector>

#include "foundation/base/debug.h"
#include "foundation/mono/scene_query.h"

namespace Rw::Mono {

std::unordered_map<std::int32_t, engine::Ref<MountTarget>> MountTarget::dic_target;

namespace {

constexpr std::int32_t kMountTag = 80075;

// The mount sources of the loaded scene on objects active in the hierarchy.
std::vector<MountSource*> ActiveSources() {
    std::vector<MountSource*> sources;
    for (MountSource* source : Rw::FindComponents<MountSource>(false))
        if (!source->IsMarkedForDestroy()) sources.push_back(source);
    return sources;
}

}  // namespace

// The target, the recorded pose and the original parent are not copied; Awake records the last two
// from the copy's own transform.
MountSource::MountSource(const MountSource& other)
    : engine::MonoBehaviour(other),
      index(other.index),
      self_postion(other.self_postion),
      self_rotation(other.self_rotation),
      self_scale(other.self_scale),
      set_parent(other.set_parent) {}

// The local pose must be read before mounting changes it, since Update uses it as the offset from
// the target.
void MountSource::Awake() {
    engine::Transform* t = GetTransform();
    local_postion = t->LocalPosition();
    local_rotation = t->LocalRotation();
    local_scale = t->LocalScale();
    parent_ori = t->Parent();
}

void MountSource::OnEnable() {
    Mount(MountTarget::GetMountTarget(index));
}

void MountSource::Mount(MountTarget* mountTarget) {
    if (!mountTarget) return;
    // Without parenting, only the target is remembered here and Update does the moving.
    if (!set_parent) {
        target = mountTarget;
        return;
    }
    engine::Transform* t = GetTransform();
    t->SetParent(mountTarget->GetTransform(), true);
    // Each part the source doesn't keep for itself is reset, so it coincides with the target's.
    if (!self_postion) t->SetLocalPosition(engine::Vector3::Zero());
    if (!self_rotation) t->SetLocalRotation(engine::Quaternion::Identity());
    if (!self_scale) t->SetLocalScale(engine::Vector3::One());
}

void MountSource::UnMount(MountTarget* mountTarget) {
    if (!mountTarget || target.Get() != mountTarget) return;
    target = nullptr;
    GetTransform()->SetParent(parent_ori.Get());
}

void MountSource::Update() {
    if (set_parent) return;
    const MountTarget* followed = target.Get();
    if (!followed) return;
    const engine::Transform* to = followed->GetTransform();
    engine::Transform* t = GetTransform();
    // The recorded position is read in the target's space: with an offset of (1, 0, 0) and a
    // target scaled by 2, the source stands 2 units along the target's x axis.
    t->SetPosition(self_postion ? to->TransformPoint(local_postion) : to->Position());
    t->SetRotation(self_rotation ? to->Rotation() * local_rotation : to->Rotation());
    t->SetLocalScale(self_scale ? engine::Vector3::Scale(to->LossyScale(), local_scale) : to->LossyScale());
}

MountTarget* MountTarget::GetMountTarget(std::int32_t index) {
    // A number never registered and a target already freed both give null, which Mount ignores.
    auto found = dic_target.find(index);
    return found == dic_target.end() ? nullptr : found->second.Get();
}

void MountTarget::Awake() {
    // The first target of a number keeps it; a freed one has let it go.
    auto found = dic_target.find(index);
    if (found != dic_target.end() && found->second) return;
    dic_target[index] = this;
}

void MountTarget::OnEnable() {
    const std::vector<MountSource*> sources = ActiveSources();
    Rw::Tool::Debug::Log(
        [&] { return "GetMountPoint:" + std::to_string(index) + "   " + std::to_string(sources.size()); },
        kMountTag);
    for (MountSource* source : sources)
        if (source->GetIndex() == index) source->Mount(this);
}

void MountTarget::OnDestroy() {
    // Only this target's own registration goes: a second target of the number never held it.
    auto found = dic_target.find(index);
    // An entry whose handle already reads null is erased as well, so no dead entry stays under
    // this number.
    if (found != dic_target.end() && (found->second.Get() == this || !found->second)) dic_target.erase(found);
    for (MountSource* source : ActiveSources())
        if (source->GetIndex() == index) source->UnMount(this);
}

}  // namespace Rw::Mono
