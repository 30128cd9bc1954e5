/*
 * Checks how a message sent by name reaches the components of one object, and how a tag finds an
 * object in the running player's scene. SendMessage asks the receivers' OnMessage, counts those
 * that answer true and turns a throw into a log entry. Two small components, one listening and one
 * not, play the two sides.
 */
#include "platform/core/messages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"

namespace {

class MessageHearer : public engine::MonoBehaviour, public engine::IMessageReceiver {
public:
    bool OnMessage(std::string_view name) override {
        // Thrown before heard is touched, so a thrower neither records the name nor counts:
        // sending Boom to two of these answers 0 and logs 2 exceptions.
        if (name == "Boom") throw std::runtime_error("boom");
        if (name != "OnOpenWindow" && name != "Boom") return false;
        heard.emplace_back(name);
        return true;
    }
    std::vector<std::string> heard;
};

class MessageDeaf : public engine::MonoBehaviour {};

TEST(Messages, ReachTheComponentsThatDeclareTheNameDisabledOnesTooAndThrowersAreLogged) {
    engine::Player player;
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("win");
    go->AddComponent<MessageDeaf>();
    auto* first = go->AddComponent<MessageHearer>();
    auto* second = go->AddComponent<MessageHearer>();
    second->SetEnabled(false);
    EXPECT_EQ(engine::SendMessage(go, "OnOpenWindow"), 2);
    EXPECT_EQ(first->heard, std::vector<std::string>{"OnOpenWindow"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"OnOpenWindow"});
    EXPECT_EQ(engine::SendMessage(go, "OnCloseWindow"), 0) << "no receiver is not an error";
    EXPECT_EQ(engine::SendMessage(nullptr, "OnOpenWindow"), 0);
    EXPECT_EQ(engine::SendMessage(go, "Boom"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u) << "each thrower logged, the next still told";
}

TEST(Messages, FindWithTagFindsTheFirstActiveTaggedObject) {
    engine::Player player;
    engine::GameObject* hidden = engine::GameObject::Create("hidden");
    hidden->SetTag("UIRoot");
    // The hidden object is first by creation and bears the same tag, so root is found only if
    // inactive objects are passed over.
    hidden->SetActive(false);
    engine::GameObject* root = engine::GameObject::Create("root");
    root->SetTag("UIRoot");
    EXPECT_EQ(engine::FindWithTag("UIRoot"), root);
    EXPECT_EQ(engine::FindWithTag("Nothing"), nullptr);
}

}  // namespace
