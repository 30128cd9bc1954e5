// The simulator's request component.

#include "simulation/game_auto_ai_http_tool.h"

#include <memory>
#include <utility>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/http/web_request.h"
#include "util/p.h"

namespace {

// Sends one web request and hands its outcome to a callback: the response text, or no value after
// an HTTP or network error. Get and Post build the request, add the headers that Awake fills in,
// and start this same coroutine on different hosts. The coroutine owns the request through its
// unique_ptr until the answer has been copied out.
engine::Coroutine GameAutoAIRequestRoutine(std::unique_ptr<engine::WebRequest> request,
                                           GameAutoAIHttpTool::Callback callback) {
    request->SendWebRequest();
    engine::WebRequest* sent = request.get();
    // The predicate holds a plain pointer; it stays valid because this coroutine keeps the owning
    // unique_ptr while it waits.
    auto done = engine::WaitUntil(std::bind(&engine::WebRequest::IsDone, sent));
    co_await done;
    std::optional<std::string> text;
    // A reference into the request, so both branches copy the bytes before Dispose is called.
    const std::vector<std::uint8_t>& body = request->DownloadedBytes();
    if (request->IsHttpError() || request->IsNetworkError()) {
        P::LogError(request->Error() + "\n" + std::string(body.begin(), body.end()));
    } else {
        // An empty body on success still gives a value, an empty string, so callers can tell it
        // from a failure.
        text.emplace(body.begin(), body.end());
    }
    request->Dispose();
    // Comes last, so a callback that starts another request does so after this one has been
    // disposed of.
    if (callback) callback(text);
}

std::unique_ptr<engine::WebRequest> GameAutoAIRequest(engine::HttpRequest http,
                                                      const engine::HttpFields& headers) {
    for (const auto& [name, value] : headers)
        http.SetHeader(name, value);
    return std::make_unique<engine::WebRequest>(std::move(http));
}

}  // namespace

GameAutoAIHttpTool* GameAutoAIHttpTool::Instance() {
    RW_PATCH_STATIC(GameAutoAIHttpTool, Instance);
    GameAutoAIHttpTool* tool = _instacne.Get();
    if (!tool) P::LogError("Awake error");
    return tool;
}

void GameAutoAIHttpTool::Awake() {
    RW_PATCH(GameAutoAIHttpTool, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // A component that wakes later takes over as the instance.
    _instacne = engine::Ref<GameAutoAIHttpTool>(this);
    requestHeader = {{"Content-Type", "application/json;charset=utf-8"}};
}

void GameAutoAIHttpTool::OnDestroy() {
    // If A woke first and B second, destroying A must not clear the reference to B.
    if (_instacne.Get() == this) _instacne.Reset();
}

void GameAutoAIHttpTool::Get(const std::string& methodName, Callback callback) {
    RW_PATCH(GameAutoAIHttpTool, Get, methodName, callback);
    StartCoroutine(GameAutoAIRequestRoutine(
        GameAutoAIRequest(engine::HttpRequest::Get(methodName), requestHeader), std::move(callback)));
}

void GameAutoAIHttpTool::Post(const std::string& methodName, const std::string& jsonString,
                              Callback callback) {
    RW_PATCH(GameAutoAIHttpTool, Post, methodName, jsonString, callback);
    engine::HttpRequest http =
        engine::HttpRequest::Post(methodName, jsonString, "application/json;charset=utf-8");
    Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(
        GameAutoAIRequestRoutine(GameAutoAIRequest(std::move(http), requestHeader), std::move(callback)));
}
