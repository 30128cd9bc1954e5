// The start-up chain row by row on the framework's procedure machine: each row enters the real
// procedure among stand-ins for all the others, makes its condition hold and checks where the
// machine goes (or that it stays) and the procedure data written on the way. The pack update and
// the logout and announcement procedures have their own tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/procedures/login_manager.h"
#include "boot/procedures/login_procedures.h"
#include "boot/procedures/procedure_launch.h"
#include "boot/procedures/procedure_privacy_policy.h"
#include "boot/procedures/procedure_splash.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/res_loading.h"
#include "boot/update/main_procedures.h"
#include "boot/update/procedure_download_notify.h"
#include "boot/update/procedure_preload_config.h"
#include "boot/update/procedure_update_app.h"
#include "boot/update/procedure_update_resource.h"
#include "boot/update/resource_download_manager.h"
#include "boot/update/version_procedures.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/application.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_utility.h"

namespace {

using boot_test::Arrived;
using Mode = engine::ResourceComponent::ResourceMode;
using Vornis::ResourceDownLoadManager;

// Every procedure of the chain by its type name.
const char* const kChainNames[] = {
    "Vornis.ProcedureLaunch",
    "Vornis.ProcedureSplash",
    "Vornis.ProcedurePrivacyPolicy",
    "Vornis.ProcedurePreloadConfig",
    "Vornis.ProcedureUpdateApp",
    "Vornis.ProcedureCheckVersion",
    "Vornis.ProcedureDownloadNotify",
    "Vornis.ProcedureUpdateZip",
    "Vornis.ProcedureUpdateVersion",
    "Vornis.ProcedureCheckResources",
    "Vornis.ProcedureUpdateResource",
    "Vornis.ProcedurePreloadPart1_Login",
    "Vornis.ProcedurePreloadBeforeLogin",
    "Vornis.ProcedureLogin",
    "Vornis.ProcedurePreload",
    "Vornis.ProcedureWorldMapLogin",
    "Vornis.ProcedureWaitState",
    "Vornis.ProcedureWaitDownLoad",
    "Vornis.ProcedureWaitResourcePreLoad",
    "Vornis.ProcedurceBackStageDownLoad",
    "Vornis.ProcedureMain",
    "Vornis.ProcedureLoading",
    "Vornis.ProcedureVerifyResources",
    "Vornis.ProcedureEnvInit",
    "Vornis.ProcedureGetServerHost",
};

// Builds the real procedure for a row's `from`. It returns a new object per call, so flags that
// one row sets on a procedure cannot reach the next row, and the caller owns the result until it
// is moved into the row's machine. The strings must equal the names in kChainNames, because the
// loop compares both with the same `from`.
std::unique_ptr<Vornis::ProcedureBase> ChainRealProcedure(const std::string& name) {
    using namespace Vornis;
    if (name == "Vornis.ProcedureLaunch") return std::make_unique<ProcedureLaunch>();
    if (name == "Vornis.ProcedureSplash") return std::make_unique<ProcedureSplash>();
    if (name == "Vornis.ProcedurePrivacyPolicy") return std::make_unique<ProcedurePrivacyPolicy>();
    if (name == "Vornis.ProcedurePreloadConfig") return std::make_unique<ProcedurePreloadConfig>();
    if (name == "Vornis.ProcedureUpdateApp") return std::make_unique<ProcedureUpdateApp>();
    if (name == "Vornis.ProcedureCheckVersion") return std::make_unique<ProcedureCheckVersion>();
    if (name == "Vornis.ProcedureDownloadNotify") return std::make_unique<ProcedureDownloadNotify>();
    if (name == "Vornis.ProcedureUpdateVersion") return std::make_unique<ProcedureUpdateVersion>();
    if (name == "Vornis.ProcedureCheckResources") return std::make_unique<ProcedureCheckResources>();
    if (name == "Vornis.ProcedureUpdateResource") return std::make_unique<ProcedureUpdateResource>();
    if (name == "Vornis.ProcedurePreloadPart1_Login") return std::make_unique<ProcedurePreloadPart1_Login>();
    if (name == "Vornis.ProcedurePreloadBeforeLogin") return std::make_unique<ProcedurePreloadBeforeLogin>();
    if (name == "Vornis.ProcedureLogin") return std::make_unique<ProcedureLogin>();
    if (name == "Vornis.ProcedurePreload") return std::make_unique<ProcedurePreload>();
    if (name == "Vornis.ProcedureWorldMapLogin") return std::make_unique<ProcedureWorldMapLogin>();
    if (name == "Vornis.ProcedureWaitState") return std::make_unique<ProcedureWaitState>();
    if (name == "Vornis.ProcedureWaitDownLoad") return std::make_unique<ProcedureWaitDownLoad>();
    if (name == "Vornis.ProcedureWaitResourcePreLoad")
        return std::make_unique<ProcedureWaitResourcePreLoad>();
    if (name == "Vornis.ProcedurceBackStageDownLoad") return std::make_unique<ProcedurceBackStageDownLoad>();
    if (name == "Vornis.ProcedureMain") return std::make_unique<ProcedureMain>();
    if (name == "Vornis.ProcedureLoading") return std::make_unique<ProcedureLoading>();
    if (name == "Vornis.ProcedureVerifyResources") return std::make_unique<ProcedureVerifyResources>();
    if (name == "Vornis.ProcedureEnvInit") return std::make_unique<ProcedureEnvInit>();
    if (name == "Vornis.ProcedureGetServerHost") return std::make_unique<ProcedureGetServerHost>();
    // "Vornis.ProcedureUpdateZip" ends here too: it is in kChainNames as a place to arrive at, but
    // no row may start from it. A row whose `from` is misspelt gets null as well and stops the
    // test at the ASSERT_NE in the loop.
    return nullptr;
}

// Holds what all rows share: the loading view, the SDK host and the resource component live for
// the whole test, while the procedure machine is built anew for each row. Much of the state the
// rows touch sits in singletons, so it is reset both per row in the loop and once more in
// TearDown.
class ChainTableTest : public boot_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        ResourceDownLoadManager::ResetForTests();
        // The rows set their flags through ResLoading::instance() and SDKManager::instance(),
        // while the loop clears them through `screen` and `host`. Both ways must reach the same
        // object, or a flag would survive into the next row.
        screen = engine::GameObject::Create("ResLoading")->AddComponent<ResLoading>();
        host = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        // The fixture keeps its own reference beside the one given to GameEntry, so the loop can
        // switch the resource mode for each row without replacing the component.
        resource = std::make_shared<engine::ResourceComponent>(folder.Path());
        GameEntry::SetResource(resource);
        TimerService::Inst()->SetWorldMapLoginSuccess(false);
    }
    // Puts back the process-wide state before the base class takes down its own part. It also runs
    // after a failed ASSERT has left the test early, so a row that broke off half way does not
    // leave its login, privacy or network settings to later tests.
    void TearDown() override {
        NewPlayer(false);
        TimerService::Inst()->SetWorldMapLoginSuccess(false);
        LoginManager::Instance().IsPrivacyPolicyAccept = false;
        LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept = false;
        LoginManager::Instance().IsFinish = false;
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ResourceDownLoadManager::ResetForTests();
        GameEntry::SetResource(nullptr);
        BootTest::TearDown();
    }
    // Every player counts as old; the rows of a new player patch the manager's answer.
    static void NewPlayer(bool on) {
        // The slot is looked up by type and method name as text, so renaming either one makes this
        // assertion fail. An ASSERT in a helper returns from the helper only: the failure is
        // recorded, but the calling row still runs on. Clearing the slot takes the patch away
        // again, and the manager's own answer counts.
        Rw::Patch::SlotBase* slot =
            Rw::Patch::Registry::Instance().Find("Vornis.ResourceDownLoadManager", "CheckIsOldPlayer");
        ASSERT_NE(slot, nullptr);
        if (on)
            slot->Set<bool(const ResourceDownLoadManager*)>(
                [](const ResourceDownLoadManager*) { return false; });
        else
            slot->Clear();
    }

    // Both are plain pointers to components created on game objects in SetUp; the fixture does not
    // delete them.
    ResLoading* screen = nullptr;
    SDKManager* host = nullptr;
    // Declared before `resource`, which is built on this folder's path: members are destroyed in
    // reverse order, so the fixture lets go of the component before the folder goes.
    engine::test::ScratchDir folder;
    std::shared_ptr<engine::ResourceComponent> resource;
};

