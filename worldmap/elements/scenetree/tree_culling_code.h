#pragma once
// The out codes of a node box's eight corners, named by side (left/right: min/max x,
// bottom/top: min/max y, back/forward: min/max z). Corner k has x side k >> 2, y side
// (k >> 1) & 1 and z side k & 1, as the trees number their children.

#include <cstdint>

namespace WorldMapFrameWork {

struct TreeCullingCode {
    int32_t leftbottomback = 0;
    int32_t leftbottomforward = 0;
    int32_t lefttopback = 0;
    int32_t lefttopforward = 0;
    int32_t rightbottomback = 0;
    int32_t rightbottomforward = 0;
    int32_t righttopback = 0;
    int32_t righttopforward = 0;

    // All eight corners lie beyond one and the same side of the view volume.
    bool IsCulled() const {
        return (leftbottomback & leftbottomforward & lefttopback & lefttopforward & rightbottomback &
                rightbottomforward & righttopback & righttopforward) != 0;
    }

    int32_t& Corner(int k);
    int32_t Corner(int k) const;
};

}  // namespace WorldMapFrameWork
