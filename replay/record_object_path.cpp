/*
 * Names a scene object by walking up from it until a recorded ancestor or the topmost object is
 * reached, noting the sibling position at each step. The walk relies on one finder shared by the
 * whole process, so SetFindRecorded has to run before paths are taken against recorded ancestors.
 * Reader and Writer must keep the same field order.
 */
#include "replay/record_object_path.h"

#include <ostream>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;

namespace {
// Built on the first call, so installing a finder does not depend on static initialisation order.
// While empty it tests false and the walk runs to the top.
RecordObjectPath::FindRecorded& Finder() {
    static RecordObjectPath::FindRecorded find;
    return find;
}
}  // namespace

RecordObjectPath::RecordObjectPath(std::uint16_t id_parent, std::string root, const std::string& path,
                                   std::vector<std::uint8_t> child_path)
    : child_path(std::move(child_path)) {
    RW_PATCH_CTOR(RecordObjectPath, id_parent, root, path, this->child_path);
    if (id_parent != 0)
        this->id_parent = id_parent;
    else
        this->root = std::move(root);
}

void RecordObjectPath::SetFindRecorded(FindRecorded find) {
    RW_PATCH_STATIC(RecordObjectPath, SetFindRecorded, find);
    Finder() = std::move(find);
}

RecordObjectPath RecordObjectPath::GetFullpath(engine::GameObject* obj) {
    RW_PATCH_STATIC(RecordObjectPath, GetFullpath, obj);
    std::string path;
    std::string root;
    std::vector<std::uint8_t> stack;
    std::optional<std::uint16_t> found;
    std::string fault;
    engine::Transform* current = obj ? obj->GetTransform() : nullptr;
    while (current && !found) {
        const std::string& name = current->Name();
        path = path.empty() ? name : name + "/" + path;
        engine::Transform* parent = current->Parent();
        if (parent) {
            const int position = current->GetSiblingIndex();
            // The first fault is kept and the walk goes on, so that the log shows the longer path.
            // The truncated byte pushed below never gets out, because a fault returns a default
            // record.
            if (position > 255 && fault.empty())
                fault = "sibling position " + std::to_string(position) + " of " + name;
            if (stack.size() == 255 && fault.empty()) fault = "more than 255 levels";
            stack.push_back(static_cast<std::uint8_t>(position & 0xFF));
        }
        root = name;
        current = parent;
        // Ancestors are asked, never obj itself. An answer of 0 also ends the walk and leaves both
        // id_parent and root empty.
        if (current && Finder()) found = Finder()(*current->GetGameObject());
    }
    if (!fault.empty()) {
        P::LogError("RecordObjectPath cannot name " + path + ": " + fault);
        return RecordObjectPath();
    }
    // Positions were gathered upwards but are stored top down. With C at position 2 in B, and B at
    // position 1 in the topmost A, stack {2,1} becomes {1,2} and root is A. If A is recorded as 7,
    // id_parent is 7 and root is empty.
    std::vector<std::uint8_t> child(stack.rbegin(), stack.rend());
    return RecordObjectPath(found.value_or(0), found ? std::string() : root, path, std::move(child));
}

RecordObjectPath RecordObjectPath::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(RecordObjectPath, Reader, r);
    RecordObjectPath v;
    v.id_parent = r.ReadUInt16();
    v.root = r.ReadString();
    const std::uint8_t n = r.ReadByte();
    v.child_path = r.ReadBytes(n);
    return v;
}

void RecordObjectPath::Writer(RwBinaryWriter& w, const RecordObjectPath& v) {
    RW_PATCH_STATIC(RecordObjectPath, Writer, w, v);
    w.WriteUInt16(v.id_parent);
    w.WriteString(v.root);
    // The count takes one byte, so count and data are both limited by n; Reader then takes exactly
    // that many bytes.
    const std::size_t n = std::min<std::size_t>(v.child_path.size(), 255);
    w.WriteByte(static_cast<std::uint8_t>(n));
    w.WriteBytes(std::span<const std::uint8_t>(v.child_path.data(), n));
}

std::string RecordObjectPath::ToString() const {
    RW_PATCH(RecordObjectPath, ToString);
    std::string list = "[";
    for (std::size_t i = 0; i < child_path.size(); ++i) {
        if (i) list += ",";
        list += std::to_string(child_path[i]);
    }
    list += "]";
    return "RecordObjectPath=" + root + "," + std::to_string(id_parent) + "," + list;
}

void RecordObjectPath::WriteText(std::ostream& out) const {
    RW_PATCH(RecordObjectPath, WriteText, out);
    out << ToString() << '\n';
}
