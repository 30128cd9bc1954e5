#include "net/host/sdk_manager.h"

void SDKManager::HideSplash() {}

void SDKManager::ShowGameLoading() {}

void SDKManager::DoVipPageParams(const std::string&) {}

void SDKManager::OpenURL(const std::string&) {}

void SDKManager::OpenURL2(const std::string&) {}

void SDKManager::OpenVexaPage(const std::string&) {}

void SDKManager::FinishOpenVexaPage(const std::string&) {}

void SDKManager::OpenH5PageCallback() {}

void SDKManager::CloseH5PageCallback() {}

void SDKManager::CopyToClipBoard(const std::string&) {}

std::string SDKManager::getClipBoardContex() {
    return {};
}

std::string SDKManager::appTestLog(const std::string&) {
    return {};
}

void SDKManager::gameAgreeNoticeByCS() {}

void SDKManager::gameDisagreeNoticeByCS() {}

void SDKManager::gameRefusePermission() {}

void SDKManager::gamePermissionGrant() {}

void SDKManager::AuthorityAuthorization(const std::string&) {}

void SDKManager::OpenPPA() {}

void SDKManager::ClosePPA() {}

void SDKManager::showPolicy() {}

void SDKManager::AppAgreePolicy() {}

void SDKManager::openSettingPageCallback() {}

std::string SDKManager::gameScreenConfig() {
    return {};
}

std::string SDKManager::GetPowerInfo() {
    return {};
}

void SDKManager::GotoPowerSetting() {}

void SDKManager::NativeRestartApp() {}

void SDKManager::KillApp() {}

void SDKManager::SaveToNative(const std::string&, const std::string&) {}

std::string SDKManager::GetFromNative(const std::string&) {
    return {};
}

bool SDKManager::IsAndriodQ() {
    return false;
}

std::int32_t SDKManager::IsMicrophonePermission() {
    return 0;
}

void SDKManager::AskMicrophoneAuthorizationCallback() {}

void SDKManager::MicrophoneAuthorizationCallBack(const std::string&) {}

void SDKManager::ShowVibrator(std::int32_t, std::int32_t, std::int32_t) {}

void SDKManager::OnVibratorOneShot(std::int32_t) {}

void SDKManager::OnAudioSession(std::int32_t) {}

bool SDKManager::checkPermission(const std::string&) {
    return false;
}

std::string SDKManager::getDeviceToken() {
    return {};
}

void SDKManager::SetPushTagsToNative(const std::string&) {}

void SDKManager::OnSetTagaCallback(const std::string&) {}

void SDKManager::getGetuiClientIDCallBack(const std::string&) {}

void SDKManager::SetNotch(const std::string&) {}

void SDKManager::ReceiveAppData(const std::string&) {}

void SDKManager::GetGameConfigData(const std::string&) {}

void SDKManager::UpdateDownApk(const std::string&, engine::Slider*, engine::Text*, engine::Text*,
                               const std::string&) {}

void SDKManager::DownloadAppProgress(const std::string&) {}
