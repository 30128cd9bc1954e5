#include "platform/physics/nav_path_search.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>

#include "platform/physics/nav_segment.h"

namespace engine {

namespace {

// Detour's search heuristic scale.
constexpr float kNavHeuristicScale = 0.999f;
constexpr unsigned char kNavNodeOpen = 0x01;
constexpr unsigned char kNavNodeClosed = 0x02;

// dtVequal: the squared distance (dtVdistSqr's operations) below (1/16384)^2, its threshold a
// constant here rather than a function-local static tested at each call.
[[gnu::always_inline]] inline bool NavSamePoint(const float* p0, const float* p1) {
    constexpr float kThreshold = (1.0f / 16384.0f) * (1.0f / 16384.0f);
    const float dx = p1[0] - p0[0];
    const float dy = p1[1] - p0[1];
    const float dz = p1[2] - p0[2];
    return dx * dx + dy * dy + dz * dz < kThreshold;
}

// Detour's appendVertex without flags or references: a point at the last one's place replaces
// nothing; DT_IN_PROGRESS while there is room and the end is not reached.
[[gnu::always_inline]] inline dtStatus NavAppendCorner(const float* pos, bool end, float* straightPath,
                                                       int* count, int maxStraightPath) {
    if (*count > 0 && NavSamePoint(&straightPath[(*count - 1) * 3], pos)) return DT_IN_PROGRESS;
    dtVcopy(&straightPath[*count * 3], pos);
    ++*count;
    if (*count >= maxStraightPath) return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    if (end) return DT_SUCCESS;
    return DT_IN_PROGRESS;
}

// dtPointInPolygon's crossing test (the same float operations in the same order) over a polygon's
// corners where they lie in the tile.
bool NavInsidePolygon(const float* pt, const dtPoly& poly, const float* tileVerts) {
    bool inside = false;
    const int nv = poly.vertCount;
    for (int i = 0, j = nv - 1; i < nv; j = i++) {
        const float* vi = &tileVerts[poly.verts[i] * 3];
        const float* vj = &tileVerts[poly.verts[j] * 3];
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool NavPathSearch::Handles(const dtMeshTile& tile, dtPolyRef base) {
    if (!tile.header) return false;
    const auto polys = static_cast<dtPolyRef>(tile.header->polyCount);
    for (int i = 0; i < tile.header->polyCount; ++i) {
        const dtPoly& poly = tile.polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) return false;
        for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
            const dtLink& link = tile.links[k];
            if (link.side != 0xff || (link.ref != 0 && (link.ref ^ base) >= polys) ||
                link.edge >= poly.vertCount)
                return false;
        }
    }
    return true;
}

NavPathSearch::NavPathSearch(const dtMeshTile& tile, dtPolyRef base, int keptCorridorBits)
    : m_tile(tile),
      m_base(base),
      m_nodes(static_cast<std::size_t>(tile.header->polyCount)),
      m_heap(static_cast<std::size_t>(tile.header->polyCount)),
      m_forest(tile, base),
      m_keptCorridorBits(std::clamp(keptCorridorBits, 1, 16)) {
    // Whether some polygon links twice to one neighbour (two edges shared with it, a vertex on a
    // straight side between them): Detour takes the first link's edge for the neighbour's node.
    for (int i = 0; i < tile.header->polyCount && !m_twiceLinked; ++i)
        for (unsigned int k = tile.polys[i].firstLink; k != DT_NULL_LINK; k = tile.links[k].next)
            for (unsigned int e = tile.links[k].next; e != DT_NULL_LINK; e = tile.links[e].next)
                if (tile.links[e].ref == tile.links[k].ref) m_twiceLinked = true;
    // The middle of each link's edge, where the search puts a neighbour's node first reached by it.
    const auto links = static_cast<std::size_t>(std::max(tile.header->maxLinkCount, 0));
    m_linkMids.assign(links * 3, 0.0f);
    m_linkEnds.assign(links * 6, 0.0f);
    for (int i = 0; i < tile.header->polyCount; ++i)
        for (unsigned int k = tile.polys[i].firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
            float* left = &m_linkEnds[static_cast<std::size_t>(k) * 6];
            float* right = left + 3;
            EdgeEnds(tile.polys[i], tile.links[k].edge, left, right);
            float* mid = &m_linkMids[static_cast<std::size_t>(k) * 3];
            mid[0] = (left[0] + right[0]) * 0.5f;
            mid[1] = (left[1] + right[1]) * 0.5f;
            mid[2] = (left[2] + right[2]) * 0.5f;
        }
    m_firstStep.reserve(static_cast<std::size_t>(tile.header->polyCount) + 1);
    for (int i = 0; i < tile.header->polyCount; ++i) {
        m_firstStep.push_back(static_cast<int>(m_steps.size()));
        for (unsigned int k = tile.polys[i].firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
            if (!tile.links[k].ref) continue;
            const int neighbour = static_cast<int>(tile.links[k].ref ^ base);
            const dtPoly& poly = tile.polys[neighbour];
            m_steps.push_back(Step{neighbour, k, poly.flags, poly.getArea()});
        }
    }
    m_firstStep.push_back(static_cast<int>(m_steps.size()));
}

// The polygon of a reference of this tile (what dtNavMesh::isValidPolyRef accepts), null for another.
const dtPoly* NavPathSearch::Poly(dtPolyRef ref) const {
    const dtPolyRef index = ref ^ m_base;  // the polygon bits alone for a reference of this tile
    if (ref == 0 || index >= static_cast<dtPolyRef>(m_tile.header->polyCount)) return nullptr;
    return &m_tile.polys[index];
}

// The node of a polygon as Detour's pool hands out a node it did not have yet when this search has
// not touched it.
[[gnu::always_inline]] inline NavPathSearch::Node& NavPathSearch::Fresh(int index) {
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    if (node.search != m_search) {
        node.search = m_search;
        node.parent = -1;
        node.cost = 0.0f;
        node.total = 0.0f;
        node.flags = 0;
    }
    return node;
}

// dtNodeQueue's heap, step for step (the order of equal totals depends on it).
[[gnu::always_inline]] inline void NavPathSearch::BubbleUp(int i, int node) {
    const Node* nodes = m_nodes.data();
    int* heap = m_heap.data();
    const float total = nodes[node].total;
    while (i > 0) {
        const int parent = (i - 1) >> 1;
        if (!(nodes[heap[parent]].total > total)) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = node;
}

[[gnu::always_inline]] inline void NavPathSearch::TrickleDown(int i, int node) {
    const Node* nodes = m_nodes.data();
    int* heap = m_heap.data();
    const int size = m_heapSize;
    int child = i * 2 + 1;
    while (child < size) {
        if (child + 1 < size && nodes[heap[child]].total > nodes[heap[child + 1]].total) ++child;
        heap[i] = heap[child];
        i = child;
        child = i * 2 + 1;
    }
    BubbleUp(i, node);
}

[[gnu::always_inline]] inline void NavPathSearch::Push(int node) {
    ++m_heapSize;
    BubbleUp(m_heapSize - 1, node);
}

[[gnu::always_inline]] inline int NavPathSearch::Pop() {
    const int result = m_heap[0];
    --m_heapSize;
    TrickleDown(0, m_heap[static_cast<std::size_t>(m_heapSize)]);
    return result;
}

void NavPathSearch::Modify(int node) {
    for (int i = 0; i < m_heapSize; ++i)
        if (m_heap[static_cast<std::size_t>(i)] == node) {
            BubbleUp(i, node);
            return;
        }
}

dtStatus NavPathSearch::FindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                 const float* endPos, const dtQueryFilter& filter, dtPolyRef* path,
                                 int* pathCount, int maxPath, unsigned int* portals) {
    *pathCount = 0;
    if (!Poly(startRef) || !Poly(endRef) || !dtVisfinite(startPos) || !dtVisfinite(endPos) || !path ||
        maxPath <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (startRef == endRef) {
        path[0] = startRef;
        *pathCount = 1;
        return DT_SUCCESS;
    }
    const int startIndex = static_cast<int>(startRef ^ m_base);
    const int endIndex = static_cast<int>(endRef ^ m_base);
    if (m_forest.Joins(startIndex, endIndex))
        if (const int count = OnlyCorridor(startIndex, endIndex, filter, path, maxPath, portals)) {
            *pathCount = count;
            return DT_SUCCESS;
        }
    if (++m_search == 0) {  // every stamp seen again after 2^32 searches: forget them
        for (Node& node : m_nodes)
            node.search = 0;
        m_search = 1;
    }
    m_heapSize = 0;
    const unsigned short include = filter.getIncludeFlags();
    const unsigned short exclude = filter.getExcludeFlags();

    Node& start = Fresh(startIndex);
    dtVcopy(start.pos, startPos);
    start.parent = -1;
    start.via = DT_NULL_LINK;
    start.cost = 0.0f;
    start.total = dtVdist(startPos, endPos) * kNavHeuristicScale;
    start.flags = kNavNodeOpen;
    Push(startIndex);
    int lastBest = startIndex;
    float lastBestCost = start.total;

    const dtPoly* polys = m_tile.polys;
    const Step* steps = m_steps.data();
    const int* firstStep = m_firstStep.data();
    Node* nodes = m_nodes.data();
    while (m_heapSize > 0) {
        const int bestIndex = Pop();
        Node& best = nodes[bestIndex];
        best.flags = static_cast<unsigned char>((best.flags & ~kNavNodeOpen) | kNavNodeClosed);
        if (bestIndex == endIndex) {
            lastBest = bestIndex;
            break;
        }
        const int parentIndex = best.parent;  // -1, no polygon's, for none
        // The filter's cost of a step: the distance times the area cost of the polygon walked.
        const float walkCost = filter.getAreaCost(polys[bestIndex].getArea());
        const float bestCost = best.cost;
        for (const Step *step = steps + firstStep[bestIndex], *last = steps + firstStep[bestIndex + 1];
             step != last; ++step) {
            const int neighbourIndex = step->neighbour;
            if (neighbourIndex == parentIndex) continue;
            if ((step->flags & include) == 0 || (step->flags & exclude) != 0) continue;
            const unsigned int i = step->link;
            Node& neighbour = Fresh(neighbourIndex);
            if (neighbour.flags == 0) {
                // The middle of the shared edge (getEdgeMidPoint over the first link to it).
                if (!m_twiceLinked) {
                    dtVcopy(neighbour.pos, &m_linkMids[static_cast<std::size_t>(i) * 3]);
                } else {
                    float left[3];
                    float right[3];
                    if (dtStatusSucceed(PortalPoints(RefOf(bestIndex), RefOf(neighbourIndex), left, right))) {
                        neighbour.pos[0] = (left[0] + right[0]) * 0.5f;
                        neighbour.pos[1] = (left[1] + right[1]) * 0.5f;
                        neighbour.pos[2] = (left[2] + right[2]) * 0.5f;
                    }
                }
            }
            const float curCost = dtVdist(best.pos, neighbour.pos) * walkCost;
            float cost = 0.0f;
            float heuristic = 0.0f;
            if (neighbourIndex == endIndex) {
                const float endCost = dtVdist(neighbour.pos, endPos) * filter.getAreaCost(step->area);
                cost = bestCost + curCost + endCost;
                heuristic = 0.0f;
            } else {
                cost = bestCost + curCost;
                heuristic = dtVdist(neighbour.pos, endPos) * kNavHeuristicScale;
            }
            const float total = cost + heuristic;
            // Open or closed, a node keeps a total no greater than this one.
            if ((neighbour.flags & (kNavNodeOpen | kNavNodeClosed)) && total >= neighbour.total) continue;
            neighbour.parent = bestIndex;
            neighbour.via = i;
            neighbour.flags = static_cast<unsigned char>(neighbour.flags & ~kNavNodeClosed);
            neighbour.cost = cost;
            neighbour.total = total;
            if (neighbour.flags & kNavNodeOpen) {
                Modify(neighbourIndex);
            } else {
                neighbour.flags |= kNavNodeOpen;
                Push(neighbourIndex);
            }
            if (heuristic < lastBestCost) {
                lastBestCost = heuristic;
                lastBest = neighbourIndex;
            }
        }
    }

    // The polygons from the start to the best node; a corridor longer than maxPath keeps its start.
    int length = 0;
    for (int n = lastBest; n >= 0; n = m_nodes[static_cast<std::size_t>(n)].parent)
        ++length;
    int node = lastBest;
    for (int skip = length; skip > maxPath; --skip)
        node = m_nodes[static_cast<std::size_t>(node)].parent;
    const int written = std::min(length, maxPath);
    for (int i = written - 1; i >= 0; --i) {
        path[i] = RefOf(node);
        // The link a node was reached by is the one edge to its parent, unless some polygon links
        // twice to a neighbour (Detour's portal is then the first link's).
        if (portals && i > 0)
            portals[i - 1] = m_twiceLinked ? DT_NULL_LINK : m_nodes[static_cast<std::size_t>(node)].via;
        node = m_nodes[static_cast<std::size_t>(node)].parent;
    }
    *pathCount = written;
    dtStatus status = DT_SUCCESS;
    if (length > maxPath) status |= DT_BUFFER_TOO_SMALL;
    if (RefOf(lastBest) != endRef) status |= DT_PARTIAL_RESULT;
    return status;
}

// The search reaches the end polygon (it goes on while any polygon it reached is open) and reads
// back a chain of neighbours that visits no polygon twice: between two polygons of one tree of
// bridges that chain is the tree's path.
int NavPathSearch::OnlyCorridor(int startIndex, int endIndex, const dtQueryFilter& filter, dtPolyRef* path,
                                int maxPath, unsigned int* portals) {
    const unsigned short include = filter.getIncludeFlags();
    const unsigned short exclude = filter.getExcludeFlags();
    const std::uint32_t flags = std::uint32_t{include} << 16 | exclude;
    const std::uint64_t key =
        std::uint64_t{static_cast<std::uint32_t>(startIndex)} << 32 | static_cast<std::uint32_t>(endIndex);
    if (m_keptCorridors.empty()) m_keptCorridors.resize(std::size_t{1} << m_keptCorridorBits);
    // The slot by the high bits of a multiplicative hash of both polygons and the flags.
    KeptCorridor& kept =
        m_keptCorridors[((key ^ flags) * 0x9E3779B97F4A7C15ull) >> (64 - m_keptCorridorBits)];
    if (kept.start == startIndex && kept.end == endIndex && kept.flags == flags && kept.count <= maxPath) {
        std::copy_n(kept.path, kept.count, path);
        if (portals) std::copy_n(kept.portals, kept.count - 1, portals);
        return kept.count;
    }
    // Where some polygon links twice to a neighbour the portals are looked up (as after a search).
    KeptCorridor fresh;
    const int count =
        m_forest.Corridor(startIndex, endIndex, include, exclude, fresh.path,
                          m_twiceLinked ? nullptr : fresh.portals, std::min(maxPath, KeptCorridor::kLongest));
    if (count == 0) {
        if (maxPath <= KeptCorridor::kLongest) return 0;
        // Longer than a slot holds, or left out by the filter: read into the answer, not kept.
        const int longer = m_forest.Corridor(startIndex, endIndex, include, exclude, path,
                                             m_twiceLinked ? nullptr : portals, maxPath);
        if (portals && m_twiceLinked) std::fill_n(portals, std::max(longer - 1, 0), DT_NULL_LINK);
        return longer;
    }
    if (m_twiceLinked) std::fill_n(fresh.portals, count - 1, DT_NULL_LINK);
    fresh.start = startIndex;
    fresh.end = endIndex;
    fresh.flags = flags;
    fresh.count = count;
    kept = fresh;
    std::copy_n(fresh.path, count, path);
    if (portals) std::copy_n(fresh.portals, count - 1, portals);
    return count;
}

// dtNavMeshQuery::getPortalPoints between two linked ground polygons of this tile: the two ends of
// the edge of the first link from one to the other.
dtStatus NavPathSearch::PortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right) const {
    const dtPoly* fromPoly = Poly(from);
    if (!fromPoly || !Poly(to)) return DT_FAILURE | DT_INVALID_PARAM;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = m_tile.links[i].next) {
        const dtLink& link = m_tile.links[i];
        if (link.ref != to) continue;
        EdgeEnds(*fromPoly, link.edge, left, right);
        return DT_SUCCESS;
    }
    return DT_FAILURE | DT_INVALID_PARAM;
}

bool NavPathSearch::EdgeEnds(const dtPoly& poly, int edge, float* left, float* right) const {
    const int v0 = poly.verts[edge];
    const int v1 = poly.verts[(edge + 1) % static_cast<int>(poly.vertCount)];
    dtVcopy(left, &m_tile.verts[v0 * 3]);
    dtVcopy(right, &m_tile.verts[v1 * 3]);
    return true;
}

// dtNavMeshQuery::closestPointOnPolyBoundary: the point itself inside the polygon (seen from
// above), else its closest point on the nearest edge. The inside test is Detour's own, and the
// edges are measured only for a point outside.
dtStatus NavPathSearch::ClosestPointOnBoundary(dtPolyRef ref, const float* pos, float* closest) const {
    const dtPoly* poly = Poly(ref);
    if (!poly || !dtVisfinite(pos)) return DT_FAILURE | DT_INVALID_PARAM;
    if (NavInsidePolygon(pos, *poly, m_tile.verts)) {
        dtVcopy(closest, pos);
        return DT_SUCCESS;
    }
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int nv = poly->vertCount;
    for (int i = 0; i < nv; ++i)
        dtVcopy(&verts[i * 3], &m_tile.verts[poly->verts[i] * 3]);
    float edged[DT_VERTS_PER_POLYGON];
    float edget[DT_VERTS_PER_POLYGON];
    if (dtDistancePtPolyEdgesSqr(pos, verts, nv, edged, edget)) {
        dtVcopy(closest, pos);
        return DT_SUCCESS;
    }
    float dmin = edged[0];
    int imin = 0;
    for (int i = 1; i < nv; ++i)
        if (edged[i] < dmin) {
            dmin = edged[i];
            imin = i;
        }
    dtVlerp(closest, &verts[imin * 3], &verts[((imin + 1) % nv) * 3], edget[imin]);
    return DT_SUCCESS;
}

// dtNavMeshQuery::findStraightPath with no options, the funnel over the corridor's portals.
dtStatus NavPathSearch::FindStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                         int pathSize, float* straightPath, int* straightPathCount,
                                         int maxStraightPath, bool startInside, bool endInside,
                                         const unsigned int* portals) const {
    *straightPathCount = 0;
    if (!dtVisfinite(startPos) || !dtVisfinite(endPos) || !path || pathSize <= 0 || !path[0] ||
        maxStraightPath <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    // A point inside its polygon is its own closest point on it.
    float closestStartPos[3];
    if (startInside)
        dtVcopy(closestStartPos, startPos);
    else if (dtStatusFailed(ClosestPointOnBoundary(path[0], startPos, closestStartPos)))
        return DT_FAILURE | DT_INVALID_PARAM;
    float closestEndPos[3];
    if (endInside)
        dtVcopy(closestEndPos, endPos);
    else if (dtStatusFailed(ClosestPointOnBoundary(path[pathSize - 1], endPos, closestEndPos)))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtStatus stat = NavAppendCorner(closestStartPos, false, straightPath, straightPathCount, maxStraightPath);
    if (stat != DT_IN_PROGRESS) return stat;

    if (pathSize > 1) {
        float portalApex[3];
        float portalLeft[3];
        float portalRight[3];
        dtVcopy(portalApex, closestStartPos);
        dtVcopy(portalLeft, portalApex);
        dtVcopy(portalRight, portalApex);
        int apexIndex = 0;
        int leftIndex = 0;
        int rightIndex = 0;
        dtPolyRef leftPolyRef = path[0];
        dtPolyRef rightPolyRef = path[0];
        for (int i = 0; i < pathSize; ++i) {
            // The portal's ends, read where they lie (the table of links, a portal looked up, the end).
            float found[6];
            const float* left = found;
            const float* right = found + 3;
            if (i + 1 < pathSize) {
                const unsigned int link = portals ? portals[i] : DT_NULL_LINK;
                if (link != DT_NULL_LINK) {
                    left = &m_linkEnds[static_cast<std::size_t>(link) * 6];
                    right = left + 3;
                } else if (dtStatusFailed(PortalPoints(path[i], path[i + 1], found, found + 3))) {
                    // path[i + 1] is no neighbour: the path so far, to the closest point on path[i].
                    if (dtStatusFailed(ClosestPointOnBoundary(path[i], endPos, closestEndPos)))
                        return DT_FAILURE | DT_INVALID_PARAM;
                    NavAppendCorner(closestEndPos, false, straightPath, straightPathCount, maxStraightPath);
                    return DT_SUCCESS | DT_PARTIAL_RESULT |
                           (*straightPathCount >= maxStraightPath ? DT_BUFFER_TOO_SMALL : 0);
                }
                // Starting right at the first portal: go on to the next.
                if (i == 0) {
                    float t = 0.0f;
                    if (NavSegmentDistanceSqr(portalApex, left, right, t) < dtSqr(0.001f)) continue;
                }
            } else {
                left = closestEndPos;
                right = closestEndPos;
            }

            // Right vertex.
            if (dtTriArea2D(portalApex, portalRight, right) <= 0.0f) {
                if (dtTriArea2D(portalApex, portalLeft, right) > 0.0f ||
                    NavSamePoint(portalApex, portalRight)) {
                    dtVcopy(portalRight, right);
                    rightPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    rightIndex = i;
                } else {
                    dtVcopy(portalApex, portalLeft);
                    apexIndex = leftIndex;
                    stat = NavAppendCorner(portalApex, leftPolyRef == 0, straightPath, straightPathCount,
                                           maxStraightPath);
                    if (stat != DT_IN_PROGRESS) return stat;
                    dtVcopy(portalLeft, portalApex);
                    dtVcopy(portalRight, portalApex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;  // restart from the new apex
                    continue;
                }
            }

            // Left vertex.
            if (dtTriArea2D(portalApex, portalLeft, left) >= 0.0f) {
                if (dtTriArea2D(portalApex, portalRight, left) < 0.0f ||
                    NavSamePoint(portalApex, portalLeft)) {
                    dtVcopy(portalLeft, left);
                    leftPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    leftIndex = i;
                } else {
                    dtVcopy(portalApex, portalRight);
                    apexIndex = rightIndex;
                    stat = NavAppendCorner(portalApex, rightPolyRef == 0, straightPath, straightPathCount,
                                           maxStraightPath);
                    if (stat != DT_IN_PROGRESS) return stat;
                    dtVcopy(portalLeft, portalApex);
                    dtVcopy(portalRight, portalApex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    NavAppendCorner(closestEndPos, true, straightPath, straightPathCount, maxStraightPath);
    return DT_SUCCESS | (*straightPathCount >= maxStraightPath ? DT_BUFFER_TOO_SMALL : 0);
}

}  // namespace engine
