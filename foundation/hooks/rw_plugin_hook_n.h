#pragma once
// The component that carries one plug-in hook on a scene object and passes the object's life
// steps to it. A component placed in a template keeps the hook's class as text ("module:Class")
// and its configuration text, and resolves both when it is created; one added at run time is
// bound by Set.

#include <memory>
#include <string>

#include "foundation/hooks/rw_hook_interface.h"
#include "foundation/hooks/rw_hook_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Hook {

class RwPluginHookN : public engine::MonoBehaviour {
public:
    RwPluginHookN() = default;
    // A copy keeps the stored settings (hook_type, data) and resolves them itself.
    RwPluginHookN(const RwPluginHookN& other);

    // Adds a component with the class's hook and node to go unless an equal one is there.
    static void Attach(engine::GameObject* go, const Rw::Reflection::TypeInfo* type,
                       std::shared_ptr<Rw::Xml::RxmlNode> node);
    static void AttachChild(const RwHookManager::AvirableData& data, engine::GameObject* go);
    // One of go's hook components holds this very hook and an equal configuration: both without
    // node, or both with one and the component's data equal to the node's source text.
    static bool CheckExsit(engine::GameObject* go, const std::shared_ptr<RwHookInterface>& hook,
                           const Rw::Xml::RxmlNode* node);

    // Binds at run time: fires Attach, then (on an active object) Awake once and Enable.
    void Set(std::shared_ptr<RwHookInterface> hook, std::shared_ptr<Rw::Xml::RxmlNode> node);
    // Fires the hook for `step` when its mask takes the step; a destroy-on-fire component goes
    // (unless the mask is All) and fires nothing more.
    void Fire(RwHookStep step);

    void Awake() override;
    void Start() override { Fire(RwHookStep::Start); }
    void OnEnable() override { Fire(RwHookStep::Enable); }
    void OnDisable() override { Fire(RwHookStep::Disable); }
    void OnDestroy() override { Fire(RwHookStep::Destory); }

    // Stored settings.
    std::string hook_type;  // "module:Ns.Class"
    std::string data;       // configuration text
    // Filled at run time.
    std::shared_ptr<Rw::Xml::RxmlNode> node;
    std::shared_ptr<RwHookInterface> hook;
    std::shared_ptr<RXMLPluginLifeData> life;
    bool is_destroy = false;
    bool awaked = false;

    // The component whose hook is firing, for the hook's code to reach.
    static engine::Ref<RwPluginHookN> curr;
};

}  // namespace Rw::Hook
