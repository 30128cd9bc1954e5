// Detour trusts its tile: the counts of the header place every array, and the indices in them are
// followed as they are. A tile read from a file is therefore checked here, whole, before Detour
// sees it.
#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/math/vector3.h"
#include "platform/physics/nav_mesh.h"

namespace engine {

namespace {

constexpr float kTileMaxCoordinate = 1.0e6f;
constexpr float kTileMinWidth = 0.01f;
// How far a polygon's vertex may lie outside the line of one of its edges (world units) and still
// count as convex: the rounding of voxel corners to floats, far below a cell.
constexpr float kTileConvexSlack = 1.0e-3f;
// Area masks are ints: an area names one of their 32 bits.
constexpr int kTileAreaCount = 32;

std::uint64_t TileAlign4(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}

bool TileFinite(const float* v, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Where each array of a tile starts, as Detour's addTile places them.
struct TileLayout {
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

TileLayout TileLayoutOf(const dtMeshHeader& h) {
    TileLayout l{};
    l.verts = TileAlign4(sizeof(dtMeshHeader));
    l.polys = l.verts + TileAlign4(sizeof(float) * 3 * static_cast<std::uint64_t>(h.vertCount));
    l.links = l.polys + TileAlign4(sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount));
    l.detailMeshes = l.links + TileAlign4(sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount));
    l.detailVerts =
        l.detailMeshes + TileAlign4(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount));
    l.detailTris =
        l.detailVerts + TileAlign4(sizeof(float) * 3 * static_cast<std::uint64_t>(h.detailVertCount));
    l.bvTree = l.detailTris + TileAlign4(4 * static_cast<std::uint64_t>(h.detailTriCount));
    l.offMesh = l.bvTree + TileAlign4(sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount));
    l.end =
        l.offMesh + TileAlign4(sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(h.offMeshConCount));
    return l;
}

template <class T>
T TileRead(std::span<const std::uint8_t> tile, std::uint64_t at) {
    T value;
    std::memcpy(&value, tile.data() + at, sizeof value);
    return value;
}

std::string CheckTileHeader(const dtMeshHeader& h, std::size_t size) {
    if (h.magic != DT_NAVMESH_MAGIC) return "not a Detour tile (magic)";
    if (h.version != DT_NAVMESH_VERSION)
        return "Detour tile version " + std::to_string(h.version) + ", not 7";
    if (h.x != 0 || h.y != 0 || h.layer != 0) return "not a single tile at the origin";
    // Counts up to 2^24 keep the layout's sums far from overflow; real tiles are far smaller.
    constexpr int kMaxCount = 1 << 24;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int count : counts)
        if (count < 0 || count > kMaxCount) return "a count out of range in the header";
    if (h.polyCount == 0) return "no polygons";
    if (h.maxLinkCount == 0) return "no room for links";
    if (h.vertCount > 0xffff) return "more vertices than a polygon can name";
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return "off-mesh connections (not written here)";
    if (h.detailMeshCount != h.polyCount) return "detail meshes not one a polygon";
    if (h.bvNodeCount != 0 && h.bvNodeCount > 2 * h.polyCount)
        return "bounding-volume tree larger than its polygons";
    if (!TileFinite(h.bmin, 3) || !TileFinite(h.bmax, 3) || !(h.bmin[0] < h.bmax[0]) ||
        h.bmin[1] > h.bmax[1] || !(h.bmin[2] < h.bmax[2]))
        return "bounds not finite, flat or inverted";
    // Detour turns a point's offset over the tile's width into an int: a tile of a sane size keeps
    // that conversion in range for any point of a game world.
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(h.bmin[axis]) > kTileMaxCoordinate || std::fabs(h.bmax[axis]) > kTileMaxCoordinate)
            return "bounds beyond the world";
    if (h.bmax[0] - h.bmin[0] < kTileMinWidth || h.bmax[2] - h.bmin[2] < kTileMinWidth)
        return "tile narrower than a cell";
    const float scalars[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    if (!TileFinite(scalars, 4) || h.bvQuantFactor <= 0.0f) return "agent sizes or quantisation not finite";
    // A query box is quantised into 16 bits over the tile's extent with this factor.
    for (int axis = 0; axis < 3; ++axis)
        if (h.bvQuantFactor * (h.bmax[axis] - h.bmin[axis]) > 65535.0f)
            return "bounding-volume quantisation beyond 16 bits";
    if (TileLayoutOf(h).end != size)
        return "size " + std::to_string(size) + " differs from the header's " +
               std::to_string(TileLayoutOf(h).end);
    return {};
}

