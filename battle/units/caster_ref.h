#pragma once
// A reference to a caster (or fighter) that may go away: a light behaviour is watched through its
// shared owner, an engine component through its Ref; Get() reads null once the object itself is
// gone. A destroyed light behaviour that someone still holds is still there: its IsNull() tells.

#include <memory>

#include "battle/units/cast_cache.h"
#include "battle/units/fake_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

template <class T>
class LiveRef {
public:
    LiveRef() = default;
    LiveRef(std::nullptr_t) {}
    explicit LiveRef(T* target) : m_target(target) {
        if (!target) return;
        if (auto* b = CachedCast<FakeBehaviour>(target)) {
            m_life = b->weak_from_this();
            m_watched = !m_life.expired();
        } else if (auto* o = CachedCast<engine::Object>(target)) {
            m_object = o;
            m_isObject = true;
        }
    }

    T* Get() const {
        if (!m_target) return nullptr;
        if (m_watched && m_life.expired()) return nullptr;
        if (m_isObject && !m_object) return nullptr;
        return m_target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    // The referenced object, even when it is gone (for identity comparisons only).
    const T* Address() const { return m_target; }

private:
    T* m_target = nullptr;
    std::weak_ptr<FakeBehaviour> m_life;
    engine::Ref<engine::Object> m_object;
    bool m_watched = false;
    bool m_isObject = false;
};
