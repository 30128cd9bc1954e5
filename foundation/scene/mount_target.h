#pragma once
// Numbered mount points and the objects that stick to them. A MountTarget registers its number
// when it is created (the first target of a number keeps it); a MountSource of that number mounts
// when it is enabled, and every source of the number mounts when a target of it is enabled.
// A source either becomes the target's child (parent mode) or follows it every frame.

#include <cstdint>
#include <unordered_map>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace Rw::Mono {

class MountTarget;

class MountSource : public engine::MonoBehaviour {
public:
    MountSource() = default;
    // A copy keeps the settings and captures its own placement and target.
    MountSource(const MountSource& other);

    // Nothing without a target. Follow mode: remembers it. Parent mode: becomes its child (world
    // placement kept first), then zeroes the local offsets that are not kept.
    void Mount(MountTarget* mountTarget);
    // Stops following mountTarget (when it is the one followed) and returns to the original parent.
    void UnMount(MountTarget* mountTarget);
    std::int32_t GetIndex() const { return index; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    std::int32_t index = 0;
    bool self_postion = false;
    bool self_rotation = false;
    bool self_scale = false;
    bool set_parent = false;
    engine::Ref<MountTarget> target;  // followed (follow mode only)
    engine::Vector3 local_postion{};
    engine::Quaternion local_rotation = engine::Quaternion::Identity();
    engine::Vector3 local_scale = engine::Vector3::One();
    engine::Ref<engine::Transform> parent_ori;
};

class MountTarget : public engine::MonoBehaviour {
public:
    MountTarget() = default;
    MountTarget(const MountTarget& other) : engine::MonoBehaviour(other), index(other.index) {}

    // The target registered under index, or null.
    static MountTarget* GetMountTarget(std::int32_t index);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::int32_t index = 0;

    static std::unordered_map<std::int32_t, engine::Ref<MountTarget>> dic_target;
};

}  // namespace Rw::Mono
