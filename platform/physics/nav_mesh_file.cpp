/*
 * Turns a walkable ground and its build settings into a baked navigation mesh, and that into bytes
 * and back. BakeNavMesh keeps the inputs beside the Detour tile, so BakedFrom can later tell
 * whether a bake still matches a given ground without building again. The writer and the reader
 * walk the same sequence of fields, so a change to one needs the same change in the other, and a
 * new format number. Reading goes through one bounds-checked cursor, and each failure it detects
 * is thrown as NavMeshFileError.
 */
#include "platform/physics/nav_mesh_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 4> kNavMeshMagic = {'R', 'W', 'N', 'M'};
constexpr std::uint32_t kNavMeshFormat = 1;
// Larger grounds are not scenes of this game; the bound keeps a bad count from a huge allocation.
constexpr std::uint32_t kMaxGroundValues = 1u << 22;

// The order here is the order in the file; ReadNavMeshFile fills the settings through its own list
// of pointers, which must keep the same order.
std::array<float, 6> NavFileSettingValues(const NavMeshBuildSettings& s) {
    return {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope};
}

// Low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void NavFilePutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A cursor over the file that refuses to read past its end.
class NavMeshFileReader {
public:
    explicit NavMeshFileReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    // The what of each read names the field in the error when the file ends too early.
    std::uint32_t U32(const char* what) {
        Need(4, what);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(m_bytes[m_at + static_cast<std::size_t>(i)]) << (8 * i);
        m_at += 4;
        return v;
    }
    float F32(const char* what) { return std::bit_cast<float>(U32(what)); }
    // The result is a view into the caller's bytes, not a copy, and lasts only as long as they do.
    std::span<const std::uint8_t> Bytes(std::size_t n, const char* what) {
        Need(n, what);
        const auto out = m_bytes.subspan(m_at, n);
        m_at += n;
        return out;
    }
    std::size_t Left() const { return m_bytes.size() - m_at; }
    std::size_t At() const { return m_at; }

private:
    void Need(std::size_t n, const char* what) const {
        // m_at never passes the size, so this subtraction cannot wrap, whereas m_at + n could for
        // a huge n.
        if (m_bytes.size() - m_at < n)
            throw NavMeshFileError(std::string("nav mesh file: cut short in ") + what + " at byte " +
                                   std::to_string(m_at));
    }
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

bool BakedNavMesh::BakedFrom(std::span<const Vector3> groundVertices, std::span<const int> groundTriangles,
                             const NavMeshBuildSettings& buildSettings) const {
    // The sizes must agree first: the loop and std::equal below index the caller's spans by this
    // bake's counts.
    if (groundVertices.size() != vertices.size() || groundTriangles.size() != triangles.size()) return false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& a = vertices[i];
        const Vector3& b = groundVertices[i];
        // Bits are compared, not values: 0.0 and -0.0 count as different, and a NaN matches the
        // same NaN.
        if (std::bit_cast<std::uint32_t>(a.x) != std::bit_cast<std::uint32_t>(b.x) ||
            std::bit_cast<std::uint32_t>(a.y) != std::bit_cast<std::uint32_t>(b.y) ||
            std::bit_cast<std::uint32_t>(a.z) != std::bit_cast<std::uint32_t>(b.z))
            return false;
    }
    if (!std::equal(triangles.begin(), triangles.end(), groundTriangles.begin())) return false;
    const auto mine = NavFileSettingValues(settings);
    const auto theirs = NavFileSettingValues(buildSettings);
    return std::memcmp(mine.data(), theirs.data(), sizeof mine) == 0;
}

BakedNavMesh BakeNavMesh(std::span<const Vector3> vertices, std::span<const int> triangles,
                         const NavMeshBuildSettings& settings) {
    BakedNavMesh baked;
    baked.tile = NavMeshData::BuildTile(vertices, triangles, settings);
    baked.vertices.assign(vertices.begin(), vertices.end());
    baked.triangles.assign(triangles.begin(), triangles.end());
    baked.settings = settings;
    return baked;
}

