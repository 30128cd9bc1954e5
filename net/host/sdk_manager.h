#pragma once
// The one component through which the game and its scripts reach the Android host application:
// privacy, permissions, pages, clipboard, app control, host storage, device data, vibration, the
// APK download, push data; login, accounts, payment and native HTTP; ads and statistics; the
// host's keyboard. Calls go out as synchronous static calls on the host's Java classes; answers
// come back as host messages to this component's scene object (OnHostMessage) or through the
// Java proxy. Main thread only. Like the host's other bridges it carries no patch hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/base/delegate.h"
#include "foundation/serialize/value.h"
#include "platform/core/ref.h"
#include "platform/host/android_host.h"
#include "platform/http/native_http.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "util/abs_com_mono.h"
#include "util/host_packages.h"

class AndroidClientProxy;
class ScriptBinder;

namespace engine {
class Slider;
class Text;
}  // namespace engine

class SDKManager : public AbsComMono, public engine::IHostMessageReceiver, public engine::INativeHttp {
public:
    using TextCallback = Delegate<void(std::string)>;
    using IntCallback = Delegate<void(std::int32_t)>;
    using TextListeners = MulticastDelegate<void(std::string)>;

    // One native HTTP request as the host reads it (written with its keys in this order).
    struct RequestHttpServerData {
        std::string id;
        std::string url;
        std::string method;
        std::string encryptType;
        std::string isNeedCommonParams;
        std::string isUploadJsonDirect;
        std::string timeOut;
        std::int32_t retryCount = 0;
        std::string gameparam;
        std::string callback;

        std::string ToJson() const;
    };

    // One statistics point as the host reads it (written with its keys in this order).
    struct CVDotstatisticsData {
        std::string actentryid;
        std::string subactid;
        std::string materialid;
        std::string type;

        std::string ToJson() const;
    };

    // The return key of the host keyboard; its member names travel as text.
    enum class KeyBoardType : std::int32_t { line = 0, send = 1, search = 2, next = 3, join = 4, done = 5 };

    SDKManager();
    ~SDKManager() override;

    static void BindScript(ScriptBinder& b);
    // Start-up: the bridge serves the script HTTP service's native route, GameUtility's host and
    // notch seams and the statistics seam (each through the instance; without one they fail or
    // answer as if no host were there), and InstallScripts.
    static void Install();
    // The class known by name and bound for every script environment made from now on. Once.
    static void InstallScripts();

    // The component that woke first (null until then, and once it is destroyed).
    static SDKManager* instance();

    // The boot login manager's acceptance of the privacy policy (LoginManager.IsPrivacyPolicyAccept
    // := true), which the host's privacy dialog reports; installed by the boot at start-up.
    static void SetPrivacyPolicyAcceptor(std::function<void()> accept);

    void Awake() override;
    // A host message by operation name; false for a name that is not a callback of the bridge.
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    // ==== general services
    static void HideSplash();
    void ShowGameLoading();
    void DoVipPageParams(const std::string& jsonParam);
    void OpenURL(const std::string& url);
    void OpenURL2(const std::string& jsonData);
    void OpenVexaPage(const std::string& strParams);
    void FinishOpenVexaPage(const std::string& strParams);
    void OpenH5PageCallback();
    void CloseH5PageCallback();
    void CopyToClipBoard(const std::string& str);
    std::string getClipBoardContex();
    std::string appTestLog(const std::string& jsonParam);
    void gameAgreeNoticeByCS();
    void gameDisagreeNoticeByCS();
    void gameRefusePermission();
    void gamePermissionGrant();
    void AuthorityAuthorization(const std::string& json);
    void OpenPPA();
    void ClosePPA();
    void showPolicy();
    void AppAgreePolicy();
    void openSettingPageCallback();
    std::string gameScreenConfig();
    std::string GetPowerInfo();
    void GotoPowerSetting();
    void NativeRestartApp();
    void KillApp();
    void SaveToNative(const std::string& key, const std::string& value);
    std::string GetFromNative(const std::string& key);
    bool IsAndriodQ();
    std::int32_t IsMicrophonePermission();
    void AskMicrophoneAuthorizationCallback();
    void MicrophoneAuthorizationCallBack(const std::string& strParams);
    void ShowVibrator(std::int32_t time, std::int32_t vibrationType, std::int32_t isVibration = 1);
    void OnVibratorOneShot(std::int32_t strength);
    void OnAudioSession(std::int32_t idx);
    bool checkPermission(const std::string& message);
    std::string getDeviceToken();
    void SetPushTagsToNative(const std::string& strJsonParams);
    void OnSetTagaCallback(const std::string& strJsonResult);
    void getGetuiClientIDCallBack(const std::string& jsonStr);
    void SetNotch(const std::string& notch);
    void ReceiveAppData(const std::string& jsonStr);
    void GetGameConfigData(const std::string& strparams);
    void UpdateDownApk(const std::string& url, engine::Slider* slider, engine::Text* sizeText,
                       engine::Text* timeText, const std::string& versionName);
    void DownloadAppProgress(const std::string& json);
    const std::string& PushContent() const { return m_pushContent; }
    void SetPushContent(std::string value) { m_pushContent = std::move(value); }
    bool isFormal() const { return true; }

