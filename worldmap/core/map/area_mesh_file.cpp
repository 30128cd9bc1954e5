/*
 * Checks the bytes of an area mesh before turning them into a mesh. Check walks the leading arrays
 * with a bounds-tested cursor and builds nothing; Read passes the bytes to the deserializer only
 * when Check returns no reason, and turns a refusal or an exception into a logged error and null.
 */
#include "worldmap/core/map/area_mesh_file.h"

#include <cstring>
#include <exception>
#include <utility>

#include "config/serialize_help.h"
#include "util/p.h"

namespace {

// Reads the leading vertex and triangle arrays of a mesh record, little-endian.
struct AreaMeshCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    bool Byte(std::uint8_t& out) {
        if (at >= bytes.size()) return false;
        out = bytes[at++];
        return true;
    }
    bool Int(std::int32_t& out) {
        // The subtraction cannot wrap, since at never passes the size: each step forward follows a
        // test that the bytes are there.
        if (bytes.size() - at < 4) return false;
        const std::uint32_t v =
            static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
            static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        out = static_cast<std::int32_t>(v);
        at += 4;
        return true;
    }
    // The element count of an array (0 when absent); false when the data ends early.
    bool Array(std::int32_t& count, std::size_t elementSize) {
        std::uint8_t absent = 0;
        count = 0;
        if (!Byte(absent)) return false;
        // A flag of 1 means no count follows, so the cursor stays just behind the flag.
        if (absent == 1) return true;
        if (!Int(count) || count < 0) return false;
        // Dividing the remainder avoids overflow from multiplying the count: 30 bytes left with
        // 12-byte elements admit a count of 2 but not 3.
        return static_cast<std::size_t>(count) <= (bytes.size() - at) / elementSize;
    }
};

}  // namespace

std::string AreaMeshFile::Check(std::span<const std::uint8_t> bytes) {
    AreaMeshCursor cursor{bytes};
    std::uint8_t empty = 0;
    if (!cursor.Byte(empty)) return "the file is empty";
    if (empty == 1) return {};
    std::int32_t vertices = 0;
    if (!cursor.Array(vertices, 12)) return "the vertices end early";
    cursor.at += static_cast<std::size_t>(vertices) * 12;
    std::int32_t triangles = 0;
    if (!cursor.Array(triangles, 4)) return "the triangles end early";
    for (std::int32_t i = 0; i < triangles; ++i) {
        std::int32_t index = 0;
        // The result can be ignored because Array has proved that four bytes remain for each
        // index.
        cursor.Int(index);
        // With 4 vertices the indices 0 to 3 pass and 4 is refused; without vertices any index is.
        if (index < 0 || index >= vertices)
            return "triangle index " + std::to_string(index) + " is past the " + std::to_string(vertices) +
                   " vertices";
    }
    return {};
}

std::shared_ptr<engine::Mesh> AreaMeshFile::Read(std::span<const std::uint8_t> bytes,
                                                 const std::string& name) {
    const std::string fault = Check(bytes);
    if (!fault.empty()) {
        P::LogErrorFormat("AreaMeshFile: {0} is refused: {1}", name, fault);
        return nullptr;
    }
    // Check stops after the triangles, so a later part of the record can still make the
    // deserializer throw.
    try {
        return std::make_shared<engine::Mesh>(VexaLib::SerializeHelp::BytesToMesh(bytes));
    } catch (const std::exception& e) {
        P::LogErrorFormat("AreaMeshFile: {0} is refused: {1}", name, std::string(e.what()));
        return nullptr;
    }
}
