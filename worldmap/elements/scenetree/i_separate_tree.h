#pragma once
// The contract of the four tree kinds: objects owned by the caller, stored by their boxes and
// reported to a walk that a detector guides.

#include <cstdint>
#include <functional>

#include "platform/math/bounds.h"
#include "worldmap/elements/scenetree/i_detector.h"

namespace WorldMapFrameWork {

template <class T>
using TriggerHandle = std::function<void(T*)>;

template <class T>
class ISeparateTree {
public:
    virtual ~ISeparateTree() = default;
    virtual engine::Bounds Bounds() const = 0;
    virtual int32_t MaxDepth() const = 0;
    virtual void Add(T* item) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T* item) const = 0;
    virtual void Remove(T* item) = 0;
    // Nothing without a detector or a handle.
    virtual void Trigger(IDetector* detector, const TriggerHandle<T>& handle) = 0;

    // A tree that exists reads as true (its holders test their pointer for the rest).
    explicit operator bool() const noexcept { return true; }
};

}  // namespace WorldMapFrameWork
