// The battle's boot seam answered by the boot's loading screen: on iOS the troop-flow camera
// takes the screen scale the loading screen stored, whatever the window.
#include <gtest/gtest.h>

#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "boot/procedures/boot_startup.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/res_loading.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "platform/base/screen.h"
#include "util/game_utility.h"

namespace {

// Starts the boot so that its links are installed, and makes the platform test answer iOS through
// a patch slot.
class BootBattleLinksTest : public boot_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        Vornis::BootStartup::Startup();
        ios = Rw::Patch::Registry::Instance().Find("GameUtility", "IsIOS");
        ASSERT_NE(ios, nullptr);
        ios->Set<bool(GameUtility*)>([](GameUtility*) { return true; });
    }
    void TearDown() override {
        // The slot is null if SetUp stopped at its assertion, because teardown still runs after a
        // failed setup.
        if (ios) ios->Clear();
        engine::Screen::Reset();
        Vornis::BootStartup::Reset();
        BootTest::TearDown();
    }
    Rw::Patch::SlotBase* ios = nullptr;
};

TEST_F(BootBattleLinksTest, TheTroopCameraTakesTheLoadingScreensStoredScaleOnIOS) {
    engine::Screen::SetResolution(1920, 1080);
    // Without a stored value the link falls back to the window's own width over height, about
    // 1.778.
    EXPECT_NEAR(BattleLinks::Boot().screenSacle(), 1920.0f / 1080.0f, 1e-6f) << "no loading screen yet";
    ResLoading* screen = engine::GameObject::Create("ResLoading")->AddComponent<ResLoading>();
    ASSERT_EQ(ResLoading::instance(), screen);
    EXPECT_NEAR(BattleLinks::Boot().screenSacle(), 1920.0f / 1080.0f, 1e-6f) << "nothing stored yet";
    // 0.5625 is 1080 divided by 1920, the inverse of the fallback, so a camera that still read the
    // window would get a different scale. One rotation for a landscape, a portrait and a 4:3
    // window shows that only the stored value counts.
    screen->screenSacle = 0.5625f;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{800, 600}}) {
        engine::Screen::SetResolution(w, h);
        EXPECT_NEAR(TroopFlowCtrl::getRotationX(), 70.33f, 0.01f) << w << "x" << h;
    }
}

}  // namespace
