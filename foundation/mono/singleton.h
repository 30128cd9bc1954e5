#pragma once
// The component singleton: the active T found in the loaded scenes, or a T on a scene object of
// its own ("(singleton) " and T's full name) that survives scene loads. T derives from
// Singleton<T>; an override of OnDestroy calls the base.

#include <mutex>
#include <string>

#include "foundation/mono/scene_query.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

template <class T>
class Singleton : public engine::MonoBehaviour {
public:
    static T* Instance();

    // True once this component has been destroyed.
    bool IsDestroy() const {
        RW_PATCH(Singleton<T>, IsDestroy);
        return applicationIsQuitting;
    }

protected:
    void OnDestroy() override {
        RW_PATCH(Singleton<T>, OnDestroy);
        applicationIsQuitting = true;
    }

    bool applicationIsQuitting = false;

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
    RW_PATCH_STATIC(Singleton<T>, Instance);
    std::lock_guard lock(_lock);
    if (!_instance) {
        // With several active ones the first found serves; nothing is reported.
        _instance = Rw::FindActiveComponent<T>();
        if (!_instance) {
            engine::GameObject* go =
                engine::GameObject::Create("(singleton) " + Rw::Patch::ScriptTypeName<T>());
            _instance = go->AddComponent<T>();
            engine::Object::DontDestroyOnLoad(go);
        }
    }
    return _instance.Get();
}
