#include "platform/core/receivers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/visibility_events.h"

namespace {

std::vector<std::string>& ReceiversHeard() {
    static std::vector<std::string> heard;
    return heard;
}

// Classes whose receiver and behaviour sit at different offsets from their component part.
class ReceiversPlain : public engine::MonoBehaviour, public engine::VisibilityReceiver {
public:
    explicit ReceiversPlain(std::string n = "plain") : name(std::move(n)) {}
    void OnBecameVisible() override { ReceiversHeard().push_back(name); }
    std::string name;
};

class ReceiversPadding {
public:
    virtual ~ReceiversPadding() = default;
    double pad[5] = {};
};

class ReceiversShifted : public ReceiversPadding,
                         public engine::VisibilityReceiver,
                         public engine::MonoBehaviour {
public:
    void OnBecameVisible() override { ReceiversHeard().push_back("shifted " + name); }
    std::string name = "s";
};

class ReceiversDerived : public ReceiversPlain {
public:
    ReceiversDerived() : ReceiversPlain("derived") {}
};

class ReceiversDeaf : public engine::MonoBehaviour {};

// The casts are learnt per layout: after one class's offsets are known, a class with other offsets,
// one that takes no notices and a subclass each still get (or skip) the notice on their own object.
TEST(Receivers, EachLayoutIsCastOnItsOwnAnswer) {
    engine::Player player;
    ReceiversHeard().clear();
    engine::GameObject* first = engine::GameObject::Create("first");
    first->AddComponent<ReceiversPlain>();
    engine::VisibilityEvents::BecameVisible(first);  // learns the plain layout first

    engine::GameObject* go = engine::GameObject::Create("mixed");
    go->AddComponent<ReceiversShifted>()->name = "one";
    go->AddComponent<ReceiversDeaf>();
    go->AddComponent<ReceiversPlain>();
    go->AddComponent<ReceiversDerived>();
    go->AddComponent<ReceiversShifted>()->name = "two";
    for (int round = 0; round < 2; ++round) {  // the second round answers every cast from the cache
        SCOPED_TRACE(round);
        ReceiversHeard().clear();
        engine::VisibilityEvents::BecameVisible(go);
        EXPECT_EQ(ReceiversHeard(),
                  (std::vector<std::string>{"shifted one", "plain", "derived", "shifted two"}));
    }
    ReceiversHeard().clear();
    engine::VisibilityEvents::BecameVisible(first);
    EXPECT_EQ(ReceiversHeard(), std::vector<std::string>{"plain"});
}

TEST(Receivers, CastForNoticesMatchesDynamicCast) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("casts");
    engine::Component* shifted = go->AddComponent<ReceiversShifted>();
    engine::Component* deaf = go->AddComponent<ReceiversDeaf>();
    for (int round = 0; round < 2; ++round) {
        const auto taker = engine::detail::CastForNotices<engine::VisibilityReceiver>(*shifted);
        EXPECT_EQ(taker.behaviour, dynamic_cast<engine::MonoBehaviour*>(shifted));
        EXPECT_EQ(taker.receiver, dynamic_cast<engine::VisibilityReceiver*>(shifted));
        const auto none = engine::detail::CastForNotices<engine::VisibilityReceiver>(*deaf);
        EXPECT_EQ(none.behaviour, nullptr);
        EXPECT_EQ(none.receiver, nullptr);
    }
}

}  // namespace
