#include "platform/physics/nav_mesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/nav_mesh_set_version.h"
#include "platform/physics/nav_nearest_search.h"
#include "platform/physics/nav_path_search.h"

namespace engine {

struct NavMeshData::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // The path queries of a tile NavPathSearch handles; null for another (Detour's query serves).
    std::unique_ptr<NavPathSearch> paths;
    int polygons = 0;
    Vector3 boundsMin{};
    Vector3 boundsMax{};
    // No polygon lies outside this box (the tile's and the polygons' bounds, widened by a margin).
    Vector3 queryMin{};
    Vector3 queryMax{};
    // A search box round a point over the mesh's polygons, of a half-size up to this and holding the
    // height of one of them, lies inside the query box.
    float flatReach = 0.0f;
    // The last nearest-polygon answers by their exact question (point, reach and filter flags):
    // the mesh never changes once built, so an answer holds for as long as the mesh lives. A
    // battle's units ask again many frames later from where they stood (and the next battle on the
    // same mesh from the same starting places): the table holds about a battle's questions
    // (1.3 MB, made at the first one).
    struct NearestAnswer {
        std::uint32_t key[5] = {};
        bool used = false;
        dtPolyRef ref = 0;
        float nearest[3] = {};
    };
    static constexpr int kNearestBits = 15;
    static constexpr std::size_t kNearestSlots = std::size_t{1} << kNearestBits;
    mutable std::vector<NearestAnswer> nearestAnswers;
    // The nearest-polygon search of a one-tile mesh NavNearestSearch handles; null for another
    // (Detour's search serves).
    std::unique_ptr<NavNearestSearch> nearestSearch;
    const dtMeshTile* leafTile = nullptr;  // that tile, when there is the search
    // The filters of the queries: every polygon (samples apply their mask to the polygon found), and
    // the last area mask's (made again only when the mask changes: its making sets every area's
    // cost). Main thread, as the path search's buffers.
    dtQueryFilter everyPolygon;
    mutable dtQueryFilter maskFilter;
    mutable int maskFilterFor = -1;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

namespace {

constexpr unsigned short kWalkFlag = 1;

// Recast's intermediate products, freed whatever happens.
struct BuildScratch {
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BuildScratch() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

void Require(bool ok, const char* step) {
    if (!ok) throw std::runtime_error(std::string("nav mesh build failed at ") + step);
}

// The added meshes, and the last answers of the position samples over them. A sample's answer is a
// function of its question and of the meshes listed (a mesh never changes once built): the answers
// are kept by their exact question (every value's bits) until a mesh is added or taken out. Units
// ask of the same point a few times a frame (their own place, checked before each move, and a
// target's place, which is another unit's).
struct NavMeshSet {
    std::vector<std::shared_ptr<NavMeshData>> meshes;
    std::uint64_t version = 0;  // one more at each change of the list
    struct KeptSample {
        std::uint32_t key[5] = {};
        bool used = false;
        NavMeshHit hit;
    };
    static constexpr int kSampleBits = 6;
    std::array<KeptSample, std::size_t{1} << kSampleBits> samples{};

    void Changed() {
        ++version;
        for (KeptSample& kept : samples)
            kept.used = false;
    }
};

// Made before any code runs (nothing to construct on first use, no guard to test on each query).
constinit NavMeshSet g_navMeshSet;

NavMeshSet& MeshSet() {
    return g_navMeshSet;
}

std::vector<std::shared_ptr<NavMeshData>>& Meshes() {
    return MeshSet().meshes;
}

// Longest polygon corridor and straight path a query plans; longer ones end partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 512;

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// Every tile with polygons, for the walks over the whole mesh.
template <class F>
void ForEachTile(const dtNavMesh& mesh, F&& f) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) f(*tile);
    }
}

// How far from the origin a query's point may lie. Detour turns a point's offset over the tile's
// width into an int: points within this reach of a tile within the world (CheckDetourTile) keep
// that in range, and their squared distances stay finite.
constexpr float kNavQueryReach = 4.0e6f;

bool NavQueryInReach(Vector3 p) {
    return std::fabs(p.x) <= kNavQueryReach && std::fabs(p.y) <= kNavQueryReach &&
           std::fabs(p.z) <= kNavQueryReach;  // false for NaN too
}

