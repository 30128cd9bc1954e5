#include "app/gameclient/boot_run.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "boot/procedures/boot_startup.h"
#include "boot/procedures/builtin_data_component.h"
#include "boot/procedures/login_manager.h"
#include "boot/procedures/login_procedures.h"
#include "boot/procedures/network_window.h"
#include "boot/screens/privacy_windows.h"
#include "boot/screens/res_loading.h"
#include "config/table_mgr.h"
#include "net/host/sdk_manager.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/framework/component_registry.h"
#include "platform/framework/localization_component.h"
#include "platform/framework/procedure_component.h"
#include "platform/http/web_request_component.h"
#include "platform/io/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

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

template <class T>
T* BootChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go->AddComponent<T>();
}

std::string BootReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The loading view of the boot root: its bar and text, the network dialog and the permission
// dialog (fields set before their objects wake, as a template has them).
struct BootView {
    ResLoading* loading = nullptr;
    PrivacyAuthorizeWindow* authorize = nullptr;
    engine::Button* authorizeAgree = nullptr;
    engine::Button* authorizeRefuse = nullptr;
};

BootView BuildBootView() {
    BootView view;
    engine::GameObject* root = engine::GameObject::Create("ResLoading");
    root->SetActive(false);
    view.loading = root->AddComponent<ResLoading>();
    view.loading->vSliLoadPro = BootChild<engine::Slider>(root, "vSliLoadPro");
    view.loading->loadingText = BootChild<engine::Text>(root, "loadingText");

    engine::GameObject* network = engine::GameObject::Create("NetworkWindow");
    network->GetTransform()->SetParent(root->GetTransform(), false);
    NetworkWindow* dialog = network->AddComponent<NetworkWindow>();
    engine::GameObject* offset = engine::GameObject::Create("offset");
    offset->GetTransform()->SetParent(network->GetTransform(), false);
    offset->SetActive(false);
    dialog->offset = offset;
    dialog->okBtn = BootChild<engine::Button>(offset, "okBtn");
    dialog->okbtntext = BootChild<engine::Text>(offset, "okbtntext");
    dialog->contentText = BootChild<engine::Text>(offset, "contentText");

    engine::GameObject* authorize = engine::GameObject::Create("PrivacyAuthorizeWindow");
    authorize->GetTransform()->SetParent(root->GetTransform(), false);
    authorize->SetActive(false);
    view.authorize = authorize->AddComponent<PrivacyAuthorizeWindow>();
    view.authorizeAgree = BootChild<engine::Button>(authorize, "btnAgree");
    view.authorizeRefuse = BootChild<engine::Button>(authorize, "btnRefuse");
    view.authorize->btnAgree = view.authorizeAgree;
    view.authorize->btnRefuse = view.authorizeRefuse;
    view.authorize->textNotice = BootChild<engine::Text>(authorize, "textNotice");
    view.loading->m_privacyAuthorizeWindow = view.authorize;
    root->SetActive(true);
    return view;
}

}  // namespace

void StartBootLibraries() {
    Vornis::BootStartup::Startup();
}

bool RunBootChain(engine::Player& player, const BootRunOptions& options, const std::function<bool()>& check,
                  std::FILE* out, std::FILE* err) {
    if (!engine::Settings::Has("boot.webUrl"))
        engine::Settings::Set("boot.webUrl", options.server + "/boot/serverlist.json");
    GameEntry::Base().EditorResourceMode = engine::Settings::Get("resource.editorMode") == "true";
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

    BootView view = BuildBootView();
    view.loading->onLoadingText = [out](const std::string& line) {
        std::fprintf(out, "loading: %s\n", line.c_str());
    };
    machine->SetChangeListener([out](const std::string& from, const std::string& to) {
        std::fprintf(out, "boot: %s -> %s\n", from.empty() ? "start" : from.c_str(), to.c_str());
    });
    engine::GameObject* entryObject = engine::GameObject::Create("GameEntry");
    entryObject->AddComponent<GameEntry>();
    player.RunFrame();  // the entry and the loading view start
    player.GetService<engine::ProcedureStepper>().Step(machine.get());
    machine->StartProcedure();

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool arrived = false;
    while (!arrived) {
        if (std::chrono::steady_clock::now() > giveUp) break;
        LoginManager& login = LoginManager::Instance();
        const std::string current = machine->CurrentProcedureName();
        if (current == "Vornis.ProcedurePrivacyPolicy" && consent == "accept") {
            // The host's own policy dialog, answered.
            if (!login.IsPrivacyPolicyAccept)
                if (SDKManager* host = SDKManager::instance()) host->AppAgreePolicy();
            if (view.authorize && view.authorize->GetGameObject()->ActiveInHierarchy())
                view.authorizeAgree->Press();
        }
        player.RunFrame();
        if (!check()) break;
        if (machine->CurrentProcedureName() == "Vornis.ProcedurePreload") {
            arrived = true;
            for (PreloadInterFace* step : preload->m_LoadedFlag)
                if (step && !step->IsReady()) arrived = false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    player.GetService<engine::ProcedureStepper>().Step(nullptr);
    // The demo content has built resources only: the editor resource mode picks the chain's path,
    // and the battle after it loads its scenes from the resources.
    GameEntry::Base().EditorResourceMode = false;
    std::fflush(out);
    if (!arrived) {
        std::fprintf(err, "gameclient: the boot chain stopped in %s\n",
                     machine->CurrentProcedureName().c_str());
        return false;
    }
    return true;
}

}  // namespace gameclient