// The header takes 16 bytes (magic, format, two counts), then come 12 a vertex, 4 an index, 24 of
// settings, 4 of tile size and the tile. With 3 vertices and 3 indices the tile starts at byte 16
// + 36 + 12 + 24 + 4 = 92.
std::vector<std::uint8_t> WriteNavMeshFile(const BakedNavMesh& baked) {
    std::vector<std::uint8_t> out(kNavMeshMagic.begin(), kNavMeshMagic.end());
    NavFilePutU32(out, kNavMeshFormat);
    NavFilePutU32(out, static_cast<std::uint32_t>(baked.vertices.size()));
    NavFilePutU32(out, static_cast<std::uint32_t>(baked.triangles.size()));
    for (const Vector3& v : baked.vertices) {
        NavFilePutU32(out, std::bit_cast<std::uint32_t>(v.x));
        NavFilePutU32(out, std::bit_cast<std::uint32_t>(v.y));
        NavFilePutU32(out, std::bit_cast<std::uint32_t>(v.z));
    }
    for (int index : baked.triangles)
        NavFilePutU32(out, static_cast<std::uint32_t>(index));
    for (float value : NavFileSettingValues(baked.settings))
        NavFilePutU32(out, std::bit_cast<std::uint32_t>(value));
    NavFilePutU32(out, static_cast<std::uint32_t>(baked.tile.size()));
    out.insert(out.end(), baked.tile.begin(), baked.tile.end());
    return out;
}

BakedNavMesh ReadNavMeshFile(std::span<const std::uint8_t> bytes) {
    NavMeshFileReader in(bytes);
    const auto magic = in.Bytes(4, "the magic");
    if (!std::equal(magic.begin(), magic.end(), kNavMeshMagic.begin()))
        throw NavMeshFileError("nav mesh file: not a baked navigation mesh (magic)");
    if (const std::uint32_t format = in.U32("the format"); format != kNavMeshFormat)
        throw NavMeshFileError("nav mesh file: format " + std::to_string(format) + ", not " +
                               std::to_string(kNavMeshFormat));
    const std::uint32_t vertexCount = in.U32("the vertex count");
    const std::uint32_t indexCount = in.U32("the index count");
    // Checked before the reserves below, so a count cannot ask for more memory than the file's own
    // size bears out: 4 vertices and 6 indices need 48 + 24 = 72 bytes still unread.
    if (vertexCount > kMaxGroundValues || indexCount > kMaxGroundValues ||
        (std::uint64_t{vertexCount} * 12 + std::uint64_t{indexCount} * 4) > in.Left())
        throw NavMeshFileError("nav mesh file: ground of " + std::to_string(vertexCount) + " vertices and " +
                               std::to_string(indexCount) + " indices does not fit the file");
    if (indexCount % 3 != 0) throw NavMeshFileError("nav mesh file: index count not a multiple of 3");
    BakedNavMesh baked;
    baked.vertices.reserve(vertexCount);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        const float x = in.F32("the vertices");
        const float y = in.F32("the vertices");
        const float z = in.F32("the vertices");
        baked.vertices.push_back({x, y, z});
    }
    baked.triangles.reserve(indexCount);
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        const std::uint32_t index = in.U32("the indices");
        // The comparison is unsigned, so a negative index, written as a huge number, is refused
        // too. What passes is below kMaxGroundValues and fits an int.
        if (index >= vertexCount)
            throw NavMeshFileError("nav mesh file: index " + std::to_string(i) + " names no vertex");
        baked.triangles.push_back(static_cast<int>(index));
    }
    NavMeshBuildSettings& s = baked.settings;
    for (float* value :
         {&s.cellSize, &s.cellHeight, &s.agentHeight, &s.agentRadius, &s.agentMaxClimb, &s.agentMaxSlope})
        *value = in.F32("the settings");
    const std::uint32_t tileSize = in.U32("the tile size");
    const std::size_t tileAt = in.At();
    // Equality also refuses bytes left over after the tile, not just a tile cut short.
    if (tileSize != in.Left())
        throw NavMeshFileError("nav mesh file: tile of " + std::to_string(tileSize) + " bytes at byte " +
                               std::to_string(tileAt) + ", " + std::to_string(in.Left()) + " left");
    const auto tile = in.Bytes(tileSize, "the tile");
    // The tile is checked in place and copied only once CheckDetourTile finds no fault.
    if (const std::string fault = CheckDetourTile(tile); !fault.empty())
        throw NavMeshFileError("nav mesh file: tile at byte " + std::to_string(tileAt) + ": " + fault);
    baked.tile.assign(tile.begin(), tile.end());
    return baked;
}

}  // namespace engine
