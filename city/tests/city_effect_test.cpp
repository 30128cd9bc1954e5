// The city building effects on a model asset: one lasting upgrade effect whatever id is asked
// for, the one-shot effects under their nodes on layer 30, and the scaffold through a loader
// that hands it over when the test says (placed on arrival even after a plain recycle; given
// back when it arrives after Release or after its controller has gone).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "city/tests/city_fixture.h"
#include "city/tests/held_prefab_loader.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/zlua_mgr.h"

namespace city_test {
namespace {

// Each test drives one CityEffectCtrl on a hand-built model and watches three things: the effects
// the effect manager shows, what the held loader was asked for and given back, and how often
// RefreshChange ran. Scaffold loads stay pending until Deliver, which lets a test recycle, release
// or destroy in between.
class CityEffectTest : public CityFixture {
protected:
    CityEffectTest() {
        // Wraps the base fixture's loader and takes its place as the scene entities' loader, so
        // scaffold requests pass through it and are counted.
        held = std::make_shared<HeldPrefabLoader>(loader);
        ::SceneEntityBase::SetCurAssetLoader(held);
        // The tree is Castle / ShowNode, with EffectNode, EffectSmoke and ModelNode below it, and
        // ConstructionNode below ModelNode. The controller's path constants are looked up in this
        // tree, so a renamed or moved node breaks the parent checks.
        engine::GameObject* model = engine::GameObject::Create("Castle");
        engine::GameObject* show = engine::GameObject::Create("ShowNode");
        show->GetTransform()->SetParent(model->GetTransform(), false);
        engine::GameObject* modelNode = engine::GameObject::Create("ModelNode");
        modelNode->GetTransform()->SetParent(show->GetTransform(), false);
        for (const char* name : {"EffectNode", "EffectSmoke"})
            engine::GameObject::Create(name)->GetTransform()->SetParent(show->GetTransform(), false);
        engine::GameObject::Create("ConstructionNode")
            ->GetTransform()
            ->SetParent(modelNode->GetTransform(), false);
        asset = model->AddComponent<GameAsset>();
        ctrl = asset->AddComponent<CityEffectCtrl>();
        // Release clears this action, so a test that wants to count refreshes afterwards has to
        // set it again.
        ctrl->RefreshChange = [this] { ++refreshed; };
    }

    std::vector<std::shared_ptr<MapEffect>> Showing() {
        std::vector<std::shared_ptr<MapEffect>> out;
        // The manager's list can hold empty entries and effects that aren't showing, so both are
        // skipped to make the size a true count.
        for (const auto& e : MapEffectMgr::Instance().ShowingEffects)
            if (e && e->isShowing) out.push_back(e);
        return out;
    }
    engine::Transform* Node(const char* path) { return asset->Item(path); }
    // The held loads go on; the template loader answers on the next frame.
    void Deliver() {
        // Releases the requests first and then runs a frame, because the wrapped loader completes
        // them only on that frame; checks on the scaffold belong after both steps.
        held->Deliver();
        Frames(1);
    }

