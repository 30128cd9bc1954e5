/*
 * Takes the privacy step from its start to the procedure after it, with a local demo server
 * answering for the cloud and a recorded Android host. The procedure first needs the policy
 * accepted, then asks the cloud whether the permission dialog is needed, and moves on once that is
 * answered or waived. Both results are stored in the player preferences, and a stored result skips
 * its part. The windows are also tested alone, without starting the procedure. Tests script the
 * server's replies before the machine starts, then run frames until the expected state appears.
 */
#include "boot/procedures/procedure_privacy_policy.h"

#include <gtest/gtest.h>

#include <chrono>

#include "audio/audio_center.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/host_methods.h"
#include "net/host/host_native_http.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/host/android_host.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/toggle.h"
#include "util/game_utility_links.h"
#include "util/host_packages.h"

namespace {

using boot_test::Arrived;
using boot_test::BootDemoServer;
using boot_test::BootTest;

// Joins the procedure, its view, the host and the server. The server lives for the whole suite,
// while everything else is built anew for each test.
class PrivacyTest : public BootTest {
protected:
    // The fixture derived from this one inherits the pair and uses the same static pointer. Suites
    // run one after another, so each makes its own server after the previous one is gone.
    static void SetUpTestSuite() { server = std::make_unique<BootDemoServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // Set ahead of the base set-up, so whatever that keeps under the data path lands in this
        // test's scratch directory.
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        BootTest::SetUp();
        LoginManager::Instance().ResetForTests();
        HostMethods::OfferAll(host);
        bridge = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        hostHttp = std::make_unique<HostNativeHttp>(host, "SDKManager");
        // Each test has its own gateway, so scripted replies never reach another test.
        const std::string gateway = "/boot/t" + std::to_string(++s_tests) + "/";
        // The server is scripted and counted by path, while the app needs the full address. The
        // first test gets /boot/t1/cloudCtrl/popup here and the server's base in front of
        // /boot/t1/ below.
        popupPath = gateway + "cloudCtrl/popup";
        AppConst::gatewayUrl = server->Base() + gateway;
        BuildView();
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedurePrivacyPolicy>());
        // The procedure has two ways out: this one normally, and the login preload below when
        // EditorResourceMode is on. Both are registered so that a test can tell which was taken.
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreloadConfig"));
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreloadPart1_Login"));
        machine->SetEntranceProcedureName("Vornis.ProcedurePrivacyPolicy");
    }
    void TearDown() override {
        // Dropped while the host it was built on and the base fixture are still in place.
        hostHttp.reset();
        LoginManager::Instance().ResetForTests();
        BootTest::TearDown();
    }
    void BuildView() {
        engine::GameObject* root = engine::GameObject::Create("ResLoading");
        // The root stays inactive until the authorize window and its buttons are linked, so
        // nothing wakes with missing fields.
        root->SetActive(false);
        loading = root->AddComponent<ResLoading>();
        engine::GameObject* authorizeGo = engine::GameObject::Create("PrivacyAuthorizeWindow");
        authorizeGo->GetTransform()->SetParent(root->GetTransform(), false);
        // Switched off on its own, so activating the root at the end does not show it. The
        // procedure has to do that.
        authorizeGo->SetActive(false);
        authorize = authorizeGo->AddComponent<PrivacyAuthorizeWindow>();
        agree = engine::GameObject::Create("btnAgree")->AddComponent<engine::Button>();
        refuse = engine::GameObject::Create("btnRefuse")->AddComponent<engine::Button>();
        authorize->btnAgree = agree;
        authorize->btnRefuse = refuse;
        loading->m_privacyAuthorizeWindow = authorize;
        root->SetActive(true);
    }
    std::size_t HostCalls(const std::string& method) const {
        return host.CallsOf(HostPackages::Bridge("VexaBridgingJava"), method).size();
    }
    // Looks at the whole hierarchy, because the window counts as shown only when its loading
    // screen is active as well.
    bool AuthorizeShown() const { return authorize->GetGameObject()->ActiveInHierarchy(); }

    static inline std::unique_ptr<BootDemoServer> server;
    // Raised before each use and never reset, so gateway paths stay unique across both fixtures.
    static inline int s_tests = 0;
    engine::test::ScratchDir persistent;
    engine::AndroidHost host;
    SDKManager* bridge = nullptr;
    std::unique_ptr<HostNativeHttp> hostHttp;
    std::string popupPath;
    ResLoading* loading = nullptr;
    PrivacyAuthorizeWindow* authorize = nullptr;
    engine::Button* agree = nullptr;
    engine::Button* refuse = nullptr;
};

