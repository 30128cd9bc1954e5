#pragma once
// The hook table and the hook instances. The table lists, under a root object's name, the hooks
// to attach to that root or to its descendants when a root component processes it; whoever loads
// the table fills dic_avriable before the roots are created. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/hooks/rw_hook_interface.h"
#include "foundation/serialize/rxml_node.h"

namespace Rw::Hook {

class RwHookManager {
public:
    using TypeInfo = Rw::Reflection::TypeInfo;

    enum class Format { Xml = 0, Json = 1, Binary = 2 };

    // One attachment of the table.
    struct AvirableData {
        std::shared_ptr<RwHookInterface> hook;
        std::shared_ptr<Rw::Xml::RxmlNode> node;  // may be null
        // "a/Root/b/c": from an ancestor through the root's name to the target.
        std::string path;
        // Names from the root (or above it) down to the target.
        std::optional<std::vector<std::string>> child_path;
        // Child positions, one per level below the root's level.
        std::optional<std::vector<std::int32_t>> child_index;
        float delay = 0.0f;  // seconds of game time
        bool disableSelf = false;
        std::int32_t disableLayer = 0;  // the least number of index levels below the root
    };

    // An attachment as listed under one root name: offset is the position of that name in
    // child_path and of the root's first level in child_index.
    struct AvirableDataOffset {
        std::shared_ptr<const AvirableData> data;
        std::int32_t offset = 0;
    };

    // The table, keyed by root name (without a bracketed suffix, see FormatKey).
    static inline std::unordered_map<std::string, std::vector<AvirableDataOffset>> dic_avriable;
    // One hook instance per hook class, keyed by the class's full name.
    static inline std::unordered_map<std::string, std::shared_ptr<RwHookInterface>> dic_delegate;

    // How configuration texts are written (Xml unless the table's loader says otherwise).
    static Format GetFormat() { return s_format; }
    static void SetFormat(Format value) { s_format = value; }

    // The entries under FormatKey(name), or null.
    static const std::vector<AvirableDataOffset>* GetAvriable(std::string_view name);
    // Drops a bracketed part that does not open the key, then trims: "Tower(Clone)" -> "Tower",
    // "(A)B" stays.
    static std::string FormatKey(std::string_view key);

    // The hook instance of the class: null for null, else cached by full name, else made by the
    // registry (ReflectionException when the class cannot be made or is not a hook).
    static std::shared_ptr<RwHookInterface> GetHookInterface(const TypeInfo* type);
    // "module:Ns.Class": null when the text names no registered class.
    static std::shared_ptr<RwHookInterface> GetHookInterface(std::string_view type_info);

private:
    static inline Format s_format = Format::Xml;
};

}  // namespace Rw::Hook
