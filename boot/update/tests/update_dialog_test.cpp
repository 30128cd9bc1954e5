// The app update's dialog from the demo's built-in template "Update": its fields from the update
// answer, the forced and optional press paths (a finger on each button where it shows, through the
// input and the event system), and the rewards with pictures from the demo server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/res_loading.h"
#include "boot/update/procedure_update_app.h"
#include "net/host/host_methods.h"
#include "net/host/host_native_http.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/base/screen.h"
#include "platform/host/android_host.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/io/text_asset.h"
#include "platform/render/sprite.h"
#include "platform/resource/resources.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "util/app_const.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;
using Vornis::ProcedureUpdateApp;

// SetUp starts the procedure under a loading view, but no answer comes from a server here: a test
// hands one to ProcessUpdateConf and then works the dialog through Press. Part, Rewards and Dotted
// read the result from the dialog's objects and the recorded statistics. The helpers go through
// app->updateGo, so a test must assert that it is set before using them, and must not call them
// once a refusal has closed the dialog.
class UpdateDialogTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Kept in memory so that the test neither reads nor changes stored preferences. A refusal
        // writes today's date to "versionTime", so a value left by another test is deleted as
        // well.
        engine::PlayerPrefs::SetMemoryOnly(true);
        engine::PlayerPrefs::DeleteKey("versionTime");
        engine::ContentRoot::SetPath(std::string(engine::test::SourceDir()) + "/demo");
        // What another test loaded from another content root is dropped, so that the template is
        // read from the demo folder set above.
        engine::Resources::UnloadBuiltIn();
        // Screen, input and event system are shared by the process; a finger or a selection left
        // by an earlier test would disturb the presses.
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // The loading view filling an overlay canvas: the dialog goes under it.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>()->Refresh();
        engine::GameObject* view = engine::GameObject::Create("ResLoading");
        engine::RectTransform* viewRect = engine::RectTransform::GetOrAdd(view);
        view->GetTransform()->SetParent(canvas->GetTransform(), false);
        // Anchors at the parent's two corners with zero offsets make the view exactly as large as
        // the canvas, whatever the screen size. Press works with real screen positions, so the
        // dialog must be laid out in a real area.
        viewRect->SetAnchorMin({0.0f, 0.0f});
        viewRect->SetAnchorMax({1.0f, 1.0f});
        viewRect->SetOffsetMin({0.0f, 0.0f});
        viewRect->SetOffsetMax({0.0f, 0.0f});
        view->AddComponent<ResLoading>();
        machine->RegisterProcedure(std::make_unique<ProcedureUpdateApp>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureCheckVersion"));
        machine->SetEntranceProcedureName("Vornis.ProcedureUpdateApp");
        machine->StartProcedure();
        // A plain pointer into the machine, which owns the procedure: it is good only while the
        // machine keeps it.
        app = machine->GetProcedure<ProcedureUpdateApp>();
    }
    // The memory-only mode ends last, so a preference written while the base fixture shuts down
    // still does not reach the disk.
    void TearDown() override {
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
        BootTest::TearDown();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PlayerPrefs::SetMemoryOnly(false);
    }
    // Builds the update answer as text. The arguments are pasted in unescaped, so they must hold
    // no quotes or backslashes. In the raw string the notice has two backslashes before the n;
    // JSON reads them as one, so the client receives a backslash and an n, and the dialog has to
    // turn the pair into a line break itself.
    static std::string Answer(const std::string& isforce, const std::string& rewardtext = "",
                              const std::string& rewardpic = "",
                              const std::string& dlurl = "https://h/new.apk") {
        return R"({"code":0,"data":{"list":[{"type":"1","isforce":")" + isforce + R"(","dlurl":")" + dlurl +
               R"(","notice":"line one\\nline two","newver":"2.0","rewardtext":")" + rewardtext +
               R"(","rewardpic":")" + rewardpic + R"("}]}})";
    }
    // Gives null when the template has no such path. The calls here use the result at once, so a
    // renamed part in the template ends the test hard and not with a failed expectation.
    engine::GameObject* Part(const char* path) const {
        engine::Transform* t = app->updateGo->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    // A finger down and up on the middle of the button where it shows; true when the button (or a
    // part of it) is what the event system finds there.
    bool Press(const char* path) const {
        engine::GameObject* button = Part(path);
        const auto* rect = button->GetComponent<engine::RectTransform>();
        const auto* canvas = rect->GetComponentInParent<engine::Canvas>();
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (10, 20) and
        // (110, 60) give (60, 40).
        const auto corners = rect->GetWorldCorners();
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(
            canvas ? canvas->EventCamera() : nullptr, (corners[0] + corners[2]) * 0.5f);
        // Asked before the finger goes down, because the press may hide the button or destroy the
        // whole dialog. The hit is often the label on the button, hence the check for a child.
        engine::Graphic* hit = engine::EventSystem::RaycastTopmost(at);
        const bool onButton =
            hit && (hit->GetGameObject() == button || hit->GetTransform()->IsChildOf(button->GetTransform()));
        engine::Touch finger;
        finger.position = at;
        finger.phase = engine::TouchPhase::Began;
        // The finger needs a frame for going down and another for going up before a click comes of
        // it. The third frame, with no touches, leaves the input empty for the next press.
        engine::Input::QueueTouches({finger});
        player->RunFrame();
        finger.phase = engine::TouchPhase::Ended;
        engine::Input::QueueTouches({finger});
        player->RunFrame();
        engine::Input::QueueTouches({});
        player->RunFrame();
        // The touches are sent whether or not the button was on top, so a covered button shows up
        // as false here and as a missing effect in the test.
        return onButton;
    }
    // True when the point was recorded at any time in this test; it says nothing of order or
    // count.
    bool Dotted(const std::string& point) const {
        return std::find(statistics->points.begin(), statistics->points.end(), point) !=
               statistics->points.end();
    }
    // The clones of the reward item (the template itself stays asleep).
    std::vector<engine::GameObject*> Rewards() const {
        std::vector<engine::GameObject*> items;
        // Looks at the grid under the current dialog, so after another ProcessUpdateConf it must
        // be called again for the new items.
        engine::Transform* grid = app->updateGo->GetTransform()->Find("resUpdate/grid");
        for (int i = 0; i < grid->ChildCount(); ++i)
            if (grid->GetChild(i)->GetGameObject()->ActiveSelf())
                items.push_back(grid->GetChild(i)->GetGameObject());
        return items;
    }
    ProcedureUpdateApp* app = nullptr;
};

