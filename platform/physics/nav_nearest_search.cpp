#include "platform/physics/nav_nearest_search.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/physics/nav_segment.h"

namespace engine {

namespace {

// dtPointInPolygon: the crossing test over the corners (three floats each), the same operations.
bool NavNearestInside(const float* pt, const float* verts, int nv) {
    bool inside = false;
    for (int i = 0, j = nv - 1; i < nv; j = i++) {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
    }
    return inside;
}

// dtClosestHeightPointTriangle: the height over the triangle at p's x and z, false when p lies
// outside it (or the triangle is too thin to tell).
bool NavNearestHeight(const float* p, const float* a, const float* b, const float* c, float& h) {
    constexpr float kEps = 1e-6f;
    float v0[3];
    float v1[3];
    float v2[3];
    dtVsub(v0, c, a);
    dtVsub(v1, b, a);
    dtVsub(v2, p, a);
    float denom = v0[0] * v1[2] - v0[2] * v1[0];
    if (std::fabs(denom) < kEps) return false;
    float u = v1[2] * v2[0] - v1[0] * v2[2];
    float v = v0[0] * v2[2] - v0[2] * v2[0];
    if (denom < 0) {
        denom = -denom;
        u = -u;
        v = -v;
    }
    if (u >= 0.0f && v >= 0.0f && (u + v) <= denom) {
        h = a[1] + (v0[1] * u + v1[1] * v) / denom;
        return true;
    }
    return false;
}

}  // namespace

bool NavNearestSearch::Handles(const dtMeshTile& tile) {
    if (!tile.header || !tile.bvTree || tile.header->bvNodeCount <= 0 || !tile.detailMeshes) return false;
    for (int i = 0; i < tile.header->polyCount; ++i) {
        if (tile.polys[i].getType() != DT_POLYTYPE_GROUND) return false;
        if (tile.detailMeshes[i].triCount == 0) return false;
    }
    for (int i = 0; i < tile.header->bvNodeCount; ++i)
        if (tile.bvTree[i].i >= 0) return true;
    return false;
}

NavNearestSearch::NavNearestSearch(const dtMeshTile& tile, dtPolyRef base, const dtNavMeshParams& grid)
    : m_tile(tile),
      m_base(base),
      m_walkableClimb(tile.header->walkableClimb),
      m_tileOrigin{grid.orig[0], grid.orig[1], grid.orig[2]},
      m_tileWidth(grid.tileWidth),
      m_tileHeight(grid.tileHeight) {
    const dtMeshHeader& header = *tile.header;
    m_shapes.resize(static_cast<std::size_t>(header.polyCount));
    for (int p = 0; p < header.polyCount; ++p) {
        const dtPoly& poly = tile.polys[p];
        const dtPolyDetail& detail = tile.detailMeshes[p];
        Shape& shape = m_shapes[static_cast<std::size_t>(p)];
        shape.firstVert = static_cast<std::uint32_t>(m_verts.size());
        shape.firstTri = static_cast<std::uint32_t>(m_tris.size());
        shape.vertCount = poly.vertCount;
        shape.leaf = UINT32_MAX;
        shape.flatY = tile.verts[poly.verts[0] * 3 + 1];
        const auto level = [&](const float* v) {
            if (std::memcmp(&v[1], &shape.flatY, sizeof(float)) != 0) shape.flatY = NAN;
        };
        shape.triCount = detail.triCount;
        float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
        float hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
        const auto widen = [&](const float* v) {
            dtVmin(lo, v);
            dtVmax(hi, v);
        };
        for (int i = 0; i < poly.vertCount; ++i) {
            const float* v = &tile.verts[poly.verts[i] * 3];
            m_verts.insert(m_verts.end(), v, v + 3);
            widen(v);
            level(v);
        }
        for (int j = 0; j < detail.triCount; ++j) {
            const unsigned char* t = &tile.detailTris[(detail.triBase + static_cast<unsigned int>(j)) * 4];
            DetailTri tri{};
            for (int k = 0; k < 3; ++k) {
                const float* v = t[k] < poly.vertCount
                                     ? &tile.verts[poly.verts[t[k]] * 3]
                                     : &tile.detailVerts[(detail.vertBase + (t[k] - poly.vertCount)) * 3];
                dtVcopy(tri.v[k], v);
                tri.index[k] = t[k];
                widen(v);
                level(v);
            }
            tri.flags = t[3];
            m_tris.push_back(tri);
        }
        // Points on the polygon come out of a few float operations on these corners: their rounding
        // is a few units in the last place, far below this margin.
        // A height of -0 comes out of Detour's interpolation as +0.
        if (std::signbit(shape.flatY)) shape.flatY = NAN;
        const float reach = std::max({std::fabs(lo[0]), std::fabs(lo[1]), std::fabs(lo[2]), std::fabs(hi[0]),
                                      std::fabs(hi[1]), std::fabs(hi[2])});
        const float pad = 1.0e-3f + 1.0e-5f * reach;
        for (int a = 0; a < 3; ++a) {
            shape.bmin[a] = lo[a] - pad;
            shape.bmax[a] = hi[a] + pad;
        }
    }

    int maxX = 0;
    int maxZ = 0;
    for (int i = 0; i < header.bvNodeCount; ++i) {
        const dtBVNode& node = tile.bvTree[i];
        if (node.i < 0) continue;
        // A polygon's first leaf in tree order (Detour's tree may end on unused nodes naming polygon 0).
        if (node.i < header.polyCount && m_shapes[static_cast<std::size_t>(node.i)].leaf == UINT32_MAX)
            m_shapes[static_cast<std::size_t>(node.i)].leaf = static_cast<std::uint32_t>(m_leaves.size());
        m_leaves.push_back(
            {{node.bmin[0], node.bmin[1], node.bmin[2]}, {node.bmax[0], node.bmax[1], node.bmax[2]}, node.i});
        maxX = std::max<int>(maxX, node.bmax[0]);
        maxZ = std::max<int>(maxZ, node.bmax[2]);
    }
    // About 32 x 32 cells over the leaves' quantized x and z.
    int shift = 0;
    while ((std::max(maxX, maxZ) >> shift) >= 32)
        ++shift;
    m_leafShift = shift;
    m_cellsX = (maxX >> shift) + 1;
    m_cellsZ = (maxZ >> shift) + 1;
    const std::size_t cells = static_cast<std::size_t>(m_cellsX) * static_cast<std::size_t>(m_cellsZ);
    const auto eachCell = [&](const Leaf& leaf, auto&& f) {
        for (int z = leaf.bmin[2] >> shift; z <= leaf.bmax[2] >> shift; ++z)
            for (int x = leaf.bmin[0] >> shift; x <= leaf.bmax[0] >> shift; ++x)
                f(static_cast<std::size_t>(z) * static_cast<std::size_t>(m_cellsX) +
                  static_cast<std::size_t>(x));
    };
    m_cellStart.assign(cells + 1, 0);
    for (const Leaf& leaf : m_leaves)
        eachCell(leaf, [&](std::size_t cell) { ++m_cellStart[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_cellLeaves.resize(m_cellStart[cells]);
    std::vector<std::uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::uint32_t k = 0; k < m_leaves.size(); ++k)
        eachCell(m_leaves[k], [&](std::size_t cell) { m_cellLeaves[fill[cell]++] = k; });
    IndexFlatCells();
}

void NavNearestSearch::IndexFlatCells() {
    const dtMeshHeader& header = *m_tile.header;
    const double width = static_cast<double>(header.bmax[0]) - header.bmin[0];
    const double depth = static_cast<double>(header.bmax[2]) - header.bmin[2];
    if (!(width > 0.0 && depth > 0.0)) return;
    // About 131,072 cells, none smaller than a quarter unit, at most 1,024 along a side: a point near
    // an edge between two polygons seldom falls in a cell both share.
    const double cell = std::max({0.25, std::sqrt(width * depth / 131072.0), width / 1024.0, depth / 1024.0});
    m_flatCellsX = static_cast<int>(std::ceil(width / cell));
    m_flatCellsZ = static_cast<int>(std::ceil(depth / cell));
    m_flatOrigin[0] = header.bmin[0];
    m_flatOrigin[1] = header.bmin[2];
    m_flatInverseCell = static_cast<float>(1.0 / cell);
    m_flatLimit[0] = static_cast<float>(m_flatCellsX);
    m_flatLimit[1] = static_cast<float>(m_flatCellsZ);
    m_flatCells.assign(static_cast<std::size_t>(m_flatCellsX) * static_cast<std::size_t>(m_flatCellsZ), -1);
    // The margin: far above the rounding of the crossing test at these coordinates. A cell is taken
    // a little wider than itself, for the rounding of a point's cell.
    const double reach = std::max({std::fabs(header.bmin[0]), std::fabs(header.bmax[0]),
                                   std::fabs(header.bmin[2]), std::fabs(header.bmax[2])});
    const double margin = 1.0e-3 + 1.0e-5 * reach;
    const double grow = cell * 0.01 + margin;
    const int polys = header.polyCount;
    const float* tbmin = header.bmin;
    const float* tbmax = header.bmax;
    const float qfac = header.bvQuantFactor;
    // The search box's quantization of a low and a high bound (QuantizedBox's).
    const auto low = [&](int a, float x) {
        return static_cast<unsigned short>(
            static_cast<unsigned short>(qfac * (dtClamp(x, tbmin[a], tbmax[a]) - tbmin[a])) & 0xfffe);
    };
    const auto high = [&](int a, float x) {
        return static_cast<unsigned short>(
            static_cast<unsigned short>(qfac * (dtClamp(x, tbmin[a], tbmax[a]) - tbmin[a]) + 1) | 1);
    };
    struct EdgeLine {
        double nx, nz, c;  // n . p - c: a point's distance inside the edge
    };
    struct Outline {
        std::vector<EdgeLine> lines;
        std::vector<std::array<double, 2>> points;  // corners and detail vertices, x and z
        float lo[3];
        float hi[3];
        bool quick = false;
    };
    std::vector<Outline> outlines(static_cast<std::size_t>(polys));
    for (int p = 0; p < polys; ++p) {
        const Shape& shape = m_shapes[static_cast<std::size_t>(p)];
        Outline& o = outlines[static_cast<std::size_t>(p)];
        const float* v = &m_verts[shape.firstVert];
        const int nv = shape.vertCount;
        dtVcopy(o.lo, v);
        dtVcopy(o.hi, v);
        const auto add = [&](const float* q) {
            dtVmin(o.lo, q);
            dtVmax(o.hi, q);
            o.points.push_back({q[0], q[2]});
        };
        for (int i = 0; i < nv; ++i)
            add(&v[i * 3]);
        for (int j = 0; j < shape.triCount; ++j)
            for (const auto& q : m_tris[shape.firstTri + static_cast<std::uint32_t>(j)].v)
                add(q);
        double area = 0.0;
        for (int i = 0, j = nv - 1; i < nv; j = i++)
            area +=
                static_cast<double>(v[j * 3]) * v[i * 3 + 2] - static_cast<double>(v[i * 3]) * v[j * 3 + 2];
        const double sign = area > 0.0 ? 1.0 : -1.0;
        for (int i = 0, j = nv - 1; i < nv; j = i++) {
            const double ex = static_cast<double>(v[i * 3]) - v[j * 3];
            const double ez = static_cast<double>(v[i * 3 + 2]) - v[j * 3 + 2];
            const double length = std::sqrt(ex * ex + ez * ez);
            if (!(length > 0.0)) continue;
            const double nx = -ez / length * sign;
            const double nz = ex / length * sign;
            o.lines.push_back({nx, nz, nx * v[j * 3] + nz * v[j * 3 + 2]});
        }
        // The search takes the polygon as a candidate for every box round a point over it that
        // holds its height: its leaf meets every such box's quantized bounds and the tile's cell
        // holds every such box (both grow with the box, so the polygon's own bounds tell).
        if (std::isnan(shape.flatY) || shape.leaf == UINT32_MAX || o.lines.size() < 3 || area == 0.0)
            continue;
        const Leaf& leaf = m_leaves[shape.leaf];
        const float y = shape.flatY;
        const auto cellOf = [&](float x, int a, float size) { return (x - m_tileOrigin[a]) / size; };
        o.quick = low(0, o.hi[0]) <= leaf.bmax[0] && high(0, o.lo[0]) >= leaf.bmin[0] &&
                  low(2, o.hi[2]) <= leaf.bmax[2] && high(2, o.lo[2]) >= leaf.bmin[2] &&
                  low(1, y) <= leaf.bmax[1] && high(1, y) >= leaf.bmin[1] &&
                  cellOf(o.hi[0], 0, m_tileWidth) < static_cast<float>(header.x + 1) &&
                  cellOf(o.lo[0], 0, m_tileWidth) >= static_cast<float>(header.x) &&
                  cellOf(o.hi[2], 2, m_tileHeight) < static_cast<float>(header.y + 1) &&
                  cellOf(o.lo[2], 2, m_tileHeight) >= static_cast<float>(header.y);
    }
    const auto cellRange = [&](const float* lo, const float* hi, int& x0, int& z0, int& x1, int& z1) {
        const auto clampTo = [](double v, int n) {
            return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(n - 1)));
        };
        x0 = clampTo((lo[0] - m_flatOrigin[0]) / cell - 1, m_flatCellsX);
        x1 = clampTo((hi[0] - m_flatOrigin[0]) / cell + 1, m_flatCellsX);
        z0 = clampTo((lo[2] - m_flatOrigin[1]) / cell - 1, m_flatCellsZ);
        z1 = clampTo((hi[2] - m_flatOrigin[1]) / cell + 1, m_flatCellsZ);
    };
    const auto at = [&](int x, int z) {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(m_flatCellsX) +
               static_cast<std::size_t>(x);
    };
    constexpr int kShared = -2;
    // The cells each such polygon covers with the margin, a row at a time: each edge bounds the
    // row's cells from one side.
    const double inner = margin * 1.01;
    for (int p = 0; p < polys; ++p) {
        const Outline& o = outlines[static_cast<std::size_t>(p)];
        if (!o.quick) continue;
        int x0, z0, x1, z1;
        cellRange(o.lo, o.hi, x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z) {
            const double za = m_flatOrigin[1] + z * cell - grow;
            const double zb = m_flatOrigin[1] + (z + 1) * cell + grow;
            double from = -1.0e300;
            double to = 1.0e300;
            bool row = true;
            for (const EdgeLine& e : o.lines)
                for (const double zc : {za, zb}) {
                    const double need = inner + e.c - e.nz * zc;  // nx * x must reach it
                    if (e.nx > 1.0e-12)
                        from = std::max(from, need / e.nx);
                    else if (e.nx < -1.0e-12)
                        to = std::min(to, need / e.nx);
                    else
                        row = row && need <= 0.0;
                }
            if (!row || from > to) continue;
            // Cell numbers past the grid are cut to just past it before they become ints.
            const auto column = [&](double v) {
                return static_cast<int>(std::clamp(v, -2.0, m_flatCellsX + 1.0));
            };
            const int first = std::max(x0, column(std::ceil((from + grow - m_flatOrigin[0]) / cell)));
            const int last = std::min(x1, column(std::floor((to - grow - m_flatOrigin[0]) / cell)) - 1);
            for (int x = first; x <= last; ++x) {
                int& owner = m_flatCells[at(x, z)];
                owner = owner == -1 ? p : kShared;
            }
        }
    }
    // Every other polygon near the cells must lie apart from the covering one: beyond one of the
    // covering polygon's edges, or it beyond one of the other's. Else those cells are nobody's.
    const auto beyond = [&](const Outline& edges, const Outline& points) {
        for (const EdgeLine& e : edges.lines) {
            bool all = true;
            for (const auto& q : points.points)
                all = all && e.nx * q[0] + e.nz * q[1] - e.c <= margin * 0.01;
            if (all) return true;
        }
        return false;
    };
    const float spread = static_cast<float>(cell + grow);
    for (int p = 0; p < polys; ++p) {
        const Outline& o = outlines[static_cast<std::size_t>(p)];
        if (!o.quick) continue;
        for (int q = 0; q < polys; ++q) {
            if (q == p) continue;
            const Outline& other = outlines[static_cast<std::size_t>(q)];
            if (other.lo[0] > o.hi[0] + spread || other.hi[0] < o.lo[0] - spread ||
                other.lo[2] > o.hi[2] + spread || other.hi[2] < o.lo[2] - spread)
                continue;
            if (beyond(o, other) || beyond(other, o)) continue;
            int x0, z0, x1, z1;
            cellRange(other.lo, other.hi, x0, z0, x1, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    if (m_flatCells[at(x, z)] == p) m_flatCells[at(x, z)] = kShared;
        }
    }
    for (int& owner : m_flatCells)
        if (owner == kShared) owner = -1;
    m_flatPolys.resize(static_cast<std::size_t>(polys));
    for (int p = 0; p < polys; ++p)
        m_flatPolys[static_cast<std::size_t>(p)] = {m_shapes[static_cast<std::size_t>(p)].flatY,
                                                    m_tile.polys[p].flags};
    m_level = m_walkableClimb > 0.0f && !m_shapes.empty() && !std::isnan(m_shapes[0].flatY);
    for (const Shape& shape : m_shapes)
        m_level = m_level && std::memcmp(&shape.flatY, &m_shapes[0].flatY, sizeof(float)) == 0;
}

dtPolyRef NavNearestSearch::OnFlatPolygon(const float* center, float extent, const dtQueryFilter& filter,
                                          float nearest[3]) const {
    const float fx = (center[0] - m_flatOrigin[0]) * m_flatInverseCell;
    const float fz = (center[2] - m_flatOrigin[1]) * m_flatInverseCell;
    if (!(fx >= 0.0f && fz >= 0.0f && fx < m_flatLimit[0] && fz < m_flatLimit[1]))
        return 0;  // off the grid, or not a number
    const int poly =
        m_flatCells[static_cast<std::size_t>(static_cast<int>(fz)) * static_cast<std::size_t>(m_flatCellsX) +
                    static_cast<std::size_t>(static_cast<int>(fx))];
    if (poly < 0) return 0;
    const FlatPoly& flat = m_flatPolys[static_cast<std::size_t>(poly)];
    const float flatY = flat.y;
    // A candidate of the search when the box holds its height (and is finite: a finite half-size).
    if (!(extent <= FLT_MAX && center[1] - extent <= flatY && center[1] + extent >= flatY)) return 0;
    const unsigned short flags = flat.flags;
    if ((flags & filter.getIncludeFlags()) == 0 || (flags & filter.getExcludeFlags()) != 0) return 0;
    // Over the polygon its height is its corners' own (every detail triangle is level there). Other
    // polygons lie apart from center: only this one can be at distance nought. On a mesh all at one
    // height every other polygon's point has that height too and is farther off in x and z, so none
    // comes as near as this one's distance less the climb.
    const float above = dtAbs(center[1] - flatY);
    float d = above - m_walkableClimb;
    d = d > 0 ? d * d : 0;
    if (d != 0.0f && !(m_level && d < above * above)) return 0;
    nearest[0] = center[0];
    nearest[1] = flatY;
    nearest[2] = center[2];
    return m_base | static_cast<dtPolyRef>(poly);
}

template <bool onlyBoundary>
void NavNearestSearch::ClosestOnDetailEdges(const Shape& shape, const float* pos, float* closest) const {
    float dmin = FLT_MAX;
    float tmin = 0;
    const float* pmin = nullptr;
    const float* pmax = nullptr;
    constexpr int kAnyBoundaryEdge =
        (DT_DETAIL_EDGE_BOUNDARY << 0) | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);
    const DetailTri* tris = &m_tris[shape.firstTri];
    for (int i = 0; i < shape.triCount; ++i) {
        const DetailTri& tri = tris[i];
        if (onlyBoundary && (tri.flags & kAnyBoundaryEdge) == 0) continue;
        for (int k = 0, j = 2; k < 3; j = k++) {
            // A boundary edge only, or an inner edge once (it is seen from both its triangles).
            if ((dtGetDetailTriEdgeFlags(tri.flags, j) & DT_DETAIL_EDGE_BOUNDARY) == 0 &&
                (onlyBoundary || tri.index[j] < tri.index[k]))
                continue;
            float t;
            const float d = NavSegmentDistanceSqr(pos, tri.v[j], tri.v[k], t);
            if (d < dmin) {
                dmin = d;
                tmin = t;
                pmin = tri.v[j];
                pmax = tri.v[k];
            }
        }
    }
    dtVlerp(closest, pmin, pmax, tmin);
}

bool NavNearestSearch::ClosestPointOnPoly(int poly, const float* pos, float* closest) const {
    const Shape& shape = m_shapes[static_cast<std::size_t>(poly)];
    dtVcopy(closest, pos);
    // dtNavMesh::getPolyHeight: over the polygon, the height of the detail triangle under pos.
    if (NavNearestInside(pos, &m_verts[shape.firstVert], shape.vertCount)) {
        const DetailTri* tris = &m_tris[shape.firstTri];
        for (int j = 0; j < shape.triCount; ++j) {
            float h;
            if (NavNearestHeight(pos, tris[j].v[0], tris[j].v[1], tris[j].v[2], h)) {
                closest[1] = h;
                return true;
            }
        }
        // No triangle took the point (a thin one, or large coordinates): it lies on an edge.
        float onEdge[3];
        ClosestOnDetailEdges<false>(shape, pos, onEdge);
        closest[1] = onEdge[1];
        return true;
    }
    ClosestOnDetailEdges<true>(shape, pos, closest);
    return false;
}

float NavNearestSearch::LeastDistanceSqr(const Shape& shape, const float* pos) const {
    // Every point Detour finds on the polygon lies in the box, so each difference from pos is at
    // least the box's (rounding keeps that order); over the polygon only the height counts, less
    // the climb, and pos can lie over it only inside the box's x and z.
    float d[3];
    for (int a = 0; a < 3; ++a) {
        const float below = shape.bmin[a] - pos[a];
        const float above = pos[a] - shape.bmax[a];
        d[a] = below > 0.0f ? below : (above > 0.0f ? above : 0.0f);
    }
    if (d[0] == 0.0f && d[2] == 0.0f) {
        const float over = d[1] - m_walkableClimb;
        return over > 0 ? over * over : 0.0f;
    }
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

bool NavNearestSearch::QuantizedBox(const float* boxCenter, const float* boxHalf, unsigned short bmin[3],
                                    unsigned short bmax[3]) const {
    float qmin[3];
    float qmax[3];
    dtVsub(qmin, boxCenter, boxHalf);
    dtVadd(qmax, boxCenter, boxHalf);
    // The tile cells the box spans (dtNavMesh::calcTileLoc: the floor of the offset over the tile's
    // size) must hold the tile's; for an integer n, floor(a) > n iff a >= n + 1, floor(a) < n iff a < n.
    const float minX0 = (qmin[0] - m_tileOrigin[0]) / m_tileWidth;
    const float minY0 = (qmin[2] - m_tileOrigin[2]) / m_tileHeight;
    const float maxX0 = (qmax[0] - m_tileOrigin[0]) / m_tileWidth;
    const float maxY0 = (qmax[2] - m_tileOrigin[2]) / m_tileHeight;
    const dtMeshHeader& header = *m_tile.header;
    if (minX0 >= static_cast<float>(header.x + 1) || maxX0 < static_cast<float>(header.x) ||
        minY0 >= static_cast<float>(header.y + 1) || maxY0 < static_cast<float>(header.y))
        return false;
    const float* tbmin = header.bmin;
    const float* tbmax = header.bmax;
    const float qfac = header.bvQuantFactor;
    const float minX = dtClamp(qmin[0], tbmin[0], tbmax[0]) - tbmin[0];
    const float minY = dtClamp(qmin[1], tbmin[1], tbmax[1]) - tbmin[1];
    const float minZ = dtClamp(qmin[2], tbmin[2], tbmax[2]) - tbmin[2];
    const float maxX = dtClamp(qmax[0], tbmin[0], tbmax[0]) - tbmin[0];
    const float maxY = dtClamp(qmax[1], tbmin[1], tbmax[1]) - tbmin[1];
    const float maxZ = dtClamp(qmax[2], tbmin[2], tbmax[2]) - tbmin[2];
    bmin[0] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * minX) & 0xfffe);
    bmin[1] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * minY) & 0xfffe);
    bmin[2] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * minZ) & 0xfffe);
    bmax[0] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * maxX + 1) | 1);
    bmax[1] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * maxY + 1) | 1);
    bmax[2] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * maxZ + 1) | 1);
    return true;
}

