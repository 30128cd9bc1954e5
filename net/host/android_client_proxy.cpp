#include "net/host/android_client_proxy.h"

#include <exception>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/main_thread.h"
#include "platform/host/host_value.h"
#include "util/host_packages.h"
#include "util/p.h"

namespace {

using Handler = void (*)(SDKManager& bridge, const std::string& params);

// The names the host sends, spelled exactly as it spells them.
const std::unordered_map<std::string_view, Handler>& Handlers() {
    static const std::unordered_map<std::string_view, Handler> handlers = {
        {"GetGameConfigData", [](SDKManager& b, const std::string& p) { b.GetGameConfigData(p); }},
        {"TouchCoordinate", [](SDKManager& b, const std::string& p) { b.TouchCoordinate(p); }},
        {"IsOneLoginCallBack", [](SDKManager& b, const std::string& p) { b.IsOneLoginCallBack(p); }},
        {"DeleteAccount", [](SDKManager& b, const std::string&) { b.NativeDeleteAccount(); }},
        {"H5Pay", [](SDKManager& b, const std::string& p) { b.H5Pay(p); }},
        {"getGetuiClientIDCallBack", [](SDKManager& b, const std::string& p) { b.clientJson = p; }},
        {"CloseH5PageCallback", [](SDKManager& b, const std::string&) { b.CloseH5PageCallback(); }},
        {"OpenH5PageCallback", [](SDKManager& b, const std::string&) { b.OpenH5PageCallback(); }},
        {"appAgreePolicy", [](SDKManager& b, const std::string&) { b.AppAgreePolicy(); }},
        {"GameLogout", [](SDKManager& b, const std::string& p) { b.GameLogout(p); }},
        {"OnSetTagaCallback", [](SDKManager&, const std::string&) {}},
    };
    return handlers;
}

// A text the host passed; its null (or a value of another kind) reads as the empty text.
std::string TextOf(const std::vector<engine::HostValue>& args, std::size_t index) {
    if (index >= args.size()) return {};
    const auto* text = std::get_if<std::string>(&args[index]);
    return text ? *text : std::string();
}

}  // namespace

AndroidClientProxy::AndroidClientProxy() : engine::JavaProxy(HostPackages::Bridge("VexaJavaProxy")) {
    RW_PATCH_CTOR(AndroidClientProxy);
}

std::shared_ptr<AndroidClientProxy> AndroidClientProxy::Create() {
    RW_PATCH_STATIC(AndroidClientProxy, Create);
    auto proxy = std::make_shared<AndroidClientProxy>();
    HostClass(HostPackages::Bridge("VexaBridgingJava"))
        .CallStatic("registVexaJavaProxy", std::static_pointer_cast<engine::JavaProxy>(proxy));
    return proxy;
}

void AndroidClientProxy::Invoke(const std::string& method, const std::vector<engine::HostValue>& args) {
    // Host thread: no hook here (hooks run on the main thread), and nothing of the game is touched.
    if (method != "sendVexaMessage")
        throw engine::HostError("AndroidClientProxy: VexaJavaProxy has no method " + method);
    if (args.empty() || !std::holds_alternative<std::string>(args[0])) return;  // a null name
    // The main-thread queue keeps the order the host sent in; a proxy gone by then drops the rest.
    engine::MainThread::Post(engine::Unowned(
        [weak = weak_from_this(), name = std::get<std::string>(args[0]), params = TextOf(args, 1)] {
            if (const auto self = weak.lock()) self->sendVexaMessage(name, params);
        }));
}

void AndroidClientProxy::sendVexaMessage(const std::string& methodName, const std::string& strJsonParams) {
    RW_PATCH(AndroidClientProxy, sendVexaMessage, methodName, strJsonParams);
    SDKManager* bridge = SDKManager::instance();
    if (!bridge) return;
    const auto handler = Handlers().find(methodName);
    if (handler == Handlers().end()) return;
    try {
        handler->second(*bridge, strJsonParams);
    } catch (const std::exception& e) {
        // A failing handler must not take the messages after it down with it.
        P::LogError("AndroidClientProxy " + methodName + ": " + e.what());
    }
}
