/*
 * Records on scene objects which hooks were attached and which table entries of a root lead to an
 * existing descendant. Both AddFlag methods reuse a marker already on the object, so repeated
 * calls append to the same lists.
 */
#include "foundation/hooks/rw_plugin_flags.h"

#include <cstddef>

#include "platform/core/transform.h"

namespace Rw::Hook {

namespace {

// Starting at or past the end gives an empty string; {"a", "Root", "b", "c"} from 2 gives "b/c".
std::string Join(const std::vector<std::string>& names, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < names.size(); ++i) {
        if (i > from) joined += '/';
        joined += names[i];
    }
    return joined;
}

template <class T>
T* GetOrAdd(engine::GameObject* go) {
    T* found = go->GetComponent<T>();
    return found ? found : go->AddComponent<T>();
}

}  // namespace

void RwPluginHookFlag::AddFlag(engine::GameObject* go, const RwHookManager::AvirableData& data) {
    if (!go) return;
    GetOrAdd<RwPluginHookFlag>(go)->data.push_back(
        {detail::HookText(data.hook.get()), data.child_path ? Join(*data.child_path, 0) : std::string(),
         detail::SourceOf(data.node.get())});
}

std::vector<std::string> RwPluginHookFlag::GetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(data.size());
    for (const RwPluginFlagData& record : data)
        paths.push_back(record.path);
    return paths;
}

void RwPluginRootFlag::AddFlag(engine::GameObject* go, const std::string& go_name,
                               const std::vector<RwHookManager::AvirableDataOffset>* list) {
    if (!go) return;
    RwPluginRootFlag* flag = GetOrAdd<RwPluginRootFlag>(go);
    // The name is overwritten on each call, while the path lists keep growing.
    flag->go_name = go_name;
    if (!list) return;
    for (const RwHookManager::AvirableDataOffset& entry : *list) {
        // Entries that locate their target by child_index alone have no names to check and are
        // left out.
        if (!entry.data || !entry.data->child_path) continue;
        const std::vector<std::string>& names = *entry.data->child_path;
        RwPluginFlagData record{detail::HookText(entry.data->hook.get()), Join(names, 0),
                                detail::SourceOf(entry.data->node.get())};
        // The names after the root's own lead below it; with none left the root itself is meant.
        bool valid = false;
        // The sign test comes first, because a negative offset cast to size_t would turn into a
        // huge index.
        if (entry.offset >= 0 && static_cast<std::size_t>(entry.offset) < names.size()) {
            const std::string below = Join(names, static_cast<std::size_t>(entry.offset) + 1);
            valid = below.empty() || go->GetTransform()->Find(below) != nullptr;
        }
        (valid ? flag->valid_paths : flag->invalid_paths).push_back(std::move(record));
    }
}

}  // namespace Rw::Hook
