/*
 * Maps a corner number to its named field, so that callers can loop over corners.
 */
#include "worldmap/elements/scenetree/tree_culling_code.h"

namespace WorldMapFrameWork {

int32_t& TreeCullingCode::Corner(int k) {
    // The mask keeps the low three bits, so 8 gives corner 0 and the default case is corner 7.
    switch (k & 7) {
        case 0:
            return leftbottomback;
        case 1:
            return leftbottomforward;
        case 2:
            return lefttopback;
        case 3:
            return lefttopforward;
        case 4:
            return rightbottomback;
        case 5:
            return rightbottomforward;
        case 6:
            return righttopback;
        default:
            return righttopforward;
    }
}

int32_t TreeCullingCode::Corner(int k) const {
    // The cast reuses the switch; the code is copied out and nothing is written.
    return const_cast<TreeCullingCode*>(this)->Corner(k);
}

}  // namespace WorldMapFrameWork