// One line of the table. The rows are filled in by position, so a new member belongs at the end
// with a default, as `data` and `via` have; put anywhere else it would shift the values of the
// existing rows.
struct ChainRow {
    const char* from;
    // Used only in the trace text of a failure; it has no effect on what the row does.
    const char* when;
    Mode mode = Mode::Package;
    bool editor = false;
    // Before the procedure is entered (the machine's data, flags the enter step reads).
    std::function<void(engine::ProcedureComponent&, Vornis::ProcedureBase&)> before;
    // Once it is in: what makes its condition hold.
    std::function<void(engine::ProcedureComponent&, Vornis::ProcedureBase&)> cause;
    // Where it goes; null: it stays.
    const char* to;
    // The machine's data afterwards, by name, as text.
    std::vector<std::pair<const char*, std::string>> data = {};
    // Procedures passed within the same step before arriving.
    std::vector<std::string> via = {};
};

// An unchecked downcast: P must be the very type that ChainRealProcedure builds for the row's
// `from`. A mismatch compiles and is undefined behaviour, so change the cast together with the
// row's name.
template <class P>
P& As(Vornis::ProcedureBase& p) {
    return static_cast<P&>(p);
}

// The numbers differ from field to field so that a mix-up shows in the row's data: plain length
// 100 against compressed 90, plain hash 11 against compressed 12. The version 7 must stay above
// the package's base version for the row that expects the download notice.
Vornis::VersionInfo ChainVersion(bool zip) {
    Vornis::VersionInfo info;
    info.InternalResourceVersion = 7;
    info.UpdatePrefixUri = "http://h/u";
    info.VersionListLength = 100;
    info.VersionListHashCode = 11;
    info.VersionListCompressedLength = 90;
    info.VersionListCompressedHashCode = 12;
    info.ZipPrefixUri = zip ? "http://h/zip" : "";
    info.InitialPatchSize = "3.5M";
    return info;
}

