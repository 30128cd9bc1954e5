/*
 * Registers the HTTP services and their record types with the script binder, which makes them
 * reachable from Lua. BindNetHttpScripts is the entry point: it passes three classes to Bind, and
 * the manager's own BindScript binds a further record on the way. The quoted strings are the names
 * the scripts use, so changing one breaks the scripts even though the C++ still compiles.
 */
#include "net/http/net_http_scripts.h"

#include "net/http/client_http_net_service.h"
#include "net/http/lua_web_mgr.h"
#include "net/http/lua_web_request.h"
#include "script/lua/script_binder.h"

void LuaWebRequest::BindScript(ScriptBinder& b) {
    // The five constructor strings are id, url, token, request and method, in that order. They
    // share one type, so a swapped pair still compiles and binds.
    b.Class<LuaWebRequest>()
        .Constructor<std::string, std::string, std::string, std::string, std::string, WebStringCallback>()
        .Field("m_encryptMethod", &LuaWebRequest::m_encryptMethod)
        .Field("m_id", &LuaWebRequest::m_id)
        .Field("m_url", &LuaWebRequest::m_url)
        .Field("m_token", &LuaWebRequest::m_token)
        .Field("m_request", &LuaWebRequest::m_request)
        .Field("m_callback", &LuaWebRequest::m_callback)
        .Field("successCallback", &LuaWebRequest::successCallback)
        .Field("failureCallback", &LuaWebRequest::failureCallback);
}

void WebReqData::BindScript(ScriptBinder& b) {
    b.Class<WebReqData>()
        .Constructor<>()
        .Field("id", &WebReqData::id)
        .Field("data", &WebReqData::data)
        .Field("token", &WebReqData::token);
}

void LuaWebMgr::BindScript(ScriptBinder& b) {
    // This record is bound here and not in BindNetHttpScripts, so it reaches the scripts together
    // with the manager.
    b.Bind<WebReqData>();
    b.Class<ReqData>()
        .Constructor<>()
        .Field("code", &ReqData::code)
        .Field("data_version", &ReqData::data_version)
        .Field("token", &ReqData::token)
        .Field("userId", &ReqData::userId);
    b.Class<WebData>().Constructor<>().Field("data", &WebData::data);
    using S = const std::string&;
    // Both AddWebMsgKiru overloads go under one script name and differ only in their last two
    // arguments: two flags or two callbacks. The casts pick the C++ overload. Instance spells out
    // its reference return type, because a deduced one would be a value, not the shared manager.
    b.Class<LuaWebMgr>()
        .StaticProperty("Instance", []() -> LuaWebMgr& { return LuaWebMgr::Instance(); })
        .Method("Init", static_cast<void (LuaWebMgr::*)(bool)>(&LuaWebMgr::Init))
        .Method("InitLuaMsg", static_cast<void (LuaWebMgr::*)()>(&LuaWebMgr::InitLuaMsg))
        .Method("AddWebMsgKiru",
                static_cast<void (LuaWebMgr::*)(S, S, S, S, S, bool, bool)>(&LuaWebMgr::AddWebMsgKiru))
        .Method("AddWebMsgKiru",
                static_cast<void (LuaWebMgr::*)(S, S, S, S, S, WebStringCallback, WebStringCallback)>(
                    &LuaWebMgr::AddWebMsgKiru))
        .Method("AddWebMsgNoQueue", &LuaWebMgr::AddWebMsgNoQueue)
        .Method("AddWebMsg", &LuaWebMgr::AddWebMsg)
        .Method("SuccessCallback", &LuaWebMgr::SuccessCallback)
        .Method("FailureCallback", &LuaWebMgr::FailureCallback)
        .Method("Clear", &LuaWebMgr::Clear)
        .Method("Subscribe", &LuaWebMgr::Subscribe)
        .Method("FireCSMessage", &LuaWebMgr::FireCSMessage)
        .Method("FireLuaMessage", &LuaWebMgr::FireLuaMessage)
        .Method("PostException", &LuaWebMgr::PostException)
        .Method("ReportConfigError", &LuaWebMgr::ReportConfigError)
        .Method("PostStatisticData", &LuaWebMgr::PostStatisticData)
        .Method("RetryPrevRequest", &LuaWebMgr::RetryPrevRequest)
        .Method("SetWebUrl", &LuaWebMgr::SetWebUrl)
        .Method("SetSocketUrl", &LuaWebMgr::SetSocketUrl)
        .Method("SetIp", &LuaWebMgr::SetIp)
        .Method("SetPort", &LuaWebMgr::SetPort)
        .Property("WebURL", [](LuaWebMgr& m) { return m.WebURL(); })
        .Property("SocketURL", [](LuaWebMgr& m) { return m.SocketURL(); })
        .Field("CurReqData", &LuaWebMgr::CurReqData)
        .Field("m_successCallback", &LuaWebMgr::m_successCallback)
        .Field("m_failureCallback", &LuaWebMgr::m_failureCallback)
        .StaticField("addWebMsgKiru", &LuaWebMgr::addWebMsgKiru);
}

void ClientHttpNetService::BindScript(ScriptBinder& b) {
    // The Get lambda runs long after this function returns, so it captures the Lua state by value
    // and not the binder.
    const auto L = b.L();
    b.Class<ClientHttpNetService>()
        .Constructor<>()
        .Method("Init", &ClientHttpNetService::Init)
        // No text after three empty answers reads nil.
        .Method("Get", [L](ClientHttpNetService& self, const std::string& data) {
            const auto text = self.Get(data);
            if (!text) return lua::LuaRef();
            // One free slot must be there before the push; Lua does not grow its stack on a push.
            lua::CheckStack(L, 1);
            // Pushing with a length keeps zero bytes inside the reply, which a plain C string
            // would cut off.
            lua_pushlstring(L, text->data(), text->size());
            lua::LuaRef ref(L, -1);
            // The reference is taken first and the pop follows, so the stack ends at the height it
            // had.
            lua_pop(L, 1);
            return ref;
        });
}

void BindNetHttpScripts(ScriptBinder& b) {
    b.Bind<LuaWebRequest>();
    b.Bind<LuaWebMgr>();
    b.Bind<ClientHttpNetService>();
}
