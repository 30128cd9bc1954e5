#pragma once
// Publishes one component of its object in a process-wide map under a text key, so that data
// texts can refer to the component by that key (see Initialize).

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Mono {

class DictionaryObject : public engine::MonoBehaviour {
public:
    // The component stored under key, or null.
    static engine::Component* Get(std::string_view key);
    template <class T>
    static T* Get(std::string_view key) {
        return dynamic_cast<T*>(Get(key));
    }
    // Gets or adds go's DictionaryObject and sets its key and class; the component is published
    // at its next registration step.
    static void Attach(engine::GameObject* go, std::string key, std::string type);
    // Registers the factories "DictionaryObject" of the data and JSON assemblies: the component
    // under the third text of an array, or under the map's "key".
    static void Initialize();

    // Registration when created and again before the first frame.
    void Awake() override { Register(); }
    void Start() override { Register(); }
    void OnDestroy() override;

    std::string key;   // the object's name when empty at registration
    std::string type;  // class name of the component to publish

    static std::unordered_map<std::string, engine::Ref<engine::Component>> dic;

private:
    void Register();
};

}  // namespace Rw::Mono
