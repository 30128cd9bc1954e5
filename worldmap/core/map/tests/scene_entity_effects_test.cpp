// Effects and attached models on a shown entity.

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "worldmap/core/map/tests/map_fixture.h"

namespace map_test {
namespace {

// Tests follow one pattern: Shown gives an entity whose model is loaded, Step moves the effects
// along, and the checks read the entity's own effect table beside the manager's ShowingEffects
// list.
class EntityEffectsTest : public MapFixture {
protected:
    void Step(int n = 1) {
        // The player frame runs before the manager update, so each update sees what that frame
        // finished.
        for (int i = 0; i < n; ++i) {
            player.RunFrame();
            MapEffectMgr::Instance().Update();
        }
    }
    // A shown entity with its City model loaded.
    std::unique_ptr<TestEntity> Shown(std::int32_t id = 7) {
        auto e = MakeEntity(id, kCityRes);
        e->OnShow(root.Get());
        // Loading completes in these frames, not in OnShow. Without them a test would hold an
        // entity that still answers 0 to every effect, as the first test shows.
        Frames(2);
        return e;
    }
};

TEST_F(EntityEffectsTest, NothingStartsBeforeTheModelOrUnderAMissingNode) {
    auto e = MakeEntity(7, kCityRes);
    e->OnShow(root.Get());
    EXPECT_EQ(e->PlayWorldEffect(kLoop, {}, 1.0f, nullptr), 0);
    Frames(2);
    // These three calls fail for different reasons: node 55, node 0, then effect 404 under node 1,
    // which is a node the other tests do play under.
    EXPECT_EQ(e->PlayEffect(kLoop, 55, {}, 1.0f, nullptr), 0);
    EXPECT_EQ(e->PlayEffect(kLoop, 0, {}, 1.0f, nullptr), 0);
    EXPECT_EQ(e->PlayEffect(404, 1, {}, 1.0f, nullptr), 0);
    EXPECT_TRUE(MapEffectMgr::Instance().ShowingEffects.empty());
    // Refused calls leave the table null rather than empty, so code that reads it has to allow for
    // both. After a hide it is empty instead.
    EXPECT_EQ(e->playEffects(), nullptr);
    e->SetEffectActive(1, false);  // no table: nothing
}

TEST_F(EntityEffectsTest, ATimedEffectAnswers0AndItsEndReachesTheCallerOnlyWhileShown) {
    auto e = Shown();
    std::vector<int> heard;
    // A timed effect has no key, so 0 is also the answer of a successful start. The ShowingEffects
    // check below is what tells it from a refusal.
    EXPECT_EQ(e->PlayEffect(kTimed, 1, {}, 3.0f, [&](std::int32_t id) { heard.push_back(id); }), 0);
    // The negated id marks this caller, so the expected list proves both callbacks ran, and in
    // starting order.
    EXPECT_EQ(e->PlayWorldEffect(kTimed, {}, 1.0f, [&](std::int32_t id) { heard.push_back(-id); }), 0);
    auto& showing = MapEffectMgr::Instance().ShowingEffects;
    ASSERT_EQ(showing.size(), 2u);
    EXPECT_EQ(showing[0]->_scale, 3.0f);
    EXPECT_EQ(showing[0]->parent.Get(), e->GetNode(1));
    EXPECT_EQ(showing[0]->curLayer, 30);
    Step(4);
    EXPECT_EQ(heard, (std::vector<int>{kTimed, -kTimed}));

    heard.clear();
    e->PlayEffect(kTimed, 1, {}, 1.0f, [&](std::int32_t id) { heard.push_back(id); });
    // The hide comes before any step, so the effect's end falls after it. Four steps were enough
    // for both callbacks above, so silence here means the callback was dropped.
    e->OnHide();
    Step(4);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EntityEffectsTest, TwoLoopsStartedBeforeTheirObjectsGetKeysOfTheirOwn) {
    auto e = Shown();
    const std::int32_t a = e->PlayEffect(kLoop, 1, {}, 1.0f, nullptr);
    const std::int32_t b = e->PlayEffect(kLoop, 1, {}, 1.0f, nullptr);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    ASSERT_EQ(e->playEffects()->size(), 2u);
    // These shared pointers keep the effects readable after OnHide has emptied the table.
    std::shared_ptr<MapEffect> first = e->playEffects()->at(a);
    std::shared_ptr<MapEffect> second = e->playEffects()->at(b);
    // The keys were handed out before this point; the steps give the effects the objects that
    // effectObj needs below.
    Step(3);
    e->SetEffectActive(b, false);
    EXPECT_FALSE(second->effectObj->ActiveSelf());
    e->StopEffect(a);
    EXPECT_FALSE(first->isShowing);
    EXPECT_TRUE(second->isShowing);
    e->OnHide();  // stops the rest and empties the table
    EXPECT_FALSE(second->isShowing);
    EXPECT_TRUE(e->playEffects()->empty());
    e->StopEffect(b);  // an old key: nothing
}

TEST_F(EntityEffectsTest, AStoppedKeyNeverStopsTheEffectsNextHandOut) {
    auto e = Shown();
    const std::int32_t a = e->PlayEffect(kLoop, 1, {}, 1.0f, nullptr);
    std::shared_ptr<MapEffect> effect = e->playEffects()->at(a);
    Step(3);
    // The effect ends without going through the entity's StopEffect, so the caller is left holding
    // a key for an object that the pool may lend to somebody else.
    effect->Destroy(false);  // ended elsewhere, back in the pool
    auto other = MapEffectMgr::Instance().AddWorldEffect(kLoop, {}, nullptr, 0);
    // The test depends on this reuse. With a different object, the last check would pass without
    // proving that the old key is harmless.
    ASSERT_EQ(other, effect);  // the same object, handed out again
    e->StopEffect(a);
    EXPECT_TRUE(other->isShowing);
}

TEST_F(EntityEffectsTest, TheShieldTakesTheDefaultColourOrTheBadgeColour) {
    struct Case {
        std::int32_t colorId;
        engine::Color expected;
    };
    // Colour id 0 and an id without a row both lead to the default; id 6 has a row, whose 51, 102,
    // 204 become 0.2, 0.4, 0.8.
    const Case cases[] = {
        {0, {117.0f / 255.0f, 253.0f / 255.0f, 1.0f, 1.0f}},
        {44, {117.0f / 255.0f, 253.0f / 255.0f, 1.0f, 1.0f}},  // no badge row
        {6, {51.0f / 255.0f, 102.0f / 255.0f, 204.0f / 255.0f, 1.0f}},
    };
    auto e = Shown();
    for (const Case& c : cases) {
        const std::int32_t key = e->PlayEffectProtectedColor(kShield, 1, {}, 1.0f, nullptr, c.colorId);
        ASSERT_NE(key, 0);
        std::shared_ptr<MapEffect> effect = e->playEffects()->at(key);
        // The shield component sits on the effect's object, which has to exist before it can be
        // looked up.
        Step(3);
        ASSERT_NE(effect->effectObj.Get(), nullptr);
        auto* shield = effect->effectObj->GetComponent<ProtectedColor>();
        ASSERT_NE(shield, nullptr);
        ASSERT_NE(shield->zhaozi_render.Get(), nullptr);
        engine::MaterialPropertyBlock block;
        // The colour is read from the renderer's property block, which is where the shield puts
        // it, not from the material.
        shield->zhaozi_render->GetPropertyBlock(block);
        const engine::Color got = block.GetColor("_Color");
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.colorId;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.colorId;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.colorId;
        e->StopEffect(key);
    }
}

TEST_F(EntityEffectsTest, ShieldColourWithoutItsRendererDoesNothing) {
    auto* shield = engine::GameObject::Create("Bare")->AddComponent<ProtectedColor>();
    // Clearing first means the count below covers just the two setter calls.
    log.Clear();
    shield->SetZhaoziColor(engine::Color::Red());
    shield->SetLiuguangColor(engine::Color::Red());
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(shield->GetGameObject()->GetComponent<engine::MeshRenderer>(), nullptr) << "no renderer made";
}

TEST_F(EntityEffectsTest, AMissingRowFailsTheAttachmentWithCode1AndTheText) {
    auto e = Shown();
    int finished = 0;
    auto asset = e->AddElement(kMissingRes, 1, true, false, [&](ISceneElementAsset*) { ++finished; });
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->errCode(), 1);
    // No frame has run since AddElement, so the listener was called inside it. Code 1 therefore
    // reports to the listener, while code 3 in the next test does not.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(e->ElementAssets()->empty());
    EXPECT_TRUE(log.Contains("worldMapRes配置表 找不到资源Id:999"));
}

TEST_F(EntityEffectsTest, AnAttachmentHangsUnderItsNodeOrStaysPutAndAMissingNodeFailsWith3) {
    auto e = Shown();
    int finished = 0;
    auto under = e->AddElement(kTreeRes, 1, true, true, [&](ISceneElementAsset*) { ++finished; });
    // The scale is set while the tree is still loading, and has to be kept and applied once the
    // instance arrives.
    under->SetScale(2, 2, 2);
    auto loose = e->AddElement(kTreeRes, 0, false, false, nullptr);
    Frames(2);
    ASSERT_TRUE(under->isLoaded());
    EXPECT_EQ(under->transform()->Parent(), e->GetNode(1));
    EXPECT_EQ(under->transform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(finished, 1);
    // Of the two attachments, just the first passes true as its fourth argument, which matches the
    // single refresh.
    EXPECT_EQ(e->refreshes, 1);
    ASSERT_TRUE(loose->isLoaded());
    EXPECT_NE(loose->transform()->Parent(), e->GetNode(1));

    // A node the model lacks: failed with 3, the instance given back, no listener call.
    auto fort = MakeEntity(8, kFortRes);
    fort->OnShow(root.Get());
    Frames(2);
    int fortFinished = 0;
    auto lost = fort->AddElement(kTreeRes, WorldMapSystem::SceneEntityBase::LODNode, true, false,
                                 [&](ISceneElementAsset*) { ++fortFinished; });
    Frames(2);
    EXPECT_EQ(lost->errCode(), 3);
    EXPECT_EQ(fortFinished, 0);
    // Handles are listed in the order the attachments were started: 0 is the tree under node 1, 1
    // the loose tree, and the last one the fort's.
    EXPECT_EQ(links->handles.back()->givenBack, 1);

    e->RemoveElement(under);
    EXPECT_EQ(e->ElementAssets()->size(), 1u);
    EXPECT_EQ(links->handles[0]->givenBack, 1);
    e->OnHide();
    EXPECT_TRUE(e->ElementAssets()->empty());
    EXPECT_EQ(links->handles[1]->givenBack, 1);
}

TEST_F(EntityEffectsTest, AnAttachmentArrivingAfterTheHideGoesBackWithoutItsListener) {
    auto e = Shown();
    int finished = 0;
    auto asset = e->AddElement(kTreeRes, 1, true, false, [&](ISceneElementAsset*) { ++finished; });
    // Hiding before the frames run makes the load finish for an entity that is no longer shown.
    // The instance must still be given back exactly once.
    e->OnHide();
    Frames(2);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(asset->isLoaded());
    EXPECT_EQ(links->handles[0]->givenBack, 1);
}

TEST_F(EntityEffectsTest, RemovingAnAttachmentRebuildsTheModelsRenderers) {
    auto e = Shown();
    auto banner = e->AddElement(kBannerRes, 1, true, false, nullptr);
    Frames(2);
    ASSERT_TRUE(banner->isLoaded());
    e->Entity()->InitRenderers(true);
    ASSERT_EQ(e->Entity()->renderers()->size(), 1u);  // the banner's, under node 1
    // The model caches its renderers, so without a rebuild here the list would still hold the
    // renderer of a banner already given back.
    e->RemoveElement(banner);
    EXPECT_TRUE(e->Entity()->renderers()->empty());
}

TEST_F(EntityEffectsTest, WithoutAHandleMakerNoAttachmentStarts) {
    WorldMapLinks::SetElements(nullptr);
    auto e = Shown();
    // Null means nothing was started, unlike a failed attachment, which returns an asset carrying
    // an error code.
    EXPECT_EQ(e->AddElement(kTreeRes, 1, true, false, nullptr), nullptr);
}

TEST_F(EntityEffectsTest, TheScriptsPlayAndStopEffectsOnTheEntity) {
    auto e = Shown();
    // The registry gets a plain pointer while e keeps ownership, so Clear has to run before the
    // entity goes away at the end of the test.
    SceneElementRegistry::Register(7, e.get());
    auto* env = ZluaMgr::Instance().LuaEnv();
    const auto out = env->DoString(R"(
        local e = CS.SceneElementRegistry.Get(7)
        local key = e:PlayEffect(2, 1, CS.engine.Vector3(), 1.0, nil)
        local timed = e:PlayEffect(1, 1, CS.engine.Vector3(), 1.0, function(id) ended = id end)
        e:StopEffect(key)
        return key ~= 0, timed
    )",
                                   "effects");
    EXPECT_TRUE(out[0].As<bool>());
    EXPECT_EQ(out[1].As<int>(), 0);
    // The Lua callback stores its id in the global "ended" when the timed effect finishes, so the
    // steps must come before the second script reads it.
    Step(4);
    EXPECT_EQ(env->DoString("return ended", "ended")[0].As<int>(), kTimed);
    SceneElementRegistry::Clear();
}

}  // namespace
}  // namespace map_test
