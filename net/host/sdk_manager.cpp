/*
 * Carries calls between the game and the Android host through one component. Awake keeps the scene
 * object across scene loads, makes the first component the shared instance and then tries to reach
 * the host. Messages from the host enter at OnHostMessage, which picks a member function by
 * operation name and hands it the text. In the other direction, Install gives small adapters to
 * the HTTP, utility and report code; each looks up the instance at the moment of a call, so
 * Install may run before a component is awake. Without an instance some adapters throw HostError,
 * while others do nothing or answer false.
 */
#include "net/host/sdk_manager.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "net/host/android_client_proxy.h"
#include "net/http/lua_web_mgr.h"
#include "platform/core/game_object.h"
#include "platform/host/host_value.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "util/game_utility_links.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"
#include "util/report_links.h"

SDKManager::SDKManager() = default;
SDKManager::~SDKManager() = default;

// Look the pointer up anew for each use and check it: it turns null when the component is
// destroyed, so a kept copy could dangle.
SDKManager* SDKManager::instance() {
    return s_instance.Get();
}

void SDKManager::Awake() {
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // The first component to wake wins; a later one leaves the instance alone. Set before the host
    // is contacted, so a failure below still leaves a usable instance.
    if (!s_instance) s_instance = this;
    // Without a host (a machine with no Android application) the bridge still exists; every host
    // call then fails to its caller.
    try {
        // If Create throws, m_androidClientProxy stays null and the crash handler is not enabled;
        // if only the handler fails, the proxy is kept. Errors other than HostError pass on to the
        // caller of Awake.
        m_androidClientProxy = AndroidClientProxy::Create();
        engine::android::EnableCrashReportHandler();
    } catch (const engine::HostError& e) {
        P::LogError(std::string("SDKManager: the host is not reachable: ") + e.what());
    }
}

const HostClass& SDKManager::jc() {
    // If making the class throws, _jc stays empty and the next call tries again. The test has no
    // lock, which relies on the main-thread rule.
    if (!_jc) _jc.emplace(HostPackages::Bridge("VexaBridgingJava"));
    return *_jc;
}

// Unlike jc, this and the getters below build a new HostClass on each call and return it by value,
// so nothing is cached between calls.
HostClass SDKManager::LoginManagerClass() {
    return HostClass(HostPackages::Bridge("LoginManager"));
}

HostClass SDKManager::PayManagerClass() {
    return HostClass(HostPackages::Bridge("PayManager"));
}

HostClass SDKManager::ADManagerClass() {
    return HostClass(HostPackages::Utility("ADManager"));
}

HostClass SDKManager::SDKHelperClass() {
    return HostClass(HostPackages::Utility("SDKHelper"));
}

HostClass SDKManager::ApkUpdateHelperClass() {
    return HostClass(HostPackages::Utility("updateApk.ApkUpdateHelper"));
}

