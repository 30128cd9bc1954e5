// The logout confirmation and the opening announcement: the answer's reading, the request the
// demo server checks with python's json, the built-in window on the top layer, the stored id, the
// retry through the network dialog, and the steps that finish without a window.
#include "boot/procedures/announcement_procedures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/procedures/boot_startup.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/announcement_window.h"
#include "boot/screens/main_bg_image.h"
#include "boot/screens/res_loading.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/host_methods.h"
#include "net/host/host_native_http.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/host/android_host.h"
#include "platform/io/player_prefs.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/window_manager.h"
#include "util/app_const.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;
using Vornis::AnnouncementNotice;
using Vornis::ProcedureAnnouncement;

// Builds an answer holding one notice. The extra brace pair around the key and value pairs makes
// openNotice an array of one object instead of an object. A code other than 0 gives a well-formed
// notice that the reading still turns down.
nlohmann::json NoticeAnswer(int type, int id, int ejectType, const std::string& content = "text",
                            int code = 0) {
    return {{"code", code},
            {"data",
             {{"openNotice",
               {{{"type", type},
                 {"id", id},
                 {"title", "公告"},
                 {"content", content},
                 {"ejectType", ejectType}}}}}}};
}

TEST(AnnouncementNoticeTest, OnlyAWellFormedFirstNoticeIsRead) {
    EXPECT_TRUE(AnnouncementNotice::FromAnswer(NoticeAnswer(0, 7, 1)));
    // The notice has no ejectType key. It is still read, with -1 in that field, and the table
    // below shows that -1 keeps it from being shown.
    const auto noEject = AnnouncementNotice::FromAnswer(nlohmann::json::parse(
        R"({"code":0,"data":{"openNotice":[{"type":2,"id":3,"title":"t","content":"c"}]}})"));
    ASSERT_TRUE(noEject);
    EXPECT_EQ(noEject->ejectType, -1);
    // Each text breaks one rule: a code that is 1 or the text "0", a list that is empty or absent,
    // no data, an id that is text, an id of 4294967296 (two to the 32nd, too large for a 32-bit
    // int), a title that is a number, an ejectType that is text, a notice that is not an object,
    // and an answer that is an array. An ejectType may be absent, but not of the wrong type.
    for (
        const char* text : {
            R"({"code":1,"data":{"openNotice":[{"type":0,"id":1,"title":"t","content":"c","ejectType":1}]}})",
            R"({"code":"0","data":{"openNotice":[]}})",
            R"({"code":0,"data":{"openNotice":[]}})",
            R"({"code":0,"data":{}})",
            R"({"code":0})",
            R"({"code":0,"data":{"openNotice":[{"type":0,"id":"1","title":"t","content":"c"}]}})",
            R"({"code":0,"data":{"openNotice":[{"type":0,"id":4294967296,"title":"t","content":"c"}]}})",
            R"({"code":0,"data":{"openNotice":[{"type":0,"id":1,"title":2,"content":"c"}]}})",
            R"({"code":0,"data":{"openNotice":[{"type":0,"id":1,"title":"t","content":"c","ejectType":"1"}]}})",
            R"({"code":0,"data":{"openNotice":[7]}})",
            R"([1])",
        })
        EXPECT_FALSE(AnnouncementNotice::FromAnswer(nlohmann::json::parse(text))) << text;

    // Types 0 and 2 are shown, with eject values 1 and 2, as long as the id is not the stored one:
    // 7 against a stored 6 is shown, 7 against 7 is not. The other rows change one value of the
    // first row at a time.
    struct Case {
        int type, id, eject, shown;
        bool show;
    } cases[] = {{0, 7, 1, 6, true},  {2, 7, 2, -1, true}, {0, 7, 1, 7, false},  {1, 7, 1, 6, false},
                 {3, 7, 1, 6, false}, {0, 7, 0, 6, false}, {0, 7, -1, 6, false}, {0, 7, 3, 6, false}};
    for (const Case& c : cases) {
        AnnouncementNotice n;
        n.type = c.type;
        n.id = c.id;
        n.ejectType = c.eject;
        EXPECT_EQ(n.ToShow(c.shown), c.show) << c.type << " " << c.id << " " << c.eject << " " << c.shown;
    }
}

