/*
 * Drives the static pool, which keeps objects per type and key, with widgets that append each
 * contract call and their number to one shared trace, so that a test can check which calls ran and
 * in what order. Both the trace and the widget pool outlive a test, so the fixture clears the
 * trace before a test and empties the pool after it. The fixture's factory numbers widgets from 1
 * with a counter, so a number in the trace also tells a new widget from a reused one.
 */
#include "assets/g_object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

struct Widget : Pool::IGObject {
    int id;
    explicit Widget(int i) : id(i) {}
    void Create() override { Trace().push_back("Create " + std::to_string(id)); }
    void Dispose() override { Trace().push_back("Dispose " + std::to_string(id)); }
    void Init() override { Trace().push_back("Init " + std::to_string(id)); }
    void Release() override { Trace().push_back("Release " + std::to_string(id)); }
};

struct Plain {
    int id = 0;
};

using Widgets = Pool::GObjectPool<Widget>;

class GObjectPoolTest : public ::testing::Test {
protected:
    GObjectPoolTest() { Trace().clear(); }
    // This writes further Dispose entries into the trace; the next test's constructor clears them.
    ~GObjectPoolTest() override { Widgets::AllDispose(); }

    // The factory holds the fixture's address, so it must not be called after the test has ended.
    Widgets::CreateFunction Make() {
        return [this](const std::string&) { return std::make_unique<Widget>(++made); };
    }
    int made = 0;
};

TEST_F(GObjectPoolTest, ANewObjectIsCreatedThenInitAReusedOneOnlyInit) {
    const std::string key(GObjectPool_KEY::ActBehit);
    auto w = Widgets::Get(key, Make());
    ASSERT_TRUE(w);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Create 1", "Init 1"}));
    Widget* raw = w.get();
    Widgets::Release(key, w);
    EXPECT_FALSE(w);  // the caller's pointer is emptied
    auto again = Widgets::Get(key, Make());
    EXPECT_EQ(again.get(), raw);
    // The second Get finds widget 1 idle and skips the factory: there is no "Create 2", and made
    // stays 1.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Create 1", "Init 1", "Release 1", "Init 1"}));
    EXPECT_EQ(made, 1);
}

TEST_F(GObjectPoolTest, EmptyKeysAndMissingFactoriesGiveNothing) {
    EXPECT_FALSE(Widgets::Get("", Make()));
    EXPECT_FALSE(Widgets::Get("k", nullptr));
    EXPECT_FALSE(Widgets::Get("k", [](const std::string&) { return std::unique_ptr<Widget>(); }));
    EXPECT_TRUE(Trace().empty());
}

TEST_F(GObjectPoolTest, ReleaseUnderANeverUsedKeyLeavesTheObjectWithItsCaller) {
    auto w = std::make_unique<Widget>(7);
    Widgets::Release("never", w);
    EXPECT_TRUE(w);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(GObjectPoolTest, DisposeThrowsAwayTheKeysObjects) {
    auto a = Widgets::Get("a", Make());
    auto b = Widgets::Get("b", Make());
    Widgets::Release("a", a);
    Widgets::Release("b", b);
    Trace().clear();
    Widgets::Dispose("a");
    // Numbers follow the order of the Get calls, so "a" holds widget 1 and "b" holds widget 2.
    EXPECT_EQ(Trace(), std::vector<std::string>{"Dispose 1"});
    EXPECT_EQ(Widgets::Count("a"), 0u);
    Widgets::AllDispose();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Dispose 1", "Dispose 2"}));
    auto plain =
        Pool::GObjectPool<Plain>::Get("p", [](const std::string&) { return std::make_unique<Plain>(); });
    // Plain has a pool of its own, which the fixture's destructor does not empty, so the test ends
    // with its own AllDispose.
    Pool::GObjectPool<Plain>::Release("p", plain);
    EXPECT_EQ(Pool::GObjectPool<Plain>::Count("p"), 1u);  // no contract: kept as it is
    Pool::GObjectPool<Plain>::AllDispose();
}

}  // namespace