// Detour's nearest-polygon search (dtNavMeshQuery::findNearestPoly's own) for a search box that has
// been cut to the mesh: the nearest point is still measured from the query's point.
class NavNearestPolyQuery final : public dtPolyQuery {
public:
    NavNearestPolyQuery(const dtNavMeshQuery& query, const float* center)
        : m_query(query), m_center(center) {}
    void process(const dtMeshTile* tile, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool overPoly = false;
            m_query.closestPointOnPoly(refs[i], m_center, closest, &overPoly);
            float diff[3];
            dtVsub(diff, m_center, closest);
            float d = 0.0f;
            if (overPoly) {
                // A point right over a polygon within climbing height is on it.
                d = dtAbs(diff[1]) - tile->header->walkableClimb;
                d = d > 0 ? d * d : 0;
            } else {
                d = dtVlenSqr(diff);
            }
            if (d < m_nearestDistanceSqr) {
                dtVcopy(nearest, closest);
                m_nearestDistanceSqr = d;
                ref = refs[i];
            }
        }
    }
    dtPolyRef ref = 0;
    float nearest[3] = {};

private:
    const dtNavMeshQuery& m_query;
    const float* m_center;
    float m_nearestDistanceSqr = FLT_MAX;
};

// The nearest polygon of the filter's areas to p within a box of half-size extent, and the point
// on it. Detour visits every tile cell a search box spans, so a box far wider than the mesh (a large
// distance) would cost its area in cells and a huge one overflow the cell index: such a box is cut
// to the mesh's box first, which keeps the same polygons in it.
dtPolyRef NavNearestPolyUncached(const NavMeshData::Impl& impl, Vector3 p, float extent,
                                 const dtQueryFilter& filter, float nearest[3]) {
    if (!NavQueryInReach(p)) return 0;
    const float center[3] = {p.x, p.y, p.z};
    const float meshMin[3] = {impl.queryMin.x, impl.queryMin.y, impl.queryMin.z};
    const float meshMax[3] = {impl.queryMax.x, impl.queryMax.y, impl.queryMax.z};
    float lo[3];
    float hi[3];
    bool cut = false;
    for (int axis = 0; axis < 3; ++axis) {
        lo[axis] = center[axis] - extent;
        hi[axis] = center[axis] + extent;
        if (lo[axis] < meshMin[axis]) {
            lo[axis] = meshMin[axis];
            cut = true;
        }
        if (hi[axis] > meshMax[axis]) {
            hi[axis] = meshMax[axis];
            cut = true;
        }
        if (lo[axis] > hi[axis]) return 0;  // the box misses the mesh
    }
    dtPolyRef ref = 0;
    if (!cut) {
        const float extents[3] = {extent, extent, extent};
        if (impl.nearestSearch) return impl.nearestSearch->Nearest(center, center, extents, filter, nearest);
        if (dtStatusFailed(impl.query->findNearestPoly(center, extents, &filter, &ref, nearest))) return 0;
        return ref;
    }
    float boxCenter[3];
    float boxExtents[3];
    for (int axis = 0; axis < 3; ++axis) {
        boxCenter[axis] = (lo[axis] + hi[axis]) * 0.5f;
        boxExtents[axis] = (hi[axis] - lo[axis]) * 0.5f;
    }
    if (impl.nearestSearch)
        return impl.nearestSearch->Nearest(center, boxCenter, boxExtents, filter, nearest);
    NavNearestPolyQuery search(*impl.query, center);
    if (dtStatusFailed(impl.query->queryPolygons(boxCenter, boxExtents, &filter, &search)) || search.ref == 0)
        return 0;
    dtVcopy(nearest, search.nearest);
    return search.ref;
}

std::uint32_t NavFloatBits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

dtPolyRef NavNearestPolyKept(const NavMeshData::Impl& impl, Vector3 p, float extent,
                             const dtQueryFilter& filter, float nearest[3]);

// inside becomes true when p is known to lie inside the polygon found, seen from above.
dtPolyRef NavNearestPoly(const NavMeshData::Impl& impl, Vector3 p, float extent, const dtQueryFilter& filter,
                         float nearest[3], bool* inside = nullptr) {
    // Most questions come from over a flat polygon alone: answered at once, as the search would (its
    // box round such a point is not cut to the mesh).
    if (impl.nearestSearch && extent <= impl.flatReach) {
        const float center[3] = {p.x, p.y, p.z};
        if (const dtPolyRef ref = impl.nearestSearch->OnFlatPolygon(center, extent, filter, nearest)) {
            if (inside) *inside = true;
            return ref;
        }
    }
    return NavNearestPolyKept(impl, p, extent, filter, nearest);
}

