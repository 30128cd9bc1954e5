#pragma once
// The camera walk's corner codes: a node's 3 x 3 x 3 lattice of points (minimum, centre and
// maximum on each axis) holds its eight corner codes from the parent and the codes of the new
// points, asked once each; a child's corners are the lattice points that bound it.

#include <cstdint>

#include "platform/math/bounds.h"
#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/i_detector.h"
#include "worldmap/elements/scenetree/tree_culling_code.h"

namespace WorldMapFrameWork {

class CameraCornerLattice {
public:
    // The eight corner codes of a box, asked of the detector.
    static TreeCullingCode CornerCodes(IDetector& detector, const engine::Bounds& box) {
        TreeCullingCode codes;
        for (int k = 0; k < 8; ++k) {
            const engine::Vector3 p = BoundsEx::Corner(box, k);
            codes.Corner(k) = detector.GetDetectedCode(p.x, p.y, p.z, true);
        }
        return codes;
    }

    // A node split on x and z only (its children keep its height): the ten new points of its
    // bottom and top faces. With splitY the nineteen of the whole lattice.
    CameraCornerLattice(IDetector& detector, const TreeCullingCode& corners, const engine::Bounds& box,
                        bool splitY)
        : m_splitY(splitY) {
        for (int k = 0; k < 8; ++k)
            At((k >> 2) * 2, ((k >> 1) & 1) * 2, (k & 1) * 2) = corners.Corner(k);
        const engine::Vector3 lo = box.Min();
        const engine::Vector3 c = box.center;
        const engine::Vector3 hi = box.Max();
        const float xs[3] = {lo.x, c.x, hi.x};
        const float ys[3] = {lo.y, c.y, hi.y};
        const float zs[3] = {lo.z, c.z, hi.z};
        for (int ix = 0; ix < 3; ++ix)
            for (int iy = 0; iy < 3; iy += splitY ? 1 : 2)
                for (int iz = 0; iz < 3; ++iz) {
                    if (ix != 1 && iy != 1 && iz != 1) continue;  // a corner: from the parent
                    At(ix, iy, iz) = detector.GetDetectedCode(xs[ix], ys[iy], zs[iz], true);
                }
    }

    // Child k as the trees number children: x side k >> 2 and z side k & 1 with y split, x side
    // k >> 1 and z side k & 1 without.
    TreeCullingCode ChildCodes(int child) const {
        const int x = m_splitY ? (child >> 2) & 1 : (child >> 1) & 1;
        const int y = m_splitY ? (child >> 1) & 1 : 0;
        const int z = child & 1;
        const int ySpan = m_splitY ? 1 : 2;
        TreeCullingCode codes;
        for (int k = 0; k < 8; ++k)
            codes.Corner(k) = At(x + ((k >> 2) & 1), y + ((k >> 1) & 1) * ySpan, z + (k & 1));
        return codes;
    }

private:
    int32_t& At(int ix, int iy, int iz) { return m_codes[ix][iy][iz]; }
    int32_t At(int ix, int iy, int iz) const { return m_codes[ix][iy][iz]; }

    int32_t m_codes[3][3][3] = {};
    bool m_splitY;
};

}  // namespace WorldMapFrameWork
