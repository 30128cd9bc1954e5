#pragma once
// A scene object named by its place in the hierarchy: the closest recorded ancestor (or the
// topmost object) and the sibling position at each level below it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serialize/type_builder.h"
#include "replay/replay_data_base.h"

namespace engine {
class GameObject;
}
namespace Rw::Serialize {
class RwBinaryReader;
class RwBinaryWriter;
}  // namespace Rw::Serialize

class RecordObjectPath : public ReplayDataBase {
public:
    // The object index of the recorded-object component on an object, when it has one (0 once
    // the component has ended). The recorder installs it; by default no object has one.
    using FindRecorded = std::function<std::optional<std::uint16_t>(engine::GameObject&)>;
    static constexpr const char* kTypeText = "RecordObjectPath,replay";

    std::uint16_t id_parent = 0;
    std::string root;  // empty unless id_parent is 0
    std::vector<std::uint8_t> child_path;

    RecordObjectPath() = default;
    RecordObjectPath(std::uint16_t id_parent, std::string root, const std::string& path,
                     std::vector<std::uint8_t> child_path);

    // A path deeper than 255 levels or a sibling position of 256 or more cannot be stored: it is
    // reported and the result names no object (id_parent 0, empty root and path).
    static RecordObjectPath GetFullpath(engine::GameObject* obj);
    static void SetFindRecorded(FindRecorded find);

    static RecordObjectPath Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const RecordObjectPath& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<RecordObjectPath>& t) {
        t.Name("RecordObjectPath", "replay");
    }

    friend bool operator==(const RecordObjectPath& a, const RecordObjectPath& b) {
        return a.id_parent == b.id_parent && a.root == b.root && a.child_path == b.child_path;
    }
};
