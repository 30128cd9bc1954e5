// The loading screen's panels, notices, background swap and self-hide.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/main_bg_image.h"
#include "boot/screens/res_loading.h"
#include "platform/base/application.h"
#include "platform/base/log_switch.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/scratch_dir.h"
#include "ui/framework/windows/lua_click_binder.h"

namespace {

using boot_test::BootTest;

// Takes the script click handler a screen hands over.
class RecordingClickBinder : public engine::MonoBehaviour, public ILuaClickBinder {
public:
    // Only the count matters to the tests, so the script reference and its arguments are dropped.
    void AddClick(const lua::LuaRef&, std::vector<lua::LuaRef>) override { ++added; }
    int added = 0;
};

// Builds a ResLoading screen with just a slider, a text and a background, and leaves it inactive.
// A test adds the further fields and stored prefs it needs and then calls Wake(), because the
// screen reads them when it starts.
class ResLoadingPanelsTest : public BootTest {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        engine::PlayerPrefs::SetMemoryOnly(true);
        BootTest::SetUp();
        MainBgImage::ResetForTests();
        root = engine::GameObject::Create("ResLoading");
        // The object is inactive before the component is added, so the screen's start code cannot
        // run while its fields are still empty.
        root->SetActive(false);
        screen = root->AddComponent<ResLoading>();
        slider = Child("vSliLoadPro")->AddComponent<engine::Slider>();
        screen->vSliLoadPro = slider;
        screen->loadingText = Child("loadingText")->AddComponent<engine::Text>();
        background = Child("bg")->AddComponent<engine::RawImage>();
        // The built-in texture is 2 wide and the downloaded one 4, which lets the width tell them
        // apart.
        builtIn = std::make_shared<engine::Texture2D>(2, 2, "built-in");
        background->SetTexture(builtIn);
        screen->bg = background->GetGameObject();
    }
    void TearDown() override {
        MainBgImage::ResetForTests();
        BootTest::TearDown();
        engine::PlayerPrefs::SetMemoryOnly(false);
    }
    // Hangs the new object under the screen's root, so hiding the root hides it too.
    engine::GameObject* Child(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(root->GetTransform(), false);
        return go;
    }
    // Activation alone is not enough; one frame has to run for the screen's start code.
    void Wake() {
        root->SetActive(true);
        player->RunFrame();
    }

    engine::test::ScratchDir persistent;
    engine::GameObject* root = nullptr;
    ResLoading* screen = nullptr;
    engine::Slider* slider = nullptr;
    engine::RawImage* background = nullptr;
    std::shared_ptr<engine::Texture2D> builtIn;
};

// The file, the list and a window without a practical end are all in place before the screen
// wakes, so the background can change without any download.
TEST_F(ResLoadingPanelsTest, APublishedBackgroundShowsAndCloseBringsTheBuiltInOneBack) {
    const auto folder = persistent.Path() / "download";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(
        std::filesystem::path(engine::test::SourceDir()) / "demo/server/boot/loadingbg/autumn.png",
        folder / "autumn.png");
    engine::PlayerPrefs::SetString("MIMGS", R"(["http://h/autumn.png"])");
    engine::PlayerPrefs::SetString(
        "MIMG_LASTINDEX_CFG",
        R"([{"startTs":0,"endTs":9223372036854775807,"url":"http://h/autumn.png","batchNo":"b1","uniqueId":"u1"}])");
    Wake();
    // The image loads over several frames, so the swap is awaited rather than checked right after
    // waking.
    ASSERT_TRUE(RunUntil([&] { return background->Texture() != builtIn; }));
    EXPECT_EQ(background->Texture()->Width(), 4);
    // The screen keeps the texture it replaced, and this is what Close puts back.
    EXPECT_EQ(screen->loadingBg, builtIn);
    // A point is recorded as its id, a slash with the argument if there is one, then a colon and
    // the action. Here the argument is the URL of the image shown.
    EXPECT_NE(
        std::find(statistics->points.begin(), statistics->points.end(), "68001/http://h/autumn.png:show"),
        statistics->points.end());
    screen->Close();
    EXPECT_EQ(background->Texture(), builtIn);
    EXPECT_FALSE(root->ActiveSelf()) << "no game controller yet: Close hides";
}

TEST_F(ResLoadingPanelsTest, WithoutAPublishedBackgroundTheBuiltInOneStays) {
    Wake();
    // Ten frames give a late swap the time to show itself before the texture is checked.
    player->RunFrames(10);
    EXPECT_EQ(background->Texture(), builtIn);
    EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), "250001/1:show"),
              statistics->points.end());
}

// The type must match exactly: a capital letter or a trailing space is enough to refuse it, and
// refusal is silent. The binder sits on the button's own object, where the screen finds it.
TEST_F(ResLoadingPanelsTest, OnlyTheSevenElementNamesTakeAScriptClick) {
    engine::GameObject* enter = Child("btnEnterGame");
    auto* binder = enter->AddComponent<RecordingClickBinder>();
    screen->btnEnterGame = enter;
    Wake();
    for (const char* type : {"Enter", "enter ", "select", ""})
        screen->AddSelectAreaClick(type, lua::LuaRef());
    EXPECT_EQ(binder->added, 0);
    screen->AddSelectAreaClick("enter", lua::LuaRef());
    EXPECT_EQ(binder->added, 1);
}