// The version check once its answer is in.
std::function<void(engine::ProcedureComponent&, Vornis::ProcedureBase&)> ChainChecked(bool zip, bool needList,
                                                                                      int notifyMode) {
    // Captures by value because the returned function is stored in the table and called long after
    // ChainChecked has returned; references to its parameters would dangle by then.
    return [=](engine::ProcedureComponent&, Vornis::ProcedureBase& p) {
        auto& check = As<Vornis::ProcedureCheckVersion>(p);
        check.m_VersionInfo = ChainVersion(zip);
        check.m_NeedUpdateVersion = needList;
        // Written after the enter step has run, so this is the mode the next frame sees, whatever
        // the enter step put there. The completion flag comes last, once everything it vouches for
        // is filled in.
        check.m_downloadNotiifyMode = notifyMode;
        check.m_CheckVersionComplete = true;
    };
}

std::string ChainData(engine::ProcedureComponent& m, const char* name) {
    if (auto v = m.Data().GetString(name)) return *v;
    if (auto v = m.Data().GetInt(name)) return std::to_string(*v);
    // Needed for sizes beyond 32 bits, such as the 6000000000 bytes of the row with updates.
    if (auto v = m.Data().GetLong(name)) return std::to_string(*v);
    // Booleans get words instead of digits, so the text also tells the type: "NeedUpdateVersion"
    // is expected as "true", a bool, but "NeedUpdateResources" as "1", an integer.
    if (auto v = m.Data().GetBool(name)) return *v ? "true" : "false";
    return "<none>";
}