TEST_F(UpdateDialogTest, AForcedUpdateShowsItsNoticeAndKeepsThePlayerInTheDialog) {
    app->ProcessUpdateConf(Answer("1"));
    ASSERT_NE(app->updateGo.Get(), nullptr);
    EXPECT_TRUE(Part("resUpdate")->ActiveSelf());
    // The notice arrives with a backslash and an n between its lines; here it must have become a
    // real line break.
    EXPECT_EQ(Part("resUpdate/Scroll View/Viewport/TextContent")->GetComponent<engine::Text>()->text(),
              "line one\nline two");
    ASSERT_NE(app->vSlider.Get(), nullptr);
    ASSERT_NE(app->vSliderText.Get(), nullptr);
    ASSERT_NE(app->TextLeftTime.Get(), nullptr);
    EXPECT_EQ(app->vSliderText->text(), "");
    // The forced layout offers BtnOk alone. The optional one has BtnOk1 and BtnNo1 in its place,
    // so these three flags tell the two layouts apart.
    EXPECT_TRUE(Part("resUpdate/BtnOk")->ActiveSelf());
    EXPECT_FALSE(Part("resUpdate/BtnOk1")->ActiveSelf());
    EXPECT_FALSE(Part("resUpdate/BtnNo1")->ActiveSelf());
    EXPECT_TRUE(Dotted("2300002:show"));
    // Closing a forced update only shows the panel that says so; its button hides it again.
    EXPECT_TRUE(Press("resUpdate/BtnClose"));
    EXPECT_TRUE(Dotted("2300002/2:click"));
    EXPECT_TRUE(Part("versionUpdate")->ActiveSelf());
    EXPECT_TRUE(Press("versionUpdate/BtnOk"));
    EXPECT_FALSE(Part("versionUpdate")->ActiveSelf());
    // The client is the Android build: an ".apk" downloads into the dialog's bar; the buttons go.
    EXPECT_TRUE(Press("resUpdate/BtnOk"));
    EXPECT_TRUE(Dotted("2300002/1:click"));
    // A package is fetched by the client itself, so no address may be handed to the system.
    EXPECT_TRUE(app->openedUrls.empty());
    EXPECT_FALSE(Part("resUpdate/BtnOk")->ActiveSelf());
    EXPECT_FALSE(Part("resUpdate/BtnOk1")->ActiveSelf());
    EXPECT_FALSE(Part("resUpdate/BtnNo1")->ActiveSelf());
    EXPECT_TRUE(app->vSlider->GetGameObject()->ActiveSelf());
    EXPECT_EQ(app->vSlider->value(), 0.0f);
    // One more frame gives the machine the chance to move on. It must not, since a forced update
    // leaves this step neither by closing nor while the download runs.
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureUpdateApp");
    EXPECT_FALSE(app->m_UpdateAllComplete);
    EXPECT_NE(app->updateGo.Get(), nullptr);
}

