// The boot root from the demo's built-in template: the entry component and the loading view with
// its dialogs as the template wires them, and the logo held by a real finger (touches through the
// input, the event system's press and release) switching the log on after 20 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "boot/procedures/boot_startup.h"
#include "boot/procedures/network_window.h"
#include "boot/screens/boot_root.h"
#include "boot/screens/loading_ani.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "boot/update/resource_download_manager.h"
#include "platform/base/log_switch.h"
#include "platform/base/screen.h"
#include "platform/core/player.h"
#include "platform/framework/component_registry.h"
#include "platform/input/input.h"
#include "platform/io/text_asset.h"
#include "platform/render/camera.h"
#include "platform/resource/resources.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_env.h"
#include "util/game_entry.h"

namespace {

// Gives each test a boot root freshly instantiated from the built-in template and already run for
// one frame. The engine's input, events, screen, registry and content path are process-wide, so
// they are reset on the way in and most of them again on the way out. The fixture holds root as a
// plain pointer and doesn't delete it.
class BootRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntry::ResetForTests();
        engine::ComponentRegistry::Reset();
        // Points content lookups at the demo folder of the source tree, so the result doesn't
        // depend on the working directory.
        engine::ContentRoot::SetPath(std::string(engine::test::SourceDir()) + "/demo");
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // Starts with the console log off, since the logo test looks for it being switched on.
        engine::LogSwitch::SetConsoleEnabled(false);
        player = std::make_unique<engine::Player>();
        // Drops a built-in template that may be left from earlier, so the one instantiated below
        // is made anew.
        engine::Resources::UnloadBuiltIn();
        // Comes after the registry reset, which would otherwise undo it, and before Instantiate,
        // which needs the types to build the components.
        Vornis::BootRoot::RegisterTemplateTypes();
        root = Vornis::BootRoot::Instantiate();
        player->RunFrame();  // the entry and the loading view wake and start
    }
    void TearDown() override {
        engine::Resources::UnloadBuiltIn();
        player.reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::ContentRoot::Reset();
        engine::ComponentRegistry::Reset();
        GameEntry::ResetForTests();
        // Leaves the console log on for the tests that run after this one in the same process.
        engine::LogSwitch::SetConsoleEnabled(true);
    }
    // Where the logo shows on the screen.
    static engine::Vector2 LogoOnScreen(ResLoading& screen) {
        const auto* rect = screen.gameLogo->GetGameObject()->GetComponent<engine::RectTransform>();
        // The canvas is looked up because the conversion to screen space needs its event camera;
        // without a canvas a null camera is passed.
        const auto* canvas = rect->GetComponentInParent<engine::Canvas>();
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the logo.
        return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr,
                                                                (corners[0] + corners[2]) * 0.5f);
    }
    std::unique_ptr<engine::Player> player;
    engine::GameObject* root = nullptr;
};

// Checks the state after exactly one frame: which objects exist, who their parents are, and that
// references point into the instantiated copy.
TEST_F(BootRootTest, TheTemplateMakesTheEntryAndTheWiredLoadingView) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "BootRoot");
    EXPECT_TRUE(root->ActiveInHierarchy()) << "the copy runs, the template sleeps";
    EXPECT_NE(GameEntry::Instance(), nullptr);
    // The download manager is the root's own, kept through scene loads.
    EXPECT_EQ(Vornis::ResourceDownLoadManager::Instance().GetGameObject()->GetTransform()->Parent(),
              root->GetTransform());
    ResLoading* screen = ResLoading::instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGameObject()->GetTransform()->Parent(), root->GetTransform());
    ASSERT_NE(screen->loadingText.Get(), nullptr);
    // One frame is enough for the loading view to write its first progress text.
    EXPECT_EQ(screen->loadingText->text(), "开始启动...1%");
    ASSERT_NE(screen->vSliLoadPro.Get(), nullptr);
    ASSERT_NE(screen->gameLogo.Get(), nullptr);
    // OnLogoRelease compares against this very name, so renaming the object in the template would
    // stop the long press from working.
    EXPECT_EQ(screen->gameLogo->GetGameObject()->Name(), "ImgLogo");
    // The built-in background is the one put back on Close.
    ASSERT_NE(screen->bg.Get(), nullptr);
    auto* bg = screen->bg->GetComponent<engine::RawImage>();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(screen->loadingBg, nullptr);
    EXPECT_EQ(bg->Texture(), screen->loadingBg);
    // The background takes no raycast, so it can't be the object that a touch on the logo lands
    // on.
    EXPECT_FALSE(bg->RaycastTarget());
    // The dialogs hide until asked for, their fields set to the copy's own objects.
    PrivacyAuthorizeWindow* authorize = screen->m_privacyAuthorizeWindow.Get();
    ASSERT_NE(authorize, nullptr);
    EXPECT_FALSE(authorize->GetGameObject()->ActiveSelf());
    ASSERT_NE(authorize->btnAgree.Get(), nullptr);
    // Comparing parents, not just testing for null, shows that the button belongs to this copy of
    // the dialog; a reference still pointing into the template would have another parent.
    EXPECT_EQ(authorize->btnAgree->GetTransform()->Parent(), authorize->GetTransform());
    // The argument true extends the search to inactive objects. For this window it is the offset
    // object that has to be hidden.
    NetworkWindow* network = root->GetComponentInChildren<NetworkWindow>(true);
    ASSERT_NE(network, nullptr);
    ASSERT_NE(network->offset.Get(), nullptr);
    EXPECT_FALSE(network->offset->ActiveSelf());
    EXPECT_NE(network->okBtn.Get(), nullptr);
    EXPECT_NE(network->contentText.Get(), nullptr);
}

