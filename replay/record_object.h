#pragma once
// The component the recorder puts on every object it records: the object's 16-bit replay index,
// its active flag, parent chain, transform keys and destruction. Indices come from two rings:
// 1..30000 name objects already in the scene (found again by hierarchy path), 30001..60000
// objects made during the battle. An index still bound to a live component is skipped when its
// ring comes round; a ring with every index bound hands out 0 and marks the recording.

#include <cstdint>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/cache_compare.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {
class Transform;
}

class RecordObject : public engine::MonoBehaviour {
public:
    static constexpr std::uint16_t kCacheFirst = 1;
    static constexpr std::uint16_t kCacheLast = 30000;
    static constexpr std::uint16_t kAllocFirst = 30001;
    static constexpr std::uint16_t kAllocLast = 60000;

    std::uint16_t index = 0;
    bool is_destroy = false;
    Rw::Data::CacheCompare<engine::Ref<engine::Transform>> cache_parent;
    Rw::Data::CacheCompare<engine::Vector3> cache_postion;
    Rw::Data::CacheCompare<engine::Quaternion> cache_rotation;
    Rw::Data::CacheCompare<engine::Vector3> cache_scale;
    static inline std::uint16_t Index_Alloc = 30000;
    static inline std::uint16_t Index_Cache = 0;
    bool is_record_transform = false;
    bool first_skip = true;

    RecordObject();
    ~RecordObject() override;

    // The next free index of a ring (0 once every index of it is bound).
    static std::uint16_t AllocIndex();
    static std::uint16_t CacheIndex();
    static void ClearIndex();
    static RecordObject* GetActiveRecord(engine::GameObject* object);
    static RecordObject* Alloc(engine::GameObject* object, std::uint16_t index);
    template <class T>
    static RecordObject* Alloc(T* component, std::uint16_t index) {
        RW_PATCH_STATIC_TEMPLATE(RecordObject, Alloc, (T), component, index);
        return component ? Alloc(component->GetGameObject(), index) : nullptr;
    }
    static RecordObject* Cache(engine::GameObject* object);
    static std::uint16_t GetIndex(engine::GameObject* object);
    template <class T>
    static std::uint16_t GetIndex(T* component) {
        RW_PATCH_STATIC_TEMPLATE(RecordObject, GetIndex, (T), component);
        return component ? GetIndex(component->GetGameObject()) : 0;
    }

    std::uint16_t GetIndex() const;
    bool IsCache() const;
    void SetRecord(bool on);
    void UpdateObject();
    void UpdateParent();
    void UpdateTransform();
    void UpdatePostion(engine::Transform* transform);
    void UpdateRotation(engine::Transform* transform);
    void UpdateRotation();
    void UpdateScale(engine::Transform* transform);
    void UpdateScale();
    void CallDestroy();
    void CallDestroyEnd();

    void Update() override;
    void OnDestroy() override;

private:
    // The engine freed a component that had not ended: unbind and, while recording, Destroy.
    void EndByEngine();
    static RecordObject* AddWithIndex(engine::GameObject* object, std::uint16_t index);
};