// NavNearestPolyUncached, answered from the mesh's last answers when the same question (bit for
// bit) was asked before; the filter is known by its flags (the only part of it a search reads).
dtPolyRef NavNearestPolyKept(const NavMeshData::Impl& impl, Vector3 p, float extent,
                             const dtQueryFilter& filter, float nearest[3]) {
    const std::uint32_t key[5] = {
        NavFloatBits(p.x), NavFloatBits(p.y), NavFloatBits(p.z), NavFloatBits(extent),
        static_cast<std::uint32_t>(filter.getIncludeFlags()) << 16 | filter.getExcludeFlags()};
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint32_t k : key)
        hash = (hash ^ k) * 1099511628211ull;
    if (impl.nearestAnswers.empty()) impl.nearestAnswers.resize(NavMeshData::Impl::kNearestSlots);
    // The slot by the hash's high bits (its low bits see only the low bits of each word).
    NavMeshData::Impl::NearestAnswer& slot =
        impl.nearestAnswers[(hash * 0x9E3779B97F4A7C15ull) >> (64 - NavMeshData::Impl::kNearestBits)];
    if (slot.used && std::memcmp(slot.key, key, sizeof key) == 0) {
        dtVcopy(nearest, slot.nearest);
        return slot.ref;
    }
    float found[3] = {};
    const dtPolyRef ref = NavNearestPolyUncached(impl, p, extent, filter, found);
    std::memcpy(slot.key, key, sizeof key);
    slot.used = true;
    slot.ref = ref;
    dtVcopy(slot.nearest, found);
    dtVcopy(nearest, found);
    return ref;
}

// The nearest polygon of the filter's areas to p within maxDistance (a sphere), and the point on it.
dtPolyRef NearestPoly(const NavMeshData::Impl& impl, Vector3 p, float maxDistance,
                      const dtQueryFilter& filter, float nearest[3], bool* inside = nullptr) {
    const dtPolyRef ref = NavNearestPoly(impl, p, maxDistance, filter, nearest, inside);
    if (ref == 0) return 0;
    if (Vector3::Distance(ToVector(nearest), p) > maxDistance) return 0;
    return ref;
}

// The filter of a mask's areas (a polygon's flag is its area bit), with Detour's default costs.
const dtQueryFilter& AreaFilter(const NavMeshData::Impl& impl, int areaMask) {
    const int flags = areaMask & 0xffff;
    if (flags != impl.maskFilterFor) {
        impl.maskFilter = dtQueryFilter();
        impl.maskFilter.setIncludeFlags(static_cast<unsigned short>(flags));
        impl.maskFilter.setExcludeFlags(0);
        impl.maskFilterFor = flags;
    }
    return impl.maskFilter;
}

}  // namespace

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

int NavMeshData::PolygonCount() const {
    return m_impl->polygons;
}

std::vector<std::uint8_t> NavMeshData::BuildTile(std::span<const Vector3> vertices,
                                                 std::span<const int> triangles,
                                                 const NavMeshBuildSettings& s) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("nav mesh triangles: count not a multiple of 3");
    for (int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            throw std::invalid_argument("nav mesh triangles: vertex index out of range");
    if (triangles.empty()) throw std::runtime_error("nav mesh build failed: no triangles");

    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(triangles.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += static_cast<float>(cfg.walkableHeight) * cfg.ch;  // room above a flat floor
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    BuildScratch b;
    Require(
        rcCreateHeightfield(&ctx, *b.heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
        "heightfield");
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, triangles.data(), ntris,
                            areas.data());
    Require(rcRasterizeTriangles(&ctx, verts.data(), nverts, triangles.data(), areas.data(), ntris,
                                 *b.heightfield, cfg.walkableClimb),
            "rasterize");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.heightfield);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.heightfield);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.heightfield);
    Require(
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.heightfield, *b.compact),
        "compact heightfield");
    if (cfg.walkableRadius > 0) Require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact), "erode");
    Require(rcBuildDistanceField(&ctx, *b.compact), "distance field");
    Require(rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");
    Require(rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours),
            "contours");
    Require(rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys), "poly mesh");
    Require(rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                  *b.detail),
            "detail mesh");
    Require(b.polys->npolys > 0, "poly mesh (no walkable polygon)");
    for (int i = 0; i < b.polys->npolys; ++i) {
        if (b.polys->areas[i] == RC_WALKABLE_AREA) b.polys->areas[i] = 0;
        b.polys->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = b.polys->verts;
    params.vertCount = b.polys->nverts;
    params.polys = b.polys->polys;
    params.polyAreas = b.polys->areas;
    params.polyFlags = b.polys->flags;
    params.polyCount = b.polys->npolys;
    params.nvp = b.polys->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, b.polys->bmin);
    rcVcopy(params.bmax, b.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "detour data");
    std::vector<std::uint8_t> tile(data, data + dataSize);
    dtFree(data);
    return tile;
}