Vector3 TileVertex(std::span<const std::uint8_t> tile, const TileLayout& l, unsigned short index) {
    float v[3];
    std::memcpy(v, tile.data() + l.verts + 12 * std::uint64_t{index}, sizeof v);
    return {v[0], v[1], v[2]};
}

// Detour takes every polygon as convex and wound one way (seen from above, the inside on the side
// where the 2-D perp of an edge with a point is not negative): its point tests and its ray walk
// clip against the edges' half-planes, and the walk steps round a vertex through the polygons that
// share it, which must not overlap. Collinear vertices are fine; a flat polygon is not.
bool TilePolygonConvex(std::span<const std::uint8_t> tile, const TileLayout& l, const dtPoly& poly) {
    Vector3 corner[DT_VERTS_PER_POLYGON];
    for (int k = 0; k < poly.vertCount; ++k)
        corner[k] = TileVertex(tile, l, poly.verts[k]);
    double twiceArea = 0.0;
    for (int k = 0; k < poly.vertCount; ++k) {
        const Vector3 a = corner[k];
        const Vector3 b = corner[(k + 1) % poly.vertCount];
        twiceArea += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
        const double ex = static_cast<double>(b.x) - a.x;
        const double ez = static_cast<double>(b.z) - a.z;
        const double length = std::sqrt(ex * ex + ez * ez);
        for (int m = 0; m < poly.vertCount; ++m) {
            const double dx = static_cast<double>(corner[m].x) - a.x;
            const double dz = static_cast<double>(corner[m].z) - a.z;
            if (ez * dx - ex * dz < -kTileConvexSlack * length) return false;
        }
    }
    return twiceArea < 0.0;
}

std::string CheckTilePolygons(std::span<const std::uint8_t> tile, const dtMeshHeader& h,
                              const TileLayout& l) {
    for (int i = 0; i < h.polyCount; ++i) {
        const auto poly = TileRead<dtPoly>(tile, l.polys + sizeof(dtPoly) * static_cast<std::uint64_t>(i));
        const std::string where = "polygon " + std::to_string(i);
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return where + ": vertex count";
        if (poly.getType() != DT_POLYTYPE_GROUND) return where + ": not a ground polygon";
        if (poly.getArea() >= kTileAreaCount) return where + ": area beyond the 32 a mask names";
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) return where + ": vertex index out of range";
            const unsigned short nei = poly.neis[k];
            // Portals lead to neighbouring tiles, and a baked mesh is one tile.
            if ((nei & DT_EXT_LINK) != 0) return where + ": a portal to another tile";
            if (nei > h.polyCount) return where + ": neighbour out of range";
        }
        if (!TilePolygonConvex(tile, l, poly)) return where + ": not convex or wound the wrong way";
        const auto detail = TileRead<dtPolyDetail>(
            tile, l.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::uint64_t>(i));
        if (std::uint64_t{detail.vertBase} + detail.vertCount >
                static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount > static_cast<std::uint64_t>(h.detailTriCount))
            return where + ": detail mesh out of range";
        // Detour's height and edge queries take a polygon's nearest detail edge for granted: the
        // closest point off a polygon is looked for on the detail edges flagged as its boundary.
        if (detail.triCount == 0) return where + ": no detail triangles";
        bool boundary = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const std::uint64_t at =
                l.detailTris + 4 * (std::uint64_t{detail.triBase} + static_cast<std::uint64_t>(t));
            for (int c = 0; c < 3; ++c)
                if (tile[at + static_cast<std::uint64_t>(c)] >= poly.vertCount + detail.vertCount)
                    return where + ": detail triangle index out of range";
            for (int edge = 0; edge < 3; ++edge)
                boundary =
                    boundary || (dtGetDetailTriEdgeFlags(tile[at + 3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
        }
        if (!boundary) return where + ": no detail edge on its boundary";
    }
    return {};
}

