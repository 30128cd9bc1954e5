/*
 * Sends the scripts' HTTP requests, hands back the answers and passes error reports on. A send on
 * the native or form route raises isReq, and while it is up the queueing calls store a record
 * instead. An answer is first matched, by id in m_outstanding or by serial in m_ownSerials; then
 * isReq is lowered, the answer goes to the request's own callbacks or to the script functions, and
 * NextReq starts a waiting record. InitLuaMsg must have found the script functions before scripts
 * can hear anything. A timer fails native requests left unanswered too long.
 */
#include "net/http/lua_web_mgr.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <exception>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "net/http/json_text_detail.h"
#include "net/http/net_http_scripts.h"
#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/http/web_request_component.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/app_const.h"
#include "util/p.h"
#include "util/printer.h"
#include "util/unicode_text.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kErrorLogPath = "hxvo/errorlog";
// The longest message a report carries, counted in the units of Utf16Prefix and not in bytes.
constexpr std::size_t kMessageUnits = 5000;
constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded;charset=UTF-8";

// The user data of this service's form and development requests: a string-keyed dictionary.
const Json* UserDictionary(const std::any& userData) {
    // The pointer form of any_cast gives null for another type instead of throwing. The type must
    // match exactly, so user data has to be stored as this ordered Json and not as plain
    // nlohmann::json.
    const Json* data = std::any_cast<Json>(&userData);
    return data && data->is_object() ? data : nullptr;
}

// A text comes back without quotes and anything else as compact JSON, so a status of 1 and a
// status of "1" both read as "1". A missing member reads as empty, which callers can't tell from
// an empty text.
std::string Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return {};
    return it->is_string() ? it->get<std::string>() : http_detail::Dump(*it);
}

// The address in AppConst wins over the setting. If both are empty the result is empty, which Post
// takes as no service configured.
std::string LogReportUrl() {
    if (!AppConst::logReportUrl.empty()) return AppConst::logReportUrl;
    return engine::Settings::Get("app.logReportUrl");
}

// The base address of the development encoding tool.
std::string DevToolUrl() {
    std::string url = engine::Settings::Get("web.devToolUrl", "http://127.0.0.1:8080/");
    // Operation paths are appended directly, so a base without a final slash gets one here; an
    // empty base stays empty.
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

}  // namespace

// ---- records

LuaWebRequest::LuaWebRequest(std::string id, std::string url, std::string token, std::string request,
                             std::string method, WebStringCallback callback)
    : m_encryptMethod(std::move(method)),
      m_id(std::move(id)),
      m_url(std::move(url)),
      m_token(std::move(token)),
      m_request(std::move(request)),
      m_callback(std::move(callback)) {
    // The members are passed, not the parameters, which have been moved from by now.
    RW_PATCH_CTOR(LuaWebRequest, m_id, m_url, m_token, m_request, m_encryptMethod, m_callback);
    // An empty id is only reported on the console; the record is still built and can be queued.
    if (m_id.empty()) {
        const LogValue text("发送协议号为空");
        Printer::PrintYellow(std::span<const LogValue>(&text, 1));
    }
}

// ---- the service

LuaWebMgr::LuaWebMgr() : m_reports([this](const std::string& report) { Post(report); }) {
    RW_PATCH_CTOR(LuaWebMgr);
    // The weak pointer expires with this object, so a reply that arrives after its destruction is
    // dropped before the captured this is used. m_alive has its value already, since member
    // initialisers run before the constructor body.
    m_native = std::make_shared<engine::NativeHttpStandIn>(
        [this, alive = std::weak_ptr<bool>(m_alive)](const std::string& reply) {
            if (alive.lock()) OnNativeReply(reply);
        });
    // One component fills both roles: requests go out through m_web and their events come back
    // through m_webEvents. The two must belong together, because events are recognised by the
    // serials m_web gave out.
    const auto component = engine::WebRequestComponent::Shared();
    m_web = component;
    m_webEvents = component;
}

