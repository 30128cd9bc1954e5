// Callbacks kept for later and their owners: an engine object's, a token's, a shared or weak
// owner's and no owner at all; the keepers (events, posted work, the thread pool's
// continuations) skip a callback whose owner is gone; Watched reads as null once its token went.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/deferred.h"
#include "platform/base/event.h"
#include "platform/base/main_thread.h"
#include "platform/base/thread_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

class DeferredTest : public PlayerTest {};

TEST_F(DeferredTest, EachOwnerKindSkipsTheCallOnceItIsGone) {
    struct Case {
        std::string owner;
        // Makes the callback owned so, and then lets the owner go.
        std::function<Deferred<void()>(int& calls)> make;
        std::function<void()> drop;
    };
    GameObject* go = GameObject::Create("owner");
    auto token = std::make_unique<LifeToken>();
    auto revoked = std::make_unique<LifeToken>();
    auto shared = std::make_shared<int>(0);
    std::shared_ptr<int> weakOwner = std::make_shared<int>(0);
    Ref<GameObject> ref(go);
    std::vector<Case> cases = {
        {"an engine object", [go](int& n) { return Owned(go, [&n] { ++n; }); },
         [go] { DestroyImmediate(go); }},
        {"a token", [&token](int& n) { return Owned(*token, [&n] { ++n; }); }, [&token] { token.reset(); }},
        {"a revoked token", [&revoked](int& n) { return Owned(*revoked, [&n] { ++n; }); },
         [&revoked] { revoked->Revoke(); }},
        {"a shared owner", [&shared](int& n) { return Owned(shared, [&n] { ++n; }); },
         [&shared] { shared.reset(); }},
        {"a weak owner", [&weakOwner](int& n) { return Owned(std::weak_ptr<int>(weakOwner), [&n] { ++n; }); },
         [&weakOwner] { weakOwner.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        int calls = 0;
        Deferred<void()> callback = c.make(calls);
        callback();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(callback.OwnerGone());
        c.drop();
        EXPECT_TRUE(callback.OwnerGone());
        callback();
        EXPECT_EQ(calls, 1) << "not called once the owner went";
    }
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(DeferredTest, AnOwnerlessCallbackAlwaysRunsAndAGoneOneAnswersTheDefault) {
    int calls = 0;
    Deferred<void()> values = Unowned([&calls] { ++calls; });
    values();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(values.OwnerGone());
    Deferred<int(int)> plain = [](int x) { return x * 2; };  // no captures: nothing to own
    EXPECT_EQ(plain(21), 42);
    auto token = std::make_unique<LifeToken>();
    Deferred<std::string()> named = Owned(*token, [] { return std::string("name"); });
    EXPECT_EQ(named(), "name");
    token.reset();
    EXPECT_EQ(named(), "");
    // A copied token belongs to its copy's owner: the original's callbacks do not follow it.
    LifeToken first;
    Deferred<void()> ofFirst = Owned(first, [&calls] { ++calls; });
    LifeToken copy = first;
    first.Revoke();
    ofFirst();
    EXPECT_EQ(calls, 1);
    (void)copy;
}

TEST_F(DeferredTest, ListenersPostsAndContinuationsOfAGoneOwnerDoNotRun) {
    GameObject* owner = GameObject::Create("owner");
    std::vector<std::string> ran;
    Event<int> clicked;
    clicked.AddListener(Owned(owner, [&ran](int) { ran.push_back("listener"); }));
    MainThread::Post(Owned(owner, [&ran] { ran.push_back("posted"); }));
    ThreadPool pool(1);
    pool.Run([] {}, Deferred<void()>(Owned(owner, [&ran] { ran.push_back("continuation"); })));
    pool.Shutdown();  // the continuation is posted by now
    DestroyImmediate(owner);
    clicked.Invoke(1);
    player.RunFrames(10);
    EXPECT_TRUE(ran.empty()) << ran.front();
}

TEST_F(DeferredTest, WatchedReadsAsNullOnceItsTokenWent) {
    struct Plain {
        const LifeToken& Life() const { return life; }
        LifeToken life;
    };
    auto plain = std::make_unique<Plain>();
    Watched<Plain> kept(plain.get());
    Watched<Plain> copy = kept;
    EXPECT_EQ(kept.Get(), plain.get());
    plain->life.Revoke();  // handed out again for another use
    EXPECT_EQ(kept, nullptr);
    Watched<Plain> again(plain.get());
    EXPECT_EQ(again.Get(), plain.get());
    plain.reset();
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(Watched<Plain>(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
