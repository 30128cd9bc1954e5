#include "app/gameclient/boot_run.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <sstream>
#include <thread>
#include <vector>

#include "app/gameclient/run_summary.h"
#include "boot/procedures/boot_services.h"
#include "boot/procedures/boot_startup.h"
#include "boot/procedures/builtin_data_component.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/login_procedures.h"
#include "boot/procedures/network_window.h"
#include "boot/screens/boot_root.h"
#include "boot/screens/main_bg_image.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "config/table_mgr.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/framework/component_registry.h"
#include "platform/framework/localization_component.h"
#include "platform/framework/procedure_component.h"
#include "platform/http/download_component.h"
#include "platform/http/http_client.h"
#include "platform/http/web_request_component.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "platform/resource/version_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/zlua_mgr.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/game_utility_links.h"

namespace gameclient {

namespace {

// A preload step the client started already (the scripts, the tables): only asked whether ready.
class StartedStep : public PreloadInterFace {
public:
    explicit StartedStep(PreloadInterFace& step) : m_step(step) {}
    bool IsReady() const override { return m_step.IsReady(); }
    void StartLoad() override {}

private:
    PreloadInterFace& m_step;
};

// The screen point at the middle of a control, as its canvas shows it.
engine::Vector2 BootScreenCentre(engine::Component* control) {
    const auto* rect = control->GetGameObject()->GetComponent<engine::RectTransform>();
    const auto* canvas = rect->GetComponentInParent<engine::Canvas>();
    const auto corners = rect->GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr,
                                                            (corners[0] + corners[2]) * 0.5f);
}

// A finger's tap at the point: down this frame, up the next.
void BootTap(engine::Vector2 at) {
    engine::Touch down;
    down.position = at;
    down.phase = engine::TouchPhase::Began;
    engine::Touch up = down;
    up.phase = engine::TouchPhase::Ended;
    engine::Input::QueueTouches({down});
    engine::Input::QueueTouches({up});
    engine::Input::QueueTouches({});
}

std::string BootReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The boot root's loading view, as the built-in template made it.
struct BootView {
    ResLoading* loading = nullptr;
    PrivacyAuthorizeWindow* authorize = nullptr;
    engine::Button* authorizeAgree = nullptr;
};

BootView FindBootView(engine::GameObject* root) {
    BootView view;
    if (!root) return view;
    view.loading = root->GetComponentInChildren<ResLoading>(true);
    if (view.loading) view.authorize = view.loading->m_privacyAuthorizeWindow.Get();
    if (view.authorize) view.authorizeAgree = view.authorize->btnAgree.Get();
    return view;
}

// The boot's frames wait for the transfers in flight: an answer is taken in the frame after it
// came whatever the network's pace, so the same path through the chain takes the same frames (and
// the battle after it starts on the same frame).
void AwaitTransfers(std::chrono::steady_clock::time_point giveUp) {
    while (engine::HttpClient::Shared().InFlight() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

void StartBootLibraries() {
    Vornis::BootStartup::Startup();
    const std::filesystem::path readWrite = GameUtilityLinks::Resource()->ReadWritePath();
    const std::string bytes =
        BootReadFile((readWrite / engine::ResourceUpdater::kReadWriteListName).string());
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource || bytes.empty()) return;
    try {
        resource->SetReadWriteResources(
            readWrite, engine::VersionList::Parse(
                           std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    } catch (const engine::VersionListError& e) {
        std::fprintf(stderr, "gameclient: the read-write list is unreadable: %s\n", e.what());
    }
}

bool RunBootChain(engine::Player& player, const BootRunOptions& options, const std::function<bool()>& check,
                  std::FILE* out, std::FILE* err) {
    if (!engine::Settings::Has("boot.webUrl"))
        engine::Settings::Set("boot.webUrl", options.server + "/boot/serverlist.json");
    GameEntry::Base().EditorResourceMode = engine::Settings::Get("resource.editorMode") == "true";
    // How resources reach this run: "package" (the default), "updatable" or "updatableWhilePlaying".
    using Mode = engine::ResourceComponent::ResourceMode;
    const std::string modeName = engine::Settings::Get("resource.mode", "package");
    const Mode mode = modeName == "updatable"               ? Mode::Updatable
                      : modeName == "updatableWhilePlaying" ? Mode::UpdatableWhilePlaying
                                                            : Mode::Package;
    if (modeName != "package" && mode == Mode::Package)
        std::fprintf(err, "gameclient: resource.mode %s is not a mode; package is used\n", modeName.c_str());
    engine::ResourceComponent* resource = GameEntry::Resource();
    const Mode modeBefore = resource ? resource->GetResourceMode() : Mode::Package;
    if (resource) resource->SetResourceMode(mode);
    const std::string consent = engine::Settings::Get("demo.privacyConsent");
    if (!consent.empty()) {
        // The demo player answers the consent on every run, as on a fresh install.
        engine::PlayerPrefs::DeleteKey("PrivacyPolicyWindow");
        engine::PlayerPrefs::DeleteKey("PrivacyAuthorizeWindow");
    }

    // The framework's components, fetched by the entry component when it starts.
    auto machine = std::make_shared<engine::ProcedureComponent>();
    Vornis::BootStartup::RegisterProcedures(*machine);
    machine->SetEntranceProcedureName("Vornis.ProcedureLaunch");
    engine::ComponentRegistry::Register(machine);
    engine::ComponentRegistry::Register(std::make_shared<engine::LocalizationComponent>());
    engine::ComponentRegistry::Register(std::make_shared<engine::WebRequestComponent>());
    auto downloads = std::make_shared<engine::DownloadComponent>();
    engine::ComponentRegistry::Register(downloads);
    // The hot update writes beside the other persistent data; the content is the read-only side.
    auto updater = std::make_shared<engine::ResourceUpdater>(
        options.content, GameUtilityLinks::Resource()->ReadWritePath(), *downloads);
    // What the update brings is read from the read-write folder from then on.
    updater->onReadWriteListWritten = [folder = updater->ReadWritePath()](const engine::VersionList& list) {
        if (engine::ResourceComponent* component = GameEntry::Resource())
            component->SetReadWriteResources(folder, list);
    };
    engine::ComponentRegistry::Register(updater);
    if (!engine::Settings::Has("boot.jsonUrlImage"))
        engine::Settings::Set("boot.jsonUrlImage", options.server + "/boot/loadingbg/list.json");
    auto builtin = std::make_shared<Vornis::BuiltinDataComponent>();
    builtin->m_BuildInfoTextAsset = BootReadFile(options.content + "/Resources/BuildInfo.json");
    builtin->m_DeviceModelConfig = std::make_shared<Vornis::DeviceModelConfig>();
    engine::ComponentRegistry::RegisterNamed(std::string(Vornis::BuiltinDataComponent::kComponentName),
                                             builtin);

    // The scripts and the tables were started by the client's own start-up: their steps only wait.
    StartedStep scripts(ZluaMgr::Instance());
    StartedStep tables(TableMgr::Instance());
    machine->GetProcedure<Vornis::ProcedurePreloadPart1_Login>()->SetSteps([&] {
        return std::vector<PreloadInterFace*>{&scripts, &LoginManager::Instance()};
    });
    auto* preload = machine->GetProcedure<Vornis::ProcedurePreload>();
    preload->SetSteps([&] { return std::vector<PreloadInterFace*>{&tables}; });

    // The boot root: the entry component and the loading view, from the built-in template.
    const BootView view = FindBootView(Vornis::BootRoot::Instantiate());
    if (!view.loading || !view.authorizeAgree) {
        std::fprintf(err, "gameclient: the boot root template has no loading view\n");
        return false;
    }
    view.loading->onLoadingText = [out](const std::string& line) {
        std::fprintf(out, "loading: %s\n", line.c_str());
    };
    machine->SetChangeListener([out](const std::string& from, const std::string& to) {
        std::fprintf(out, "boot: %s -> %s\n", from.empty() ? "start" : from.c_str(), to.c_str());
    });
    // The last error line of the chain: a give-up names why it stopped, not only where.
    struct LastError {
        std::mutex mutex;
        std::string text;
    };
    auto lastError = std::make_shared<LastError>();
    const std::uint64_t errorListener =
        engine::LogSink::AddListener([lastError](const engine::LogMessage& m) {
            if (m.level < engine::LogLevel::Error) return;
            const std::lock_guard lock(lastError->mutex);
            lastError->text = std::string(m.text);
        });
    player.RunFrame();  // the entry and the loading view start
    // The scripts' start of the background fetch: shown from the next run on.
    MainBgImage::Instance().StartDownload();
    player.GetService<engine::ProcedureStepper>().Step(machine.get());
    machine->StartProcedure();

    const auto giveUp = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<std::int64_t>(
                            1000.0 * engine::PositiveNumberSetting("boot.chainSeconds", 60.0)));
    bool arrived = false;
    while (!arrived) {
        if (std::chrono::steady_clock::now() > giveUp) break;
        LoginManager& login = LoginManager::Instance();
        const std::string current = machine->CurrentProcedureName();
        if (current == "Vornis.ProcedurePrivacyPolicy" && consent == "accept") {
            // The host's own policy dialog, answered.
            if (!login.IsPrivacyPolicyAccept)
                if (SDKManager* host = SDKManager::instance()) host->AppAgreePolicy();
            // The permission dialog is tapped where its agree button shows, once the taps before
            // have been taken.
            if (view.authorize && view.authorize->GetGameObject()->ActiveInHierarchy() &&
                engine::Input::QueuedFrames() == 0)
                BootTap(BootScreenCentre(view.authorizeAgree));
        }
        AwaitTransfers(giveUp);
        player.RunFrame();
        if (!check()) break;
        if (machine->CurrentProcedureName() == "Vornis.ProcedureMain") arrived = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    player.GetService<engine::ProcedureStepper>().Step(nullptr);
    // The background downloads the list asked for end before the battle.
    for (const auto giveUpBg = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         engine::ComponentRegistry::GetComponent<engine::DownloadComponent>()->Pending() > 0 &&
         std::chrono::steady_clock::now() < giveUpBg;) {
        AwaitTransfers(giveUpBg);
        player.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    MainBgImage::Instance().Destory();
    // The demo content has built resources only: the editor resource mode picks the chain's path,
    // and the battle after it loads its scenes from the resources.
    GameEntry::Base().EditorResourceMode = false;
    if (resource) resource->SetResourceMode(modeBefore);
    if (engine::ResourceUpdater* updater =
            engine::ComponentRegistry::GetComponent<engine::ResourceUpdater>().get()) {
        const auto base = updater->Group("Base");
        if (base.exists)
            std::fprintf(out, "update: group Base %d/%d ready, %lld bytes\n", base.readyCount,
                         base.totalCount, static_cast<long long>(base.readyLength));
    }
    std::fflush(out);
    engine::LogSink::RemoveListener(errorListener);
    if (!arrived) {
        std::string why;
        {
            const std::lock_guard lock(lastError->mutex);
            why = lastError->text;
        }
        std::fprintf(err, "gameclient: the boot chain stopped in %s%s%s\n",
                     machine->CurrentProcedureName().c_str(), why.empty() ? "" : ": ", why.c_str());
        // Its leave steps run now, while the loading bar and the dialogs are still there.
        machine->Shutdown();
        return false;
    }
    const double ms = AppConst::stopwatch ? AppConst::stopwatch->ElapsedMilliseconds() : 0.0;
    std::fprintf(out, "boot: main after %lld ms\n", static_cast<long long>(ms));
    RunSummary::Note("boot", fmt::format("main after {} ms", static_cast<long long>(ms)));
    return true;
}

}  // namespace gameclient