std::shared_ptr<NavMeshData> NavMeshData::Build(std::span<const Vector3> vertices,
                                                std::span<const int> triangles,
                                                const NavMeshBuildSettings& settings) {
    return FromTile(BuildTile(vertices, triangles, settings));
}

std::shared_ptr<NavMeshData> NavMeshData::FromTile(std::span<const std::uint8_t> tile) {
    if (const std::string fault = CheckDetourTile(tile); !fault.empty())
        throw std::invalid_argument("nav mesh tile: " + fault);
    // Detour keeps (and frees) the bytes it is given, and writes its links into them.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) throw std::runtime_error("nav mesh tile: out of memory");
    std::memcpy(data, tile.data(), tile.size());
    auto impl = std::make_unique<Impl>();
    impl->everyPolygon.setIncludeFlags(0xffff);
    impl->everyPolygon.setExcludeFlags(0);
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh ||
        dtStatusFailed(impl->mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw std::runtime_error("nav mesh tile: detour init failed");
    }
    impl->polygons = static_cast<const dtNavMesh&>(*impl->mesh).getTile(0)->header->polyCount;
    impl->query = dtAllocNavMeshQuery();
    // A node a polygon (4,096 at most, as before) runs out only where the larger pool would, and the
    // hash table the search clears each time is sized to it.
    const int nodes = std::clamp(impl->polygons, 64, 4096);
    if (!impl->query || !dtStatusSucceed(impl->query->init(impl->mesh, nodes)))
        throw std::runtime_error("nav mesh tile: detour query init failed");
    bool first = true;
    ForEachTile(*impl->mesh, [&](const dtMeshTile& tile) {
        const auto widen = [&](const float* v) {
            const Vector3 p = ToVector(v);
            impl->boundsMin = first ? p : Vector3::Min(impl->boundsMin, p);
            impl->boundsMax = first ? p : Vector3::Max(impl->boundsMax, p);
            first = false;
        };
        for (int i = 0; i < tile.header->vertCount; ++i)
            widen(&tile.verts[i * 3]);
        for (int i = 0; i < tile.header->detailVertCount; ++i)
            widen(&tile.detailVerts[i * 3]);
    });
    const dtMeshHeader& header = *static_cast<const dtNavMesh&>(*impl->mesh).getTile(0)->header;
    const Vector3 tileMin = Vector3::Min(impl->boundsMin, ToVector(header.bmin));
    const Vector3 tileMax = Vector3::Max(impl->boundsMax, ToVector(header.bmax));
    // A margin of the box's own size on each axis (a few tile widths to walk at most), and room for
    // the rounding of a box's centre and half-size at these coordinates.
    const auto margin = [](float lo, float hi) {
        return (hi - lo) + 1.0e-6f * (1.0f + std::max(std::fabs(lo), std::fabs(hi)));
    };
    const Vector3 widen{margin(tileMin.x, tileMax.x), margin(tileMin.y, tileMax.y),
                        margin(tileMin.z, tileMax.z)};
    impl->queryMin = tileMin - widen;
    impl->queryMax = tileMax + widen;
    impl->flatReach = 0.25f * std::min({widen.x, widen.y, widen.z});
    // The tile is the mesh's only one (CheckDetourTile).
    const dtMeshTile* only = static_cast<const dtNavMesh&>(*impl->mesh).getTile(0);
    const dtPolyRef base = impl->mesh->getPolyRefBase(only);
    if (NavNearestSearch::Handles(*only)) {
        impl->nearestSearch = std::make_unique<NavNearestSearch>(*only, base, *impl->mesh->getParams());
        impl->leafTile = only;
    }
    if (NavPathSearch::Handles(*only, base)) impl->paths = std::make_unique<NavPathSearch>(*only, base);
    return std::shared_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = {};
    if (!(maxDistance >= 0.0f)) return false;
    const dtQueryFilter& filter = m_impl->everyPolygon;
    float nearest[3] = {};
    const dtPolyRef ref = NavNearestPoly(*m_impl, source, maxDistance, filter, nearest);
    if (ref == 0) return false;
    unsigned char area = 0;
    // On a one-tile mesh the polygon is read straight from the tile (the reference is the search's).
    if (m_impl->leafTile)
        area = m_impl->leafTile->polys[ref ^ m_impl->nearestSearch->Base()].getArea();
    else
        m_impl->mesh->getPolyArea(ref, &area);
    const int bit = 1 << area;
    if ((areaMask & bit) == 0) return false;
    const Vector3 p{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::Distance(p, source);
    if (distance > maxDistance) return false;
    hit.position = p;
    hit.distance = distance;
    hit.mask = bit;
    hit.hit = true;
    return true;
}

Vector3 NavMeshData::BoundsMin() const {
    return m_impl->boundsMin;
}

Vector3 NavMeshData::BoundsMax() const {
    return m_impl->boundsMax;
}

NavMeshTriangulation NavMeshData::Triangulation() const {
    NavMeshTriangulation out;
    ForEachTile(*m_impl->mesh, [&](const dtMeshTile& tile) {
        const int base = static_cast<int>(out.vertices.size());
        for (int i = 0; i < tile.header->vertCount; ++i)
            out.vertices.push_back(ToVector(&tile.verts[i * 3]));
        for (int p = 0; p < tile.header->polyCount; ++p) {
            const dtPoly& poly = tile.polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int k = 2; k < poly.vertCount; ++k) {
                out.indices.push_back(base + poly.verts[0]);
                out.indices.push_back(base + poly.verts[k - 1]);
                out.indices.push_back(base + poly.verts[k]);
                out.areas.push_back(poly.getArea());
            }
        }
    });
    return out;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    path.corners.clear();  // the caller's buffer is kept for the new corners
    path.complete = false;
    const dtQueryFilter& filter = AreaFilter(*m_impl, areaMask);
    const dtNavMeshQuery& query = *m_impl->query;
    float start[3];
    float end[3];
    // Ends known to lie inside their polygons (seen from above) are where the straight path starts
    // and ends.
    bool startInside = false;
    bool endInside = false;
    const dtPolyRef startRef =
        NearestPoly(*m_impl, source, NavMesh::kPathEndDistance, filter, start, &startInside);
    const dtPolyRef endRef = NearestPoly(*m_impl, target, NavMesh::kPathEndDistance, filter, end, &endInside);
    if (startRef == 0 || endRef == 0) return false;

    std::array<dtPolyRef, kMaxPathPolys> polys;
    std::array<unsigned int, kMaxPathPolys> portals;
    int polyCount = 0;
    const dtStatus found =
        m_impl->paths
            ? m_impl->paths->FindPath(startRef, endRef, start, end, filter, polys.data(), &polyCount,
                                      kMaxPathPolys, portals.data())
            : query.findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return false;
    bool complete =
        polys[static_cast<std::size_t>(polyCount - 1)] == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (!complete) {
        endInside = false;
        // The corridor ends short of the target: walk to its closest point on the last polygon.
        if (dtStatusFailed(
                query.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], end, end, nullptr)))
            return false;
    }
    std::array<float, kMaxCorners * 3> corners;
    int cornerCount = 0;
    const dtStatus straight =
        m_impl->paths ? m_impl->paths->FindStraightPath(start, end, polys.data(), polyCount, corners.data(),
                                                        &cornerCount, kMaxCorners, startInside, endInside,
                                                        portals.data())
                      : query.findStraightPath(start, end, polys.data(), polyCount, corners.data(), nullptr,
                                               nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return false;
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) complete = false;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVector(&corners[static_cast<std::size_t>(i) * 3]));
    path.complete = complete;
    return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    for (const auto& mesh : Meshes())
        if (mesh->CalculatePath(sourcePosition, targetPosition, areaMask, path)) return true;
    path.corners.clear();
    path.complete = false;
    return false;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation all;
    for (const auto& mesh : Meshes()) {
        NavMeshTriangulation one = mesh->Triangulation();
        const int base = static_cast<int>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), one.vertices.begin(), one.vertices.end());
        for (int index : one.indices)
            all.indices.push_back(base + index);
        all.areas.insert(all.areas.end(), one.areas.begin(), one.areas.end());
    }
    return all;
}