    // ==== login, accounts, payment and native HTTP
    void Login(const std::string& jsonParam);
    void OpenDeviceLogin(const std::string& json);
    void OnLoginSuccessBack(const std::string& jsonStr);
    void OnLoginErrorBack(const std::string& jsonParams);
    void accountLoginSendToNative(const std::string& json);
    void RefreshNativeUserInfo(const std::string& json);
    void SaveAccountJson(const std::string& json);
    std::string GetLoginedUserInfoFromNative();
    void NativeAccidLogin(const std::string& curAccid, const std::string& newAccid,
                          const std::string& jsonParam);
    void NativeSwitchAccount(const std::string& json);
    void NativeDeleteAccount();
    void NativeDeleteLocalAccount();
    void GameLogout(const std::string& json);
    void DeleteAccountCallBack(const std::string& jsonParams);
    void CheckCanOneLogin();
    void IsOneLoginCallBack(const std::string& jsonParams);
    void QyVerified(const std::string& name, const std::string& number);
    void QyVerifiedCallBack(const std::string& code);
    void QyLoginNotice(const std::string& ID);
    void AntiAddictionListener(const std::string& json);
    bool JoinQQGrOrFrPage(const std::string& id, const std::string& iosKey, const std::string& androidKey);
    void StartDownNotifyNative(const std::string& data);
    std::int32_t GetNativeIsFinishThatFlow();
    void StopNativeBGM();
    void pay(const std::string& json);
    void reqProducts(const std::string& str);
    void paySuccessCallBack(const std::string& json);
    void payFailedCallBack(const std::string& json);
    void payCancelCallBack(const std::string& json);
    void orderPayNotice(const std::string& json);
    void TipMsg(const std::string& msg);
    void H5Pay(const std::string& jsonString);
    void SetBaseUrlToNative(const std::string& url);
    std::string GetNativeCommonParams();
    void requestHttpServer(const std::string& id, const std::string& url, const std::string& data,
                           const std::string& encryptType = "bpsign",
                           const std::string& method = "post") override;
    void requestServerCallback(const std::string& jsonStr);
    nlohmann::ordered_json QyEncryptParamsByCS(const std::string& method, const nlohmann::ordered_json& data);
    std::string QyDecryptParamsByCS(const std::string& method, const std::string& data) override;
    nlohmann::ordered_json QyEncryptParamsWithJsonString(const std::string& method,
                                                         const std::string& content);

    // ==== ads and statistics (sdk_manager_ads.cpp)
    bool isJuheAd();
    void ShowJuheRewardAd(const std::string& pgtype, const std::string& gametype, TextCallback callBack = {},
                          IntCallback clickCallBack = {}, TextCallback failCallBack = {},
                          TextCallback loadFailCallBack = {});
    void ShowFeedAD(const std::string& pgtype, const std::string& gametype, float positionY);
    void CloseAD(const std::string& paramsJson);
    void PreloadAppAds(const std::string& paramsJson);
    void InitNativeAd(bool isInit);
    void fPlayADFinished(const std::string& parm);
    void fPlayADError(const std::string& parm);
    void fLoadAdSuccess(const std::string& parm);
    void fLoadAdError(const std::string& parm);
    void BaseToVexaMove(const std::string& y);
    void fLoadAndShowRewardAd(std::int32_t adPlatform, const std::string& codeId, IntCallback callBack,
                              IntCallback clickCallBack, IntCallback failCallBack);
    void fShowPreVidedAd(std::int32_t adPlatform, const std::string& codeId);
    void LoadExpressRewardAd(const std::string& codeId, bool isPlay);
    void ShowRewardAd(const std::string& codeId);
    void LoadGDTRewardAd(const std::string& codeId, bool isPlay);
    void ShowGRewardAd(const std::string& codeId);
    void fPreLoadTextImgAd(std::int32_t adPlatform, const std::string& codeId, float width, float height,
                           IntCallback sucCallBack, IntCallback failCallBack);
    void fShowPreTextImgAd(std::int32_t adPlatform, std::int32_t adIndex, const std::string& codeId,
                           float posX, float posY, float width, float height, IntCallback sucCallBack,
                           IntCallback failCallBack, bool isTouch);
    void fPreLoadInterstitialAd(std::int32_t adPlatform, const std::string& codeId, float width,
                                float height);
    void fShowInterstitialAd(std::int32_t adPlatform, std::int32_t adIndex, const std::string& codeId,
                             float posX, float posY, float width, float height, IntCallback callBack,
                             IntCallback successCallBack, IntCallback errorCallBack);
    void fLoadInfoSuccess(const std::string& parm);
    void fLoadInfoError(const std::string& parm);
    void fRewardAdshowCanClose(bool isShowClose);
    void fLoadBannerAd(std::int32_t adPlatform, const std::string& codeId, float width, float height,
                       IntCallback sucCallBack, IntCallback failCallBack);
    void fShowBannerAd(std::int32_t adPlatform, const std::string& codeId, float posX, float posY,
                       float width, float height);
    void fRemoveBannerAd(std::int32_t adPlatform, const std::string& codeId);
    void fAdMove(std::int32_t adIndex, float posX, float posY, const std::string& codeId);
    void fCloseImgTextAd();
    void GDTActionFuc(const std::string& str);
    void Dotstatistics(const std::string& jsonParam);
    void CVDotstatistics(const std::string& actentryid, const std::string& subactid,
                         const std::string& materialid, const std::string& type);
    void PageTimeStatistics(const std::string& jsonParam);
    void QyEvent(const std::string& eventID);
    std::string gameLogPassReportByCS(const std::string& jsonParam);
    void thirdInGameNotify(const std::string& jsonParam);
    void thirdPassGameNotify(const std::string& jsonParam);
    void thirdCreateRoleNotify(const std::string& jsonParam);
    void EnterGameNoticeToNative();

