#pragma once
// Editor markers of the hook machinery: inside the editor, the hooks attached to an object and the
// entries a root checked are recorded on the objects, so that a designer can see which table
// entries led somewhere. Nothing creates them outside the editor.

#include <string>
#include <vector>

#include "foundation/hooks/rw_hook_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"

namespace Rw::Hook {

struct RwPluginFlagData {
    std::string hook;  // the hook's class name
    std::string path;  // child_path joined with "/"
    std::string data;  // the configuration's source text
};

class RwPluginHookFlag : public engine::MonoBehaviour {
public:
    // Gets or adds the marker on go and appends a record of the attachment.
    static void AddFlag(engine::GameObject* go, const RwHookManager::AvirableData& data);
    // The records' paths in order.
    std::vector<std::string> GetPaths() const;

    std::vector<RwPluginFlagData> data;
};

class RwPluginRootFlag : public engine::MonoBehaviour {
public:
    // Gets or adds the marker on go, names it, and sorts every entry of `list` that has a
    // child_path by whether its names below the root lead to an existing descendant.
    static void AddFlag(engine::GameObject* go, const std::string& go_name,
                        const std::vector<RwHookManager::AvirableDataOffset>* list);

    std::string go_name;
    std::vector<RwPluginFlagData> valid_paths;
    std::vector<RwPluginFlagData> invalid_paths;
};

}  // namespace Rw::Hook
