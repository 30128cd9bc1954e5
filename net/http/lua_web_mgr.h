#pragma once
// The scripts' HTTP request service and the error reporter of the whole client. Three routes: the
// native one through the host (INativeHttp), the plain form one through the web-request component,
// and a development one to an encoding tool. One request of the service is in flight at a time;
// the others wait in four queues (system, high priority, normal native, form). Replies reach the
// script table "Network" ("Receive", "Failure"), or the request's own callbacks. Main thread only,
// except LogReport, which any thread may raise.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/mono/singleton_cs.h"
#include "net/http/error_report_queue.h"
#include "net/http/lua_web_request.h"
#include "platform/base/debug_log.h"
#include "platform/http/native_http.h"
#include "platform/http/web_requests.h"
#include "script/lua/lua_ref.h"
#include "util/report_links.h"

class ScriptBinder;
namespace lua {
class LuaEnv;
}

class LuaWebMgr : public SingletonCS<LuaWebMgr>, public IWebRequestHandler {
public:
    // The records the scripts read and write.
    struct ReqData {
        std::int32_t code = 0;
        std::int32_t data_version = 0;
        std::string token;
        std::int32_t userId = 0;
    };
    struct WebData {
        ReqData data;
    };

    using EventCallback = Delegate<void(lua::LuaRef)>;

    // Services default to the game's: the host's native HTTP stand-in answering this service, the
    // platform's web-request component.
    LuaWebMgr();
    ~LuaWebMgr() override;

    static void BindScript(ScriptBinder& b);
    // Fills the error-report seam, InstallScripts, and runs Init(true) each time the script manager
    // has run the entry script.
    static void Install();
    // This part's classes bound for every script environment made from now on, before its entry
    // script. Once.
    static void InstallScripts();

    // Test and host seams.
    void SetNativeHttp(std::shared_ptr<engine::INativeHttp> native);
    void SetWebRequests(std::shared_ptr<IWebRequests> requests, std::shared_ptr<IWebRequestEvents> events);
    engine::INativeHttp& NativeHttp() const { return *m_native; }

    // Bound for the scripts.
    using SingletonCS<LuaWebMgr>::Init;  // the singleton's own start-up stays callable beside it
    void Init(bool initLua);
    void InitLuaMsg();
    void InitLuaMsg(lua::LuaEnv& env);
    void AddWebMsgKiru(const std::string& id, const std::string& url, const std::string& token,
                       const std::string& strJson, const std::string& encryptMethod, bool highPriority,
                       bool useQueue);
    void AddWebMsgKiru(const std::string& id, const std::string& url, const std::string& token,
                       const std::string& strJson, const std::string& encryptMethod,
                       WebStringCallback successCallback, WebStringCallback failureCallback);
    void AddWebMsgNoQueue(const std::string& id, const std::string& url, const std::string& token,
                          const std::string& strJson, const std::string& encryptMethod);
    void AddWebMsg(const std::string& id, const std::string& url, const std::string& token,
                   const std::string& data, const std::string& contentType);
    void SuccessCallback(const std::string& idStr, const std::string& data);
    void FailureCallback(const std::string& data);
    void Clear();
    void Subscribe(const std::string& eventType, EventCallback callback);
    void FireCSMessage(const std::string& idStr, const lua::LuaRef& o);
    void FireLuaMessage(const std::string& cmd, const std::string& json);
    void PostException(const std::string& data, const std::string& type, const std::string& subtype,
                       const std::string& content);
    void ReportConfigError(const std::string& table, const std::string& field, const std::string& value,
                           const std::string& desc);
    void PostStatisticData(const std::string& url, const std::string& token, const std::string& data,
                           const std::string& encryptMethod);
    void RetryPrevRequest();
    void SetWebUrl(const std::string& url);
    void SetSocketUrl(const std::string& url);
    void SetIp(const std::string& value);
    void SetPort(const std::string& value);
    const std::string& WebURL() const { return m_webUrl; }
    const std::string& SocketURL() const { return m_socketUrl; }

    // Not bound.
    bool CheckReq() const;
    void NextReq();
    void CheckRequestTimeout();
    void OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) override;
    void OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) override;
    void EventsAction(const std::string& eventType, const lua::LuaRef& o);
    void OnWebRequestCallBack(const std::string& json);
    // The engine's log-message event: an exception is reported, from the main thread.
    void LogReport(const std::string& condition, const std::string& stackTrace, engine::LogLevel logType);
    void AddEncryptWebRequest(const std::string& id, const std::string& url, const std::string& token,
                              const std::string& strJson, const std::string& encryptMethod,
                              bool highPriority);
    // The host's reply entry for this service's requests (the native reply routing).
    void OnNativeReply(const std::string& jsonStr);

    // Reports waiting to be merged and posted; Flush posts the due ones.
    ErrorReportQueue& Reports() { return m_reports; }
    // Requests waiting in the four queues.
    std::size_t Queued() const;

    // Fields, in the original's order.
    WebStringCallback mCallBack;
    bool isReq = false;
    std::shared_ptr<WebReqData> CurReqData;
    lua::LuaRef m_scriptEnv;
    lua::LuaRef Receive;
    lua::LuaRef Failure;
    lua::LuaRef ReceiveNetMsg;
    std::string LuaName = "Network";
    std::int32_t NetLose = 14;
    WebStringCallback m_successCallback;
    WebStringCallback m_failureCallback;
    std::string port = "8080";
    std::string ip = "127.0.0.1";
    std::string m_webUrl;
    std::string m_socketUrl;
    double m_requestStartTime = 0;  // real time: a request times out under time scale 0 too
    std::string m_currentId;
    static inline bool addWebMsgKiru = true;
    std::string _msg_key = "msg";
    std::string _url_key = "url";
    std::string _code_key = "code";
    std::string _requestId_key = "requestId";

protected:
    void OnAfterCreateInstance() override;

private:
    enum class Queue { System, High, Normal, Form };
    struct Callbacks {
        WebStringCallback success;
        WebStringCallback failure;
    };

    void SendNative(const std::string& id, const std::string& url, const std::string& strJson,
                    const std::string& encryptMethod);
    void SendForm(const std::string& id, const std::string& url, const std::string& token,
                  const std::string& data, const std::string& contentType);
    Callbacks TakeCallbacks();
    void Fail(Callbacks& callbacks, const std::string& text);
    void HandleNativeFailure(const std::string& data);
    // False (after a log line) for a reply no sent request waits for: it timed out, or never was.
    bool TakeOutstanding(const std::string& id);
    void CallReceive(const std::string& id, const std::string& text);
    void CallFailure(const std::string& text);
    void SubscribeWebEvents();
    void Post(const std::string& report);
    void ShutDown();

    std::deque<LuaWebRequest> m_queue;
    std::deque<LuaWebRequest> m_queueKiru;
    std::deque<LuaWebRequest> m_queueSystemKiru;
    std::deque<LuaWebRequest> m_queueKiruHighPriority;
    std::unordered_map<std::string, std::vector<EventCallback>> events;

    std::shared_ptr<engine::INativeHttp> m_native;
    std::shared_ptr<IWebRequests> m_web;
    std::shared_ptr<IWebRequestEvents> m_webEvents;
    bool m_subscribed = false;
    bool m_timerArmed = false;
    bool m_shutDown = false;
    // Serial ids of this service's requests on the web-request component.
    std::unordered_set<std::int32_t> m_ownSerials;
    // Native ids sent and neither answered nor timed out, with their counts.
    std::unordered_map<std::string, int> m_outstanding;
    ErrorReportQueue m_reports;
    std::uint64_t m_logListener = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