TEST_F(ChainTableTest, EveryRowGoesWhereTheChainSays) {
    using P = Vornis::ProcedureBase;
    using M = engine::ProcedureComponent;
    // A callable that does nothing, not an empty std::function: the loop calls `before` and
    // `cause` without a check, and calling an empty one throws std::bad_function_call.
    const auto nothing = [](M&, P&) {};
    const auto loginOk = [](M&, P&) { TimerService::Inst()->SetWorldMapLoginSuccess(true); };
    const auto accepted = [](M&, P&) {
        LoginManager::Instance().IsPrivacyPolicyAccept = true;
        LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept = true;
    };
    // With no steps in the list, "every step ready" holds at once and nothing is really loaded.
    // Used as `before`, so the list is replaced ahead of the enter step. The cast is valid only
    // for procedures derived from PreloadListProcedure, so use it only in rows that start from
    // one.
    const auto noSteps = [](M&, P& p) {
        static_cast<Vornis::PreloadListProcedure&>(p).SetSteps(
            [] { return std::vector<PreloadInterFace*>{}; });
    };
    // Rows from the same procedure often differ in a single condition, so that one decides the
    // target. Where several conditions hold together the row fixes their order: the editor row of
    // the version check has a zip prefix and an outdated list as well, yet must go straight to the
    // resource check and write no prefix.
    const ChainRow rows[] = {
        {"Vornis.ProcedureLaunch", "at the end of its enter step", Mode::Package, false, nothing, nothing,
         "Vornis.ProcedureSplash"},
        {"Vornis.ProcedureSplash", "the list received and parsed", Mode::Package, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedureSplash>(p).initComplete = true; },
         "Vornis.ProcedurePrivacyPolicy"},
        {"Vornis.ProcedurePrivacyPolicy", "both accepted, editor resource mode", Mode::Package, true,
         accepted, nothing, "Vornis.ProcedurePreloadPart1_Login"},
        {"Vornis.ProcedurePrivacyPolicy", "both accepted", Mode::Package, false, accepted, nothing,
         "Vornis.ProcedurePreloadConfig"},
        {"Vornis.ProcedurePrivacyPolicy", "one accepted", Mode::Package, false,
         [](M&, P&) { LoginManager::Instance().IsPrivacyPolicyAccept = true; }, nothing, nullptr},
        {"Vornis.ProcedurePreloadConfig", "the version file read", Mode::Updatable, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedurePreloadConfig>(p).m_loadResourceVersionCompleted = true; },
         "Vornis.ProcedureUpdateApp"},
        {"Vornis.ProcedureUpdateApp",
         "its update step complete",
         Mode::Updatable,
         false,
         nothing,
         [](M&, P& p) {
             // The address and the mode reach the next procedure only as machine data, which is
             // why the row checks both entries. The mode is an integer there, so 0 is compared as
             // "0".
             auto& app = As<Vornis::ProcedureUpdateApp>(p);
             app.m_versionUrl = "http://h/version.json";
             app.m_downloadNotifyMode = 0;
             app.m_UpdateAllComplete = true;
         },
         "Vornis.ProcedureCheckVersion",
         {{"VersionUrl", "http://h/version.json"}, {"DownloadNotifyMode", "0"}}},
        {"Vornis.ProcedureCheckVersion",
         "(1) editor resource mode",
         Mode::Updatable,
         true,
         nothing,
         ChainChecked(true, true, 1),
         "Vornis.ProcedureCheckResources",
         {{"ZipPrefixUri", "<none>"}}},
        {"Vornis.ProcedureCheckVersion", "(1) resource mode Package: no request", Mode::Package, false,
         nothing, nothing, "Vornis.ProcedureCheckResources"},
        {"Vornis.ProcedureCheckVersion",
         "(2) the list must be updated, no zip prefix",
         Mode::Updatable,
         false,
         nothing,
         ChainChecked(false, true, 1),
         "Vornis.ProcedureUpdateVersion",
         {{"VersionListInternalResourceVersion", "7"},
          {"ZipPrefixUri", ""},
          {"NeedUpdateVersion", "true"},
          {"VersionListLength", "100"},
          {"VersionListHashCode", "11"},
          {"VersionListCompressedLength", "90"},
          {"VersionListCompressedHashCode", "12"}}},
        {"Vornis.ProcedureCheckVersion",
         "(2) the list current, no zip prefix",
         Mode::UpdatableWhilePlaying,
         false,
         nothing,
         ChainChecked(false, false, 1),
         "Vornis.ProcedureCheckResources",
         {{"NeedUpdateVersion", "false"}, {"VersionListLength", "<none>"}}},
        {"Vornis.ProcedureCheckVersion",
         "(3) zip prefix, the notice due",
         Mode::Updatable,
         false,
         [](M&, P&) {
             // Runs after the loop has set the network back to Wi-Fi, so it wins for this row. The
             // notice needs all three: mobile data, mode 1 and a remote version (7) above the
             // package's base.
             engine::Application::SetInternetReachability(
                 engine::NetworkReachability::ReachableViaCarrierDataNetwork);
         },
         ChainChecked(true, false, 1),
         "Vornis.ProcedureDownloadNotify",
         {{"DownloadSize", "3.5M"}, {"ZipPrefixUri", "http://h/zip"}}},
        {"Vornis.ProcedureCheckVersion",
         "(3) zip prefix, notice mode 0",
         Mode::Updatable,
         false,
         [](M&, P&) {
             // Mobile data again, so the network cannot be what suppresses the notice here: mode 0
             // does. No "DownloadSize" may be left behind, while the version list's data must
             // still be written although the zip comes first.
             engine::Application::SetInternetReachability(
                 engine::NetworkReachability::ReachableViaCarrierDataNetwork);
         },
         ChainChecked(true, true, 0),
         "Vornis.ProcedureUpdateZip",
         {{"NeedUpdateVersion", "true"}, {"VersionListLength", "100"}, {"DownloadSize", "<none>"}}},
        {"Vornis.ProcedureCheckVersion", "(3) zip prefix on Wi-Fi", Mode::Updatable, false, nothing,
         ChainChecked(true, false, 1), "Vornis.ProcedureUpdateZip"},
        {"Vornis.ProcedureDownloadNotify", "resource mode Package: at once", Mode::Package, false, nothing,
         nothing, "Vornis.ProcedureUpdateZip"},
        {"Vornis.ProcedureDownloadNotify", "the continue flag", Mode::Updatable, false, nothing,
         [](M&, P&) { ResLoading::instance()->SetIsContinueDownload(true); }, "Vornis.ProcedureUpdateZip"},
        {"Vornis.ProcedureDownloadNotify", "no continue", Mode::Updatable, false,
         [](M&, P&) {
             // Off Wi-Fi and without the continue flag the procedure has to hold through all the
             // frames the loop gives it.
             engine::Application::SetInternetReachability(
                 engine::NetworkReachability::ReachableViaCarrierDataNetwork);
         },
         nothing, nullptr},
        {"Vornis.ProcedureUpdateVersion", "the list updated", Mode::Updatable, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedureUpdateVersion>(p).m_UpdateVersionComplete = true; },
         "Vornis.ProcedureCheckResources"},
        {"Vornis.ProcedureVerifyResources", "verified", Mode::Updatable, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedureVerifyResources>(p).m_VerifyResourcesComplete = true; },
         "Vornis.ProcedureCheckResources"},
        {"Vornis.ProcedureCheckResources",
         "the check complete, nothing to update",
         Mode::Updatable,
         false,
         nothing,
         [](M&, P& p) { As<Vornis::ProcedureCheckResources>(p).OnCheckResourcesComplete(0, 0, 0, 0, 0); },
         "Vornis.ProcedureUpdateResource",
         {{"UpdateResourceCount", "0"},
          {"UpdateResourceTotalCompressedLength", "0"},
          {"NeedUpdateResources", "0"}}},
        {"Vornis.ProcedureCheckResources",
         "the check complete with updates",
         Mode::Updatable,
         false,
         nothing,
         [](M&, P& p) {
             // Five different arguments show which one lands where: the third becomes the count
             // and the fifth the compressed total. The total lies above 2^32 on purpose: cut to 32
             // bits, 6000000000 would read 1705032704 and the row would fail.
             As<Vornis::ProcedureCheckResources>(p).OnCheckResourcesComplete(1, 2, 3, 5000000000, 6000000000);
         },
         "Vornis.ProcedureUpdateResource",
         {{"UpdateResourceCount", "3"},
          {"UpdateResourceTotalCompressedLength", "6000000000"},
          {"NeedUpdateResources", "1"}}},
        {"Vornis.ProcedureUpdateResource",
         "nothing to update",
         Mode::Updatable,
         false,
         [](M& m, P&) { m.SetData("NeedUpdateResources", std::int32_t{0}); },
         nothing,
         "Vornis.ProcedurePreloadPart1_Login",
         {{"NeedUpdateResources", "<none>"}}},
        {"Vornis.ProcedureUpdateResource", "complete while the dialog is up", Mode::Package, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedureUpdateResource>(p).isShowReconnect = true; }, nullptr},
        {"Vornis.ProcedurePreloadPart1_Login", "every step ready", Mode::Package, false, noSteps, nothing,
         "Vornis.ProcedurePreloadBeforeLogin"},
        {"Vornis.ProcedurePreloadBeforeLogin", "no pack was downloaded", Mode::Package, false, nothing,
         nothing, "Vornis.ProcedureLogin"},
        {"Vornis.ProcedurePreloadBeforeLogin", "\"IsStartDownloadZip\" 0", Mode::Package, false,
         [](M& m, P&) { m.SetData("IsStartDownloadZip", std::int32_t{0}); }, nothing,
         "Vornis.ProcedureLogin"},
        {"Vornis.ProcedurePreloadBeforeLogin", "a pack, the host's flow not finished", Mode::Package, false,
         [](M& m, P&) { m.SetData("IsStartDownloadZip", std::int32_t{1}); }, nothing, nullptr},
        {"Vornis.ProcedureLogin", "the login manager finished", Mode::Package, false, nothing,
         [](M&, P&) { LoginManager::Instance().IsFinish = true; }, "Vornis.ProcedurePreload"},
        {"Vornis.ProcedurePreload", "every step ready", Mode::Package, false, noSteps, nothing,
         "Vornis.ProcedureWorldMapLogin"},
        {"Vornis.ProcedureWorldMapLogin", "no login yet", Mode::UpdatableWhilePlaying, false, nothing,
         nothing, nullptr},
        {"Vornis.ProcedureWorldMapLogin", "logged in, editor resource mode", Mode::UpdatableWhilePlaying,
         true, nothing, loginOk, "Vornis.ProcedureWaitResourcePreLoad"},
        {"Vornis.ProcedureWorldMapLogin", "logged in, resource mode Updatable", Mode::Updatable, false,
         nothing, loginOk, "Vornis.ProcedureWaitResourcePreLoad"},
        {"Vornis.ProcedureWorldMapLogin", "logged in while playing, an old player",
         Mode::UpdatableWhilePlaying, false, nothing, loginOk, "Vornis.ProcedureWaitState"},
        {"Vornis.ProcedureWorldMapLogin", "logged in while playing, a new player",
         Mode::UpdatableWhilePlaying, false, [](M&, P&) { NewPlayer(true); }, loginOk,
         "Vornis.ProcedurceBackStageDownLoad"},
        {"Vornis.ProcedureWaitState", "0.3 s, an old player", Mode::UpdatableWhilePlaying, false, nothing,
         nothing, "Vornis.ProcedureWaitDownLoad"},
        {"Vornis.ProcedureWaitState", "0.3 s, a new player", Mode::UpdatableWhilePlaying, false,
         [](M&, P&) { NewPlayer(true); }, nothing, nullptr},
        {"Vornis.ProcedureWaitDownLoad", "its update complete", Mode::Package, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedureWaitDownLoad>(p).m_UpdateAllComplete = true; },
         "Vornis.ProcedureWaitResourcePreLoad"},
        {"Vornis.ProcedureWaitDownLoad", "the manager's downloads all finished", Mode::Package, false,
         nothing, [](M&, P&) { ResourceDownLoadManager::Instance().m_AllResourceDownLoadFinished = true; },
         "Vornis.ProcedureWaitResourcePreLoad"},
        {"Vornis.ProcedureWaitDownLoad", "still fetching", Mode::Package, false, nothing, nothing, nullptr},
        {"Vornis.ProcedureWaitResourcePreLoad", "both preloads complete", Mode::Package, false, nothing,
         nothing, "Vornis.ProcedureMain"},
        {"Vornis.ProcedurceBackStageDownLoad", "complete", Mode::Package, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedurceBackStageDownLoad>(p).m_UpdateAllComplete = true; },
         "Vornis.ProcedureMain"},
        {"Vornis.ProcedurceBackStageDownLoad", "not complete", Mode::Package, false, nothing, nothing,
         nullptr},
        {"Vornis.ProcedureMain", "the loading view asks for a reload", Mode::Package, false, nothing,
         [](M&, P&) { ResLoading::instance()->reLoading = true; }, "Vornis.ProcedureLoading"},
        {"Vornis.ProcedureMain", "an account switch, an old player", Mode::Package, false, nothing,
         [](M&, P&) { SDKManager::instance()->isSwitchAccounting = true; }, "Vornis.ProcedureWaitDownLoad"},
        {"Vornis.ProcedureMain", "an account switch, a new player", Mode::Package, false,
         [](M&, P&) { NewPlayer(true); }, [](M&, P&) { SDKManager::instance()->isSwitchAccounting = true; },
         "Vornis.ProcedurceBackStageDownLoad"},
        {"Vornis.ProcedureMain",
         "a reload and a switch in one step",
         Mode::Package,
         false,
         nothing,
         [](M&, P&) {
             // With both flags up, the reload is acted on first and the switch then moves the
             // machine on in the same frame. The expected path is therefore Main, Loading,
             // WaitDownLoad, and `via` names the middle one.
             ResLoading::instance()->reLoading = true;
             SDKManager::instance()->isSwitchAccounting = true;
         },
         "Vornis.ProcedureWaitDownLoad",
         {},
         {"Vornis.ProcedureLoading"}},
        // Outside the chain: no transition leads to these two.
        {"Vornis.ProcedureEnvInit", "every step ready", Mode::Package, false, noSteps, nothing,
         "Vornis.ProcedureSplash"},
        {"Vornis.ProcedureGetServerHost", "the list received and parsed", Mode::Package, false, nothing,
         [](M&, P& p) { As<Vornis::ProcedureGetServerHost>(p).initComplete = true; },
         "Vornis.ProcedureCheckVersion"},
        {"Vornis.ProcedureLoading", "0.3 s", Mode::Package, false, nothing, nothing, "Vornis.ProcedureMain"},
    };
    for (const ChainRow& row : rows) {
        // All rows fail on the same source lines, so only this trace tells which row a message
        // belongs to.
        SCOPED_TRACE(std::string(row.from) + ": " + row.when);
        // Everything a row may have changed is put back before the next one, because it lives in
        // singletons or shared objects. The privacy row with one acceptance, for example, follows
        // two rows that accept both and would move on if their flags were still set.
        NewPlayer(false);
        TimerService::Inst()->SetWorldMapLoginSuccess(false);
        LoginManager::Instance().IsPrivacyPolicyAccept = false;
        LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept = false;
        LoginManager::Instance().IsFinish = false;
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The account switch rows come after the reload row. A reload flag still up would add
        // ProcedureLoading to their path and break the comparison.
        screen->reLoading = false;
        screen->SetIsContinueDownload(false);
        host->isSwitchAccounting = false;
        // Drops the manager's state, including m_AllResourceDownLoadFinished. The row "still
        // fetching" comes directly after the one that sets this flag and would leave at once
        // without the reset.
        ResourceDownLoadManager::ResetForTests();
        // Mode and editor switch must be in place before the procedure is entered, since some rows
        // expect a different course from the first step on, such as no request in Package mode.
        resource->SetResourceMode(row.mode);
        GameEntry::Base().EditorResourceMode = row.editor;

        // A new machine per row, because a different procedure is the real one each time and the
        // data of the last row must not be found. It is made known in two places: GameEntry for
        // code that looks the machine up, and the stepper so that RunFrame drives this machine and
        // not the fixture's.
        auto rowMachine = std::make_shared<engine::ProcedureComponent>();
        GameEntry::SetProcedure(rowMachine);
        player->GetService<engine::ProcedureStepper>().Step(rowMachine.get());
        std::unique_ptr<Vornis::ProcedureBase> real = ChainRealProcedure(row.from);
        ASSERT_NE(real, nullptr);
        // Taken before the move, which leaves `real` empty. The object itself stays where it is,
        // now owned by the machine, so `before` and `cause` can use the reference until the
        // machine is shut down.
        Vornis::ProcedureBase& procedure = *real;
        rowMachine->RegisterProcedure(std::move(real));
        for (const char* name : kChainNames)
            if (std::string(name) != row.from) rowMachine->RegisterProcedure(std::make_unique<Arrived>(name));
        std::vector<std::string> path;
        // Installed before the start so that entering `from` is recorded as the first element,
        // which the expected path counts on. The listener writes to `path` by reference; the
        // machine is shut down below while `path` still exists.
        rowMachine->SetChangeListener([&](const std::string&, const std::string& to) { path.push_back(to); });
        row.before(*rowMachine, procedure);
        rowMachine->SetEntranceProcedureName(row.from);
        // Runs the enter step. A procedure that leaves at the end of it, as ProcedureLaunch does,
        // has moved on by the time this returns, and the frame loop then makes no turn.
        rowMachine->StartProcedure();
        // Comes after the enter step and before the first frame, so a flag set here cannot be
        // cleared by the procedure's own initialisation.
        row.cause(*rowMachine, procedure);
        // 0.4 s of frames covers every timed row.
        for (int i = 0; i < 12 && rowMachine->CurrentProcedureName() == row.from; ++i)
            player->RunFrame();
        // A row that stays has used up all 12 frames. At 0.4 s in total a frame is 1/30 s, so the
        // 0.3 s wait is over after about 9 of them and the new player in ProcedureWaitState really
        // is held past it.
        if (!row.to) {
            EXPECT_EQ(rowMachine->CurrentProcedureName(), row.from);
        } else {
            EXPECT_EQ(rowMachine->CurrentProcedureName(), row.to);
            // Compares the whole route and not just its end, so an unexpected procedure passed on
            // the way fails even if the target is right. The frame loop stops once `from` has been
            // left, so nothing is run beyond the arrival.
            std::vector<std::string> expected = {row.from};
            expected.insert(expected.end(), row.via.begin(), row.via.end());
            expected.push_back(row.to);
            EXPECT_EQ(path, expected);
        }
        // Read after the arrival, so removals count too: the row "nothing to update" puts in
        // "NeedUpdateResources" itself and expects it to be gone.
        for (const auto& [name, value] : row.data)
            EXPECT_EQ(ChainData(*rowMachine, name), value) << name;
        // The stepper was given a bare pointer, so it is detached before the machine is shut down
        // and released. No frame runs until the next row attaches its own machine.
        player->GetService<engine::ProcedureStepper>().Step(nullptr);
        rowMachine->Shutdown();
        GameEntry::SetProcedure(machine);
    }
    // Hands stepping back to the fixture's machine, which GameEntry already got back at the end of
    // each row.
    player->GetService<engine::ProcedureStepper>().Step(machine.get());
}

