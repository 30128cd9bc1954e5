// The host seam's vibration: the battle asks GameUtilityLinks' host bridge, which the installed
// bridge hands to the SDK manager (and so to the host), and which does nothing without a manager.
#include <gtest/gtest.h>

#include "net/host/sdk_manager.h"
#include "net/host/tests/bridge_fixture.h"
#include "platform/core/object.h"
#include "util/game_utility_links.h"

namespace hosttest {
namespace {

class VibratorSeamTest : public BridgeTest {
protected:
    VibratorSeamTest() { SDKManager::Install(); }
};

TEST_F(VibratorSeamTest, TheHostBridgeVibratesThroughTheManagerAndSkipsWithoutOne) {
    GameUtilityLinks::HostBridge()->ShowVibrator(0, 2, 1);
    const auto calls = host.CallsOf(BridgeClass(), "ShowVibrator");
    ASSERT_EQ(calls.size(), 1u);

    engine::DestroyImmediate(bridge->GetGameObject());
    ASSERT_EQ(SDKManager::instance(), nullptr);
    host.ClearCalls();
    GameUtilityLinks::HostBridge()->ShowVibrator(0, 2, 1);
    EXPECT_TRUE(host.CallsOf(BridgeClass(), "ShowVibrator").empty());
}

}  // namespace
}  // namespace hosttest
