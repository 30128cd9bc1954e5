#include "foundation/serialize/json_value.h"
#include "net/host/android_client_proxy.h"
#include "net/host/sdk_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/lua/lua_value.h"
#include "script/lua/script_binder.h"

namespace {

using S = const std::string&;
using M = SDKManager;

// A script value as JSON, through the generic tree.
nlohmann::ordered_json JsonOf(const lua::LuaRef& value) {
    lua_State* L = value.State();
    lua::StackGuard guard(L);
    value.Push(L);
    return Rw::Tool::ValueToJsonTree(lua::ReadValue(L, -1));
}

lua::LuaRef ScriptOf(lua_State* L, const nlohmann::ordered_json& json) {
    lua::StackGuard guard(L);
    lua::PushValue(L, Rw::Tool::JsonTreeToValue(json));
    return lua::LuaRef(L, -1);
}

// A listener field as the scripts see it: reading tells whether a listener is registered, writing
// nil removes every listener and writing a function makes it the only one.
template <MulticastDelegate<void(std::string)> M::*Field>
void ListenerField(lua::ClassBuilder<M>& cls, std::string_view name) {
    cls.Property(
        name, [](M& self) { return !(self.*Field).Empty(); },
        [](M& self, M::TextCallback listener) {
            (self.*Field).Clear();
            (self.*Field).Add(listener);
        });
}

void BindGeneral(lua::ClassBuilder<M>& c) {
    c.Static("HideSplash", &M::HideSplash)
        .Method("ShowGameLoading", &M::ShowGameLoading)
        .Method("DoVipPageParams", &M::DoVipPageParams)
        .Method("OpenURL", &M::OpenURL)
        .Method("OpenURL2", &M::OpenURL2)
        .Method("OpenVexaPage", &M::OpenVexaPage)
        .Method("FinishOpenVexaPage", &M::FinishOpenVexaPage)
        .Method("OpenH5PageCallback", &M::OpenH5PageCallback)
        .Method("CloseH5PageCallback", &M::CloseH5PageCallback)
        .Method("CopyToClipBoard", &M::CopyToClipBoard)
        .Method("getClipBoardContex", &M::getClipBoardContex)
        .Method("appTestLog", &M::appTestLog)
        .Method("gameAgreeNoticeByCS", &M::gameAgreeNoticeByCS)
        .Method("gameDisagreeNoticeByCS", &M::gameDisagreeNoticeByCS)
        .Method("gameRefusePermission", &M::gameRefusePermission)
        .Method("gamePermissionGrant", &M::gamePermissionGrant)
        .Method("AuthorityAuthorization", &M::AuthorityAuthorization)
        .Method("OpenPPA", &M::OpenPPA)
        .Method("ClosePPA", &M::ClosePPA)
        .Method("showPolicy", &M::showPolicy)
        .Method("AppAgreePolicy", &M::AppAgreePolicy)
        .Method("openSettingPageCallback", &M::openSettingPageCallback)
        .Method("gameScreenConfig", &M::gameScreenConfig)
        .Method("GetPowerInfo", &M::GetPowerInfo)
        .Method("GotoPowerSetting", &M::GotoPowerSetting)
        .Method("NativeRestartApp", &M::NativeRestartApp)
        .Method("KillApp", &M::KillApp)
        .Method("SaveToNative", &M::SaveToNative)
        .Method("GetFromNative", &M::GetFromNative)
        .Method("IsAndriodQ", &M::IsAndriodQ)
        .Method("IsMicrophonePermission", &M::IsMicrophonePermission)
        .Method("AskMicrophoneAuthorizationCallback", &M::AskMicrophoneAuthorizationCallback)
        .Method("MicrophoneAuthorizationCallBack", &M::MicrophoneAuthorizationCallBack)
        .Method("ShowVibrator", &M::ShowVibrator)
        .Method("ShowVibrator",
                [](M& m, std::int32_t time, std::int32_t type) { m.ShowVibrator(time, type); })
        .Method("OnVibratorOneShot", &M::OnVibratorOneShot)
        .Method("OnAudioSession", &M::OnAudioSession)
        .Method("checkPermission", &M::checkPermission)
        .Method("getDeviceToken", &M::getDeviceToken)
        .Method("SetPushTagsToNative", &M::SetPushTagsToNative)
        .Method("OnSetTagaCallback", &M::OnSetTagaCallback)
        .Method("getGetuiClientIDCallBack", &M::getGetuiClientIDCallBack)
        .Method("SetNotch", &M::SetNotch)
        .Method("ReceiveAppData", &M::ReceiveAppData)
        .Method("GetGameConfigData", &M::GetGameConfigData)
        .Method("UpdateDownApk", &M::UpdateDownApk)
        .Method("DownloadAppProgress", &M::DownloadAppProgress)
        .Property(
            "PushContent", [](M& m) { return m.PushContent(); },
            [](M& m, std::string v) { m.SetPushContent(v); })
        .Property("isFormal", [](M& m) { return m.isFormal(); });
}

void BindLogin(lua::ClassBuilder<M>& c, lua_State* L) {
    c.Method("Login", &M::Login)
        .Method("OpenDeviceLogin", &M::OpenDeviceLogin)
        .Method("OnLoginSuccessBack", &M::OnLoginSuccessBack)
        .Method("OnLoginErrorBack", &M::OnLoginErrorBack)
        .Method("accountLoginSendToNative", &M::accountLoginSendToNative)
        .Method("RefreshNativeUserInfo", &M::RefreshNativeUserInfo)
        .Method("SaveAccountJson", &M::SaveAccountJson)
        .Method("GetLoginedUserInfoFromNative", &M::GetLoginedUserInfoFromNative)
        .Method("NativeAccidLogin", &M::NativeAccidLogin)
        .Method("NativeSwitchAccount", &M::NativeSwitchAccount)
        .Method("NativeDeleteAccount", &M::NativeDeleteAccount)
        .Method("NativeDeleteLocalAccount", &M::NativeDeleteLocalAccount)
        .Method("GameLogout", &M::GameLogout)
        .Method("DeleteAccountCallBack", &M::DeleteAccountCallBack)
        .Method("CheckCanOneLogin", &M::CheckCanOneLogin)
        .Method("IsOneLoginCallBack", &M::IsOneLoginCallBack)
        .Method("QyVerified", &M::QyVerified)
        .Method("QyVerifiedCallBack", &M::QyVerifiedCallBack)
        .Method("QyLoginNotice", &M::QyLoginNotice)
        .Method("AntiAddictionListener", &M::AntiAddictionListener)
        .Method("JoinQQGrOrFrPage", &M::JoinQQGrOrFrPage)
        .Method("StartDownNotifyNative", &M::StartDownNotifyNative)
        .Method("GetNativeIsFinishThatFlow", &M::GetNativeIsFinishThatFlow)
        .Method("StopNativeBGM", &M::StopNativeBGM)
        .Method("pay", &M::pay)
        .Method("reqProducts", &M::reqProducts)
        .Method("paySuccessCallBack", &M::paySuccessCallBack)
        .Method("payFailedCallBack", &M::payFailedCallBack)
        .Method("payCancelCallBack", &M::payCancelCallBack)
        .Method("orderPayNotice", &M::orderPayNotice)
        .Method("TipMsg", &M::TipMsg)
        .Method("H5Pay", &M::H5Pay)
        .Method("SetBaseUrlToNative", &M::SetBaseUrlToNative)
        .Method("GetNativeCommonParams", &M::GetNativeCommonParams)
        .Method("requestHttpServer", [](M& m, S id, S url, S data) { m.requestHttpServer(id, url, data); })
        .Method("requestHttpServer", [](M& m, S id, S url, S data,
                                        S encryptType) { m.requestHttpServer(id, url, data, encryptType); })
        .Method("requestHttpServer",
                [](M& m, S id, S url, S data, S encryptType, S method) {
                    m.requestHttpServer(id, url, data, encryptType, method);
                })
        .Method("requestServerCallback", &M::requestServerCallback)
        .Method("QyEncryptParamsByCS",
                [L](M& m, S method, lua::LuaRef data) {
                    return ScriptOf(L, m.QyEncryptParamsByCS(method, JsonOf(data)));
                })
        .Method("QyDecryptParamsByCS", &M::QyDecryptParamsByCS)
        .Method("QyEncryptParamsWithJsonString", [L](M& m, S method, S content) {
            return ScriptOf(L, m.QyEncryptParamsWithJsonString(method, content));
        });
}

void BindAds(lua::ClassBuilder<M>& c) {
    using T = M::TextCallback;
    using I = M::IntCallback;
    c.Method("isJuheAd", &M::isJuheAd)
        .Method("ShowJuheRewardAd", [](M& m, S pg, S game) { m.ShowJuheRewardAd(pg, game); })
        .Method("ShowJuheRewardAd", [](M& m, S pg, S game, T cb) { m.ShowJuheRewardAd(pg, game, cb); })
        .Method("ShowJuheRewardAd",
                [](M& m, S pg, S game, T cb, I click) { m.ShowJuheRewardAd(pg, game, cb, click); })
        .Method("ShowJuheRewardAd", [](M& m, S pg, S game, T cb, I click,
                                       T fail) { m.ShowJuheRewardAd(pg, game, cb, click, fail); })
        .Method("ShowJuheRewardAd", &M::ShowJuheRewardAd)
        .Method("ShowFeedAD", &M::ShowFeedAD)
        .Method("CloseAD", &M::CloseAD)
        .Method("PreloadAppAds", &M::PreloadAppAds)
        .Method("InitNativeAd", &M::InitNativeAd)
        .Method("fPlayADFinished", &M::fPlayADFinished)
        .Method("fPlayADError", &M::fPlayADError)
        .Method("fLoadAdSuccess", &M::fLoadAdSuccess)
        .Method("fLoadAdError", &M::fLoadAdError)
        .Method("BaseToVexaMove", &M::BaseToVexaMove)
        .Method("fLoadAndShowRewardAd", &M::fLoadAndShowRewardAd)
        .Method("fShowPreVidedAd", &M::fShowPreVidedAd)
        .Method("LoadExpressRewardAd", &M::LoadExpressRewardAd)
        .Method("ShowRewardAd", &M::ShowRewardAd)
        .Method("LoadGDTRewardAd", &M::LoadGDTRewardAd)
        .Method("ShowGRewardAd", &M::ShowGRewardAd)
        .Method("fPreLoadTextImgAd", &M::fPreLoadTextImgAd)
        .Method("fShowPreTextImgAd", &M::fShowPreTextImgAd)
        .Method("fPreLoadInterstitialAd", &M::fPreLoadInterstitialAd)
        .Method("fShowInterstitialAd", &M::fShowInterstitialAd)
        .Method("fLoadInfoSuccess", &M::fLoadInfoSuccess)
        .Method("fLoadInfoError", &M::fLoadInfoError)
        .Method("fRewardAdshowCanClose", &M::fRewardAdshowCanClose)
        .Method("fLoadBannerAd", &M::fLoadBannerAd)
        .Method("fShowBannerAd", &M::fShowBannerAd)
        .Method("fRemoveBannerAd", &M::fRemoveBannerAd)
        .Method("fAdMove", &M::fAdMove)
        .Method("fCloseImgTextAd", &M::fCloseImgTextAd)
        .Method("GDTActionFuc", &M::GDTActionFuc)
        .Method("Dotstatistics", &M::Dotstatistics)
        .Method("CVDotstatistics", &M::CVDotstatistics)
        .Method("PageTimeStatistics", &M::PageTimeStatistics)
        .Method("QyEvent", &M::QyEvent)
        .Method("gameLogPassReportByCS", &M::gameLogPassReportByCS)
        .Method("thirdInGameNotify", &M::thirdInGameNotify)
        .Method("thirdPassGameNotify", &M::thirdPassGameNotify)
        .Method("thirdCreateRoleNotify", &M::thirdCreateRoleNotify)
        .Method("EnterGameNoticeToNative", &M::EnterGameNoticeToNative);
}

void BindKeyboard(lua::ClassBuilder<M>& c) {
    using K = M::KeyBoardType;
    c.Method("Keyboard_Active", static_cast<void (M::*)(bool)>(&M::Keyboard_Active))
        .Method("Keyboard_Active", static_cast<void (M::*)(bool, K)>(&M::Keyboard_Active))
        .Method("Keyboard_ShowInputFiled", &M::Keyboard_ShowInputFiled)
        .Method("ClientRemoveClientKeyBoard", &M::ClientRemoveClientKeyBoard)
        .Method("GetKeyboardSize", &M::GetKeyboardSize)
        .Property("Hight", [](M& m) { return m.Hight(); })
        .Method("ClientKeyBoardTextCallBack", &M::ClientKeyBoardTextCallBack)
        .Method("ClientKeyBoardReturnCallBack", &M::ClientKeyBoardReturnCallBack)
        .Method("ClientKeyBoardEnterCallBack", &M::ClientKeyBoardEnterCallBack)
        .Method("ClientKeyBoardDoneCallBack", &M::ClientKeyBoardDoneCallBack)
        .Method("ClientKeyBoardJoinCallBack", &M::ClientKeyBoardJoinCallBack)
        .Method("ClientKeyBoardSearchCallBack", &M::ClientKeyBoardSearchCallBack)
        .Method("ClientKeyBoardNextCallBack", &M::ClientKeyBoardNextCallBack)
        .Method("Keyboard_Del", &M::Keyboard_Del)
        .Method("TouchCoordinate", &M::TouchCoordinate)
        .Method("TouchCoordinateContrastResult", &M::TouchCoordinateContrastResult)
        .Method("SendSuccess", &M::SendSuccess)
        .Method("SetiOSKeyboardType", &M::SetiOSKeyboardType)
        .Method("ChatRoomNotify", &M::ChatRoomNotify);
}

void BindFields(lua::ClassBuilder<M>& c) {
    c.Field("activity", &M::activity)
        .Field("mNativeAdManager", &M::mNativeAdManager)
        .Field("isBanner", &M::isBanner)
        .Field("rewadFinishedCB", &M::rewadFinishedCB)
        .Field("rewardClickedCB", &M::rewardClickedCB)
        .Field("rewadFailCB", &M::rewadFailCB)
        .Field("videoLoadFailCB", &M::videoLoadFailCB)
        .Field("rewadLoadSuccessCB", &M::rewadLoadSuccessCB)
        .Field("rewadLoadFailCB", &M::rewadLoadFailCB)
        .Field("rewadGDTLoadSuccessCB", &M::rewadGDTLoadSuccessCB)
        .Field("clientJson", &M::clientJson)
        .Field("inviteCode", &M::inviteCode)
        .Field("channelId", &M::channelId)
        .Field("hasNotch", &M::hasNotch)
        .Field("isSwitchAccounting", &M::isSwitchAccounting)
        .Field("finishDownloadResource", &M::finishDownloadResource)
        .Field("m_androidClientProxy", &M::m_androidClientProxy);
    ListenerField<&M::actionNativeRequestSuccess>(c, "actionNativeRequestSuccess");
    ListenerField<&M::actionNativeRequestFailure>(c, "actionNativeRequestFailure");
}

}  // namespace

void SDKManager::BindScript(ScriptBinder& b) {
    b.Class<AndroidClientProxy>().Method("sendVexaMessage", &AndroidClientProxy::sendVexaMessage);
    auto c = b.Class<SDKManager>();
    c.Base<AbsComMono>().StaticProperty("instance", [] { return SDKManager::instance(); });
    BindGeneral(c);
    BindLogin(c, b.L());
    BindAds(c);
    BindKeyboard(c);
    BindFields(c);
    using K = KeyBoardType;
    b.Enum<K>({{"line", K::line},
               {"send", K::send},
               {"search", K::search},
               {"next", K::next},
               {"join", K::join},
               {"done", K::done}});
}
