#pragma once
// The simulator's JSON requests to the automation server: a GET, or a POST of a JSON body, with
// the fixed request headers; the caller gets the response text, or none after a failure (the
// error text and the response body go to the error log). The HTTP client's own time-out ends a
// request. One component lives in the simulator scene and survives scene loads.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/http/http_client.h"

class ScriptBinder;

class GameAutoAIHttpTool : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);
    using Callback = std::function<void(const std::optional<std::string>&)>;

    // The instance that woke; null (with "Awake error" in the error log) before any did.
    static GameAutoAIHttpTool* Instance();

    void Awake() override;
    void OnDestroy() override;

    // On this component.
    void Get(const std::string& methodName, Callback callback);
    // On the foundation's hidden host component, so it goes on across scene changes.
    void Post(const std::string& methodName, const std::string& jsonString, Callback callback);

    engine::HttpFields requestHeader;

private:
    static inline engine::Ref<GameAutoAIHttpTool> _instacne;
};