// When the version check offers the download notice: the remote version above the package's base,
// notice mode 1, off Wi-Fi; the size is the version file's (none: empty).
TEST_F(ChainTableTest, TheDownloadNoticeIsDueOnlyOffWiFiForANewerVersion) {
    using Net = engine::NetworkReachability;
    // The first case meets every condition; each later one changes a single input, so a wrong
    // answer points to one rule. The version comparison is strict: 7 against a base of 3 is newer,
    // 7 against 7 is not.
    struct Case {
        const char* what;
        std::int32_t remote, base, mode;
        Net network;
        const char* size;
        bool due;
        const char* downloadSize;
    } cases[] = {
        {"newer, mode 1, mobile", 7, 3, 1, Net::ReachableViaCarrierDataNetwork, "3.5M", true, "3.5M"},
        {"no size in the version file", 7, 3, 1, Net::ReachableViaCarrierDataNetwork, "", true, ""},
        {"remote equal to the package base", 7, 7, 1, Net::ReachableViaCarrierDataNetwork, "3.5M", false, ""},
        {"notice mode 0", 7, 3, 0, Net::ReachableViaCarrierDataNetwork, "3.5M", false, ""},
        {"on Wi-Fi", 7, 3, 1, Net::ReachableViaLocalAreaNetwork, "3.5M", false, ""},
        {"no remote version", 0, 3, 1, Net::ReachableViaCarrierDataNetwork, "3.5M", false, ""},
    };
    // The base version is process-wide, so it is saved here and put back after the loop. The
    // checks in between are EXPECTs, which do not leave the test early and so cannot skip the
    // restore.
    const std::int32_t baseBefore = GameUtility::GetPackageBaseResourceVersion();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Used without a machine: the question is answered from the procedure's own fields, the
        // package's base version and the network state, all set just below.
        Vornis::ProcedureCheckVersion check;
        Vornis::VersionInfo info = ChainVersion(true);
        info.InternalResourceVersion = c.remote;
        info.InitialPatchSize = c.size;
        check.m_VersionInfo = info;
        check.m_downloadNotiifyMode = c.mode;
        GameUtility::SetPackageBaseResourceVersion(c.base);
        engine::Application::SetInternetReachability(c.network);
        EXPECT_EQ(check.ShouldShowDownloadNotify(), c.due);
        // The size is taken over only together with a due notice: on Wi-Fi the version file's
        // "3.5M" must not turn up here.
        EXPECT_EQ(check.m_downloadSize, c.downloadSize);
    }
    GameUtility::SetPackageBaseResourceVersion(baseBefore);
}

}  // namespace
