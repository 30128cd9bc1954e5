#include <climits>
#include <exception>
#include <stdexcept>

#include "config/data_manager.h"
#include "foundation/base/format_exception.h"
#include "foundation/serialize/json_value.h"
#include "net/host/host_texts.h"
#include "net/host/sdk_manager.h"
#include "platform/io/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/lua/lua_value.h"

// Privacy, permissions, pages, clipboard, app control, host storage, device data, vibration, push
// data, config records for the host and the APK download.

namespace {

// The dictionary of a JSON object; none for text that does not parse or is not an object.
std::optional<Rw::Reflection::ValueDictionary> ParseObject(const std::string& text) {
    Rw::Reflection::Value tree;
    try {
        tree = Rw::Tool::JsonToValue(text);
    } catch (const Rw::FormatException&) {
        return std::nullopt;
    }
    auto* dict = tree.TryGet<Rw::Reflection::ValueDictionary>();
    if (!dict) return std::nullopt;
    return std::move(*dict);
}

// A parsed value as a script value (nil when the scripts are not running).
lua::LuaRef ScriptValue(const Rw::Reflection::Value& value) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    lua_State* L = env->L();
    lua::StackGuard guard(L);
    lua::PushValue(L, value);
    return lua::LuaRef(L, -1);
}

}  // namespace

void SDKManager::HideSplash() {
    engine::android::CallActivity("HideSplash");
}

void SDKManager::ShowGameLoading() {
    engine::android::CallActivity("ShowGameLoading");
}

void SDKManager::DoVipPageParams(const std::string& jsonParam) {
    jc().CallStatic("vipPageParams", jsonParam);
}

void SDKManager::OpenURL(const std::string& url) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["url"] = url;
    jc().CallStatic("openH5Page", HostTexts::Compact(params));
}

void SDKManager::OpenURL2(const std::string& jsonData) {
    jc().CallStatic("openH5Page", jsonData);
}

void SDKManager::OpenVexaPage(const std::string& strParams) {
    m_pushContent = strParams;
    FireScript("JumpToModule", strParams);
}

void SDKManager::FinishOpenVexaPage(const std::string& strParams) {
    jc().CallStatic("FinishPageCallback", HostTexts::PageJumpAnswer(strParams));
}

void SDKManager::OpenH5PageCallback() {
    FireScript("H5Finished", std::int32_t{1});
}

void SDKManager::CloseH5PageCallback() {
    FireScript("H5Finished", std::int32_t{0});
}

void SDKManager::CopyToClipBoard(const std::string& str) {
    jc().CallStatic("setClipBoard", str);
}

std::string SDKManager::getClipBoardContex() {
    return jc().CallStatic<std::string>("getClipBoard");
}

std::string SDKManager::appTestLog(const std::string& jsonParam) {
    jc().CallStatic("testLog", jsonParam);
    return {};
}

void SDKManager::gameAgreeNoticeByCS() {
    jc().CallStatic("agreePolicy");
}

void SDKManager::gameDisagreeNoticeByCS() {
    jc().CallStatic("disagreePolicy");
}

void SDKManager::gameRefusePermission() {
    jc().CallStatic("PermissionDeny");
}

void SDKManager::gamePermissionGrant() {
    jc().CallStatic("PermissionGrant");
}

void SDKManager::AuthorityAuthorization(const std::string& json) {
    jc().CallStatic("requestPermission", json);
}

void SDKManager::OpenPPA() {
    jc().CallStatic("OpenPPA");
}

void SDKManager::ClosePPA() {
    jc().CallStatic("ClosePPA");
}

void SDKManager::showPolicy() {
    jc().CallStatic("showPolicy");
}

std::function<void()>& SDKManager::s_privacyAcceptor() {
    static std::function<void()> accept;
    return accept;
}

void SDKManager::SetPrivacyPolicyAcceptor(std::function<void()> accept) {
    s_privacyAcceptor() = std::move(accept);
}

void SDKManager::AppAgreePolicy() {
    if (const auto& accept = s_privacyAcceptor()) accept();
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
}

void SDKManager::openSettingPageCallback() {
    jc().CallStatic("openSettingPage");
}

std::string SDKManager::gameScreenConfig() {
    return jc().CallStatic<std::string>("getScreenConfig");
}

std::string SDKManager::GetPowerInfo() {
    return jc().CallStatic<std::string>("getPowerInfo");
}

void SDKManager::GotoPowerSetting() {
    jc().CallStatic("goToPowerSetting");
}

void SDKManager::NativeRestartApp() {
    jc().CallStatic("RestartApp");
}

void SDKManager::KillApp() {
    jc().CallStatic("KillAppProcess");
}

void SDKManager::SaveToNative(const std::string& key, const std::string& value) {
    jc().CallStatic("Encode", key, value);
}

std::string SDKManager::GetFromNative(const std::string& key) {
    return jc().CallStatic<std::string>("Decode", key);
}

bool SDKManager::IsAndriodQ() {
    return SDKHelperClass().CallStatic<bool>("isAndroidQ");
}