// The optional fields are filled before Wake(). The calls then run in sequence on one screen, so
// later checks build on earlier ones: the binding panel shown first is still up when Close hides
// it at the end.
TEST_F(ResLoadingPanelsTest, PanelsAndNotices) {
    screen->accountBind = Child("accountBind");
    screen->textAccountBindAwardDiamondNum = Child("num")->AddComponent<engine::Text>();
    screen->activityNoticePanel = Child("notice");
    screen->textActivityNotitleTitle = Child("title")->AddComponent<engine::Text>();
    screen->textActivityNoticeContent = Child("content")->AddComponent<engine::Text>();
    screen->downloadNotifyTrans = Child("download");
    screen->textDownloadNotify = Child("downloadText")->AddComponent<engine::Text>();
    screen->textVersion = Child("version")->AddComponent<engine::Text>();
    Wake();
    screen->ShowVisitorBindBtn(true, 120);
    EXPECT_TRUE(screen->accountBind->ActiveSelf());
    EXPECT_EQ(screen->textAccountBindAwardDiamondNum->text(), "x120");
    screen->ShowActivityNotice("t", "c");
    EXPECT_TRUE(screen->activityNoticePanel->ActiveSelf());
    EXPECT_EQ(screen->textActivityNoticeContent->text(), "c");
    screen->HideActivityNotice();
    EXPECT_FALSE(screen->activityNoticePanel->ActiveSelf());
    screen->SetVersion();
    EXPECT_EQ(screen->textVersion->text(), "Ver:" + engine::Application::Version());

    screen->ShowDownNotify("大小 3.00M");
    EXPECT_EQ(screen->textDownloadNotify->text(), "大小 3.00M");
    // On mobile data the check keeps the notice open and the download on hold. On a local network
    // the same call lets the download go on and closes the notice, without the player having to
    // answer.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    screen->CheckNetworkIsWIFI();
    EXPECT_FALSE(screen->IsContinueDownload());
    EXPECT_TRUE(screen->downloadNotifyTrans->ActiveSelf());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    screen->CheckNetworkIsWIFI();
    EXPECT_TRUE(screen->IsContinueDownload());
    EXPECT_FALSE(screen->downloadNotifyTrans->ActiveSelf());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    screen->Close();
    EXPECT_FALSE(screen->accountBind->ActiveSelf()) << "Close hides the binding";
}

// The press at 10.0 counts for all three releases, as there is no second press. Release at 29.9 is
// 19.9 seconds and too short, "Other" at 40.0 is long enough but the wrong element, and 30.0 gives
// exactly 20 seconds, which is enough.
TEST_F(ResLoadingPanelsTest, TheLogoSwitchesTheLogOnAfterTwentySeconds) {
    Wake();
    // The switch is global, so it is turned off first to give the test a known start.
    engine::LogSwitch::SetConsoleEnabled(false);
    screen->OnLogoPress(10.0f);
    screen->OnLogoRelease("ImgLogo", 29.9f);
    EXPECT_FALSE(engine::LogSwitch::ConsoleEnabled());
    screen->OnLogoRelease("Other", 40.0f);
    EXPECT_FALSE(engine::LogSwitch::ConsoleEnabled());
    screen->OnLogoRelease("ImgLogo", 30.0f);
    EXPECT_TRUE(engine::LogSwitch::ConsoleEnabled());
}

TEST_F(ResLoadingPanelsTest, AClosedScreenShownAgainHidesItselfOnlyOnceTheGameAllowsPlay) {
    Wake();
    screen->Close();
    root->SetActive(true);  // shown again by a later step, still closed
    // A full bar rules out unfinished loading as the reason why the screen stays visible.
    slider->SetValue(1.0f);
    player->RunFrame();
    EXPECT_TRUE(root->ActiveSelf()) << "no game controller: play is not allowed";
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// The body is JSON inside JSON: "param" holds a text that has to be parsed a second time.
// ordered_json is needed for the check, because plain nlohmann::json sorts its keys and would hide
// a change of order.
TEST(ResLoadingBodyTest, TheBootScreenBodyKeepsItsKeysInOrder) {
    const auto body = nlohmann::ordered_json::parse(ResLoading::BootScreenBody("acc", 12, "b", "u"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"param", "apptypeid"}));
    EXPECT_EQ(body["apptypeid"], "100059");
    const auto param = nlohmann::ordered_json::parse(body["param"].get<std::string>());
    // The number 12 goes out as the text "12", and apptypeid appears here as well as in the outer
    // object.
    EXPECT_EQ(param.dump(),
              R"({"apptypeid":"100059","accid":"acc","resver":"12","batchNo":"b","uniqueId":"u"})");
}

}  // namespace
