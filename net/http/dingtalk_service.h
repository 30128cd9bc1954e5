#pragma once
// Text alerts to a chat-robot webhook (the setting "dingtalk.webhook": a secret, no default, never
// logged). The post is sent and not awaited; nothing is retried.

#include <string>
#include <vector>

class DingtalkService {
public:
    DingtalkService() = delete;

    struct text {
        std::string content;
    };
    struct at {
        bool isAtAll = true;
        std::vector<std::string> atMobiles;  // written as an empty array when unset
    };
    struct DingDingMessage {
        std::string msgtype = "text";
        DingtalkService::text text;
        DingtalkService::at at;
    };

    static void SnedText(const std::string& content);
    static void SendMessage(const DingDingMessage& msg);
    // The body posted: members in field order.
    static std::string ToJson(const DingDingMessage& msg);
};