    // ==== native keyboard (sdk_manager_keyboard.cpp)
    void Keyboard_Active(bool isActive);
    void Keyboard_Active(bool isActive, KeyBoardType keyBoardType);
    void Keyboard_ShowInputFiled(bool isActive, KeyBoardType keyBoardType, const std::string& currentText);
    void ClientRemoveClientKeyBoard();
    void GetKeyboardSize(const std::string& height);
    float Hight() const { return m_hight; }
    void ClientKeyBoardTextCallBack(const std::string& msg);
    void ClientKeyBoardReturnCallBack(const std::string& jsonStr);
    void ClientKeyBoardEnterCallBack(const std::string& msg);
    void ClientKeyBoardDoneCallBack(const std::string& msg);
    void ClientKeyBoardJoinCallBack(const std::string& msg);
    void ClientKeyBoardSearchCallBack(const std::string& msg);
    void ClientKeyBoardNextCallBack(const std::string& msg);
    void Keyboard_Del(const std::string& msg);
    void TouchCoordinate(const std::string& jsonStr);
    void TouchCoordinateContrastResult(bool result, std::int32_t type);
    void SendSuccess();
    void SetiOSKeyboardType(std::int32_t keyBoardType, bool isHideAfterReturn);
    void ChatRoomNotify(std::int32_t state);

    // ==== fields, in declaration order
    lua::LuaRef activity;          // not used by the system
    lua::LuaRef mNativeAdManager;  // not used by the system
    bool isBanner = false;         // not used by the system
    TextCallback rewadFinishedCB;
    IntCallback rewardClickedCB;  // kept, never called
    TextCallback rewadFailCB;
    TextCallback videoLoadFailCB;
    IntCallback rewadLoadSuccessCB;
    IntCallback rewadLoadFailCB;  // not used by the system
    IntCallback rewadGDTLoadSuccessCB;
    TextListeners actionNativeRequestSuccess;
    TextListeners actionNativeRequestFailure;
    std::string clientJson;
    std::string inviteCode;
    std::string channelId = "0";
    bool hasNotch = false;
    std::shared_ptr<AndroidClientProxy> m_androidClientProxy;
    bool isSwitchAccounting = false;
    bool finishDownloadResource = false;

private:
    // The general bridge class VexaBridgingJava, made on first use and kept.
    static const HostClass& jc();
    static HostClass LoginManagerClass();
    static HostClass PayManagerClass();
    static HostClass ADManagerClass();
    static HostClass SDKHelperClass();
    static HostClass ApkUpdateHelperClass();

    // Script message through ZluaMgr.FirLuaMsg with the arguments as one array.
    template <class... A>
    static void FireScript(std::string_view id, A&&... args);
    // A script function by table and name, called when it exists.
    template <class... A>
    static void CallScript(std::string_view table, std::string_view function, A&&... args);

    void RouteReply(const std::string& jsonStr, const Rw::Reflection::ValueDictionary& reply);

    static std::function<void()>& s_privacyAcceptor();
    static inline std::optional<HostClass> _jc;
    static inline engine::Ref<SDKManager> s_instance;

    lua::LuaRef adMoveFun;
    std::string m_pushContent;
    std::string _cacheDeviceToken;
    engine::Ref<engine::Slider> vSliUpdate;
    engine::Ref<engine::Text> vSliderText;
    engine::Ref<engine::Text> _textLeftTime;
    float m_hight = 0.0f;
    bool isSend = false;
    bool isMynamic = false;
    std::int32_t contrastCount = 0;
};

template <class... A>
void SDKManager::FireScript(std::string_view id, A&&... args) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;  // messages before the scripts run are dropped
    lua_State* L = env->L();
    std::vector<lua::LuaRef> values;
    values.reserve(sizeof...(A));
    (
        [&] {
            lua::StackGuard guard(L);
            lua::Push(L, args);
            values.emplace_back(L, -1);
        }(),
        ...);
    mgr.FirLuaMsg(id, values);
}

template <class... A>
void SDKManager::CallScript(std::string_view table, std::string_view function, A&&... args) {
    const lua::LuaRef fn = ScriptCall::Find(table, function);
    if (fn.IsFunction()) fn.Call(std::forward<A>(args)...);
}
