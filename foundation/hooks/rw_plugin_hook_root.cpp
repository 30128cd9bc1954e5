#include "foundation/hooks/rw_plugin_hook_root.h"

#include <cstddef>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/debug.h"
#include "foundation/hooks/rw_plugin_flags.h"
#include "foundation/hooks/rw_plugin_hook_n.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/serialize/type_ops.h"
#include "platform/base/application.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace Rw::Hook {

Rw::Logic::EventFunc<RwPluginHookRoot::GlobalAction> RwPluginHookRoot::global_awake_evnt;

namespace {

constexpr std::int32_t kRootTag = 80044;

std::string LengthText(const auto& array) {
    return array ? std::to_string(array->size()) : std::string();
}

engine::Coroutine DelayedAttach(RwHookManager::AvirableDataOffset entry,
                                engine::Ref<engine::GameObject> root) {
    const float delay = entry.data->delay;
    co_await engine::WaitForSeconds(delay);
    Rw::Tool::Debug::Log(
        [&] { return "CheckDalay PathDelay= " + Rw::Reflection::detail::SingleToText(delay); }, kRootTag);
    if (engine::GameObject* go = root.Get()) RwPluginHookRoot::CheckAttach(entry, go);
}

}  // namespace

void RwPluginHookRoot::RegistGlobalEvent(const GlobalAction& action, std::int32_t priority) {
    global_awake_evnt.Regist(action, priority);
}

void RwPluginHookRoot::RemoveGlobalEvent(const GlobalAction& action) {
    global_awake_evnt.Remove(action);
}

void RwPluginHookRoot::ClearGlobalEvent() {
    global_awake_evnt.Clear();
}

bool RwPluginHookRoot::AttachRoot(engine::GameObject* go) {
    if (!go) return false;
    RwPluginHookRoot* root = go->GetComponent<RwPluginHookRoot>();
    if (root && root->go_name == go->Name()) return false;
    if (!root) root = go->AddComponent<RwPluginHookRoot>();
    root->go_name = go->Name();
    return true;
}

void RwPluginHookRoot::Awake() {
    const engine::Ref<engine::GameObject> self(GetGameObject());
    global_awake_evnt.Invoke([&self](const GlobalAction& action) {
        engine::GameObject* go = self.Get();
        if (!action || action.IsMissing() || !go) return;
        action(go);
    });
    engine::GameObject* go = self.Get();
    if (!go) return;
    if (go_name.empty()) go_name = go->Name();

    const std::vector<RwHookManager::AvirableDataOffset>* listed = RwHookManager::GetAvriable(go_name);
    Rw::Tool::Debug::Log(
        [&] {
            return "CheckAttach List=" + go_name +
                   ",Count=" + (listed ? std::to_string(listed->size()) : std::string());
        },
        kRootTag);
    // A copy: a hook's code may change the table while its entries are attached.
    std::vector<RwHookManager::AvirableDataOffset> list;
    if (listed) list = *listed;
    for (const RwHookManager::AvirableDataOffset& entry : list) {
        if (!entry.data) continue;
        if (engine::Mathf::Approximately(entry.data->delay, 0.0f)) {
            try {
                CheckAttach(entry, go);
            } catch (...) {
                Rw::ReportCallbackError(std::current_exception());
            }
            if (!self) return;
        } else {
            Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(DelayedAttach(entry, self));
        }
    }
    if (engine::Application::IsEditor()) RwPluginRootFlag::AddFlag(go, go_name, listed ? &list : nullptr);
    engine::Object::Destroy(this);
}

void RwPluginHookRoot::CheckAttach(const RwHookManager::AvirableDataOffset& entry, engine::GameObject* root) {
    if (!entry.data || !root) return;
    const RwHookManager::AvirableData& data = *entry.data;
    Rw::Tool::Debug::Log(
        [&] {
            return "CheckAttach " + root->Name() + " interface=" + detail::HookText(data.hook.get()) +
                   " Node= " + data.path + ",childPath=" + LengthText(data.child_path) +
                   ",child=" + LengthText(data.child_index);
        },
        kRootTag);
    if (data.child_path && data.child_index) {
        CheckWithChild(entry, root);
    } else if (data.path.empty()) {
        RwPluginHookN::AttachChild(data, root);
    } else {
        CheckAttachWithPath(data, root);
    }
}

void RwPluginHookRoot::CheckAttachWithPath(const RwHookManager::AvirableData& data,
                                           engine::GameObject* root) {
    if (!root) return;
    std::string_view rest = data.path;
    for (;;) {
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || slash == 0) return;
        const std::string_view name = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
        if (name == root->Name()) break;
    }
    if (engine::Transform* target = root->GetTransform()->Find(rest))
        RwPluginHookN::AttachChild(data, target->GetGameObject());
}

void RwPluginHookRoot::CheckWithChild(const RwHookManager::AvirableDataOffset& entry,
                                      engine::GameObject* root) {
    if (!entry.data || !root) return;
    const RwHookManager::AvirableData& data = *entry.data;
    Rw::Tool::Debug::Log([&] { return "CheckWithChild Node= " + detail::SourceOf(data.node.get()); },
                         kRootTag);
    if (!data.child_path || !data.child_index) return;
    const std::vector<std::string>& names = *data.child_path;
    const std::vector<std::int32_t>& indices = *data.child_index;
    const auto levels = static_cast<std::int64_t>(indices.size());
    const std::int64_t k = entry.offset;
    // An offset before the start would read outside both arrays: the entry leads nowhere.
    if (k < 0 || names.size() <= indices.size() || levels - k < data.disableLayer) return;

    engine::Transform* t = root->GetTransform();
    for (std::size_t i = static_cast<std::size_t>(k); i < indices.size();) {
        const std::int32_t at = indices[i];
        if (at < 0 || at >= t->ChildCount()) return;
        t = t->GetChild(at);
        ++i;
        if (t->GetGameObject()->Name() != names[i]) return;
    }
    for (std::size_t j = indices.size() + 1; j < names.size(); ++j) {
        t = t->Find(names[j]);
        if (!t) return;
    }
    if (t == root->GetTransform() && data.disableSelf) return;
    RwPluginHookN::AttachChild(data, t->GetGameObject());
}

}  // namespace Rw::Hook