TEST(AnnouncementNoticeTest, TheRequestBodyKeepsItsKeysInOrder) {
    // Parsed as ordered_json because the plain json type sorts its keys: there "apptypeid" would
    // come before "param" whatever the body's real order, and the check on the first key would
    // mean nothing.
    const auto body = nlohmann::ordered_json::parse(ProcedureAnnouncement::RequestBody(1234, "acc", 5));
    EXPECT_EQ(body.begin().key(), "param");
    EXPECT_EQ(body["apptypeid"], "100059");
    // The param value is itself JSON carried as a string, so its key order is compared as text.
    // The timestamp stays a number, while the resource version 5 turns into the text "5".
    EXPECT_EQ(body["param"].get<std::string>(),
              R"({"timestamp":1234,"accid":"acc","apptypeid":"100059","resver":"5"})");
}

// Runs the real announcement and logout steps against the demo server. The preload step is
// replaced by a marker, so reaching its name means the step under test has finished.
class AnnouncementTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Stored ids must not carry over between tests, since an id equal to the notice's would
        // suppress the window. The key is deleted once the preferences are in memory-only mode.
        engine::PlayerPrefs::SetMemoryOnly(true);
        engine::PlayerPrefs::DeleteKey("AnnouncementWindow");
        // The window's template is loaded from below this root. Built-in resources are unloaded
        // after the root changes, so that a template loaded by an earlier test is not used in
        // place of this root's.
        engine::ContentRoot::SetPath(std::string(engine::test::SourceDir()) + "/demo");
        engine::Resources::UnloadBuiltIn();
        HostMethods::OfferAll(host);
        engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        // The receiver name passed here is the name of the object created just above.
        hostHttp = std::make_unique<HostNativeHttp>(host, "SDKManager");
        AppConst::gameUrl = server.Base() + "/boot/game/";
        // The window manager's canvas with its top layer.
        engine::GameObject* canvas = engine::GameObject::Create("UICanvas");
        canvas->AddComponent<engine::Canvas>();
        // Kept so that a test can check the window is put under this layer and not directly under
        // the canvas.
        top = engine::GameObject::Create("AlwaysTop")->GetTransform();
        top->SetParent(canvas->GetTransform(), false);
        engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        machine->RegisterProcedure(std::make_unique<ProcedureAnnouncement>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureAccountLogoutConfirm>());
        // Registered under the preload step's own name, since the steps find one another by name.
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreload"));
        machine->SetEntranceProcedureName("Vornis.ProcedureAnnouncement");
    }
    void TearDown() override {
        // The HTTP bridge refers to host, a member of this fixture, and is released first, while
        // the player and its objects still exist.
        hostHttp.reset();
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
        BootTest::TearDown();
        // Memory-only mode ends after the base teardown, so anything the steps store while
        // shutting down still goes to memory.
        engine::PlayerPrefs::SetMemoryOnly(false);
        AppConst::gameUrl.clear();
    }
    // Queues a single reply for the announcement's path. A test that makes a second request
    // scripts again before it.
    void Answer(const nlohmann::json& answer) const {
        server.Script(kPath, nlohmann::json::array({{{"body", answer.dump()}}}));
    }
    bool Arrive() {
        return RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedurePreload"; });
    }
    // Looks a part up by its path below the window, so the window has to exist. An unknown path
    // gives null, which TextOf does not check for: its path must name an object with a Text.
    engine::GameObject* Part(const char* path) const {
        engine::Transform* t = AnnouncementWindow::instance()->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    std::string TextOf(const char* path) const { return Part(path)->GetComponent<engine::Text>()->text(); }

    static constexpr const char* kPath = "/boot/game/android/getOpenNotice";
    boot_test::BootDemoServer server;
    engine::AndroidHost host;
    std::unique_ptr<HostNativeHttp> hostHttp;
    engine::Transform* top = nullptr;
};

