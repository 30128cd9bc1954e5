#include <stdexcept>

#include "foundation/serialize/json_value.h"
#include "net/host/host_texts.h"
#include "net/host/sdk_manager.h"
#include "net/http/lua_web_mgr.h"
#include "util/account_store.h"
#include "util/json_mapper_extend.h"
#include "util/p.h"

// Login, accounts, real-name verification, payment and the host's native HTTP.

namespace {

nlohmann::ordered_json ParseHostJson(const std::string& text, const char* what) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) throw std::invalid_argument(std::string(what) + ": the text is not JSON");
    return json;
}

}  // namespace

std::string SDKManager::RequestHttpServerData::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["id"] = id;
    o["url"] = url;
    o["method"] = method;
    o["encryptType"] = encryptType;
    o["isNeedCommonParams"] = isNeedCommonParams;
    o["isUploadJsonDirect"] = isUploadJsonDirect;
    o["timeOut"] = timeOut;
    o["retryCount"] = retryCount;
    o["gameparam"] = gameparam;
    o["callback"] = callback;
    return HostTexts::Compact(o);
}

void SDKManager::Login(const std::string& jsonParam) {
    LoginManagerClass().CallStatic("Openlogin", jsonParam);
}

void SDKManager::OpenDeviceLogin(const std::string& json) {
    P::Log("SDKManager.OpenDeviceLogin");  // the login data stays out of the log
    LoginManagerClass().CallStatic<std::string>("DeviceLogin", json);
}

void SDKManager::OnLoginSuccessBack(const std::string& jsonStr) {
    P::LogError("SDKManager.OnLoginSuccessBack: the host login succeeded");
    CallScript("Network", "LoginSuccess", jsonStr);
}

void SDKManager::OnLoginErrorBack(const std::string& jsonParams) {
    CallScript("Network", "LoginFailure", jsonParams);
}

void SDKManager::accountLoginSendToNative(const std::string& json) {
    LoginManagerClass().CallStatic("accountLogin", json);
}

void SDKManager::RefreshNativeUserInfo(const std::string& json) {
    LoginManagerClass().CallStatic("RefreshUserInfo", json);
}

void SDKManager::SaveAccountJson(const std::string& json) {
    AccountStore::Save(json);
}

std::string SDKManager::GetLoginedUserInfoFromNative() {
    return jc().CallStatic<std::string>("GetUserInfo");
}

void SDKManager::NativeAccidLogin(const std::string& curAccid, const std::string& newAccid,
                                  const std::string& jsonParam) {
    LoginManagerClass().CallStatic("AccidLogin", newAccid, curAccid, jsonParam);
}

void SDKManager::NativeSwitchAccount(const std::string& json) {
    LoginManagerClass().CallStatic("SwitchAccount", json);
}

void SDKManager::NativeDeleteAccount() {
    LoginManagerClass().CallStatic("DeleteAccount");
}

void SDKManager::NativeDeleteLocalAccount() {
    // Only the account kept on this device goes; the host's DeleteAccount would delete the account
    // itself.
    AccountStore::Delete();
}

void SDKManager::GameLogout(const std::string& json) {
    CallScript("Network", "GameLogout", json);
}

void SDKManager::DeleteAccountCallBack(const std::string& jsonParams) {
    CallScript("Network", "AccountDeleted", jsonParams);
}

void SDKManager::CheckCanOneLogin() {
    jc().CallStatic("IsOneLogin");
}

void SDKManager::IsOneLoginCallBack(const std::string& jsonParams) {
    CallScript("Network", "OnCheckOneLoginBack", jsonParams);
}

void SDKManager::QyVerified(const std::string& name, const std::string& number) {
    jc().CallStatic("AndroidQyVerifiedCallBack", name, number);
}

void SDKManager::QyVerifiedCallBack(const std::string& code) {
    const nlohmann::json json = nlohmann::json::parse(code, nullptr, false);
    if (json.is_discarded()) return;
    if (!json.is_object() || !json.contains("code") || !json["code"].is_string())
        throw std::invalid_argument("QyVerifiedCallBack: \"code\" is missing or not text");
    const std::string c = json["code"].get<std::string>();
    std::string msg;
    if (json.contains("msg")) {
        if (!json["msg"].is_string()) throw std::invalid_argument("QyVerifiedCallBack: \"msg\" is not text");
        msg = json["msg"].get<std::string>();
    }
    if (c == "4") CallScript("Network", "VerifyIDSuccess", c);
    FireScript("SDKVerifyIDCard", c, msg);
}

void SDKManager::QyLoginNotice(const std::string& ID) {
    jc().CallStatic<bool>("androidQyLoginNotice", ID);
}

void SDKManager::AntiAddictionListener(const std::string& json) {
    P::LogError("===>>>> 防沉迷状态监听回调: " + json);
    FireScript("ReqLoginXuYanZenHealthSystem", json);
}