std::int32_t SDKManager::IsMicrophonePermission() {
    return engine::android::HasUserAuthorizedPermission(std::string(engine::AndroidHost::kRecordAudio)) ? 2
                                                                                                        : 0;
}

void SDKManager::AskMicrophoneAuthorizationCallback() {
    engine::android::RequestUserPermission(std::string(engine::AndroidHost::kRecordAudio));
}

void SDKManager::MicrophoneAuthorizationCallBack(const std::string& strParams) {
    // Every failure here is swallowed: the host's report is advisory.
    try {
        const auto dict = ParseObject(strParams);
        if (!dict) return;
        const auto it = dict->find(Rw::Reflection::Value::From(std::string("AuthorizedResult")));
        if (it == dict->end() || it->second.IsNull()) return;
        std::int32_t result = 0;
        if (const auto* n = it->second.TryGet<std::int64_t>()) {
            if (*n < INT32_MIN || *n > INT32_MAX) return;
            result = static_cast<std::int32_t>(*n);
        } else if (const auto* t = it->second.TryGet<std::string>()) {
            result = std::stoi(*t);
        } else {
            return;
        }
        FireScript("MicrophoneAuthorizationCallBack", result);
    } catch (const std::exception&) {
    }
}

void SDKManager::ShowVibrator(std::int32_t, std::int32_t, std::int32_t isVibration) {
    jc().CallStatic("ShowVibrator", isVibration);
}

void SDKManager::OnVibratorOneShot(std::int32_t strength) {
    jc().CallStatic("VibratorOneShot", strength);
}

void SDKManager::OnAudioSession(std::int32_t) {}

bool SDKManager::checkPermission(const std::string& message) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["isCheckNoti"] = 2;
    params["message"] = message;
    return jc().CallStatic<bool>("CheckPermissionNotification", HostTexts::Compact(params));
}

std::string SDKManager::getDeviceToken() {
    if (!_cacheDeviceToken.empty()) return _cacheDeviceToken;
    _cacheDeviceToken = jc().CallStatic<std::string>("GetDeviceToken");
    return _cacheDeviceToken;
}

void SDKManager::SetPushTagsToNative(const std::string&) {}

void SDKManager::OnSetTagaCallback(const std::string&) {}

void SDKManager::getGetuiClientIDCallBack(const std::string& jsonStr) {
    clientJson = jsonStr;
}

void SDKManager::SetNotch(const std::string& notch) {
    hasNotch = notch == "1";
}

void SDKManager::ReceiveAppData(const std::string& jsonStr) {
    const auto dict = ParseObject(jsonStr);
    if (!dict) return;
    const auto type = HostTexts::TextOf(*dict, "type");
    if (!type) throw std::invalid_argument("ReceiveAppData: no \"type\"");
    const auto it = dict->find(Rw::Reflection::Value::From(std::string("data")));
    const Rw::Reflection::Value data = it == dict->end() ? Rw::Reflection::Value() : it->second;
    if (*type == "1") {
        CallScript("AwardMgr", "OnGetAward", ScriptValue(data), false);
    } else if (*type == "2") {
        CallScript("EquipManager", "OnGetEquipStr", ScriptValue(data));
    } else if (*type == "3") {
        CallScript("Network", "ReqArmyBookInfo");
    }
}

void SDKManager::GetGameConfigData(const std::string& strparams) {
    appTestLog("GetGameConfigData: " + strparams);
    if (strparams.empty()) return;
    const nlohmann::json request = nlohmann::json::parse(strparams, nullptr, false);
    if (request.is_discarded()) return;
    const auto textOf = [&](const char* key) -> std::string {
        if (!request.is_object() || !request.contains(key)) return {};
        const auto& v = request[key];
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    const std::string table = textOf("table");
    const std::string id = textOf("id");
    if (table.empty()) return;
    appTestLog("GetGameConfigData: " + strparams + " id: " + id);
    const nlohmann::ordered_json records = DataManager::Instance().GetConfigByTableNameAndId(table, id);
    const std::string json = records.is_null() ? std::string() : HostTexts::Compact(records);
    appTestLog("GetGameConfigData: " + json + " table: " + table + " id: " + id);
    jc().CallStatic("TransferGameConfigData", json, table, id);
}

void SDKManager::UpdateDownApk(const std::string& url, engine::Slider* slider, engine::Text* sizeText,
                               engine::Text* timeText, const std::string& versionName) {
    vSliUpdate = slider;
    vSliderText = sizeText;
    _textLeftTime = timeText;
    ApkUpdateHelperClass().CallStatic("downloadApk", url, versionName);
}

void SDKManager::DownloadAppProgress(const std::string& json) {
    engine::Slider* slider = vSliUpdate.Get();
    if (!slider) return;
    const HostTexts::ApkProgress p = HostTexts::ParseApkProgress(json);
    slider->SetValue(static_cast<float>(p.progress) / 100.0f);
    if (engine::Text* size = vSliderText.Get()) size->SetText(HostTexts::ApkSizeText(p));
    if (engine::Text* left = _textLeftTime.Get()) left->SetText(HostTexts::ApkTimeText(p));
}
