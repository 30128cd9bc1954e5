/*
 * Cuts a contour into triangles by ear clipping and measures areas. Points asks Area for the
 * winding, lists the corners counter-clockwise, then cuts off corners that TriangulateSnip accepts
 * until two are left or no ear is found. GetPolyArea adds up the triangles that Points returns.
 */
#include "minigames/triangulate.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/math/mathf.h"

namespace Erase {

namespace {

float TriangulateCross(const engine::Vector3& o, const engine::Vector3& a, const engine::Vector3& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// u, v and w are positions in V, the list of corners still left, not in the contour. The corner at
// v is an ear when it turns left and no other remaining corner lies in the triangle; a point
// exactly on an edge counts as inside.
bool TriangulateSnip(const std::vector<engine::Vector3>& c, int u, int v, int w, int n,
                     const std::vector<int>& V) {
    const engine::Vector3& A = c[V[u]];
    const engine::Vector3& B = c[V[v]];
    const engine::Vector3& C = c[V[w]];
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < engine::Mathf::Epsilon) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        const engine::Vector3& P = c[V[p]];
        if (TriangulateCross(B, C, P) >= 0.0f && TriangulateCross(C, A, P) >= 0.0f &&
            TriangulateCross(A, B, P) >= 0.0f)
            return false;
    }
    return true;
}

}  // namespace

float Triangulate::Area(const std::vector<engine::Vector3>& contour) {
    RW_PATCH_STATIC(Triangulate, Area, contour);
    const int n = static_cast<int>(contour.size());
    float a = 0.0f;
    // p trails q and starts at the last corner, so the closing edge is counted. The unit square
    // (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
    for (int p = n - 1, q = 0; q < n; p = q++)
        a += contour[p].x * contour[q].y - contour[q].x * contour[p].y;
    return a * 0.5f;
}

std::vector<std::int32_t> Triangulate::Points(const std::vector<engine::Vector3>& contour) {
    RW_PATCH_STATIC(Triangulate, Points, contour);
    std::vector<std::int32_t> indices;
    const int n = static_cast<int>(contour.size());
    if (n < 3) return indices;
    std::vector<int> V(static_cast<std::size_t>(n));
    if (Area(contour) > 0.0f)
        for (int v = 0; v < n; ++v)
            V[v] = v;
    else
        for (int v = 0; v < n; ++v)
            V[v] = (n - 1) - v;
    indices.reserve(static_cast<std::size_t>(3 * (n - 2)));
    int nv = n;
    int tries = 2 * nv;
    // Starting at the last index makes corner 0 the first candidate. For that unit square the cuts
    // are 3,0,1 and then 1,2,3.
    for (int v = nv - 1; nv > 2;) {
        if (tries-- <= 0) break;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (TriangulateSnip(contour, u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            V.erase(V.begin() + v);
            --nv;
            tries = 2 * nv;
        }
    }
    // Reversing the whole list turns 3,0,1,1,2,3 into 3,2,1,1,0,3, so the triangles come out
    // clockwise in x-y whatever the winding of the contour.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulate::GetPolyArea(const std::vector<engine::Vector3>& contour) {
    RW_PATCH_STATIC(Triangulate, GetPolyArea, contour);
    const auto tris = Points(contour);
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const engine::Vector3& a = contour[tris[t]];
        const engine::Vector3& b = contour[tris[t + 1]];
        const engine::Vector3& c = contour[tris[t + 2]];
        const float x = engine::Vector3::Distance(a, b);
        const float y = engine::Vector3::Distance(b, c);
        const float z = engine::Vector3::Distance(c, a);
        const float s = (x + y + z) * 0.5f;
        // Rounding can push the product for a flat triangle slightly below zero, and the clamp
        // keeps sqrt from giving NaN. Sides 3, 4 and 5 give s = 6 and an area of 6.
        area += std::sqrt(std::max(0.0f, s * (s - x) * (s - y) * (s - z)));
    }
    return area;
}

}  // namespace Erase
