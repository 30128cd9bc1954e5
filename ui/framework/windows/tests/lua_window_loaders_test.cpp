// The script window's loaders: template instances by path form (preloaded ones at once, others
// after the load, with the window on the asset's cache record), the image guard, and trails
// cleared under a transform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/classify_res_cache_policy.h"
#include "assets/res_cache_policy_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/trail_renderer.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace window_test {
namespace {

// Runs the loaders on a bare window component that was not opened through WindowManager. WindowID
// is therefore set by hand, since it is what the loaders write into the cache record.
class LuaWindowLoadersTest : public WindowFixture {
protected:
    LuaWindowLoadersTest() {
        window = engine::GameObject::Create("LoaderWindow")->AddComponent<LuaWindowBase>();
        window->WindowID = "LoaderWindow";
    }
    // UIModelDict is static, so entries left in it would answer loads in later tests.
    ~LuaWindowLoadersTest() override { WindowManager::UIModelDict.clear(); }

    // Runs frames until the callback came (a bounded number).
    template <class F>
    void RunUntil(F done) {
        // If done() never holds, the loop ends after 20 frames and the checks that follow fail,
        // instead of the test hanging.
        for (int i = 0; i < 20 && !done(); ++i)
            player.RunFrame();
    }
    // True only if the asset has a record, that record is a ClassifyResCachePolicy and it lists
    // the window. Any missing step counts as not referenced.
    static bool Referenced(const std::string& path, const std::string& windowId) {
        ResCachePolicy* entry = nullptr;
        if (!ResCachePolicyMgr::GetCachePolicy(path, entry) || !entry) return false;
        auto* classify = dynamic_cast<ClassifyResCachePolicy*>(entry);
        return classify && classify->windowIds.count(windowId) > 0;
    }

    LuaWindowBase* window = nullptr;
};

TEST_F(LuaWindowLoadersTest, EffectFindsThePreloadedTemplateByFullPathOrName) {
    engine::GameObject* preloaded = engine::GameObject::Create("Fx");
    // The key is the full path. "Fx" reaches it through the effect form, and the full path reaches
    // it unchanged because it contains "Assets/".
    WindowManager::UIModelDict["Assets/Art/Effect/Prefab/Fx.prefab"] = preloaded;
    std::vector<engine::GameObject*> got;
    const LuaWindowBase::CallBackModel keep =
        LuaWindowBase::CallBackModel::FromCallable([&got](engine::GameObject* go) { got.push_back(go); });
    window->LoadEffect("Fx", keep, eResCachePolicy::UIWindow);
    window->LoadEffect("Assets/Art/Effect/Prefab/Fx.prefab", keep, eResCachePolicy::UIWindow);
    // No frame has run since the calls, so two answers here prove that preloaded templates are
    // served synchronously. It must be an ASSERT, as fewer results would make the loop below check
    // less than intended.
    ASSERT_EQ(got.size(), 2u) << "answered inside the calls";
    for (engine::GameObject* go : got) {
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go, preloaded) << "a new instance, not the template";
        EXPECT_EQ(go->Name(), "Fx(Clone)");
    }
    EXPECT_FALSE(Referenced("Assets/Art/Effect/Prefab/Fx.prefab", "LoaderWindow"))
        << "preloaded: no reference";
}

TEST_F(LuaWindowLoadersTest, LoadedTemplatesGiveNewInstancesAndReferenceTheWindow) {
    dir.Write("Assets/Art/Prefab/Models/God.prefab", R"({"name": "God"})");
    dir.Write("Assets/Art/Prefab/DragonAnim/Drake.prefab", R"({"name": "Drake"})");
    // A preloaded template under the dragon path is not used.
    WindowManager::UIModelDict["Assets/Art/Prefab/DragonAnim/Drake.prefab"] =
        engine::GameObject::Create("Stale");
    engine::GameObject* god = nullptr;
    engine::GameObject* drake = nullptr;
    bool missingCalled = false;
    // A non-null marker that is never dereferenced. Starting from null, the later check for null
    // would pass even if the callback had not written anything.
    engine::GameObject* missing = reinterpret_cast<engine::GameObject*>(1);
    window->LoadGodGeneral(
        "God", LuaWindowBase::CallBackModel::FromCallable([&god](engine::GameObject* go) { god = go; }),
        eResCachePolicy::UIWindow);
    window->LoadDragon(
        "Drake", LuaWindowBase::CallBackModel::FromCallable([&drake](engine::GameObject* go) { drake = go; }),
        eResCachePolicy::UIWindow);
    // No such prefab is written, so this load fails. The separate flag is needed because a null
    // answer looks the same as no answer when only the pointer is watched.
    window->LoadGodGeneral("Nobody", LuaWindowBase::CallBackModel::FromCallable([&](engine::GameObject* go) {
                               missing = go;
                               missingCalled = true;
                           }),
                           eResCachePolicy::UIWindow);
    // The loads answer in later frames, so the test waits for all three before checking.
    RunUntil([&] { return god && drake && missingCalled; });
    ASSERT_NE(god, nullptr);
    ASSERT_NE(drake, nullptr);
    // The name tells the source apart: an instance of the preloaded template would be called
    // "Stale(Clone)".
    EXPECT_EQ(drake->Name(), "Drake(Clone)");
    EXPECT_TRUE(missingCalled);
    EXPECT_EQ(missing, nullptr) << "a failed load calls back with none";
    // The record is looked up by the full path the form produced, not by the short name passed to
    // the loader.
    EXPECT_TRUE(Referenced("Assets/Art/Prefab/Models/God.prefab", "LoaderWindow"));
    EXPECT_TRUE(Referenced("Assets/Art/Prefab/DragonAnim/Drake.prefab", "LoaderWindow"));
}

TEST_F(LuaWindowLoadersTest, LoadImageWithoutAnImageAnswersNoneAtOnce) {
    bool called = false;
    // Again a non-null marker, so that the null found below must have come from the callback.
    engine::Sprite* got = reinterpret_cast<engine::Sprite*>(1);
    window->LoadImage("Icons/none", nullptr, LuaWindowBase::CallBack::FromCallable([&](engine::Sprite* s) {
                          called = true;
                          got = s;
                      }),
                      eResCachePolicy::UIWindow);
    // Checked without running a frame: the guard answers inside the call. It returns before any
    // load, which is why imgDic stays empty.
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(window->imgDic.empty());
    // A null callback is skipped.
    window->LoadImage("Icons/none", nullptr, LuaWindowBase::CallBack(), eResCachePolicy::UIWindow);
}

TEST_F(LuaWindowLoadersTest, ResetTrailRendererClearsTrailsBelowInactiveOnesIncluded) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    auto* own = root->AddComponent<engine::TrailRenderer>();
    auto* below = child->AddComponent<engine::TrailRenderer>();
    own->AddPosition({1, 2, 3});
    below->AddPosition({4, 5, 6});
    // Deactivated only after its trail has a point, so the check below fails if the search skips
    // inactive children.
    child->SetActive(false);
    window->ResetTrailRenderer(root->GetTransform());
    EXPECT_EQ(own->PositionCount(), 0u);
    EXPECT_EQ(below->PositionCount(), 0u);
    // A null transform must simply return; reaching the end of the test is the check.
    window->ResetTrailRenderer(nullptr);
}

}  // namespace
}  // namespace window_test
