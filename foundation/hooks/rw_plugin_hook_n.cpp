/*
 * Binds a hook and its configuration to a scene object and forwards life steps to the hook. Attach
 * and AttachChild skip duplicates, add the component and call Set, which stores both the live
 * objects and their text forms. A component that has only the texts, such as a copy, gets its hook
 * and node back in Awake. Steps go through Fire, which filters them by a mask, reports exceptions
 * and may destroy the component afterwards.
 */
#include "foundation/hooks/rw_plugin_hook_n.h"

#include <exception>
#include <utility>

#include "foundation/base/debug.h"
#include "foundation/base/delegate.h"
#include "foundation/hooks/rw_plugin_flags.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"

namespace Rw::Hook {

engine::Ref<RwPluginHookN> RwPluginHookN::curr;

namespace {

constexpr std::int32_t kHookTag = 80043;

// A parsed configuration as a node pointer sharing the parsed object.
std::shared_ptr<Rw::Xml::RxmlNode> NodeOf(const Rw::Reflection::Value& parsed) {
    if (parsed.IsNull() || !parsed.IsShared()) return nullptr;
    void* node =
        parsed.Type()->CastTo(const_cast<void*>(parsed.Data()), Rw::Reflection::TypeOf<Rw::Xml::RxmlNode>());
    if (!node) return nullptr;
    // Shares ownership with the parsed value, so the node can outlive it.
    return std::shared_ptr<Rw::Xml::RxmlNode>(parsed.Shared(), static_cast<Rw::Xml::RxmlNode*>(node));
}

}  // namespace

// Copies the stored texts but not the live hook or node, so the copy resolves them again in Awake.
RwPluginHookN::RwPluginHookN(const RwPluginHookN& other)
    : engine::MonoBehaviour(other), hook_type(other.hook_type), data(other.data) {}

void RwPluginHookN::Attach(engine::GameObject* go, const Rw::Reflection::TypeInfo* type,
                           std::shared_ptr<Rw::Xml::RxmlNode> node) {
    if (!go) return;
    std::shared_ptr<RwHookInterface> hook = RwHookManager::GetHookInterface(type);
    if (!hook || CheckExsit(go, hook, node.get())) return;
    go->AddComponent<RwPluginHookN>()->Set(std::move(hook), std::move(node));
}

void RwPluginHookN::AttachChild(const RwHookManager::AvirableData& data, engine::GameObject* go) {
    // Without a hook there is nothing to attach: the component would stay inert.
    if (!go || !data.hook || CheckExsit(go, data.hook, data.node.get())) return;
    go->AddComponent<RwPluginHookN>()->Set(data.hook, data.node);
    if (engine::Application::IsEditor()) RwPluginHookFlag::AddFlag(go, data);
}

bool RwPluginHookN::CheckExsit(engine::GameObject* go, const std::shared_ptr<RwHookInterface>& hook,
                               const Rw::Xml::RxmlNode* node) {
    if (!go) return false;
    for (const RwPluginHookN* component : go->GetComponents<RwPluginHookN>()) {
        // Pointers identify the class as long as hooks come from the manager, which keeps one
        // instance per class. Nodes are compared by source text, and a hook with a node differs
        // from the same hook without one.
        if (component->hook != hook) continue;
        if (!component->node && !node) return true;
        if (component->node && node && component->data == detail::SourceOf(node)) return true;
    }
    return false;
}

void RwPluginHookN::Set(std::shared_ptr<RwHookInterface> hook_, std::shared_ptr<Rw::Xml::RxmlNode> node_) {
    Rw::Tool::Debug::Log(
        [&] {
            return "RwPluginHook [" + std::to_string(InstanceId()) +
                   "] Set Hook=" + detail::HookText(hook_.get()) + ",Node=" + detail::SourceOf(node_.get());
        },
        kHookTag);
    // Both texts are taken before the moves below empty the parameters.
    data = detail::SourceOf(node_.get());
    hook_type = detail::HookTypeText(hook_.get());
    hook = std::move(hook_);
    node = std::move(node_);
    if (const auto* own = dynamic_cast<const RXMLPluginLife*>(node.get())) life = own->life;
    Fire(RwHookStep::Attach);
    // An Awake that ran during AddComponent found hook_type empty and did nothing, so the step is
    // made up for here. On an inactive object neither Awake nor Enable is fired here.
    if (GetGameObject()->ActiveInHierarchy()) {
        if (!awaked) {
            awaked = true;
            Fire(RwHookStep::Awake);
        }
        Fire(RwHookStep::Enable);
    }
}

void RwPluginHookN::Fire(RwHookStep step) {
    if (!hook || is_destroy) return;
    const RwHookStep mask = life ? life->step : hook->GetStep();
    // Skips a step with a bit outside the mask: Enable (8) against Awake|Start (6) leaves 8 and
    // returns, while All (-1) blocks nothing.
    if (static_cast<std::int32_t>(step) & ~static_cast<std::int32_t>(mask)) return;
    curr = this;
    // Keeps the hook alive through its own call, even if the call changes this component.
    const std::shared_ptr<RwHookInterface> firing = hook;
    try {
        firing->FireEvent(this, node.get(), step);
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
    const bool destroy = life ? life->destroy : firing->DestroyOnFire();
    // A hook whose mask is All stays even when destroy is set; otherwise is_destroy stops later
    // steps from firing.
    if (mask != RwHookStep::All && destroy) {
        engine::Object::Destroy(this);
        is_destroy = true;
    }
}

void RwPluginHookN::Awake() {
    if (awaked || hook_type.empty()) return;
    try {
        if (!hook) hook = RwHookManager::GetHookInterface(hook_type);
        if (!hook) {
            engine::Debug::LogError("RwPluginHook [" + std::to_string(InstanceId()) + "] no hook class '" +
                                    hook_type + "' on '" + Name() + "'");
            return;
        }
        if (!node) {
            if (const Rw::Reflection::TypeInfo* nodeType = hook->GetXmlType()) {
                node = NodeOf(RwHookManager::GetFormat() == RwHookManager::Format::Xml
                                  ? Rw::Xml::RxmlNode::SerializeXML(data, *nodeType)
                                  : Rw::Xml::RxmlNode::SerializeJson(data, *nodeType));
                if (const auto* own = dynamic_cast<const RXMLPluginLife*>(node.get())) life = own->life;
            }
        }
    } catch (...) {
        // A class that cannot be made or a configuration that does not parse: the component
        // stays unawakened (a failed class leaves it inert).
        Rw::ReportCallbackError(std::current_exception());
        return;
    }
    // Set before firing, so that an Awake or Set reached from within the hook does not fire the
    // step again.
    awaked = true;
    Fire(RwHookStep::Awake);
}

}  // namespace Rw::Hook