LuaWebMgr::~LuaWebMgr() {
    *m_alive = false;
    // ShutDown has already detached the listeners and reset the service pointers, so the lines
    // below would otherwise call through a null m_webEvents.
    if (m_shutDown) return;
    if (m_timerArmed) TimerManager::StopTimer(TimerCallBack(this, &LuaWebMgr::CheckRequestTimeout));
    if (m_logListener) engine::LogSink::RemoveListener(m_logListener);
    if (m_subscribed) m_webEvents->Unsubscribe(*this);
}

void LuaWebMgr::OnAfterCreateInstance() {
    RW_PATCH(LuaWebMgr, OnAfterCreateInstance);
    // The singleton outlives the engine's statics: it lets go of them while they still exist,
    // whether or not it was installed.
    static const bool shutDownAtExit = [] {
        // Exit handlers and the destructors of statics run in reverse order of registration, so
        // statics already complete at this point still exist when ShutDown runs. The
        // function-local static keeps the handler to one registration, even if this method runs
        // again.
        return std::atexit([] { LuaWebMgr::Instance().ShutDown(); }) == 0;
    }();
    (void)shutDownAtExit;
    // From creation on, every exception the engine logs is reported, before Init.
    m_logListener = engine::LogSink::AddListener(
        engine::Unowned([this, alive = std::weak_ptr<bool>(m_alive)](const engine::LogMessage& m) {
            // Only exceptions go further. Reporting other levels would also pick up the warnings
            // and errors this service logs itself.
            if (m.level != engine::LogLevel::Exception) return;
            // The texts are copied because the posted closure runs later, when the message it was
            // called with may be gone.
            const std::string condition(m.text);
            const std::string stackTrace(m.stackTrace);
            engine::MainThread::Post(engine::Unowned([this, alive, condition, stackTrace] {
                if (alive.lock()) LogReport(condition, stackTrace, engine::LogLevel::Exception);
            }));
        }));
}

// Runs at most once, whether from the exit handler or earlier. Afterwards the native and web
// services are null, so nothing may be sent through this object any more.
void LuaWebMgr::ShutDown() {
    if (m_shutDown) return;
    m_shutDown = true;
    *m_alive = false;
    if (m_logListener) engine::LogSink::RemoveListener(m_logListener);
    if (m_subscribed) m_webEvents->Unsubscribe(*this);
    m_native.reset();
    m_web.reset();
    m_webEvents.reset();
}

void LuaWebMgr::Install() {
    // The seam forwards to the singleton, which lives for the process.
    struct Reporter final : IErrorReporter {
        // A bare error message has no type of its own, so it is filed as a script exception with
        // empty content.
        void ReportError(std::string_view message) override {
            LuaWebMgr::Instance().PostException(std::string(message), "exception", "luaexception", "");
        }
        void PostException(std::string_view data, std::string_view type, std::string_view subtype,
                           std::string_view content) override {
            LuaWebMgr::Instance().PostException(std::string(data), std::string(type), std::string(subtype),
                                                std::string(content));
        }
    };
    // The reporter is set again on each call, but the start-up action must be added once only; a
    // second one would run Init twice after each entry script.
    static bool installed = false;
    Instance();
    ReportLinks::SetErrorReporter(std::make_shared<Reporter>());
    if (installed) return;
    installed = true;
    InstallScripts();
    ZluaMgr::AddStartupAction([] { LuaWebMgr::Instance().Init(true); });
}

// AddEnvSetup is called while the static is being initialised, and the comma expression merely
// gives that static a value. Later calls, from Install or from elsewhere, therefore add no second
// setup.
void LuaWebMgr::InstallScripts() {
    // Before the entry script, which may queue requests at once.
    static const bool once =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindNetHttpScripts(env.Binder()); }), true);
    (void)once;
}

// A null service is ignored, so m_native stays usable for the senders and for NativeHttp, which
// dereference it unchecked.
void LuaWebMgr::SetNativeHttp(std::shared_ptr<engine::INativeHttp> native) {
    if (native) m_native = std::move(native);
}

