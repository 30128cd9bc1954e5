// The UI's answer to the icon wheel: the "BattlingSample" sprites on the slot images of a real wheel
// (loaded through the resource component), handles given back to the shared cache, the spin with
// the wheel's own settings, the answer installed at start-up, and the wheel's script surface.
#include "ui/controls/misc/auto_round_links.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "assets/res_cache_manager.h"
#include "assets/tests/asset_fixture.h"
#include "battle/skills/auto_round_control.h"
#include "battle/units/i_auto_round_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "ui/controls/misc/misc_scripts.h"
#include "ui/controls/screens/ui_controls_startup.h"

namespace {

// Keeps the Image of every slot in images, in slot order, so a test can read what the wheel shows
// without going through the wheel.
class AutoRoundLinksTest : public asset_test::AssetFixture {
protected:
    AutoRoundLinksTest() {
        // Icons told apart by their widths.
        dir.Write("Assets/Art/Atlas/BattlingSample/head_a.png", asset_test::PngBytes(2, 1));
        dir.Write("Assets/Art/Atlas/BattlingSample/head_b.png", asset_test::PngBytes(3, 1));
        dir.Write("Assets/Art/Atlas/BattlingSample/head_default.png", asset_test::PngBytes(5, 1));
        // Comes after the writes, so the icon files already exist when the assets are opened
        // again.
        Reopen();
        AutoRoundLinks::Set(std::make_shared<AutoRoundControlLinks>());
    }
    // The installed answer is global, so it is taken out here to keep it from reaching the next
    // test; the frame that follows lets pending work run before the fixture goes.
    ~AutoRoundLinksTest() override {
        AutoRoundLinks::Set(nullptr);
        player.RunFrame();
    }

    // Builds wheel > slot > icon, with the Image on the innermost object. The AutoRoundControl is
    // added last, so the whole tree is already there when the component arrives.
    AutoRoundControl* Wheel(int slots) {
        engine::GameObject* go = engine::GameObject::Create("wheel");
        engine::RectTransform::GetOrAdd(go);
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* holder = engine::GameObject::Create("slot");
            holder->GetTransform()->SetParent(go->GetTransform(), false);
            engine::GameObject* icon = engine::GameObject::Create("icon");
            icon->GetTransform()->SetParent(holder->GetTransform(), false);
            engine::RectTransform::GetOrAdd(icon);
            images.push_back(icon->AddComponent<engine::Image>());
        }
        return go->AddComponent<AutoRoundControl>();
    }
    // The handles still out on icon `name`.
    static std::size_t LiveHandles(const std::string& name) {
        // A path that has no entry counts as 0, so an icon never loaded and one fully given back
        // look the same.
        auto found = ResCacheManager::Organizers.find(AutoRoundControlLinks::IconPath(name));
        return found == ResCacheManager::Organizers.end() ? 0 : found->second->Caches.size();
    }
    // Sprites and destroyed objects are checked only after these frames, as neither has to be
    // finished when the call that started it returns.
    void Frames() {
        for (int i = 0; i < 3; ++i)
            player.RunFrame();
    }
    // The width of each slot's sprite, 0 for none.
    std::vector<float> Widths() const {
        std::vector<float> widths;
        for (engine::Image* image : images)
            widths.push_back(image->Sprite() ? image->Sprite()->GetRect().width : 0.0f);
        return widths;
    }

    std::vector<engine::Image*> images;
};

TEST_F(AutoRoundLinksTest, TheIconPathIsTheUIImagePathOfBattlingSample) {
    EXPECT_EQ(AutoRoundControlLinks::IconPath("head_a"), "Assets/Art/Atlas/BattlingSample/head_a.png");
}

TEST_F(AutoRoundLinksTest, EachSlotShowsTheSpriteOfItsName) {
    AutoRoundControl* wheel = Wheel(5);
    wheel->SetImage({"head_a", "head_b"});
    // Checked before any frame runs: the wheel holds one handle per slot, not one per name, as
    // soon as SetImage returns.
    EXPECT_EQ(wheel->mHeadIconCaches.size(), 5u);
    Frames();
    // Names repeat round the slots, slot i taking name i mod 2, so five slots show widths 2, 3, 2,
    // 3, 2.
    EXPECT_EQ(Widths(), (std::vector<float>{2, 3, 2, 3, 2}));

    // New names replace the icons; the wheel's old handles went back.
    wheel->SetImage({"head_b"});
    Frames();
    // The parentheses matter: they make five elements of value 3, where braces would make the two
    // elements 5 and 3.
    EXPECT_EQ(Widths(), (std::vector<float>(5, 3)));
    EXPECT_EQ(wheel->mHeadIconCaches.size(), 5u);

    // No names: the default icon.
    wheel->DefaultIcon = "head_default";
    wheel->SetImage({});
    Frames();
    EXPECT_EQ(Widths(), (std::vector<float>(5, 5)));
}

