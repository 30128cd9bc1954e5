/*
 * Checks the static store of template objects, which answers requests for a path through
 * callbacks. The first request starts a load and later ones wait for it; once the object is there,
 * further requests are answered inside the call with the same object. A failed load or a destroyed
 * template is not kept, so the next request loads again.
 */
#include "assets/map_obj_asset_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/tests/asset_fixture.h"

namespace {

constexpr const char* kBar = "Assets/Art/Prefab/UI/HeadBar.prefab";

class MapObjAssetMgrTest : public asset_test::AssetFixture {
protected:
    MapObjAssetMgrTest() { dir.Write(kBar, R"({"name": "HeadBar"})"); }
    // Drops waiters too, whose callbacks would otherwise keep the address of a fixture that is
    // gone.
    ~MapObjAssetMgrTest() override { MapObjAssetMgr::Clear(); }

    void Ask(const std::string& tag, const std::string& url = kBar) {
        MapObjAssetMgr::LoadSyncGameObject<engine::GameObject>(url, [this, tag](engine::GameObject* go) {
            // Both lists grow together, so calls[i] and got[i] belong to the same answer.
            calls.push_back(tag);
            got.push_back(go);
        });
    }
    int Requests() const { return resource->GetCounts().requests; }

    std::vector<std::string> calls;
    std::vector<engine::GameObject*> got;
};

TEST_F(MapObjAssetMgrTest, TwoRequestsShareOneLoadAndLaterOnesAnswerAtOnce) {
    Ask("a");
    Ask("b");
    EXPECT_TRUE(calls.empty());
    player.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(Requests(), 1);
    Ask("c");
    // No frame has run since Ask, so the third entry proves that the callback ran inside the call.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
    EXPECT_EQ(Requests(), 1);
    MapObjAssetMgr::Clear();
    Ask("d");
    player.RunFrames(3);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(MapObjAssetMgrTest, AFirstRequestWithoutCallbackStillLoads) {
    MapObjAssetMgr::LoadSyncGameObject<engine::GameObject>(kBar, nullptr);
    player.RunFrames(3);
    Ask("after");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Requests(), 1);
}

TEST_F(MapObjAssetMgrTest, AFailedLoadAnswersNullAndTheNextRequestLoadsAgain) {
    const std::string missing = "Assets/Art/Prefab/UI/None.prefab";
    Ask("a", missing);
    Ask("b", missing);
    player.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
    Ask("c", missing);
    player.RunFrames(3);
    EXPECT_EQ(calls.size(), 3u);
    // "a" and "b" shared the first failed load, and "c" started the second.
    EXPECT_EQ(Requests(), 2);
}

TEST_F(MapObjAssetMgrTest, ADestroyedTemplateIsLoadedAgainForTheNextRequests) {
    Ask("a");
    player.RunFrames(3);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    engine::Object::DestroyImmediate(got[0]);
    // The store still knows the path but its object is dead, so "b" has to start a new load; "c"
    // joins that one, which makes two requests in all.
    Ask("b");
    Ask("c");
    player.RunFrames(3);
    ASSERT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(got[1], nullptr);
    EXPECT_EQ(got[1], got[2]);
    EXPECT_EQ(Requests(), 2);
}

TEST_F(MapObjAssetMgrTest, ClearDuringALoadDropsItsWaiters) {
    Ask("a");
    MapObjAssetMgr::Clear();
    Ask("b");
    player.RunFrames(3);
    // The load begun for "a" may still finish, but its answer must not reach "a" after Clear.
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST_F(MapObjAssetMgrTest, AThrowingCallerDoesNotStopTheOthers) {
    MapObjAssetMgr::LoadSyncGameObject<engine::GameObject>(
        kBar, [](engine::GameObject*) { throw std::runtime_error("caller failed"); });
    Ask("b");
    player.RunFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_TRUE(log.Contains("caller failed"));
}

}  // namespace
