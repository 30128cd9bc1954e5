#include "boot/procedures/login_manager.h"

#include "boot/procedures/boot_services.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/system_info.h"
#include "ui/framework/windows/window_manager.h"
#include "util/game_utility.h"

namespace {
// The graphics device's id: there is no GPU on this host.
constexpr int kNoGraphicsDeviceId = 0;
}  // namespace

void LoginManager::StartLoad() {
    RW_PATCH(LoginManager, StartLoad);
    Init();
    LoadWindow();
}

void LoginManager::Init() {
    RW_PATCH(LoginManager, Init);
}

void LoginManager::Ready() {
    RW_PATCH(LoginManager, Ready);
    isReady = isResReady;
}

void LoginManager::LoadWindow() {
    RW_PATCH(LoginManager, LoadWindow);
    const auto loaded = [] {
        Vornis::BootServices::Dot("230004", "show");
        LoginManager& self = LoginManager::Instance();
        self.isResReady = true;
        self.Ready();
    };
    WindowManager* windows = WindowManager::Instance();
    if (!windows) {
        loaded();
        return;
    }
    windows->PreLoadWindow(loaded, {"PromptWindow", "UILoadingWindow", "NetworkPromptWindow"});
}

std::string LoginManager::GetDeviceId() {
    RW_PATCH(LoginManager, GetDeviceId);
    return GameUtility::getPhoneIMEI() + GameUtility::getPhoneOAID() + GameUtility::getANDROID_ID() +
           GameUtility::getIosIdfa() + engine::SystemInfo::DeviceModel() +
           std::to_string(kNoGraphicsDeviceId);
}

void LoginManager::InstallPrivacyAcceptor() {
    SDKManager::SetPrivacyPolicyAcceptor([] { LoginManager::Instance().IsPrivacyPolicyAccept = true; });
}

void LoginManager::ResetForTests() {
    isReady = IsFinish = IsPrivacyPolicyAccept = IsPrivacyPolicyAuthorizeAccept = IsLogoutStatusFinished =
        false;
    AuthCloudDataStatus = 0;
    isResReady = false;
}
