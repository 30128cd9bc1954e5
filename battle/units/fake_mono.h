#pragma once
// The one engine component per scene object that hosts light behaviours: it keeps them in the
// order they were attached, shares one cached transform among them and forwards the engine's
// calls to the ones whose life flags ask for them. The call lists are rebuilt from the master list
// after the late call, so a behaviour attached during a frame gets its first forwarded per-frame
// call in the frame after that rebuild. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "battle/units/fake_behaviour.h"
#include "platform/core/mono_behaviour.h"

class FakeTransform;

class FakeMono : public engine::MonoBehaviour {
public:
    using BehaviourList = std::vector<std::shared_ptr<FakeBehaviour>>;
    // The call lists: every entry is also held by behaviours, or by the retired list until the
    // next rebuild, so it lives as long as it is listed.
    using CallList = std::vector<FakeBehaviour*>;
    using Predicate = std::function<bool(FakeBehaviour&)>;

    FakeMono();
    // A copy (Instantiate) is a host of its own with no behaviours; the next attach registers it.
    FakeMono(const FakeMono& other);
    ~FakeMono() override;

    // Appends the behaviour unless it is there; in every case refreshes the cached transform,
    // binds the behaviour to it and runs its attach entry with this host.
    void Add(std::shared_ptr<FakeBehaviour> t);
    void Remove(FakeBehaviour* t);
    // Destroys every matching behaviour (last to first) through FakeBehaviourManager::Destroy.
    void RemoveAll(const Predicate& match);
    bool Contains(const FakeBehaviour* t) const;
    FakeBehaviour* Find(const Predicate& predicate) const;
    std::vector<FakeBehaviour*> FindAll(const Predicate& predicate) const;
    // The behaviours whose life flags (read now) hold every bit of flag.
    std::vector<FakeBehaviour*> ProcessBehaviour(FakeBehaviour::LifeFlag flag) const;
    // Matches, each as a T; a match that is not a T is a std::bad_cast.
    template <class T>
    std::vector<T*> ToArray(const Predicate& match) const;
    void BindTransform(engine::Transform* t);

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BehaviourList behaviours;
    CallList behaviours_life;
    CallList behaviours_update;
    CallList behaviours_fixedupdate;
    CallList behaviours_lateupdate;
    std::shared_ptr<FakeTransform> fake_transform;
    bool update_list = false;

private:
    // Rebuilds the four call lists from behaviours while update_list is set (unless they would
    // come out as they are).
    void UpdateLifeCirle();

    std::vector<std::int32_t> m_listedFlags;  // each listed behaviour's flags at the last rebuild
    BehaviourList m_retired;                  // removed since the last rebuild, possibly still in a call list
    bool m_tornDown = false;
};

template <class T>
std::vector<T*> FakeMono::ToArray(const Predicate& match) const {
    std::vector<T*> out;
    for (const auto& b : behaviours) {
        if (!match(*b)) continue;
        T* t = dynamic_cast<T*>(b.get());
        if (!t) throw std::bad_cast();
        out.push_back(t);
    }
    return out;
}