TEST_F(PrivacyTest, StoredPolicyAsksTheCloudOnceThenThePermissionDialog) {
    // With the policy already stored, the procedure goes straight to the cloud, and the host must
    // not be asked to show the policy.
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
    engine::PlayerPrefs::SetString("ACCID", "acc-7");
    server->Script(popupPath,
                   nlohmann::json::array({{{"status", 200}, {"body", R"({"data":{"androidStatus":0}})"}}}));
    machine->StartProcedure();
    EXPECT_EQ(HostCalls("showPolicy"), 0u);
    ASSERT_TRUE(RunUntil([&] { return AuthorizeShown(); }));
    EXPECT_EQ(server->CountOf(popupPath), 1u);
    const auto requests = server->BootRequests();
    for (const auto& r : requests) {
        if (r["path"] != popupPath) continue;
        // The param field is itself JSON packed in a string, so it is parsed a second time below.
        // The ordered variant is needed because the default json type sorts its keys, which would
        // hide the order being checked.
        const auto body = nlohmann::ordered_json::parse(r["body"].get<std::string>());
        ASSERT_EQ(body.begin().key(), "param");
        EXPECT_EQ(body["apptypeid"], "100059");
        const auto param = nlohmann::ordered_json::parse(body["param"].get<std::string>());
        std::vector<std::string> keys;
        for (auto it = param.begin(); it != param.end(); ++it)
            keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"apptypeid", "accid", "resver", "packtype"}));
        EXPECT_EQ(param["accid"], "acc-7");
    }
    EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), "1500005:show"),
              statistics->points.end());
    // The stored status is not the cloud's own number: an androidStatus of 0 leaves 2 here.
    EXPECT_EQ(LoginManager::Instance().AuthCloudDataStatus, 2);
    // Refusing ends the step exactly like granting.
    ASSERT_TRUE(refuse->Press());
    // The press only records the answer; the procedure acts on it when the next frame updates the
    // machine.
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadConfig");
    // The refusal is stored too, so the dialog is not shown again on a later visit.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyAuthorizeWindow"), 1);
    EXPECT_EQ(HostCalls("PermissionDeny"), 1u);
}

TEST_F(PrivacyTest, CloudOneWaivesThePermissionStep) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
    server->Script(popupPath,
                   nlohmann::json::array({{{"status", 200}, {"body", R"({"data":{"androidStatus":1}})"}}}));
    // Set before the start to send the procedure to the login preload instead of the config
    // preload.
    GameEntry::Base().EditorResourceMode = true;
    machine->StartProcedure();
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() != "Vornis.ProcedurePrivacyPolicy"; }));
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadPart1_Login");
    EXPECT_FALSE(AuthorizeShown());
    // The waiver is stored like an answer from the player, although the dialog never appeared.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyAuthorizeWindow"), 1);
}

TEST_F(PrivacyTest, OtherStatusOrNoStatusRetriesAndEveryFifthAttemptShowsTheDialog) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
    const nlohmann::json odd = {{"status", 200}, {"body", R"({"data":{"androidStatus":7}})"}};
    const nlohmann::json none = {{"status", 200}, {"body", R"({"code":0})"}};
    const nlohmann::json down = {{"status", 500}, {"body", "down"}};
    const nlohmann::json ask = {{"status", 200}, {"body", R"({"data":{"androidStatus":0}})"}};
    // The first four replies cover an unknown status, a body without a status, a failed request
    // and an unknown status again. The press then uses up the fifth, and the sixth brings the 0
    // that opens the permission dialog.
    server->Script(popupPath, nlohmann::json::array({odd, none, down, odd, odd, ask}));
    machine->StartProcedure();
    // Waiting for the dialog rather than for a request count shows that the fifth attempt was
    // replaced by a question to the player.
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    EXPECT_EQ(server->CountOf(popupPath), 4u);  // four requests, then the dialog instead of a fifth
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePrivacyPolicy");
    EXPECT_FALSE(AuthorizeShown());
    dialog->Press();  // one more odd answer, then status 0
    ASSERT_TRUE(RunUntil([&] { return AuthorizeShown(); }));
    EXPECT_EQ(server->CountOf(popupPath), 6u);
}

