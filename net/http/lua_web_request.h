#pragma once
// One request waiting in a queue of the script HTTP service, and the records the scripts keep.

#include <cstdint>
#include <string>

#include "foundation/base/delegate.h"

class ScriptBinder;

// A reply text or a failure text for one request.
using WebStringCallback = Delegate<void(std::string)>;

class LuaWebRequest {
public:
    // An empty id is accepted, after a console note.
    LuaWebRequest(std::string id, std::string url, std::string token, std::string request, std::string method,
                  WebStringCallback callback);

    static void BindScript(ScriptBinder& b);

    std::string m_encryptMethod;  // empty on the plain route
    std::string m_id;             // the key of the reply
    std::string m_url;
    std::string m_token;
    std::string m_request;         // the body: JSON text on the native route
    WebStringCallback m_callback;  // kept, never called
    WebStringCallback successCallback;
    WebStringCallback failureCallback;
};

// A record the scripts may park on the service.
struct WebReqData {
    static void BindScript(ScriptBinder& b);

    std::string id;
    std::string data;
    std::string token;
};