bool SDKManager::JoinQQGrOrFrPage(const std::string& id, const std::string&, const std::string& androidKey) {
    if (!androidKey.empty()) return LoginManagerClass().CallStatic<bool>("joinQQGroup", androidKey);
    return LoginManagerClass().CallStatic<bool>("joinQQFriend", id);
}

void SDKManager::StartDownNotifyNative(const std::string& data) {
    LoginManagerClass().CallStatic("gameStartdownload", data);
}

std::int32_t SDKManager::GetNativeIsFinishThatFlow() {
    return LoginManagerClass().CallStatic<std::int32_t>("localComplete");
}

void SDKManager::StopNativeBGM() {
    LoginManagerClass().CallStatic("stopBGM");
}

void SDKManager::pay(const std::string& json) {
    PayManagerClass().CallStatic("order", json);
}

void SDKManager::reqProducts(const std::string&) {}

void SDKManager::paySuccessCallBack(const std::string& json) {
    CallScript("PayMgr", "OnPaySuccessed", json);
}

void SDKManager::payFailedCallBack(const std::string& json) {
    CallScript("PayMgr", "OnPayFail", json);
}

void SDKManager::payCancelCallBack(const std::string& json) {
    CallScript("PayMgr", "OnPayCancel", json);
}

void SDKManager::orderPayNotice(const std::string& json) {
    jc().CallStatic("OrderPayNotice", json);
}

void SDKManager::TipMsg(const std::string& msg) {
    CallScript("PayMgr", "TipMsg", msg);
}

void SDKManager::H5Pay(const std::string& jsonString) {
    CallScript("PayMgr", "H5Pay", jsonString);
}

void SDKManager::SetBaseUrlToNative(const std::string& url) {
    jc().CallStatic<std::string>("PXKDPayDomain", url);
}

std::string SDKManager::GetNativeCommonParams() {
    return jc().CallStatic<std::string>("GetCommonParams");
}

void SDKManager::requestHttpServer(const std::string& id, const std::string& url, const std::string& data,
                                   const std::string& encryptType, const std::string& method) {
    RequestHttpServerData record;
    record.id = id;
    record.url = url;
    record.method = method;
    record.encryptType = encryptType;
    record.isNeedCommonParams = "1";
    record.isUploadJsonDirect = "0";
    record.timeOut = "3000";
    record.retryCount = 2;
    record.gameparam = data;
    record.callback = "requestServerCallback";
    jc().CallStatic("requestServer", record.ToJson());
}

void SDKManager::requestServerCallback(const std::string& jsonStr) {
    // The parse runs on the pool; the routing on the main thread, replies in the order received.
    auto task = JsonMapperExtend::AsyToDictionary<Rw::Reflection::ValueDictionary>(jsonStr);
    task.OnCompleted([self = engine::Ref<SDKManager>(this), jsonStr](const auto& done) {
        SDKManager* bridge = self.Get();
        if (!bridge) return;
        try {
            const auto& reply = done.Result();
            if (reply) bridge->RouteReply(jsonStr, *reply);
        } catch (const std::exception& e) {
            P::LogError(std::string("SDKManager.requestServerCallback: ") + e.what());
        }
    });
}

void SDKManager::RouteReply(const std::string& jsonStr, const Rw::Reflection::ValueDictionary& dict) {
    const auto reply = HostTexts::ReadNativeReply(dict);
    if (!reply) return;
    // The boot's own requests carry no id and go to its listeners; the script HTTP service's carry
    // theirs, so a listener never takes a reply the service waits for.
    if (reply->success) {
        if (!reply->data) return;
        if (reply->id.empty()) {
            actionNativeRequestSuccess.Invoke(*reply->data);
        } else {
            LuaWebMgr::Instance().SuccessCallback(reply->id, *reply->data);
        }
        return;
    }
    if (reply->id.empty()) {
        actionNativeRequestFailure.Invoke(jsonStr);
    } else {
        LuaWebMgr::Instance().FailureCallback(jsonStr);
    }
}

nlohmann::ordered_json SDKManager::QyEncryptParamsByCS(const std::string& method,
                                                       const nlohmann::ordered_json& data) {
    const std::string text =
        jc().CallStatic<std::string>("QyEncryptParams", method, HostTexts::Compact(data));
    return ParseHostJson(text, "QyEncryptParams");
}

std::string SDKManager::QyDecryptParamsByCS(const std::string& method, const std::string& data) {
    return jc().CallStatic<std::string>("QyDecodeParams", method, data);
}

nlohmann::ordered_json SDKManager::QyEncryptParamsWithJsonString(const std::string& method,
                                                                 const std::string& content) {
    return QyEncryptParamsByCS(method, ParseHostJson(content, "QyEncryptParamsWithJsonString"));
}