// Detour walks from polygon to polygon over the neighbours the tile names: each must name its
// neighbour back over the same edge (the two vertices swapped), or a walk can circle for ever.
std::string CheckTileNeighbours(std::span<const std::uint8_t> tile, const dtMeshHeader& h,
                                const TileLayout& l) {
    const auto polyAt = [&](int i) {
        return TileRead<dtPoly>(tile, l.polys + sizeof(dtPoly) * static_cast<std::uint64_t>(i));
    };
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly poly = polyAt(i);
        for (int k = 0; k < poly.vertCount; ++k) {
            const unsigned short nei = poly.neis[k];
            if (nei == 0) continue;
            const int other = nei - 1;
            const std::string where = "polygon " + std::to_string(i) + " edge " + std::to_string(k);
            if (other == i) return where + ": its own neighbour";
            const dtPoly back = polyAt(other);
            const unsigned short a = poly.verts[k];
            const unsigned short b = poly.verts[(k + 1) % poly.vertCount];
            bool named = false;
            for (int m = 0; m < back.vertCount && !named; ++m)
                named =
                    back.neis[m] == i + 1 && back.verts[m] == b && back.verts[(m + 1) % back.vertCount] == a;
            if (!named)
                return where + ": neighbour " + std::to_string(other) + " does not share the edge back";
        }
    }
    return {};
}

std::string CheckTileBvTree(std::span<const std::uint8_t> tile, const dtMeshHeader& h, const TileLayout& l) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const auto node =
            TileRead<dtBVNode>(tile, l.bvTree + sizeof(dtBVNode) * static_cast<std::uint64_t>(i));
        const std::string where = "bounding-volume node " + std::to_string(i);
        if (node.i >= 0) {
            if (node.i >= h.polyCount) return where + ": polygon out of range";
        } else if (-static_cast<std::int64_t>(node.i) > h.bvNodeCount - i) {
            return where + ": escape past the tree";
        }
    }
    return {};
}

}  // namespace

std::string CheckDetourTile(std::span<const std::uint8_t> tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "shorter than a Detour tile header";
    const auto header = TileRead<dtMeshHeader>(tile, 0);
    if (std::string fault = CheckTileHeader(header, tile.size()); !fault.empty()) return fault;
    const TileLayout layout = TileLayoutOf(header);
    // Vertices lie in the tile's box across (x, z); heights only need to be finite and in the world.
    const auto inside = [&](std::uint64_t at) {
        float v[3];
        std::memcpy(v, tile.data() + at, sizeof v);
        if (!TileFinite(v, 3) || std::fabs(v[1]) > kTileMaxCoordinate) return false;
        const float slackX = 0.01f * (header.bmax[0] - header.bmin[0]) + 0.01f;
        const float slackZ = 0.01f * (header.bmax[2] - header.bmin[2]) + 0.01f;
        return v[0] >= header.bmin[0] - slackX && v[0] <= header.bmax[0] + slackX &&
               v[2] >= header.bmin[2] - slackZ && v[2] <= header.bmax[2] + slackZ;
    };
    for (int i = 0; i < header.vertCount; ++i)
        if (!inside(layout.verts + 12 * static_cast<std::uint64_t>(i)))
            return "vertex " + std::to_string(i) + " not finite or outside the tile";
    for (int i = 0; i < header.detailVertCount; ++i)
        if (!inside(layout.detailVerts + 12 * static_cast<std::uint64_t>(i)))
            return "detail vertex " + std::to_string(i) + " not finite or outside the tile";
    if (std::string fault = CheckTilePolygons(tile, header, layout); !fault.empty()) return fault;
    if (std::string fault = CheckTileNeighbours(tile, header, layout); !fault.empty()) return fault;
    return CheckTileBvTree(tile, header, layout);
}

}  // namespace engine
