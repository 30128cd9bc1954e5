// The engine's layer table.

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/base/layer_mask.h"

namespace {

using engine::LayerMask;

class LayerMaskTest : public ::testing::Test {
protected:
    // The layer table is static, so names set by one test would still be found in the next.
    void TearDown() override { LayerMask::ResetProjectLayers(); }
};

TEST_F(LayerMaskTest, TheEngineLayersAreThereFromTheStart) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("ui"), -1);  // names are case-sensitive
    // Must not match a layer without a name, such as 3.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // Layer 3 is in the table but has no name; 32 and -1 lie outside it. All three give an empty
    // name.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerMaskTest, ProjectLayersAreNamedAndMasked) {
    LayerMask::SetLayerName(8, "Soldier");
    LayerMask::SetLayerName(31, "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("Soldier"), 8);
    // An unknown name adds no bit. Bit 31 is the sign bit, so the mask is built unsigned and then
    // cast.
    EXPECT_EQ(LayerMask::GetMask({"Soldier", "Enemy", "NoSuchLayer"}),
              static_cast<int>((1u << 8) | (1u << 31)));
    // An empty name frees the layer.
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Soldier"), -1);
}

TEST_F(LayerMaskTest, EngineLayersAndNumbersOutsideTheTableAreRefused) {
    // The engine's own layers, then the numbers just outside 0 to 31.
    for (int layer : {0, 1, 2, 4, 5, -1, 32})
        EXPECT_THROW(LayerMask::SetLayerName(layer, "X"), std::invalid_argument);
    EXPECT_EQ(LayerMask::NameToLayer("X"), -1);
}

}  // namespace