dtPolyRef NavNearestSearch::Nearest(const float* center, const float* boxCenter, const float* boxHalf,
                                    const dtQueryFilter& filter, float nearest[3]) const {
    if (!dtVisfinite(center) || !dtVisfinite(boxCenter) || !dtVisfinite(boxHalf)) return 0;
    unsigned short bmin[3];
    unsigned short bmax[3];
    if (!QuantizedBox(boxCenter, boxHalf, bmin, bmax)) return 0;

    // The leaves of the cells the box covers, in tree order.
    const int cx0 = bmin[0] >> m_leafShift;
    const int cz0 = bmin[2] >> m_leafShift;
    const int cx1 = std::min(bmax[0] >> m_leafShift, m_cellsX - 1);
    const int cz1 = std::min(bmax[2] >> m_leafShift, m_cellsZ - 1);
    if (cx0 > cx1 || cz0 > cz1) return 0;  // past every leaf
    constexpr int kMaxListed = 256;
    std::uint32_t listed[kMaxListed];
    const std::uint32_t* candidates = nullptr;
    int count = 0;
    if (cx0 == cx1 && cz0 == cz1) {
        const std::size_t cell = static_cast<std::size_t>(cz0) * static_cast<std::size_t>(m_cellsX) +
                                 static_cast<std::size_t>(cx0);
        candidates = m_cellLeaves.data() + m_cellStart[cell];
        count = static_cast<int>(m_cellStart[cell + 1] - m_cellStart[cell]);
    } else {
        bool all = false;
        for (int z = cz0; z <= cz1 && !all; ++z)
            for (int x = cx0; x <= cx1 && !all; ++x) {
                const std::size_t cell = static_cast<std::size_t>(z) * static_cast<std::size_t>(m_cellsX) +
                                         static_cast<std::size_t>(x);
                for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                    if (count == kMaxListed) {
                        all = true;
                        break;
                    }
                    listed[count++] = m_cellLeaves[k];
                }
            }
        // A box over much of the mesh takes every leaf in order (the overlap test sorts them out).
        if (!all) {
            std::sort(listed, listed + count);
            count = static_cast<int>(std::unique(listed, listed + count) - listed);
            candidates = listed;
        }
    }
    const bool everyLeaf = candidates == nullptr;
    const int total = everyLeaf ? static_cast<int>(m_leaves.size()) : count;
    const unsigned short include = filter.getIncludeFlags();
    const unsigned short exclude = filter.getExcludeFlags();
    dtPolyRef best = 0;
    float bestDistanceSqr = FLT_MAX;
    for (int n = 0; n < total; ++n) {
        const Leaf& leaf = m_leaves[everyLeaf ? static_cast<std::size_t>(n) : candidates[n]];
        if (bmin[0] > leaf.bmax[0] || bmax[0] < leaf.bmin[0] || bmin[1] > leaf.bmax[1] ||
            bmax[1] < leaf.bmin[1] || bmin[2] > leaf.bmax[2] || bmax[2] < leaf.bmin[2])
            continue;
        // Detour's filter test (inline in its library).
        const unsigned short flags = m_tile.polys[leaf.poly].flags;
        if ((flags & include) == 0 || (flags & exclude) != 0) continue;
        // Only a smaller distance replaces the best: a polygon that cannot come below it is not
        // measured.
        const Shape& shape = m_shapes[static_cast<std::size_t>(leaf.poly)];
        if (LeastDistanceSqr(shape, center) >= bestDistanceSqr) continue;
        float closest[3];
        const bool overPoly = ClosestPointOnPoly(leaf.poly, center, closest);
        float diff[3];
        dtVsub(diff, center, closest);
        float d = 0.0f;
        if (overPoly) {
            // A point right over a polygon within climbing height is on it.
            d = dtAbs(diff[1]) - m_walkableClimb;
            d = d > 0 ? d * d : 0;
        } else {
            d = dtVlenSqr(diff);
        }
        if (d < bestDistanceSqr) {
            dtVcopy(nearest, closest);
            bestDistanceSqr = d;
            best = m_base | static_cast<dtPolyRef>(leaf.poly);
            // None is smaller than nought.
            if (d == 0.0f) break;
        }
    }
    return best;
}

}  // namespace engine