TEST_F(PrivacyTest, PolicyIsShownOncePerVisitAndTheHostsAcceptanceIsStored) {
    // Has to be in place before the host reports the acceptance, since that report comes through
    // the bridge and must reach the login manager.
    LoginManager::InstallPrivacyAcceptor();
    server->Script(popupPath,
                   nlohmann::json::array({{{"status", 200}, {"body", R"({"data":{"androidStatus":0}})"}}}));
    machine->StartProcedure();
    // Many updates without an answer: the host is still asked only once, and the cloud is not
    // asked at all before the policy is accepted.
    player->RunFrames(20);
    EXPECT_EQ(HostCalls("showPolicy"), 1u);
    EXPECT_EQ(server->CountOf(popupPath), 0u);
    // The test plays the host here and reports that the player accepted.
    bridge->AppAgreePolicy();
    EXPECT_TRUE(LoginManager::Instance().IsPrivacyPolicyAccept);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyWindow"), 1);
    ASSERT_TRUE(RunUntil([&] { return AuthorizeShown(); }));
    EXPECT_EQ(server->CountOf(popupPath), 1u);
    agree->Press();
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadConfig");
    // The permission request may go out directly or through the bridge, so the two counts are
    // added. Exactly one request must have been made in total.
    EXPECT_EQ(host.PermissionRequests().size() + HostCalls("requestPermission"), 1u);
}

TEST_F(PrivacyTest, BothStoredPassesInOneStep) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
    engine::PlayerPrefs::SetInt("PrivacyAuthorizeWindow", 1);
    machine->StartProcedure();
    // A single frame is enough, because neither a dialog nor the cloud has to be waited for.
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadConfig");
    EXPECT_EQ(server->CountOf(popupPath), 0u);
}

// Tests the windows directly. The machine is set up by the base fixture but not started, so the
// points and host calls come from the windows alone.
class PolicyWindowTest : public PrivacyTest {
protected:
    PrivacyPolicyWindow* MakeWindow() {
        engine::GameObject* go = engine::GameObject::Create("PrivacyPolicyWindow");
        go->SetActive(false);
        auto* window = go->AddComponent<PrivacyPolicyWindow>();
        // Walks over the addresses of the button fields so that each gets a button of its own; a
        // field left out here would stay unset when the window wakes.
        for (auto* field : {&window->userP, &window->privacyP, &window->payP, &window->btnRefuse,
                            &window->btnAgree, &window->btnNotifyRefuse, &window->btnNotifyAgree})
            *field = engine::GameObject::Create("button")->AddComponent<engine::Button>();
        window->Centre = engine::GameObject::Create("Centre");
        window->NotifyWindow = engine::GameObject::Create("NotifyWindow");
        // The second-chance panel starts hidden, so a test can see the refusal bring it up.
        window->NotifyWindow->SetActive(false);
        go->SetActive(true);
        return window;
    }
};

TEST_F(PolicyWindowTest, RefuseGivesASecondChanceAndAgreeStoresAfterHalfASecond) {
    PrivacyPolicyWindow* window = MakeWindow();
    window->btnRefuse->Press();
    EXPECT_FALSE(window->Centre->ActiveSelf());
    EXPECT_TRUE(window->NotifyWindow->ActiveSelf());
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"1500004:show"}));
    // Agreeing sets the flag and closes the window at once, but the preference is still 0 just
    // afterwards. The write comes half a second later and must go through although the window is
    // already inactive.
    window->btnNotifyAgree->Press();
    EXPECT_TRUE(LoginManager::Instance().IsPrivacyPolicyAccept);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_EQ(statistics->points.back(), "1500004/2:click");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyWindow"), 0);
    // 20 frames at 1/30 s are past the half second, so the delayed write and the call to the host
    // are both due.
    player->RunFrames(20);  // 0.67 s
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyWindow"), 1);
    EXPECT_EQ(HostCalls("agreePolicy"), 1u);
}

