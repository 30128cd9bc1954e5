/*
 * Builds a DingTalk message as JSON and posts it to the webhook from the settings. SnedText wraps
 * plain text and hands it to SendMessage, which does not wait for an answer.
 */
#include "net/http/dingtalk_service.h"

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/http/http_client.h"
#include "util/p.h"

// Each inner list of a string and a value becomes a key and its value, so text turns into
// {"content": ...}. The replace handler substitutes invalid UTF-8, where the default would throw
// and lose the alert.
std::string DingtalkService::ToJson(const DingDingMessage& msg) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["msgtype"] = msg.msgtype;
    body["text"] = nlohmann::ordered_json{{"content", msg.text.content}};
    body["at"] = nlohmann::ordered_json{{"isAtAll", msg.at.isAtAll},
                                        {"atMobiles", nlohmann::ordered_json(msg.at.atMobiles)}};
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DingtalkService::SnedText(const std::string& content) {
    RW_PATCH_STATIC(DingtalkService, SnedText, content);
    DingDingMessage msg;
    msg.text.content = "Error:" + content;
    SendMessage(msg);
}

void DingtalkService::SendMessage(const DingDingMessage& msg) {
    RW_PATCH_STATIC(DingtalkService, SendMessage, msg);
    const auto webhook = engine::Settings::Find("dingtalk.webhook");
    if (!webhook || webhook->empty()) {
        engine::Debug::LogWarning(
            "DingtalkService: the setting dingtalk.webhook is missing; the alert is not sent");
        return;
    }
    // The outcome is not looked at here, so a failed delivery goes unnoticed by the caller.
    engine::HttpClient::Shared().SendAsync(engine::HttpRequest::PostJson(*webhook, ToJson(msg)), nullptr);
}