    std::shared_ptr<HeldPrefabLoader> held;
    GameAsset* asset = nullptr;
    CityEffectCtrl* ctrl = nullptr;
    int refreshed = 0;
};

// One table covers the four play methods, since they differ only in the node they use and the
// effect id they are given. The floor effect is the one that goes under the smoke node.
TEST_F(CityEffectTest, EachEffectPlaysUnderItsNodeOnLayer30) {
    struct Case {
        std::function<void(CityEffectCtrl&)> play;
        const char* node;
        std::int32_t effId;
    };
    const Case cases[] = {
        {[](CityEffectCtrl& c) { c.PlayUpLevelEff(10001); }, CityEffectCtrl::EffectNodePath, 10001},
        {[](CityEffectCtrl& c) { c.OnPlayFloorEff(10007); }, CityEffectCtrl::EffectSmokePath, 10007},
        {[](CityEffectCtrl& c) { c.PlayFixOverEff(10008); }, CityEffectCtrl::EffectNodePath, 10008},
        {[](CityEffectCtrl& c) { c.OnPlayUpgradeEff(10004); }, CityEffectCtrl::EffectNodePath, 10004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effId);
        // Counted afresh for each case, because effects from earlier cases may still be showing;
        // the case must add exactly one, and the newest is read from the end of the list.
        const std::size_t before = Showing().size();
        c.play(*ctrl);
        Frames(1);
        const auto now = Showing();
        ASSERT_EQ(now.size(), before + 1);
        const auto& e = now.back();
        EXPECT_EQ(e->EffectID, c.effId);
        EXPECT_EQ(e->parent.Get(), Node(c.node));
        EXPECT_EQ(e->Position, (engine::Vector3{}));
        EXPECT_EQ(e->curLayer, CityEffectCtrl::kEffectLayer);
    }
}

// The guard depends on an effect being present, not on its id: 10001 is ignored while 10004 lasts,
// yet accepted once 10004 has been recycled.
TEST_F(CityEffectTest, OneLastingUpgradeEffectWhateverIdUntilRecycled) {
    ctrl->OnPlayUpgradeEff(10004);
    ctrl->OnPlayUpgradeEff(10001);  // another id while one lasts: nothing
    ASSERT_TRUE(ctrl->UpgradeEffect);
    EXPECT_EQ(ctrl->UpgradeEffect->EffectID, 10004);
    EXPECT_EQ(Showing().size(), 1u);
    // Switching the effect off only hides it. The controller keeps the same effect, so it can be
    // switched on again without a new one being played.
    ctrl->SetUpgradeEffectActive(false);
    EXPECT_FALSE(ctrl->UpgradeEffect->isActive);
    ctrl->SetUpgradeEffectActive(true);
    EXPECT_TRUE(ctrl->UpgradeEffect->isActive);

    ctrl->OnRecycleUpgradeEff();
    EXPECT_FALSE(ctrl->UpgradeEffect);
    // The controller lets go of its effect at once, while the manager's list is checked only after
    // a frame has run.
    Frames(1);
    EXPECT_EQ(Showing().size(), 0u);
    ctrl->SetUpgradeEffectActive(true);  // none: nothing
    ctrl->OnPlayUpgradeEff(10001);
    ASSERT_TRUE(ctrl->UpgradeEffect);
    EXPECT_EQ(ctrl->UpgradeEffect->EffectID, 10001);
}

TEST_F(CityEffectTest, TheScaffoldIsAskedOnceAndPlacedUnderTheConstructionNode) {
    ctrl->SetScaffoldActive(true);  // none yet: nothing
    ctrl->OnShowScaffold();
    ctrl->OnShowScaffold();
    // The second call finds a load already pending and adds no request, so two calls still make
    // one.
    EXPECT_EQ(held->requests, 1);
    EXPECT_EQ(held->policies, (std::vector<eResCachePolicy>{eResCachePolicy::SceneCache}));
    EXPECT_TRUE(ctrl->isOnShowScaffold);
    // The refresh is tied to the arrival of the scaffold, not to the request, so the count is
    // still 0 here and becomes 1 after the delivery.
    EXPECT_EQ(refreshed, 0);
    Deliver();
    engine::GameObject* scaffold = ctrl->Scaffold.Get();
    ASSERT_TRUE(scaffold);
    EXPECT_EQ(scaffold->GetTransform()->Parent(), Node(CityEffectCtrl::ConstructionNodePath));
    EXPECT_EQ(scaffold->GetTransform()->LocalPosition(), (engine::Vector3{}));
    EXPECT_EQ(scaffold->GetTransform()->LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(scaffold->ActiveSelf());
    EXPECT_EQ(refreshed, 1);
    ctrl->OnShowScaffold();  // one exists: nothing
    EXPECT_EQ(held->requests, 1);
    ctrl->SetScaffoldActive(false);
    EXPECT_FALSE(scaffold->ActiveSelf());

    ctrl->OnRecycleScaffold();
    EXPECT_FALSE(ctrl->Scaffold.Get());
    EXPECT_FALSE(ctrl->isOnShowScaffold);
    EXPECT_EQ(held->given, (std::vector<std::string>{CityEffectCtrl::ScaffoldPath}));
    // The scaffold goes back to the loader as a living object, not a destroyed one.
    EXPECT_EQ(held->givenDestroyed, (std::vector<bool>{false}));
    // Recycling a placed scaffold clears isOnShowScaffold, which lets this call through as request
    // number 2.
    ctrl->OnShowScaffold();  // asked again after the give-back
    EXPECT_EQ(held->requests, 2);
}

// With nothing placed yet, a recycle has nothing to give back and leaves the pending flag set, so
// the later arrival is placed and refreshes as usual. Only Release, in the next test, abandons a
// pending load.
TEST_F(CityEffectTest, ARecycleWhileLoadingLeavesTheRequestStanding) {
    ctrl->OnShowScaffold();
    ctrl->OnRecycleScaffold();
    EXPECT_TRUE(ctrl->isOnShowScaffold);
    EXPECT_TRUE(held->given.empty());
    Deliver();
    ASSERT_TRUE(ctrl->Scaffold.Get());
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(held->given.empty());
}

TEST_F(CityEffectTest, AScaffoldArrivingAfterReleaseGoesBackToTheLoader) {
    ctrl->OnShowScaffold();
    ctrl->Release();
    EXPECT_FALSE(ctrl->RefreshChange);
    EXPECT_FALSE(ctrl->isOnShowScaffold);
    Deliver();
    EXPECT_FALSE(ctrl->Scaffold.Get());
    // The loader gets the late scaffold back exactly once, and the controller neither keeps it nor
    // reports a refresh.
    EXPECT_EQ(held->given, (std::vector<std::string>{CityEffectCtrl::ScaffoldPath}));
    EXPECT_EQ(refreshed, 0);

    // A fresh request after it is placed as usual; the old one cannot take its place.
    ctrl->RefreshChange = [this] { ++refreshed; };
    // This second request is abandoned by the Release that follows, and the third is the live one.
    // Deliver answers both: the second goes back, making two returns with the one from above, and
    // the third is placed, giving a single refresh.
    ctrl->OnShowScaffold();
    ctrl->Release();
    ctrl->RefreshChange = [this] { ++refreshed; };
    ctrl->OnShowScaffold();
    EXPECT_EQ(held->requests, 3);
    Deliver();
    ASSERT_TRUE(ctrl->Scaffold.Get());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(held->given.size(), 2u);
}

// Release has to work on a controller that has done nothing, without asking the loader for
// anything or returning anything to it, as well as on one that holds both an effect and a
// scaffold.
TEST_F(CityEffectTest, ReleaseGivesEverythingBackAndOnAFreshControllerOnlyClearsTheAction) {
    ctrl->Release();
    EXPECT_FALSE(ctrl->RefreshChange);
    EXPECT_TRUE(held->given.empty());
    EXPECT_EQ(held->requests, 0);

    ctrl->OnPlayUpgradeEff(10004);
    ctrl->OnShowScaffold();
    Deliver();
    ASSERT_TRUE(ctrl->Scaffold.Get());
    ctrl->Release();
    EXPECT_FALSE(ctrl->UpgradeEffect);
    EXPECT_FALSE(ctrl->Scaffold.Get());
    EXPECT_EQ(held->given, (std::vector<std::string>{CityEffectCtrl::ScaffoldPath}));
    Frames(1);
    EXPECT_EQ(Showing().size(), 0u);
}

TEST_F(CityEffectTest, AScaffoldArrivingAfterItsControllerHasGoneGoesBack) {
    ctrl->OnShowScaffold();
    // Destroy takes effect with the frame that follows, so the frame must run before the delivery
    // for the load to outlive its controller. The arrival must then return the scaffold without
    // touching the controller.
    engine::Object::Destroy(asset->GetGameObject());
    Frames(1);
    Deliver();
    EXPECT_EQ(held->given, (std::vector<std::string>{CityEffectCtrl::ScaffoldPath}));
}

// As a script attaches the city's asset components to a loaded model by class name and drives
// them; a name that is no asset component is an error.
TEST_F(CityEffectTest, ScriptsAttachAssetComponentsByName) {
    // The components are bound to script, so this environment must be the one made after the city
    // started, as the base fixture arranges.
    lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
    env.SetGlobal("asset", asset);
    env.DoString(R"(
        effects = asset:AddComponent("CityEffectCtrl")
        effects:PlayUpLevelEff(10001)
        countDown = asset:AddComponent("CityTimeDownCtrl")
        done = 0
        countDown.OnCompleted = function() done = done + 1 end
        tips = asset:AddComponent("TimeOutUtils")
        tipsHolder = tips.Entity ~= nil
    )",
                 "attach");
    Frames(1);
    const auto now = Showing();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now.back()->EffectID, 10001);
    EXPECT_EQ(now.back()->parent.Get(), Node(CityEffectCtrl::EffectNodePath));
    auto* countDown = env.Global("countDown").As<CityTimeDownCtrl*>();
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(countDown->Entity(), asset);
    // The script's function is read back as a callable: the first pair of parentheses gets it, the
    // second on the next line runs it, raising done from 0 to 1.
    ASSERT_TRUE(countDown->OnCompleted());
    countDown->OnCompleted()();
    EXPECT_EQ(env.Global("done").As<int>(), 1);
    EXPECT_TRUE(env.Global("tipsHolder").As<bool>());
    auto* tips = env.Global("tips").As<TimeOutUtils*>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Entity(), asset);
    // The failure has to reach the caller as a script exception, so a misspelt component name
    // can't pass unnoticed.
    EXPECT_THROW(env.DoString("asset:AddComponent('Nothing')", "unknown"), lua::LuaException);
}

}  // namespace
}  // namespace city_test
