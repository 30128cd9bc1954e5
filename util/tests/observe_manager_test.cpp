/*
 * Checks how a process-wide hub delivers named notes to observers and listeners. Observers are
 * registered as objects and state the names they want, while listeners are an object and method
 * bound to one name. A broadcast goes to the matching observers first, then to the listeners, and
 * notes raised meanwhile wait until it is done. The test doubles write what they hear into one
 * shared journal, so comparing that journal checks both who was called and in which order.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "util/observe_manager.h"

namespace {

using Notify::Notifaction;
using Notify::NotifactionAction;
using Notify::ObserveManager;

// Every handler and listener writes "<who>:<note>" here.
std::vector<std::string>& Heard() {
    // A static inside the function is built on first use and then shared by all observers and
    // listeners, so it must be emptied before each test.
    static std::vector<std::string> heard;
    return heard;
}

class Observer : public Notify::IObservable {
public:
    // Passing nullopt makes GetlisteningNotifications return null, which stands for an observer
    // that listens to nothing.
    Observer(std::string name, std::optional<std::vector<std::string>> names)
        : m_name(std::move(name)), m_names(std::move(names)) {}

    void onInitial() override { Heard().push_back(m_name + ":initial"); }
    void onRegister() override { Heard().push_back(m_name + ":register"); }
    void onRemove() override { Heard().push_back(m_name + ":remove"); }
    void notificationHandler(Notifaction& note_) override {
        Heard().push_back(m_name + ":" + note_.Name());
        // The journal entry is written before the hook runs, so a hook that throws still leaves
        // proof that the note arrived.
        if (onNote) onNote(note_);
    }
    // The pointer refers to this object's own member, so it is good only until the names are
    // replaced or the observer is destroyed.
    const std::vector<std::string>* GetlisteningNotifications() const override {
        return m_names ? &*m_names : nullptr;
    }
    void SetlisteningNotifications(std::optional<std::vector<std::string>> notifications_) override {
        m_names = std::move(notifications_);
    }

    std::function<void(Notifaction&)> onNote;

private:
    std::string m_name;
    std::optional<std::vector<std::string>> m_names;
};

struct Listener {
    std::string name;
    bool fail = false;
    void On(Notifaction& note) {
        Heard().push_back(name + ":" + note.Name());
        if (fail) throw std::runtime_error("listener failed");
    }
    // Each call builds a new action from the same object and method. Adding twice and removing
    // with a fresh one both work, so actions are compared by what they point to. The action holds
    // the listener's address, so nothing may be broadcast to it after the listener is gone.
    NotifactionAction Action() { return NotifactionAction(this, &Listener::On); }
};

// The hub lives for the whole process: each test uses its own names and takes its observers out.
class ObserveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Heard().clear(); }
    // Listeners are cleared by name, so a test that adds one must put its name into the names
    // list, or it stays in the hub for the tests after it. Taking out an observer that was already
    // removed does no harm.
    void TearDown() override {
        for (const auto& o : observers)
            ObserveManager::Instance().removeObserver(o);
        for (const auto& name : names)
            ObserveManager::RemoveAllListener(name);
    }
    // Registering writes the initial and register entries, which is why several tests clear the
    // journal afterwards. The fixture holds the shared pointer because the hub does not keep
    // observers alive.
    std::shared_ptr<Observer> Add(std::string name, std::optional<std::vector<std::string>> listening) {
        auto observer = std::make_shared<Observer>(std::move(name), std::move(listening));
        ObserveManager::Instance().registerObserver(observer);
        observers.push_back(observer);
        return observer;
    }

    std::vector<std::shared_ptr<Observer>> observers;
    std::vector<std::string> names;
};

using Journal = std::vector<std::string>;

TEST_F(ObserveManagerTest, NotesRaisedDuringADeliveryAreQueuedInOrder) {
    names = {"outer", "A", "B", "C"};
    auto o = Add("o", std::vector<std::string>{"outer", "A", "B", "C"});
    o->onNote = [](Notifaction& note) {
        // The hook also runs for A, B and C. Without this return, each of them would raise three
        // more notes and the queue would never empty.
        if (note.Name() != "outer") return;
        for (const char* n : {"A", "B", "C"})
            ObserveManager::Broadcast(n, {});
    };
    Listener l{"l"};
    ObserveManager::AddListener("outer", l.Action());
    Heard().clear();
    ObserveManager::Broadcast("outer", {});
    // The outer note reaches its listener before the queued ones go out, oldest first.
    EXPECT_EQ(Heard(), (Journal{"o:outer", "l:outer", "o:A", "o:B", "o:C"}));
}

TEST_F(ObserveManagerTest, RegisteringTwiceIsRefusedAndLogged) {
    engine::LogCapture log;
    auto o = Add("o", std::nullopt);
    // The refused call must not run onInitial or onRegister again, so the journal keeps just one
    // pair.
    ObserveManager::Instance().registerObserver(o);
    EXPECT_EQ(Heard(), (Journal{"o:initial", "o:register"}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "无法注册重复的IObservable"), 1u);
    ObserveManager::Instance().removeObserver(o);
    ObserveManager::Instance().removeObserver(o);  // not registered any more: nothing
    EXPECT_EQ(Heard(), (Journal{"o:initial", "o:register", "o:remove"}));
}

TEST_F(ObserveManagerTest, ListenersAreHeldOncePerName) {
    names = {"dup"};
    Listener l{"l"};
    ObserveManager::AddListener("dup", l.Action());
    ObserveManager::AddListener("dup", l.Action());
    ObserveManager::Broadcast("dup", {});
    // Two adds gave one delivery, and a single removal is then enough to silence the listener.
    EXPECT_EQ(Heard(), Journal{"l:dup"});
    ObserveManager::RemoveListener("dup", l.Action());
    ObserveManager::Broadcast("dup", {});
    EXPECT_EQ(Heard(), Journal{"l:dup"});
    ObserveManager::RemoveAllListener("never registered");
    ObserveManager::RemoveListener("never registered", l.Action());
}

TEST_F(ObserveManagerTest, ObserversHearOnlyTheirNamesAndBeforeListeners) {
    names = {"Zoom"};
    Listener l{"l"};
    // The listener is added before any observer and is still called last, so the order goes by
    // kind and not by time of registration.
    ObserveManager::AddListener("Zoom", l.Action());
    Add("deaf", std::nullopt);
    Add("other", std::vector<std::string>{"zoom"});  // case-sensitive
    Add("zoomer", std::vector<std::string>{"Zoom"});
    Heard().clear();
    auto note = std::make_shared<Notifaction>("Zoom", std::vector<std::any>{3});
    ObserveManager::BroadcastNotification(note);
    ObserveManager::BroadcastNotification(nullptr);
    EXPECT_EQ(Heard(), (Journal{"zoomer:Zoom", "l:Zoom"}));
    // The caller can still read the note after delivery. any_cast needs the exact stored type,
    // which is int here.
    EXPECT_EQ(std::any_cast<int>(note->Data().at(0)), 3);
}

TEST_F(ObserveManagerTest, AThrowingHandlerDoesNotStopTheDeliveryOrTheHub) {
    names = {"fail", "after"};
    engine::LogCapture log;
    auto bad = Add("bad", std::vector<std::string>{"fail", "after"});
    // The handler raises a second note and then throws. The delivery must go on to "good" and both
    // listeners, and only then send the queued "after" to this same observer.
    bad->onNote = [](Notifaction& note) {
        if (note.Name() != "fail") return;
        ObserveManager::Broadcast("after", {});
        throw std::runtime_error("handler failed");
    };
    Add("good", std::vector<std::string>{"fail"});
    Listener failing{"failing", true};
    Listener fine{"fine"};
    ObserveManager::AddListener("fail", failing.Action());
    ObserveManager::AddListener("fail", fine.Action());
    Heard().clear();
    ObserveManager::Broadcast("fail", {});
    EXPECT_EQ(Heard(), (Journal{"bad:fail", "good:fail", "failing:fail", "fine:fail", "bad:after"}));
    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_TRUE(log.Contains("listener failed"));
    // Nothing is left queued behind a stuck flag: the next note goes out at once.
    Heard().clear();
    ObserveManager::Broadcast("after", {});
    EXPECT_EQ(Heard(), Journal{"bad:after"});
}

TEST_F(ObserveManagerTest, AnObserverThatWentAwayIsSkipped) {
    names = {"gone"};
    {
        // Add is avoided here because the fixture would keep the observer alive. The local pointer
        // is the last owner, so the observer dies at the end of the block without being removed.
        auto temporary = std::make_shared<Observer>("temp", std::vector<std::string>{"gone"});
        ObserveManager::Instance().registerObserver(temporary);
    }
    Heard().clear();
    ObserveManager::Broadcast("gone", {});
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