// The consent windows and the three transitions come from the template: the policy and the
// agreement viewer wired to the loading view, the transitions under the entry's UI camera, so the
// battle's loading seam plays the boot's own.
TEST_F(BootRootTest, TheConsentWindowsAndTheTransitionsComeFromTheTemplate) {
    ResLoading* screen = ResLoading::instance();
    ASSERT_NE(screen, nullptr);
    PrivacyPolicyWindow* policy = screen->m_privacyWindow.Get();
    ASSERT_NE(policy, nullptr);
    EXPECT_FALSE(policy->GetGameObject()->ActiveSelf());
    // Iterates over pointers to the references, so one loop covers the seven buttons; SCOPED_TRACE
    // isn't used, so a failure doesn't say which button was unset.
    for (const auto* button : {&policy->userP, &policy->privacyP, &policy->payP, &policy->btnRefuse,
                               &policy->btnAgree, &policy->btnNotifyRefuse, &policy->btnNotifyAgree})
        EXPECT_NE(button->Get(), nullptr);
    ASSERT_NE(policy->NotifyWindow.Get(), nullptr);
    EXPECT_FALSE(policy->NotifyWindow->ActiveSelf());
    PrivacyAgreementWindow* agreement = screen->m_privacyAgreementWindow.Get();
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->textContents.size(), 3u);
    EXPECT_NE(agreement->title.Get(), nullptr);
    ResLoading::ShowPrivacyPolicyWindow();
    EXPECT_TRUE(policy->GetGameObject()->ActiveSelf()) << "a run off Android shows the policy";
    // The viewer has three texts, and type 5 matches none of them, so the window has to end up
    // closed rather than open and empty.
    ResLoading::ShowAgreement(5);
    EXPECT_FALSE(agreement->GetGameObject()->ActiveSelf()) << "found, and closed for a type it lacks";

    GameEntry* entry = GameEntry::Instance();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->uiCamera.Get(), nullptr);
    engine::Transform* camera = entry->uiCamera->GetTransform();
    ASSERT_NE(LoadingAni::instance(), nullptr);
    ASSERT_NE(LoadingFireAni::instance(), nullptr);
    ASSERT_NE(LoadingNewAni::instance(), nullptr);
    // All three transitions must sit directly under the entry's UI camera, so each parent is
    // compared with that one transform.
    EXPECT_EQ(LoadingAni::instance()->GetTransform()->Parent(), camera);
    EXPECT_EQ(LoadingFireAni::instance()->GetTransform()->Parent(), camera);
    EXPECT_EQ(LoadingNewAni::instance()->GetTransform()->Parent(), camera);
    EXPECT_NE(LoadingNewAni::instance()->imageTranTa.Get(), nullptr);
    EXPECT_FALSE(LoadingAni::instance()->GetGameObject()->ActiveSelf()) << "hidden once started";

    // Has to run before the seam is used: it puts the boot's own transitions behind
    // BattleLinks::Boot(). The Reset at the end takes this back for later tests.
    Vornis::BootStartup::Startup();
    bool ran = false;
    // The lambda refers to the local flag, which outlives the frames run below.
    BattleLinks::Boot().ShowCloudCloseAni([&] { ran = true; }, nullptr);
    EXPECT_TRUE(LoadingAni::instance()->GetGameObject()->ActiveSelf())
        << "the boot's cloud, not the seam's base";
    // At 30 frames a second this allows about 1.3 s for the clip to reach its pause event. The
    // limit makes a missing event fail the test instead of looping forever.
    for (int i = 0; i < 40 && !ran; ++i)
        player->RunFrame();
    EXPECT_TRUE(ran) << "the clip's pause event starts the load";
    Vornis::BootStartup::Reset();
}