TEST_F(AutoRoundLinksTest, AnIconThatFailsToLoadLeavesTheSlotAsItWas) {
    AutoRoundControl* wheel = Wheel(2);
    wheel->SetImage({"head_a"});
    Frames();
    wheel->SetImage({"missing", "head_b"});
    Frames();
    // Slot 0 keeps width 2 from the earlier head_a, so a failed load does not clear the image, and
    // slot 1 still changes to head_b.
    EXPECT_EQ(Widths(), (std::vector<float>{2, 3}));
}

TEST_F(AutoRoundLinksTest, TheWheelHoldsOneHandleASlotAndGivesThemBackWhenDestroyed) {
    AutoRoundControl* wheel = Wheel(3);
    wheel->SetImage({"head_a", "head_b"});
    Frames();
    // Slots 0 and 2 take head_a and slot 1 takes head_b, hence two handles and one.
    EXPECT_EQ(LiveHandles("head_a"), 2u);
    EXPECT_EQ(LiveHandles("head_b"), 1u);
    wheel->SetImage({"head_b"});
    // No frame runs between SetImage and this check, so the old handles have to be released within
    // the call itself.
    EXPECT_EQ(LiveHandles("head_a"), 0u) << "given back before the new names load";
    EXPECT_EQ(LiveHandles("head_b"), 3u);
    engine::Destroy(wheel->GetGameObject());
    // The images belong to the destroyed tree, so the pointers are dropped before frames run that
    // may free them.
    images.clear();
    Frames();
    EXPECT_EQ(LiveHandles("head_b"), 0u);
}

TEST_F(AutoRoundLinksTest, PlaySpinsTheWheelWithItsOwnSettings) {
    // Spinning turns the wheel's own transform, so no slots are needed.
    AutoRoundControl* wheel = Wheel(0);
    wheel->DefaultNum = 4;
    wheel->Duration = 2.0f;
    wheel->LoopNum = 1;
    wheel->Forword = -1;
    wheel->Play(1.0f);  // (360 + 90) x -1 degrees over 2 s
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    // One full turn plus 360 / 4 for one step makes 450 degrees, reversed by Forword. As an
    // orientation -450 equals -90, so this checks where the wheel stops, not how many turns it
    // made. The frames before it have to cover the whole 2 s.
    EXPECT_LT(engine::Quaternion::Angle(wheel->GetTransform()->LocalRotation(),
                                        engine::Quaternion::Euler(0.0f, 0.0f, -450.0f)),
              0.01f);
    wheel->Reset();
    EXPECT_EQ(wheel->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(AutoRoundLinksTest, StartUpInstallsTheAnswerAndResetPutsTheBaseBack) {
    // Removes the answer the fixture installed; otherwise the next check would pass even if
    // Startup installed nothing.
    AutoRoundLinks::Set(nullptr);
    UIControls::Startup();
    EXPECT_NE(dynamic_cast<AutoRoundControlLinks*>(&AutoRoundLinks::Get()), nullptr);
    UIControls::Reset();
    EXPECT_EQ(dynamic_cast<AutoRoundControlLinks*>(&AutoRoundLinks::Get()), nullptr);
}

TEST_F(AutoRoundLinksTest, TheScriptsFillAndSpinTheWheel) {
    AutoRoundControl* wheel = Wheel(3);
    lua::LuaEnv env;
    // The classes are bound before the wheel is handed over as a global, so the script can reach
    // its members.
    BindMiscControlScripts(env.Binder());
    env.SetGlobal("wheel", wheel);
    // The asserts read the C++ defaults through the binding before anything is written, and a
    // failing one surfaces as an error from DoString.
    env.DoString(R"(
        assert(wheel.DefaultNum == 2 and wheel.LoopNum == 1 and wheel.Forword == 1)
        assert(wheel.IgnoreTimeScale == true and wheel.DefaultIcon == '')
        wheel.DefaultNum = 3
        wheel.Duration = 1.5
        wheel.DefaultIcon = 'head_default'
        wheel:SetImage({'head_b', 'head_a'})
        wheel:Play(1)
    )",
                 "wheel");
    EXPECT_EQ(wheel->DefaultNum, 3);
    EXPECT_FLOAT_EQ(wheel->Duration, 1.5f);
    EXPECT_EQ(wheel->ImagePaths(), (std::vector<std::string>{"head_b", "head_a"}));
    Frames();
    // Three slots and two names starting with head_b give 3, 2, 3; DefaultIcon plays no part
    // because the list is not empty.
    EXPECT_EQ(Widths(), (std::vector<float>{3, 2, 3}));
    env.DoString("wheel:Reset()", "wheel");
    EXPECT_EQ(wheel->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
    // Lua often converts numbers to strings by itself, so this pins down that the binding refuses
    // them and that the error reaches C++ as an exception.
    EXPECT_THROW(env.DoString("wheel:SetImage({1, 2})", "wheel"), std::exception) << "names are texts";
}

}  // namespace