// Either argument may be null to keep the present service. The old event source is left before it
// is replaced, as it could not be reached afterwards. The new one is subscribed to by the next
// Init, form, callback or development request.
void LuaWebMgr::SetWebRequests(std::shared_ptr<IWebRequests> requests,
                               std::shared_ptr<IWebRequestEvents> events) {
    if (m_subscribed) {
        m_webEvents->Unsubscribe(*this);
        m_subscribed = false;
    }
    if (requests) m_web = std::move(requests);
    if (events) m_webEvents = std::move(events);
    // Serials belong to the component that gave them out; a kept one could match an unrelated
    // request of the new component.
    m_ownSerials.clear();
}

void LuaWebMgr::SubscribeWebEvents() {
    // Subscribing again keeps one subscription.
    m_webEvents->Subscribe(*this);
    // Remembered so that the destructor, ShutDown and SetWebRequests know there is a subscription
    // to undo.
    m_subscribed = true;
}

// Safe to repeat, and it is repeated after each run of the entry script: the event subscription
// stays single, the timer restarts, and the script functions are looked up anew.
void LuaWebMgr::Init(bool initLua) {
    RW_PATCH(LuaWebMgr, Init, initLua);
    SubscribeWebEvents();
    if (initLua) InitLuaMsg();
    // Real time: the check runs at time scale 0 too. Arming it again restarts the running timer.
    if (engine::Player::Current()) TimerManager::GetInstance();  // the timers run on its updates
    TimerManager::StartTimer(TimerCallBack(this, &LuaWebMgr::CheckRequestTimeout), 1.0f, true, false, true);
    m_timerArmed = true;
}

void LuaWebMgr::InitLuaMsg() {
    RW_PATCH(LuaWebMgr, InitLuaMsg);
    // Without a script environment the earlier references stay as they are.
    if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv()) InitLuaMsg(*env);
}

// Looks up the table named by LuaName and keeps its two functions, so later answers need no
// lookup. If the script replaces a function in the table, this must run again to notice. Without
// the table both references become empty, and CallReceive and CallFailure then do nothing.
void LuaWebMgr::InitLuaMsg(lua::LuaEnv& env) {
    RW_PATCH_OVERLOAD(LuaWebMgr, InitLuaMsg, 1, env);
    m_scriptEnv = env.Global(LuaName);
    Receive = m_scriptEnv.IsTable() ? m_scriptEnv.Get("Receive") : lua::LuaRef();
    Failure = m_scriptEnv.IsTable() ? m_scriptEnv.Get("Failure") : lua::LuaRef();
}