bool NavMeshData::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const {
    hit = {};
    const dtQueryFilter& filter = AreaFilter(*m_impl, areaMask);
    const dtNavMeshQuery& query = *m_impl->query;
    float start[3];
    const dtPolyRef startRef = NearestPoly(*m_impl, source, NavMesh::kPathEndDistance, filter, start);
    if (startRef == 0) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    const float end[3] = {target.x, target.y, target.z};
    float t = 0.0f;
    float normal[3] = {};
    std::array<dtPolyRef, kMaxPathPolys> polys;
    int polyCount = 0;
    if (dtStatusFailed(query.raycast(startRef, start, end, &filter, &t, normal, polys.data(), &polyCount,
                                     kMaxPathPolys))) {
        hit.position = ToVector(start);
        hit.hit = true;
        return true;
    }
    const Vector3 from = ToVector(start);
    // t is FLT_MAX when the walk reaches the end point.
    if (t > 1.0f) {
        hit.position = target;
        hit.distance = Vector3::Distance(from, target);
        hit.mask = areaMask;
        return false;
    }
    hit.position = from + (target - from) * t;
    hit.distance = Vector3::Distance(from, hit.position);
    hit.mask = areaMask;
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask) {
    for (const auto& mesh : Meshes()) {
        NavMeshHit probe;
        if (!mesh->SamplePosition(sourcePosition, probe, kPathEndDistance, areaMask)) continue;
        return mesh->Raycast(sourcePosition, targetPosition, hit, areaMask);
    }
    hit = {};
    hit.position = sourcePosition;
    hit.hit = true;
    return true;
}

