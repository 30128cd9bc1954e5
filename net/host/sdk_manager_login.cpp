#include "net/host/sdk_manager.h"

std::string SDKManager::RequestHttpServerData::ToJson() const {
    return {};
}

void SDKManager::Login(const std::string&) {}

void SDKManager::OpenDeviceLogin(const std::string&) {}

void SDKManager::OnLoginSuccessBack(const std::string&) {}

void SDKManager::OnLoginErrorBack(const std::string&) {}

void SDKManager::accountLoginSendToNative(const std::string&) {}

void SDKManager::RefreshNativeUserInfo(const std::string&) {}

void SDKManager::SaveAccountJson(const std::string&) {}

std::string SDKManager::GetLoginedUserInfoFromNative() {
    return {};
}

void SDKManager::NativeAccidLogin(const std::string&, const std::string&, const std::string&) {}

void SDKManager::NativeSwitchAccount(const std::string&) {}

void SDKManager::NativeDeleteAccount() {}

void SDKManager::NativeDeleteLocalAccount() {}

void SDKManager::GameLogout(const std::string&) {}

void SDKManager::DeleteAccountCallBack(const std::string&) {}

void SDKManager::CheckCanOneLogin() {}

void SDKManager::IsOneLoginCallBack(const std::string&) {}

void SDKManager::QyVerified(const std::string&, const std::string&) {}

void SDKManager::QyVerifiedCallBack(const std::string&) {}

void SDKManager::QyLoginNotice(const std::string&) {}

void SDKManager::AntiAddictionListener(const std::string&) {}

bool SDKManager::JoinQQGrOrFrPage(const std::string&, const std::string&, const std::string&) {
    return false;
}

void SDKManager::StartDownNotifyNative(const std::string&) {}

std::int32_t SDKManager::GetNativeIsFinishThatFlow() {
    return 0;
}

void SDKManager::StopNativeBGM() {}

void SDKManager::pay(const std::string&) {}

void SDKManager::reqProducts(const std::string&) {}

void SDKManager::paySuccessCallBack(const std::string&) {}

void SDKManager::payFailedCallBack(const std::string&) {}

void SDKManager::payCancelCallBack(const std::string&) {}

void SDKManager::orderPayNotice(const std::string&) {}

void SDKManager::TipMsg(const std::string&) {}

void SDKManager::H5Pay(const std::string&) {}

void SDKManager::SetBaseUrlToNative(const std::string&) {}

std::string SDKManager::GetNativeCommonParams() {
    return {};
}

void SDKManager::requestHttpServer(const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string&) {}

void SDKManager::requestServerCallback(const std::string&) {}

nlohmann::ordered_json SDKManager::QyEncryptParamsByCS(const std::string&, const nlohmann::ordered_json&) {
    return {};
}

std::string SDKManager::QyDecryptParamsByCS(const std::string&, const std::string&) {
    return {};
}

nlohmann::ordered_json SDKManager::QyEncryptParamsWithJsonString(const std::string&, const std::string&) {
    return {};
}