// A host callback is reachable only through an entry in this table. The lambdas capture nothing,
// so they convert to plain function pointers; the component is passed as an argument, which lets
// the one static table serve whichever component receives the message.
bool SDKManager::OnHostMessage(const std::string& method, const std::string& text) {
    using Handler = void (*)(SDKManager&, const std::string&);
    // The operations the host calls back by name; those without a parameter ignore the text.
    static const std::unordered_map<std::string_view, Handler> callbacks = {
        {"OpenVexaPage", [](SDKManager& s, const std::string& t) { s.OpenVexaPage(t); }},
        {"OpenH5PageCallback", [](SDKManager& s, const std::string&) { s.OpenH5PageCallback(); }},
        {"CloseH5PageCallback", [](SDKManager& s, const std::string&) { s.CloseH5PageCallback(); }},
        {"AppAgreePolicy", [](SDKManager& s, const std::string&) { s.AppAgreePolicy(); }},
        {"MicrophoneAuthorizationCallBack",
         [](SDKManager& s, const std::string& t) { s.MicrophoneAuthorizationCallBack(t); }},
        {"OnSetTagaCallback", [](SDKManager& s, const std::string& t) { s.OnSetTagaCallback(t); }},
        {"getGetuiClientIDCallBack",
         [](SDKManager& s, const std::string& t) { s.getGetuiClientIDCallBack(t); }},
        {"SetNotch", [](SDKManager& s, const std::string& t) { s.SetNotch(t); }},
        {"ReceiveAppData", [](SDKManager& s, const std::string& t) { s.ReceiveAppData(t); }},
        {"GetGameConfigData", [](SDKManager& s, const std::string& t) { s.GetGameConfigData(t); }},
        {"DownloadAppProgress", [](SDKManager& s, const std::string& t) { s.DownloadAppProgress(t); }},
        {"OnLoginSuccessBack", [](SDKManager& s, const std::string& t) { s.OnLoginSuccessBack(t); }},
        {"OnLoginErrorBack", [](SDKManager& s, const std::string& t) { s.OnLoginErrorBack(t); }},
        {"GameLogout", [](SDKManager& s, const std::string& t) { s.GameLogout(t); }},
        {"DeleteAccountCallBack", [](SDKManager& s, const std::string& t) { s.DeleteAccountCallBack(t); }},
        {"IsOneLoginCallBack", [](SDKManager& s, const std::string& t) { s.IsOneLoginCallBack(t); }},
        {"QyVerifiedCallBack", [](SDKManager& s, const std::string& t) { s.QyVerifiedCallBack(t); }},
        {"AntiAddictionListener", [](SDKManager& s, const std::string& t) { s.AntiAddictionListener(t); }},
        {"paySuccessCallBack", [](SDKManager& s, const std::string& t) { s.paySuccessCallBack(t); }},
        {"payFailedCallBack", [](SDKManager& s, const std::string& t) { s.payFailedCallBack(t); }},
        {"payCancelCallBack", [](SDKManager& s, const std::string& t) { s.payCancelCallBack(t); }},
        {"TipMsg", [](SDKManager& s, const std::string& t) { s.TipMsg(t); }},
        {"H5Pay", [](SDKManager& s, const std::string& t) { s.H5Pay(t); }},
        {"requestServerCallback", [](SDKManager& s, const std::string& t) { s.requestServerCallback(t); }},
        {"fPlayADFinished", [](SDKManager& s, const std::string& t) { s.fPlayADFinished(t); }},
        {"fPlayADError", [](SDKManager& s, const std::string& t) { s.fPlayADError(t); }},
        {"fLoadAdSuccess", [](SDKManager& s, const std::string& t) { s.fLoadAdSuccess(t); }},
        {"fLoadAdError", [](SDKManager& s, const std::string& t) { s.fLoadAdError(t); }},
        {"BaseToVexaMove", [](SDKManager& s, const std::string& t) { s.BaseToVexaMove(t); }},
        {"GetKeyboardSize", [](SDKManager& s, const std::string& t) { s.GetKeyboardSize(t); }},
        {"ClientKeyBoardTextCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardTextCallBack(t); }},
        {"ClientKeyBoardReturnCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardReturnCallBack(t); }},
        {"ClientKeyBoardEnterCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardEnterCallBack(t); }},
        {"ClientKeyBoardDoneCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardDoneCallBack(t); }},
        {"ClientKeyBoardJoinCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardJoinCallBack(t); }},
        {"ClientKeyBoardSearchCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardSearchCallBack(t); }},
        {"ClientKeyBoardNextCallBack",
         [](SDKManager& s, const std::string& t) { s.ClientKeyBoardNextCallBack(t); }},
        {"Keyboard_Del", [](SDKManager& s, const std::string& t) { s.Keyboard_Del(t); }},
        {"TouchCoordinate", [](SDKManager& s, const std::string& t) { s.TouchCoordinate(t); }},
    };
    // The match is exact, including case: "TipMsg" runs TipMsg(text), while "tipMsg" finds nothing
    // and gives false. The keys view string literals, so they stay valid as long as the table.
    const auto it = callbacks.find(method);
    if (it == callbacks.end()) return false;
    // An exception from the handler leaves through here. True therefore means that the handler
    // returned, not that it found the text useful.
    it->second(*this, text);
    return true;
}

namespace {

// For calls that cannot go on without the component. The name given ends up in the error, so
// Bridge("KillApp") reports "KillApp: no SDKManager is awake".
SDKManager& Bridge(const char* what) {
    SDKManager* bridge = SDKManager::instance();
    if (!bridge) throw engine::HostError(std::string(what) + ": no SDKManager is awake");
    return *bridge;
}

// SDKManager implements INativeHttp too, but the HTTP service shares ownership of what it is
// given, and the component belongs to its scene object. This adapter can be owned freely because
// it holds no pointer to the component.
struct NativeHttp final : engine::INativeHttp {
    void requestHttpServer(const std::string& id, const std::string& url, const std::string& data,
                           const std::string& encryptType, const std::string& method) override {
        Bridge("requestHttpServer").requestHttpServer(id, url, data, encryptType, method);
    }
    std::string QyDecryptParamsByCS(const std::string& method, const std::string& data) override {
        return Bridge("QyDecryptParamsByCS").QyDecryptParamsByCS(method, data);
    }
};

struct HostBridge final : IHostBridge {
    void KillApp() override { Bridge("KillApp").KillApp(); }
    void ShowVibrator(std::int32_t time, std::int32_t vibrationType, std::int32_t isVibration) override {
        // Vibration is optional, so a missing component is passed over silently, whereas KillApp
        // above throws.
        if (SDKManager* sdk = SDKManager::instance()) sdk->ShowVibrator(time, vibrationType, isVibration);
    }
};

// hasNotch is read on each query, so a value that changes after Install is seen. With no component
// the answer is false.
struct NotchBridge final : INotchBridge {
    bool HasNotch() const override {
        const SDKManager* bridge = SDKManager::instance();
        return bridge && bridge->hasNotch;
    }
};

struct Statistics final : IDotStatistics {
    void CVDotstatistics(std::string_view actentryid, std::string_view subactid, std::string_view materialid,
                         std::string_view type) override {
        // The views are copied because the component takes std::string references. The copies live
        // only until this call ends, so a callee that keeps a value must copy it.
        Bridge("CVDotstatistics")
            .CVDotstatistics(std::string(actentryid), std::string(subactid), std::string(materialid),
                             std::string(type));
    }
};

}  // namespace

// Needs no component and no host: it only hands over the adapters and registers the script side.
void SDKManager::Install() {
    LuaWebMgr::Instance().SetNativeHttp(std::make_shared<NativeHttp>());
    GameUtilityLinks::SetHostBridge(std::make_shared<HostBridge>());
    GameUtilityUILinks::SetNotchBridge(std::make_shared<NotchBridge>());
    ReportLinks::SetStatistics(std::make_shared<Statistics>());
    InstallScripts();
}

void SDKManager::InstallScripts() {
    // The static's initializer runs on the first call only, so repeated calls, from Install or
    // directly, do not register the type or add the setup step twice. If it throws, the next call
    // runs it again.
    static const bool once = [] {
        engine::ComponentTypes::Register<SDKManager>("SDKManager");
        // Bound before the entry script runs, which may ask the bridge at once.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { env.Binder().Bind<SDKManager>(); });
        return true;
    }();
    (void)once;
}