int NavMesh::GetAreaFromName(std::string_view areaName) {
    if (areaName == "Walkable") return 0;
    if (areaName == "Not Walkable") return 1;
    if (areaName == "Jump") return 2;
    return -1;
}

namespace {

// A sample not kept: asked of every mesh, the answer kept in its slot.
[[gnu::noinline]] bool NavSampleAndKeep(NavMeshSet::KeptSample& kept, const std::uint32_t (&key)[5],
                                        Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                                        int areaMask) {
    const std::vector<std::shared_ptr<NavMeshData>>& meshes = MeshSet().meshes;
    // One mesh (a battle's): its answer, a miss left as NavMeshHit{}, is the answer kept.
    if (meshes.size() == 1) {
        const bool found = meshes.front()->SamplePosition(sourcePosition, kept.hit, maxDistance, areaMask);
        std::memcpy(kept.key, key, sizeof key);
        kept.used = true;
        hit = kept.hit;
        return found;
    }
    NavMeshHit best;
    for (const auto& mesh : meshes) {
        NavMeshHit h;
        if (mesh->SamplePosition(sourcePosition, h, maxDistance, areaMask) &&
            (!best.hit || h.distance < best.distance))
            best = h;
    }
    std::memcpy(kept.key, key, sizeof key);
    kept.used = true;
    kept.hit = best;
    hit = best;
    return best.hit;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    const std::uint32_t key[5] = {NavFloatBits(sourcePosition.x), NavFloatBits(sourcePosition.y),
                                  NavFloatBits(sourcePosition.z), NavFloatBits(maxDistance),
                                  static_cast<std::uint32_t>(areaMask)};
    // The place by a multiplicative hash of the words' pairs, its high bits.
    const std::uint64_t hash = ((std::uint64_t{key[0]} << 32 | key[2]) * 0x9E3779B97F4A7C15ull) ^
                               ((std::uint64_t{key[1]} << 32 | key[3]) * 0xC2B2AE3D27D4EB4Full) ^
                               (std::uint64_t{key[4]} * 0x165667B19E3779F9ull);
    NavMeshSet::KeptSample& kept = MeshSet().samples[hash >> (64 - NavMeshSet::kSampleBits)];
    if (kept.used && kept.key[0] == key[0] && kept.key[1] == key[1] && kept.key[2] == key[2] &&
        kept.key[3] == key[3] && kept.key[4] == key[4]) {
        hit = kept.hit;
        return hit.hit;
    }
    return NavSampleAndKeep(kept, key, sourcePosition, hit, maxDistance, areaMask);
}

std::uint64_t NavMeshSetVersion() {
    return MeshSet().version;
}

void NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    if (!data) return;
    MeshSet().meshes.push_back(std::move(data));
    MeshSet().Changed();
}

void NavMesh::RemoveNavMeshData(const std::shared_ptr<NavMeshData>& data) {
    std::erase(MeshSet().meshes, data);
    MeshSet().Changed();
}

void NavMesh::RemoveAllNavMeshData() {
    MeshSet().meshes.clear();
    MeshSet().Changed();
}

}  // namespace engine