TEST_F(UpdateDialogTest, AnAddressWithoutAPackageOpensAndTheDialogStays) {
    // The address does not end in ".apk", so there is nothing to download: it is opened instead,
    // the buttons stay for another try and the bar remains hidden.
    app->ProcessUpdateConf(Answer("0", "", "", "https://store/app"));
    ASSERT_NE(app->updateGo.Get(), nullptr);
    EXPECT_TRUE(Press("resUpdate/BtnOk1"));
    EXPECT_TRUE(Dotted("2300003/1:click"));
    EXPECT_EQ(app->openedUrls, (std::vector<std::string>{"https://store/app"}));
    EXPECT_TRUE(Part("resUpdate/BtnOk1")->ActiveSelf());
    EXPECT_FALSE(app->vSlider->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(app->m_UpdateAllComplete);
}

TEST_F(UpdateDialogTest, AnOptionalUpdateRefusedClosesTheDialogAndGoesOn) {
    app->ProcessUpdateConf(Answer("0"));
    ASSERT_NE(app->updateGo.Get(), nullptr);
    EXPECT_FALSE(Part("resUpdate/BtnOk")->ActiveSelf());
    EXPECT_TRUE(Part("resUpdate/BtnOk1")->ActiveSelf());
    EXPECT_TRUE(Part("resUpdate/BtnNo1")->ActiveSelf());
    EXPECT_TRUE(Dotted("2300003:show"));
    EXPECT_TRUE(Press("resUpdate/BtnNo1"));
    // The dialog is gone within the frames of the press itself, while the change of procedure may
    // take more frames and is waited for below.
    EXPECT_EQ(app->updateGo.Get(), nullptr);
    EXPECT_TRUE(Dotted("2300003/2:click"));
    // The date of the refusal is stored, in the same form that TodayShortDate gives.
    EXPECT_EQ(engine::PlayerPrefs::GetString("versionTime"), ProcedureUpdateApp::TodayShortDate());
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureCheckVersion"; }));
}

TEST_F(UpdateDialogTest, AnOptionalUpdateClosedByItsCrossIsARefusal) {
    app->ProcessUpdateConf(Answer("0"));
    ASSERT_NE(app->updateGo.Get(), nullptr);
    EXPECT_TRUE(Press("resUpdate/BtnClose"));
    EXPECT_EQ(app->updateGo.Get(), nullptr);
    EXPECT_TRUE(app->m_UpdateAllComplete);
    // In a forced update the cross records this point; in an optional one it takes the path of the
    // refusal, and the point must be missing.
    EXPECT_FALSE(Dotted("2300002/2:click"));
}

TEST_F(UpdateDialogTest, RewardsShowOnlyWhenTextsAndPicturesPair) {
    boot_test::BootDemoServer server;
    const std::string spring = server.Base() + "/boot/loadingbg/spring.png";
    const std::string missing = server.Base() + "/boot/loadingbg/none.png";
    // Texts are split at "|" and pictures at "#". Items appear only if both lists have the same
    // number of parts: three texts against two pictures give none, while "a||b" and a picture list
    // with an empty middle both come down to two. The case with two items must stay last, because
    // the checks after the loop look at the dialog it leaves.
    struct Case {
        std::string texts, pictures;
        std::size_t items;
    } cases[] = {
        {"a|b|c", spring + "#" + spring, 0},  // three texts, two pictures
        {"", spring, 0},
        {"a", "", 0},
        {"a||b", spring + "##" + missing, 2},  // empty parts dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts);
        app->ProcessUpdateConf(Answer("1", c.texts, c.pictures));
        ASSERT_NE(app->updateGo.Get(), nullptr);
        EXPECT_EQ(Rewards().size(), c.items);
    }
    const auto items = Rewards();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetTransform()->Find("value")->GetGameObject()->GetComponent<engine::Text>()->text(),
              "a");
    EXPECT_EQ(items[1]->GetTransform()->Find("value")->GetGameObject()->GetComponent<engine::Text>()->text(),
              "b");
    // No frame has run since the last answer was processed, so the capture is in place before a
    // picture's result can be handled.
    engine::LogCapture log;
    auto* first = items[0]->GetComponent<engine::Image>();
    // The two downloads may end in either order, so the wait is for both the picture that loads
    // and the line about the one that does not.
    ASSERT_TRUE(RunUntil([&] { return first->Sprite() != nullptr && log.Contains("none.png"); }));
    // The picture is 4 pixels wide but its sprite is 2, so the sprite's size comes from the item
    // and not from the texture.
    EXPECT_EQ(first->Sprite()->GetRect().width, 2.0f) << "the item's own size";
    EXPECT_EQ(first->Sprite()->Texture()->Width(), 4);
    EXPECT_EQ(items[1]->GetComponent<engine::Image>()->Sprite(), nullptr)
        << "a failed picture keeps the template's";
}

