// The game's layer numbers, read from the engine's layer table on first use.

#include <gtest/gtest.h>

#include "platform/base/layer_mask.h"
#include "util/fast_layer_mask.h"

namespace {

// The only test of this binary that reads FastLayerMask: the project's layers must be named before
// the first read, as the start-up does it.
TEST(FastLayerMask, LayersAreLookedUpByNameOnceAndMissingOnesAreMinusOne) {
    engine::LayerMask::SetLayerName(8, "Soldier");
    engine::LayerMask::SetLayerName(9, "Enemy");
    engine::LayerMask::SetLayerName(12, "3DUI");
    engine::LayerMask::SetLayerName(13, "both");  // never looked up: "both" is no single layer

    EXPECT_EQ(FastLayerMask::Default_LayerValue(), 0);
    EXPECT_EQ(FastLayerMask::Both_LayerValue(), -1);
    EXPECT_EQ(FastLayerMask::Soldier_LayerValue(), 8);
    EXPECT_EQ(FastLayerMask::Enemy_LayerValue(), 9);
    EXPECT_EQ(FastLayerMask::_3DUI_LayerValue(), 12);
    EXPECT_EQ(FastLayerMask::UI_LayerValue(), 5);  // one of the engine's own layers
    EXPECT_EQ(FastLayerMask::Slot_LayerValue(), -1);
    EXPECT_EQ(FastLayerMask::QunyingTable_LayerValue(), -1);

    // Kept from the first read.
    engine::LayerMask::SetLayerName(10, "Slot");
    engine::LayerMask::SetLayerName(8, "");
    EXPECT_EQ(FastLayerMask::Slot_LayerValue(), -1);
    EXPECT_EQ(FastLayerMask::Soldier_LayerValue(), 8);
    engine::LayerMask::ResetProjectLayers();
}

TEST(FastLayerMask, NamesAreTheLayerTableSpellings) {
    EXPECT_EQ(FastLayerMask::Both_LayerName, "both");
    EXPECT_EQ(FastLayerMask::_3DUI_LayerName, "3DUI");
    EXPECT_EQ(FastLayerMask::TeamSkillEnemy_LayerName, "TeamSkillEnemy");
}

}  // namespace