TEST_F(PolicyWindowTest, AgreementTypeBeyondTheTextsClosesTheViewer) {
    engine::GameObject* go = engine::GameObject::Create("PrivacyAgreementWindow");
    auto* viewer = go->AddComponent<PrivacyAgreementWindow>();
    viewer->textContents = {engine::GameObject::Create("t1")->AddComponent<engine::Text>(),
                            engine::GameObject::Create("t2")->AddComponent<engine::Text>(),
                            engine::GameObject::Create("t3")->AddComponent<engine::Text>()};
    viewer->title = engine::GameObject::Create("title")->AddComponent<engine::Text>();
    // Types count from 1 and there are three texts, so 4 is the first one out of range.
    viewer->ShowAgreement(4);
    EXPECT_FALSE(go->ActiveSelf());
    // The call above closed the viewer, so it is opened again for the valid type.
    go->SetActive(true);
    AppConst::yunyingStaticUrl = server->Base() + "/boot/";
    viewer->ShowAgreement(2);
    EXPECT_EQ(viewer->title->text(), "隐私协议");
    // Type 2 fills the text at index 1. The content comes from the server, so it has to be
    // awaited, unlike the title, which is set at once.
    ASSERT_TRUE(
        RunUntil([&] { return viewer->textContents[1]->text().find("隐私协议") != std::string::npos; }));
    EXPECT_TRUE(viewer->textContents[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(viewer->textContents[0]->GetGameObject()->ActiveSelf());
}

// The cloud's retry waits on the entry component and outlives the procedure machine: a machine
// rebuilt in between asks nothing more.
TEST_F(PrivacyTest, ARetryAfterTheProcedureIsGoneDoesNothing) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
    // One failure is scripted and one request expected; a retry that still went out would raise
    // the count to 2.
    server->Script(popupPath, nlohmann::json::array({{{"status", 500}, {"body", "down"}}}));
    machine->StartProcedure();
    // The failure arrived once the retry waits its 2 s on the entry component.
    ASSERT_TRUE(RunUntil([&] { return player->Coroutines().Count() > 0; }));
    // The old machine is shut down and replaced while the retry is still waiting. The new one is
    // never started, so any further request could only come from the old procedure.
    machine->Shutdown();
    machine = std::make_shared<engine::ProcedureComponent>();
    GameEntry::SetProcedure(machine);
    // The stepper has to be given the new component before the next frame, because the old one was
    // released by the assignment above.
    player->GetService<engine::ProcedureStepper>().Step(machine.get());
    // Past the retry's 2 s of real time, and until every request has ended.
    const auto past = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // Used as a timed wait, so the result does not matter. 2500 ms leaves half a second beyond the
    // retry's wait, and frames keep running so that the retry can wake.
    RunUntil([&] { return std::chrono::steady_clock::now() > past; });
    EXPECT_TRUE(engine::test::SettleFrames(*player));
    EXPECT_EQ(server->CountOf(popupPath), 1u);
    EXPECT_TRUE(dialog->actions.empty());
}

// Without an entry component there is nothing to wait on: the player asks again by the dialog.
TEST_F(PrivacyTest, WithoutAnEntryComponentTheRetryGoesToTheDialog) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
    server->Script(popupPath,
                   nlohmann::json::array({{{"status", 500}, {"body", "down"}},
                                          {{"status", 200}, {"body", R"({"data":{"androidStatus":1}})"}}}));
    // Destroyed at once and before the start, so the failed request already finds no component to
    // wait on.
    engine::Object::DestroyImmediate(entry->GetGameObject());
    engine::LogCapture log;
    machine->StartProcedure();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    EXPECT_TRUE(log.Contains("no entry component to wait on"));
    // The press sends the second request, whose androidStatus of 1 waives the permission step and
    // lets the procedure finish.
    dialog->Press();
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedurePreloadConfig"; }));
    EXPECT_EQ(server->CountOf(popupPath), 2u);
}

// The permission dialog's two buttons: each clicks with sound 500001 at 0.65 and ends the step.
TEST_F(PrivacyTest, BothPermissionButtonsClickWithTheSound) {
    engine::GameObject::Create("AudioCenter")->AddComponent<AudioCenter>();
    Rw::Patch::SlotBase* play = Rw::Patch::Registry::Instance().Find("AudioCenter", "Play");
    ASSERT_NE(play, nullptr);
    std::vector<std::pair<std::int32_t, float>> sounds;
    // Replaces the sound call with a recorder. The signature has to match the patched method, with
    // the instance as its first parameter; only the sound id and the volume are kept.
    play->Set<void(AudioCenter*, std::int32_t, float, engine::Transform*, float, AudioCenter::TokenSource)>(
        [&sounds](AudioCenter*, std::int32_t id, float volume, engine::Transform*, float,
                  AudioCenter::TokenSource) { sounds.emplace_back(id, volume); });
    for (engine::Button* button : {agree, refuse}) {
        SCOPED_TRACE(button == agree ? "agree" : "refuse");
        sounds.clear();
        // The previous button left the answer set and the window closed. Both are undone so that
        // the second button is judged by its own press.
        LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept = false;
        authorize->GetGameObject()->SetActive(true);
        ASSERT_TRUE(button->Press());
        EXPECT_EQ(sounds, (std::vector<std::pair<std::int32_t, float>>{{500001, 0.65f}}));
        EXPECT_TRUE(LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept);
        EXPECT_FALSE(AuthorizeShown());
    }
    // The registry outlives the test and the recorder refers to a local vector, so the patch must
    // be gone before that vector is.
    play->Clear();
}