// The loading view as the scripts see it, wired by the template.
TEST_F(BootRootTest, TheLoadingViewsReferencesAreTheScripts) {
    lua::LuaEnv env;
    // The types have to be bound before the chunk below runs, as it reaches the view through
    // CS.ResLoading.
    Vornis::BootStartup::BindScript(env.Binder());
    ResLoading* screen = ResLoading::instance();
    ASSERT_NE(screen, nullptr);
    // Borrows the background, known to be set, to give loginAgainPanel a value. The script then
    // has something to read as non-nil before it clears the reference.
    screen->loginAgainPanel = screen->bg;
    // The script writes a field, reports for each name whether the reference is set, clears one
    // reference and returns the report as a single string, taken here as the first result.
    const std::string seen = env.DoString(R"(
        local view = CS.ResLoading.instance
        view.reLoading = true
        local parts = {}
        for _, name in ipairs({"loadingText", "vSliLoadPro", "bg", "m_privacyWindow", "m_privacyAgreementWindow",
                               "m_privacyAuthorizeWindow", "loginAgainPanel", "btnEnterGame", "annBtn"}) do
          parts[#parts + 1] = name .. "=" .. tostring(view[name] ~= nil)
        end
        view.loginAgainPanel = nil
        return table.concat(parts, " ") .. " bgs=" .. view.bgs.Count
    )",
                                          "view")[0]
                                 .As<std::string>();
    // The false entries matter as much as the true ones: a reference the template leaves unset has
    // to read as nil, and the empty list still answers Count with 0.
    EXPECT_EQ(seen,
              "loadingText=true vSliLoadPro=true bg=true m_privacyWindow=true m_privacyAgreementWindow=true "
              "m_privacyAuthorizeWindow=true loginAgainPanel=true btnEnterGame=false annBtn=false bgs=0");
    EXPECT_TRUE(screen->reLoading);
    EXPECT_EQ(screen->loginAgainPanel.Get(), nullptr) << "written from the scripts";
}

// Sends real touches through the frames, so hit testing, the press, the release and the 20 s limit
// are checked together.
TEST_F(BootRootTest, HoldingTheLogoTwentySecondsSwitchesTheLogOn) {
    struct Case {
        const char* what;
        int heldFrames;  // 30 a second
        bool releasedOnLogo;
        bool logOn;
    };
    // The release comes one frame after the held ones, so the times are 611 / 30 = 20.37 s, 597 /
    // 30 = 19.9 s and 691 / 30 = 23.03 s. The first two lie on either side of the limit; the third
    // is long enough and fails only on where the finger lifts.
    const Case cases[] = {
        {"held 20.3 s", 610, true, true},
        {"held 19.9 s", 596, true, false},
        {"held 23 s, lifted off the logo", 690, false, false},
    };
    ResLoading* screen = ResLoading::instance();
    ASSERT_NE(screen, nullptr);
    const engine::Vector2 logo = LogoOnScreen(*screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A release can only switch the log on, so without this the first case would leave it on
        // for the next two.
        engine::LogSwitch::SetConsoleEnabled(false);
        engine::Touch finger;
        finger.position = logo;
        finger.phase = engine::TouchPhase::Began;
        engine::Input::QueueTouches({finger});
        player->RunFrame();
        finger.phase = engine::TouchPhase::Stationary;
        for (int i = 0; i < c.heldFrames; ++i) {
            // The touch is queued again for each frame, which keeps the finger down without moving
            // for the whole hold.
            engine::Input::QueueTouches({finger});
            player->RunFrame();
        }
        // Moves the finger only for the release, so the press still began on the logo and the hold
        // time still counts.
        if (!c.releasedOnLogo) finger.position = engine::Vector2{20.0f, 20.0f};
        finger.phase = engine::TouchPhase::Ended;
        engine::Input::QueueTouches({finger});
        player->RunFrame();
        // A frame without touches separates the cases, so the next Began starts a new press.
        engine::Input::QueueTouches({});
        player->RunFrame();
        EXPECT_EQ(engine::LogSwitch::ConsoleEnabled(), c.logOn);
    }
}

}  // namespace