TEST_F(AnnouncementTest, ANewAnnouncementWaitsForThePlayerAndIsNotShownAgain) {
    // An older id is stored, so the notice with id 7 counts as new.
    engine::PlayerPrefs::SetInt("AnnouncementWindow", 6);
    // The content carries a backslash and the letter n as two characters. The window turns them
    // into a real line break, which the check on the desc text below relies on.
    Answer(NoticeAnswer(0, 7, 1, "第一行\\n第二行"));
    machine->StartProcedure();
    ASSERT_TRUE(RunUntil([&] { return AnnouncementWindow::instance() != nullptr; }));
    player->RunFrame();  // the window starts
    AnnouncementWindow* window = AnnouncementWindow::instance();
    EXPECT_EQ(window->GetGameObject()->Name(), "AnnouncementWindow");
    EXPECT_EQ(window->GetTransform()->Parent(), top);
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
    // The id is stored as soon as the window is shown, not when the player closes it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AnnouncementWindow"), 7);
    EXPECT_EQ(TextOf("offset/title"), "公告");
    EXPECT_EQ(TextOf("offset/Scroll View/Viewport/Content/desc"), "第一行\n第二行");
    for (int i = 0; i < 5; ++i)
        player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureAnnouncement") << "waits for the player";
    // Pressing the mask behind the window closes it, just as the close button does in the next
    // test. Only then does the step move on.
    EXPECT_TRUE(Part("clickMask")->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(Arrive());
    EXPECT_EQ(AnnouncementWindow::instance(), nullptr);
    // The request as python's json read it: the demo server answered it.
    const auto requests = server.BootRequests();
    ASSERT_EQ(server.CountOf(kPath), 1u);
    for (const auto& r : requests)
        if (r["path"] == kPath) {
            // Key order matters here too, so the recorded body is read with the ordered type.
            EXPECT_EQ(nlohmann::ordered_json::parse(r["body"].get<std::string>()).begin().key(), "param");
        }
    // The recorder writes no slash when the sub-activity is empty, hence the plain id and type.
    EXPECT_EQ(statistics->points.front(), "600003:show");
    ASSERT_GE(bar->steps.size(), 2u);
    EXPECT_EQ(bar->steps.front().tip, "获取系统数据...");
    EXPECT_EQ(bar->steps.back().tip, "获取系统数据完成...");
    EXPECT_TRUE(bar->steps.back().add);

    // The next start: the same id goes by without a window.
    Answer(NoticeAnswer(0, 7, 1));
    machine->ChangeState("Vornis.ProcedureAnnouncement");
    player->RunFrame();
    ASSERT_TRUE(Arrive());
    EXPECT_EQ(AnnouncementWindow::instance(), nullptr);
    // The second request shows that the step did ask again. The window stayed away because id 7
    // equals the stored 7, not because the request was skipped.
    EXPECT_EQ(server.CountOf(kPath), 2u);
}

TEST_F(AnnouncementTest, TheDemoServersOwnAnnouncementClosesByItsButton) {
    // Nothing is scripted, so the server gives its built-in notice. The stored id of 1 and the
    // title below come from there.
    machine->StartProcedure();
    ASSERT_TRUE(RunUntil([&] { return AnnouncementWindow::instance() != nullptr; }));
    player->RunFrame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AnnouncementWindow"), 1);
    EXPECT_EQ(TextOf("offset/title"), "开服公告");
    EXPECT_TRUE(Part("offset/closeBtn")->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(Arrive());
}

TEST_F(AnnouncementTest, AHiddenAnnouncementIsBuiltAndTheStepGoesOn) {
    engine::PlayerPrefs::SetInt("AnnouncementWindow", 6);
    // Type 2 with eject value 2 builds the window but leaves it inactive, and the step does not
    // wait for a player who cannot see it.
    Answer(NoticeAnswer(2, 9, 2));
    machine->StartProcedure();
    ASSERT_TRUE(Arrive());
    AnnouncementWindow* window = AnnouncementWindow::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AnnouncementWindow"), 6) << "stored only once shown";
    // The hidden window is a live object that can be shown later. Showing it is what replaces the
    // stored 6 with 9.
    window->Show();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AnnouncementWindow"), 9);
    window->forceHide();
    EXPECT_TRUE(window->isClose);
}

TEST_F(AnnouncementTest, AnswersWithoutAWindowFinishTheStep) {
    // In order: a type that is not shown, a good notice under code 1, an empty list, and two
    // bodies that are not JSON. Each one ends the step without a window.
    const std::string texts[] = {
        NoticeAnswer(1, 7, 1).dump(),
        NoticeAnswer(0, 7, 1, "x", 1).dump(),
        R"({"code":0,"data":{"openNotice":[]}})",
        "<html>busy</html>",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        server.Script(kPath, nlohmann::json::array({{{"body", text}}}));
        // The machine has no current procedure on the first pass and has to be started. Later
        // passes find it resting in the marker and send it back by name.
        if (machine->CurrentProcedureName().empty())
            machine->StartProcedure();
        else
            machine->ChangeState("Vornis.ProcedureAnnouncement");
        ASSERT_TRUE(Arrive());
        EXPECT_EQ(AnnouncementWindow::instance(), nullptr);
        // A reply that arrived but cannot be used is final. The retry dialog is kept for requests
        // that fail, as the status 500 test shows.
        EXPECT_TRUE(dialog->actions.empty());
        // Only the two texts that are not JSON write this line. A notice that is merely turned
        // down is not checked for it.
        if (text.empty() || text[0] == '<') {
            EXPECT_TRUE(log.Contains("not a JSON object"));
        }
    }
}

TEST_F(AnnouncementTest, AMissingTemplateIsLoggedAndTheStepFinishes) {
    // The root moves to a folder without the window's template. The unload is needed again, as a
    // copy already loaded would hide that it is missing.
    engine::ContentRoot::SetPath(std::string(engine::test::SourceDir()) + "/demo/server");
    engine::Resources::UnloadBuiltIn();
    engine::LogCapture log;
    Answer(NoticeAnswer(0, 7, 1));
    machine->StartProcedure();
    ASSERT_TRUE(Arrive());
    EXPECT_TRUE(log.Contains("AnnouncementWindow is missing"));
    // The default of -1 comes back only if the key was never written, so a notice the player could
    // not see is not marked as seen and can appear at a later start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AnnouncementWindow", -1), -1);
}

TEST_F(AnnouncementTest, AFailedRequestIsRetriedThroughTheDialogWithANewTimestamp) {
    server.Script(kPath, nlohmann::json::array({{{"status", 500}, {"body", ""}}}));
    machine->StartProcedure();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    // Ten more frames give an automatic retry time to show itself. The count has to stay at one
    // until the dialog's button is pressed.
    for (int i = 0; i < 10; ++i)
        player->RunFrame();
    EXPECT_EQ(server.CountOf(kPath), 1u) << "no retry of its own";
    // Type 1 needs no window, so the retried step runs to its end without a press on the
    // announcement.
    Answer(NoticeAnswer(1, 7, 1));
    dialog->Press();
    ASSERT_TRUE(Arrive());
    std::vector<std::int64_t> stamps;
    for (const auto& r : server.BootRequests())
        if (r["path"] == kPath) {
            const auto body = nlohmann::json::parse(r["body"].get<std::string>());
            stamps.push_back(
                nlohmann::json::parse(body["param"].get<std::string>())["timestamp"].get<std::int64_t>());
        }
    ASSERT_EQ(stamps.size(), 2u);
    // Strictly greater, so the body has to be built anew for each attempt. Sending the first body
    // again would give two equal stamps.
    EXPECT_GT(stamps[1], stamps[0]);
}

TEST_F(AnnouncementTest, TheServerRefusesABodyThatIsNotTheClients) {
    // Posted directly, without the procedure. The inner param has only accid and lacks the
    // timestamp, apptypeid and resver, so the server answers with code 1.
    const auto reply = engine::HttpClient::Send(engine::HttpRequest::Post(
        server.Base() + kPath, R"({"param":"{\"accid\":\"a\"}","apptypeid":"100059"})", "application/json"));
    EXPECT_EQ(nlohmann::json::parse(reply.Text())["code"], 1);
}

// The scripts set the game service's base: the announcement and the boot-screen statistic post
// below it.
TEST_F(AnnouncementTest, TheGameUrlTheScriptsSetAddressesTheAnnouncementAndTheBootScreenStatistic) {
    lua::LuaEnv env;
    ScriptBindings::BindUtil(env.Binder());
    // Replaces the address that SetUp stored. The different folder in the path proves the request
    // used the script's value.
    env.DoString("CS.AppConst.gameUrl = '" + server.Base() + "/boot/scripts/'", "game url");
    machine->StartProcedure();
    ASSERT_TRUE(RunUntil([&] { return server.CountOf("/boot/scripts/android/getOpenNotice") == 1; }));

    // The statistic's two ids are fixed through patch slots so the post does not depend on real
    // ones. The registry is process-wide, so both slots are cleared right after Close, before a
    // later test could see them.
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* batch = registry.Find("MainBgImage", "GetStatisticBatchNo");
    Rw::Patch::SlotBase* unique = registry.Find("MainBgImage", "GetStatisticUniqueId");
    ASSERT_TRUE(batch && unique);
    batch->Set<std::string(const MainBgImage*)>([](const MainBgImage*) { return std::string("b1"); });
    unique->Set<std::string(const MainBgImage*)>([](const MainBgImage*) { return std::string("u1"); });
    engine::GameObject::Create("ResLoading")->AddComponent<ResLoading>()->Close();
    batch->Clear();
    unique->Clear();
    EXPECT_TRUE(RunUntil([&] { return server.CountOf("/boot/scripts/system/boot-screen/show") == 1; }));
}

TEST_F(AnnouncementTest, TheLogoutConfirmationWaitsForTheScripts) {
    ZluaMgr::Instance().Init();
    lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
    Vornis::BootStartup::BindScript(env.Binder());
    env.DoString(R"(
        asked = 0
        Network = { ReqAccountLogoutStatus = function() asked = asked + 1 end }
    )",
                 "logout");
    // The login manager is shared by the whole process, so the flag is cleared both before the run
    // and at its end. A leftover true would let the step pass without waiting.
    LoginManager::Instance().IsLogoutStatusFinished = false;
    Answer(NoticeAnswer(1, 7, 1));
    machine->SetEntranceProcedureName("Vornis.ProcedureAccountLogoutConfirm");
    machine->StartProcedure();
    for (int i = 0; i < 5; ++i)
        player->RunFrame();
    // Still one after five frames: the status is asked for on entry and not again on each frame of
    // waiting.
    EXPECT_EQ(env.DoString("return asked", "asked")[0].As<int>(), 1);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureAccountLogoutConfirm");
    ASSERT_FALSE(bar->steps.empty());
    EXPECT_EQ(bar->steps.front().tip, "判断用户状态...");
    // Set from the script side, which also proves that the binding reaches the same instance the
    // step polls.
    env.DoString("CS.LoginManager.Instance.IsLogoutStatusFinished = true", "finished");
    // The logout step leads to the announcement, whose type 1 notice passes straight on to the
    // marker.
    ASSERT_TRUE(Arrive()) << "through the announcement";
    ASSERT_GE(bar->steps.size(), 2u);
    EXPECT_EQ(bar->steps[1].tip, "判断用户状态完成...");
    EXPECT_FLOAT_EQ(bar->steps[1].value, 0.02f);
    LoginManager::Instance().IsLogoutStatusFinished = false;
}

}  // namespace