// A host bridge that keeps what the app was asked to do.
class QuitRecorder : public IHostBridge {
public:
    // Counts instead of ending the process, so the test can go on after the app has been told to
    // quit.
    void KillApp() override { ++quits; }
    int quits = 0;
};

// Refusing twice: the second-chance panel's refusal sends its statistic and quits the app.
TEST_F(PolicyWindowTest, TheSecondRefusalQuitsTheApp) {
    auto quit = std::make_shared<QuitRecorder>();
    GameUtilityLinks::SetHostBridge(quit);
    PrivacyPolicyWindow* window = MakeWindow();
    // The first refusal only switches to the second panel, so nothing has quit yet.
    window->btnRefuse->Press();
    EXPECT_EQ(quit->quits, 0);
    window->btnNotifyRefuse->Press();
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"1500004:show", "1500004/1:click"}));
    EXPECT_EQ(quit->quits, 1);
    EXPECT_FALSE(LoginManager::Instance().IsPrivacyPolicyAccept);
    // The bridge is kept in static state, so the recorder is taken out before later tests run.
    GameUtilityLinks::SetHostBridge(nullptr);
}

// The channel's dialog: its toggle stores the consent and starts as stored, its links open the
// channel's pages in the host, and its agree drops the links.
TEST_F(PolicyWindowTest, TheChannelDialogStoresItsToggleAndItsAgreeDropsTheLinks) {
    // Scoped settings last until the end of the test, so the addresses are in force both when the
    // window wakes and when its links are pressed.
    const engine::ScopedSetting user("boot.gwUserAgreementUrl", "https://channel/user");
    const engine::ScopedSetting privacy("boot.gwPrivacyUrl", "https://channel/privacy");
    // Reads the host's record afresh on each call, so the result grows as links are pressed. A
    // call without a text as its first argument throws and fails the test.
    const auto opened = [&] {
        std::vector<std::string> urls;
        for (const auto& call : host.CallsOf(HostPackages::Bridge("VexaBridgingJava"), "openH5Page"))
            urls.push_back(std::get<std::string>(call.args.at(0)));
        return urls;
    };
    // Stored before the window is activated, because the toggle takes its starting state from
    // there.
    engine::PlayerPrefs::SetInt("Gw_PrivacyPolicy", 1);
    engine::GameObject* go = engine::GameObject::Create("Gw_PrivacyPolicyWindow");
    go->SetActive(false);
    auto* window = go->AddComponent<Gw_PrivacyPolicyWindow>();
    window->userP = engine::GameObject::Create("userP")->AddComponent<engine::Button>();
    window->privacyP = engine::GameObject::Create("privacyP")->AddComponent<engine::Button>();
    window->consentToggle = engine::GameObject::Create("toggle")->AddComponent<engine::Toggle>();
    go->SetActive(true);
    EXPECT_TRUE(window->consentToggle->isOn()) << "as stored";
    // Both directions are tried, since a toggle that only ever stored 1 would pass with the second
    // half alone.
    window->consentToggle->SetIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gw_PrivacyPolicy"), 0);
    window->consentToggle->SetIsOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gw_PrivacyPolicy"), 1);
    window->userP->Press();
    window->privacyP->Press();
    // Stops the test here if a link is missing, because the lines below index both entries.
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_NE(opened()[0].find("https://channel/user"), std::string::npos);
    EXPECT_NE(opened()[1].find("https://channel/privacy"), std::string::npos);
    // Both links are pressed again after this, and the count has to stay at 2. The buttons still
    // exist; only their actions are removed.
    window->Agree();
    window->userP->Press();
    window->privacyP->Press();
    EXPECT_EQ(opened().size(), 2u) << "the links are gone";
    window->RefreshActvie(false);
    EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