// The answer comes from the demo server through the host's signed request.
class UpdateDialogServerTest : public BootTest {
protected:
    // The machine is prepared here but not started: the test must queue the server's answers
    // first, as starting the procedure sends the request.
    void SetUp() override {
        BootTest::SetUp();
        engine::PlayerPrefs::SetMemoryOnly(true);
        engine::PlayerPrefs::DeleteKey("versionTime");
        engine::ContentRoot::SetPath(std::string(engine::test::SourceDir()) + "/demo");
        engine::Resources::UnloadBuiltIn();
        HostMethods::OfferAll(host);
        // The object's name is the one passed to HostNativeHttp below; the two strings must stay
        // the same.
        engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        hostHttp = std::make_unique<HostNativeHttp>(host, "SDKManager");
        // Ends with a slash because the request's own path is appended: with
        // "cloudCtrl/getUpdateConfV2" it becomes the path that the test scripts and counts.
        AppConst::gatewayUrl = server.Base() + "/boot/dialog/";
        machine->RegisterProcedure(std::make_unique<ProcedureUpdateApp>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureCheckVersion"));
        machine->SetEntranceProcedureName("Vornis.ProcedureUpdateApp");
    }
    void TearDown() override {
        // The HTTP bridge was built on the host and the SDKManager object, so it goes first,
        // before the base fixture takes the game objects down.
        hostHttp.reset();
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
        BootTest::TearDown();
        engine::PlayerPrefs::SetMemoryOnly(false);
    }
    // A member, so the server is already running when SetUp asks for its address.
    boot_test::BootDemoServer server;
    engine::AndroidHost host;
    std::unique_ptr<HostNativeHttp> hostHttp;
};

TEST_F(UpdateDialogServerTest, AForcedAnswerFromTheServerOpensTheDialog) {
    const std::string path = "/boot/dialog/cloudCtrl/getUpdateConfV2";
    const nlohmann::json answer = {{"code", 0},
                                   {"data",
                                    {{"mode", 1},
                                     {"list",
                                      {{{"type", "1"},
                                        {"isforce", "1"},
                                        {"dlurl", "https://h/new.apk"},
                                        {"notice", "新版本\\n请更新"},
                                        {"newver", "2.0"},
                                        {"rewardtext", "钻石x100"},
                                        {"rewardpic", server.Base() + "/boot/loadingbg/spring.png"}}}}}}};
    // First a 500 with an empty body, then the real answer. The dialog can open only if the step
    // asks a second time.
    server.Script(path, nlohmann::json::array({{{"status", 500}, {"body", ""}}, {{"body", answer.dump()}}}));
    machine->StartProcedure();
    auto* app = machine->GetProcedure<ProcedureUpdateApp>();
    ASSERT_TRUE(RunUntil([&] { return app->updateGo.Get() != nullptr; }));
    EXPECT_EQ(server.CountOf(path), 2u) << "the failed answer is asked again";
    engine::Transform* dialog = app->updateGo->GetTransform();
    EXPECT_EQ(dialog->Find("resUpdate/Scroll View/Viewport/TextContent")
                  ->GetGameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              "新版本\n请更新");
    EXPECT_TRUE(dialog->Find("resUpdate/BtnOk")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(dialog->Find("resUpdate/BtnNo1")->GetGameObject()->ActiveSelf());
    for (const auto& r : server.BootRequests()) {
        if (r["path"] != path) continue;
        // Parsed with ordered_json because plain json sorts its keys, and "apptypeid" would then
        // come before "param". The check is about the order in which the client wrote the body.
        const auto body = nlohmann::ordered_json::parse(r["body"].get<std::string>());
        EXPECT_EQ(body.begin().key(), "param");
        EXPECT_EQ(body["apptypeid"], "100059");
    }
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureUpdateApp")
        << "a forced update keeps the player";
}

}  // namespace