// A script error is logged and goes no further. The answer handlers call NextReq after this, and
// an escaping exception would skip it and leave the queues waiting.
void LuaWebMgr::CallReceive(const std::string& id, const std::string& text) {
    if (!Receive.IsFunction()) return;
    try {
        Receive.Call(id, text);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void LuaWebMgr::CallFailure(const std::string& text) {
    if (!Failure.IsFunction()) return;
    try {
        Failure.Call(text);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

// Empties the members explicitly, because a moved-from callback need not be empty. The caller then
// works on a local pair, so an answer uses its callbacks once and a callback is never overwritten
// while it runs.
LuaWebMgr::Callbacks LuaWebMgr::TakeCallbacks() {
    Callbacks taken{std::move(m_successCallback), std::move(m_failureCallback)};
    m_successCallback = nullptr;
    m_failureCallback = nullptr;
    return taken;
}

// Tells one party of the failure: the request's own callback if it has one, otherwise the script's
// Failure. The pair is cleared before the call, which also drops the success callback, so the same
// request can't be answered twice.
void LuaWebMgr::Fail(Callbacks& callbacks, const std::string& text) {
    if (callbacks.failure) {
        const auto failure = std::move(callbacks.failure);
        callbacks = {};
        try {
            failure(text);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
        return;
    }
    CallFailure(text);
}

// ---- the native route

void LuaWebMgr::SendNative(const std::string& id, const std::string& url, const std::string& strJson,
                           const std::string& encryptMethod) {
    // The state is complete before the host is called, so a reply delivered from within
    // requestHttpServer already finds its id counted and its start time set.
    isReq = true;
    m_requestStartTime = engine::Time::RealtimeSinceStartup();
    m_currentId = id;
    // A count and not a flag, since unqueued sends may put the same id in flight more than once.
    ++m_outstanding[id];
    m_native->requestHttpServer(id, url, strJson, encryptMethod, "post");
}

void LuaWebMgr::AddWebMsgKiru(const std::string& id, const std::string& url, const std::string& token,
                              const std::string& strJson, const std::string& encryptMethod, bool highPriority,
                              bool useQueue) {
    RW_PATCH(LuaWebMgr, AddWebMsgKiru, id, url, token, strJson, encryptMethod, highPriority, useQueue);
    // With the native route switched off the request is dropped without notice; the overload with
    // callbacks reports it instead.
    if (!addWebMsgKiru) return;
    // Only a queueing call waits for the request in flight. With useQueue false the request goes
    // out beside it.
    if (useQueue && isReq) {
        (highPriority ? m_queueKiruHighPriority : m_queueKiru)
            .emplace_back(id, url, token, strJson, encryptMethod, nullptr);
        return;
    }
    SendNative(id, url, strJson, encryptMethod);
}

// For callers that want the answer themselves instead of in the script table. If a request is in
// flight, this one always joins the normal queue, and NextReq installs its callbacks when its turn
// comes.
void LuaWebMgr::AddWebMsgKiru(const std::string& id, const std::string& url, const std::string& token,
                              const std::string& strJson, const std::string& encryptMethod,
                              WebStringCallback successCallback, WebStringCallback failureCallback) {
    RW_PATCH_OVERLOAD(LuaWebMgr, AddWebMsgKiru, 1, id, url, token, strJson, encryptMethod, successCallback,
                      failureCallback);
    SubscribeWebEvents();
    if (isReq) {
        // Queued with its own callbacks; the callbacks of the request in flight stay its own.
        LuaWebRequest request(id, url, token, strJson, encryptMethod, nullptr);
        request.successCallback = std::move(successCallback);
        request.failureCallback = std::move(failureCallback);
        m_queueKiru.push_back(std::move(request));
        return;
    }
    if (!addWebMsgKiru) {
        // Nothing is sent; a request with callbacks still hears of it.
        Callbacks callbacks{nullptr, std::move(failureCallback)};
        Fail(callbacks, http_detail::Dump(Json{{"id", id}}));
        return;
    }
    // Stored before sending, so that a reply arriving during SendNative finds them. The branch
    // above guarantees that no other request's callbacks are replaced.
    m_successCallback = std::move(successCallback);
    m_failureCallback = std::move(failureCallback);
    SendNative(id, url, strJson, encryptMethod);
}

void LuaWebMgr::AddWebMsgNoQueue(const std::string& id, const std::string& url, const std::string& token,
                                 const std::string& strJson, const std::string& encryptMethod) {
    RW_PATCH(LuaWebMgr, AddWebMsgNoQueue, id, url, token, strJson, encryptMethod);
    AddWebMsgKiru(id, url, token, strJson, encryptMethod, false, false);
}

bool LuaWebMgr::TakeOutstanding(const std::string& id) {
    const auto it = m_outstanding.find(id);
    if (it == m_outstanding.end()) {
        engine::Debug::LogWarning("web回调已超时或未请求，已丢弃：" + id);
        return false;
    }
    // Takes one send off the count. An id sent twice starts at 2: the first reply leaves 1, the
    // second erases the entry, and a third finds nothing and is refused above.
    if (--it->second <= 0) m_outstanding.erase(it);
    return true;
}

// Refuses a reply that is no longer awaited before touching any state, so a late one can't release
// isReq or use up the callbacks of the request now in flight.
void LuaWebMgr::SuccessCallback(const std::string& idStr, const std::string& data) {
    RW_PATCH(LuaWebMgr, SuccessCallback, idStr, data);
    if (!TakeOutstanding(idStr)) return;
    isReq = false;
    Callbacks callbacks = TakeCallbacks();
    // An own callback gets the data even when it is empty, while the script's Receive is called
    // only when both id and data have text.
    if (callbacks.success) {
        try {
            callbacks.success(data);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    } else if (!idStr.empty() && !data.empty()) {
        CallReceive(idStr, data);
    }
    NextReq();
}

void LuaWebMgr::FailureCallback(const std::string& data) {
    RW_PATCH(LuaWebMgr, FailureCallback, data);
    // A failure of a request this service no longer waits for is dropped like a late reply.
    const Json reply = Json::parse(data, nullptr, false);
    // Only a text id can be matched. A text that is not JSON, or has no such id, skips the check
    // and counts as the failure of the current request.
    if (reply.is_object() && reply.contains("id") && reply["id"].is_string() &&
        !TakeOutstanding(reply["id"].get<std::string>()))
        return;
    HandleNativeFailure(data);
}

// The common end of a refused and a timed-out request; the caller has already settled the count in
// m_outstanding. Empty data reaches an own callback but not the script.
void LuaWebMgr::HandleNativeFailure(const std::string& data) {
    isReq = false;
    Callbacks callbacks = TakeCallbacks();
    if (callbacks.failure) {
        Fail(callbacks, data);
    } else if (!data.empty()) {
        CallFailure(data);
    }
    NextReq();
}

void LuaWebMgr::CheckRequestTimeout() {
    RW_PATCH(LuaWebMgr, CheckRequestTimeout);
    // Only SendNative sets the id, and NextReq clears it, so form and development requests are not
    // timed here.
    if (m_currentId.empty()) return;
    // The limit is the one of the web-request component, though the request went through the host.
    // With a limit of 30 and a start at 100.0, a check at 129.9 returns and one at 130.0 fails the
    // request.
    if (engine::Time::RealtimeSinceStartup() - m_requestStartTime < static_cast<double>(m_web->Timeout()))
        return;
    const std::string id = m_currentId;
    m_currentId.clear();
    // Its reply, should it still come, is late and dropped.
    if (const auto it = m_outstanding.find(id); it != m_outstanding.end() && --it->second <= 0)
        m_outstanding.erase(it);
    // Goes past FailureCallback on purpose: that would look for the count just taken off and could
    // drop this failure as a late reply. The receiver gets only the id, as in {"id":"7"}.
    HandleNativeFailure(http_detail::Dump(Json{{"id", id}}));
}

// Routes a host reply by its status. Text that does not parse, or lacks id or status, is ignored,
// and so is an empty id, which is what PostStatisticData sends. A success passes on the data
// member alone, a failure the whole reply.
void LuaWebMgr::OnNativeReply(const std::string& jsonStr) {
    RW_PATCH(LuaWebMgr, OnNativeReply, jsonStr);
    const Json reply = Json::parse(jsonStr, nullptr, false);
    if (!reply.is_object() || !reply.contains("id") || !reply.contains("status")) return;
    const std::string id = Member(reply, "id");
    if (Member(reply, "status") == "1") {
        if (!id.empty() && reply.contains("data")) SuccessCallback(id, Member(reply, "data"));
        return;
    }
    if (!id.empty()) FailureCallback(jsonStr);
}

// ---- the form route

void LuaWebMgr::SendForm(const std::string& id, const std::string& url, const std::string& token,
                         const std::string& data, const std::string& contentType) {
    isReq = true;
    // Travels with the request and comes back in its event, which is how the answer handlers learn
    // the id; the event itself is matched by serial only.
    Json userData = Json::object();
    userData["id"] = id;
    userData["data"] = data;
    std::int32_t serial = 0;
    // With empty data no form is passed at all, so neither the token nor the content type goes
    // out.
    if (!data.empty()) {
        const WebForm form{{"Content-Type", contentType}, {"param", data}, {"token", token}};
        serial = m_web->AddWebRequest(url, &form, std::move(userData));
    } else {
        serial = m_web->AddWebRequest(url, nullptr, std::move(userData));
    }
    // The serial is known only once AddWebRequest returns, so its event must come after that; an
    // event for an unrecorded serial is ignored as another caller's.
    m_ownSerials.insert(serial);
}

void LuaWebMgr::AddWebMsg(const std::string& id, const std::string& url, const std::string& token,
                          const std::string& data, const std::string& contentType) {
    RW_PATCH(LuaWebMgr, AddWebMsg, id, url, token, data, contentType);
    SubscribeWebEvents();
    if (isReq) {
        // The record has no place for a content type; NextReq sends it with kFormContentType.
        m_queue.emplace_back(id, url, token, data, "", nullptr);
        return;
    }
    SendForm(id, url, token, data, contentType);
}

void LuaWebMgr::OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) {
    RW_PATCH(LuaWebMgr, OnWebRequestSuccess, sender, e);
    // Other callers' requests are theirs alone.
    if (m_ownSerials.erase(e.serialId) == 0) return;
    // The erase above both tests and forgets the serial, so a second event for the same request
    // stops there.
    isReq = false;
    const Json* userData = UserDictionary(e.userData);
    if (!userData) {
        NextReq();
        return;
    }
    // Taken before any NextReq below, because NextReq clears the members and may install the
    // callbacks of the next request.
    Callbacks callbacks = TakeCallbacks();
    const std::string id = Member(*userData, "id");
    std::string text(e.bytes.begin(), e.bytes.end());
    // An empty body and the bare word null both count as failures, told with the request's user
    // data since there is no answer to show.
    if (text.empty() || text == "null") {
        NextReq();
        P::LogError("web返回为空：" + id);
        Fail(callbacks, http_detail::Dump(*userData));
        return;
    }
    // Looks at the first character only: an array such as "[1]" or an HTML page is refused, while
    // a text starting with "@" passes. The body is not parsed here, so malformed JSON behind a "{"
    // still reaches the receiver.
    if (text.front() != '{' && text.front() != '@') {
        NextReq();
        P::LogError("非法Json回调：" + id);
        Fail(callbacks, http_detail::Dump(*userData));
        return;
    }
    // SendForm stores no method, so of the requests sent here only those of AddEncryptWebRequest
    // take this step.
    if (userData->contains("method")) text = m_native->QyDecryptParamsByCS(Member(*userData, "method"), text);
    if (callbacks.success) {
        try {
            callbacks.success(text);
        } catch (const std::exception& ex) {
            P::LogException(ex);
        }
    } else {
        CallReceive(id, text);
    }
    NextReq();
}

void LuaWebMgr::OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) {
    RW_PATCH(LuaWebMgr, OnWebRequestFailure, sender, e);
    if (m_ownSerials.erase(e.serialId) == 0) return;
    isReq = false;
    Callbacks callbacks = TakeCallbacks();
    // An own callback is told with an empty text and nothing is logged. Otherwise the address and
    // error go to the log, and the script gets the user data, from which it can read the id.
    if (callbacks.failure) {
        Fail(callbacks, "");
    } else if (const Json* userData = UserDictionary(e.userData)) {
        P::LogError("Http Send Error : url:" + e.webRequestUri + "\terrormsg:" + e.errorMessage);
        CallFailure(http_detail::Dump(*userData));
    }
    NextReq();
}

// ---- queues

bool LuaWebMgr::CheckReq() const {
    RW_PATCH(LuaWebMgr, CheckReq);
    return isReq;
}

std::size_t LuaWebMgr::Queued() const {
    return m_queue.size() + m_queueKiru.size() + m_queueSystemKiru.size() + m_queueKiruHighPriority.size();
}

// Starts at most one waiting request: system first, then high priority, then normal, and a form
// request only when those three are empty. isReq must be down on entry; otherwise the send below
// would put the record back in a queue, without its callbacks.
void LuaWebMgr::NextReq() {
    RW_PATCH(LuaWebMgr, NextReq);
    m_successCallback = nullptr;
    m_failureCallback = nullptr;
    m_currentId.clear();
    for (auto* queue : {&m_queueSystemKiru, &m_queueKiruHighPriority, &m_queueKiru}) {
        if (queue->empty()) continue;
        // Moved out and removed before anything is called, so a callback or send that changes the
        // queue can't touch the record in use.
        LuaWebRequest request = std::move(queue->front());
        queue->pop_front();
        if (!addWebMsgKiru) {
            // Dropped while the native route is off; its callbacks still hear of it.
            Callbacks callbacks{nullptr, std::move(request.failureCallback)};
            if (callbacks.failure) Fail(callbacks, http_detail::Dump(Json{{"id", request.m_id}}));
            return;
        }
        // The callbacks are installed here because the overload called next takes none and leaves
        // these members alone.
        m_successCallback = std::move(request.successCallback);
        m_failureCallback = std::move(request.failureCallback);
        AddWebMsgKiru(request.m_id, request.m_url, request.m_token, request.m_request,
                      request.m_encryptMethod, queue == &m_queueKiruHighPriority, true);
        return;
    }
    if (m_queue.empty()) return;
    LuaWebRequest request = std::move(m_queue.front());
    m_queue.pop_front();
    AddWebMsg(request.m_id, request.m_url, request.m_token, request.m_request, std::string(kFormContentType));
}

// Waiting requests are forgotten without their callbacks being told. isReq goes down with them, so
// the next request is sent at once.
void LuaWebMgr::Clear() {
    RW_PATCH(LuaWebMgr, Clear);
    CurReqData = nullptr;
    mCallBack = nullptr;
    m_successCallback = nullptr;
    m_failureCallback = nullptr;
    isReq = false;
    m_queue.clear();
    m_queueKiru.clear();
    m_queueSystemKiru.clear();
    m_queueKiruHighPriority.clear();
}

// ---- named events

void LuaWebMgr::Subscribe(const std::string& eventType, EventCallback callback) {
    RW_PATCH(LuaWebMgr, Subscribe, eventType, callback);
    // An empty callback is ignored, so EventsAction can call every entry. Listeners of one name
    // are called in the order they were added, and one added twice is called twice.
    if (callback) events[eventType].push_back(std::move(callback));
}

void LuaWebMgr::FireCSMessage(const std::string& idStr, const lua::LuaRef& o) {
    RW_PATCH(LuaWebMgr, FireCSMessage, idStr, o);
    EventsAction(idStr, o);
}

void LuaWebMgr::EventsAction(const std::string& eventType, const lua::LuaRef& o) {
    RW_PATCH(LuaWebMgr, EventsAction, eventType, o);
    const auto it = events.find(eventType);
    if (it == events.end()) return;
    const auto listeners = it->second;  // a listener may subscribe more
    for (const auto& listener : listeners) {
        // Guarded one by one, so a listener that throws does not keep the others from the event.
        try {
            listener(o);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
}

// Uses the same script entry as an answer, with the command in the place of the request id.
void LuaWebMgr::FireLuaMessage(const std::string& cmd, const std::string& json) {
    RW_PATCH(LuaWebMgr, FireLuaMessage, cmd, json);
    CallReceive(cmd, json);
}

void LuaWebMgr::OnWebRequestCallBack(const std::string& json) {
    RW_PATCH(LuaWebMgr, OnWebRequestCallBack, json);
    if (!mCallBack) return;
    // Emptied before the call, so it fires once and the callback may set a new one for the next
    // answer.
    const auto callback = std::move(mCallBack);
    mCallBack = nullptr;
    callback(json);
}

// ---- error reports

void LuaWebMgr::LogReport(const std::string& condition, const std::string& stackTrace,
                          engine::LogLevel logType) {
    RW_PATCH(LuaWebMgr, LogReport, condition, stackTrace, logType);
    if (logType != engine::LogLevel::Exception) return;
    // Off the main thread the call posts itself with copies of its arguments and returns; the
    // second pass finds itself on the main thread and goes on.
    if (!engine::MainThread::IsMainThread()) {
        engine::MainThread::Post(
            engine::Unowned([this, alive = std::weak_ptr<bool>(m_alive), condition, stackTrace, logType] {
                if (alive.lock()) LogReport(condition, stackTrace, logType);
            }));
        return;
    }
    // The stack trace is the report's message and the condition its content. PostException drops
    // empty data, so an exception without a stack trace sends no report.
    PostException(stackTrace, "exception", "csexception", condition);
}

void LuaWebMgr::PostException(const std::string& data, const std::string& type, const std::string& subtype,
                              const std::string& content) {
    RW_PATCH(LuaWebMgr, PostException, data, type, subtype, content);
    if (data.empty()) return;
    // Nothing is sent here. m_reports holds the report and later calls Post through the function
    // given in the constructor.
    m_reports.Add({{"code", "10000"},
                   {"message", std::string(UnicodeText::Utf16Prefix(data, kMessageUnits))},
                   {"type", type},
                   {"content", content},
                   {"subtype", subtype},
                   {"lt", "10000"}});
}

void LuaWebMgr::ReportConfigError(const std::string& table, const std::string& field,
                                  const std::string& value, const std::string& desc) {
    RW_PATCH(LuaWebMgr, ReportConfigError, table, field, value, desc);
    m_reports.Add({{"code", "10001"},
                   {"message", table + ", " + field + ", " + value + ", " + desc},
                   {"type", "0"},
                   {"content", ""},
                   {"subtype", "Cnfunexpected"},
                   {"lt", "10000"}});
}

void LuaWebMgr::Post(const std::string& report) {
    const std::string base = LogReportUrl();
    if (base.empty()) {
        // No log-report service configured: the report stays in the log.
        engine::Debug::LogWarning("error report (no app.logReportUrl): " + report);
        return;
    }
    // Address and path are joined with nothing between, so the configured address has to end with
    // a slash.
    PostStatisticData(base + std::string(kErrorLogPath), "", report, "base64");
}

void LuaWebMgr::PostStatisticData(const std::string& url, const std::string& token, const std::string& data,
                                  const std::string& encryptMethod) {
    RW_PATCH(LuaWebMgr, PostStatisticData, url, token, data, encryptMethod);
    // Sent outside the request flow: isReq is not raised and nothing is counted, so it never waits
    // or holds up a queue. The empty id makes OnNativeReply ignore a reply that repeats it.
    m_native->requestHttpServer("", url, data, encryptMethod, "post");
}

// ---- the development route

void LuaWebMgr::AddEncryptWebRequest(const std::string& id, const std::string& url, const std::string& token,
                                     const std::string& strJson, const std::string& encryptMethod,
                                     bool highPriority) {
    RW_PATCH(LuaWebMgr, AddEncryptWebRequest, id, url, token, strJson, encryptMethod, highPriority);
    SubscribeWebEvents();
    Json userData = Json::object();
    userData["id"] = id;
    userData["url"] = url;
    userData["token"] = token;
    // Its presence makes OnWebRequestSuccess run the answer through QyDecryptParamsByCS.
    userData["method"] = encryptMethod;
    userData["highPriority"] = highPriority;
    WebForm form;
    std::string operation = "ToolForDev/base64/encode";
    if (encryptMethod == "base64") {
        form.emplace_back("str", strJson);
    } else if (encryptMethod == "bpsign") {
        operation = "ToolForDev/bpSign/getBpSign";
        // Each member becomes a form field, texts as they are and other values as compact JSON:
        // {"a":"x","b":5} gives a=x and b=5. Text that is not a JSON object gives an empty form.
        const Json members = Json::parse(strJson, nullptr, false);
        if (members.is_object())
            for (const auto& [name, value] : members.items())
                form.emplace_back(name,
                                  value.is_string() ? value.get<std::string>() : http_detail::Dump(value));
    } else if (encryptMethod == "decode") {
        operation = "ToolForDev/base64/decode";
        form.emplace_back("str", strJson);
    }
    // Sent at once, whatever is in flight, and only the serial is recorded so that the answer is
    // recognised.
    m_ownSerials.insert(m_web->AddWebRequest(DevToolUrl() + operation, &form, std::move(userData)));
}

// ---- stored texts

void LuaWebMgr::RetryPrevRequest() {
    RW_PATCH(LuaWebMgr, RetryPrevRequest);
}

// Only stores the text for WebURL to return; each request takes its address from its own
// arguments.
void LuaWebMgr::SetWebUrl(const std::string& url) {
    RW_PATCH(LuaWebMgr, SetWebUrl, url);
    m_webUrl = url;
}

void LuaWebMgr::SetSocketUrl(const std::string& url) {
    RW_PATCH(LuaWebMgr, SetSocketUrl, url);
    m_socketUrl = url;
}

void LuaWebMgr::SetIp(const std::string& value) {
    RW_PATCH(LuaWebMgr, SetIp, value);
    ip = value;
}

void LuaWebMgr::SetPort(const std::string& value) {
    RW_PATCH(LuaWebMgr, SetPort, value);
    port = value;
}
