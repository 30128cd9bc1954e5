// The demo content's effect rows, effect templates, HUD templates and drop models, read from the
// demo folder: every row's template arrives through the pool and is recycled after its row's
// delay, the HUD templates carry their curves, and the drop models their components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "assets/game_temp_loader_mgr.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "battle/presentation/drop_body.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"
#include "battle/presentation/tests/presentation_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/test_paths.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"

namespace presentation_test {
namespace {

// Serves the demo folder through the real resource path. Loads finish in a later frame, so the
// tests run frames until a result is there, 50 at most, and a load that does not come fails its
// test instead of hanging it.
class DemoEffectsTest : public PresentationFixture {
protected:
    DemoEffectsTest() {
        ResCachePolicyMgr::Instance();
        GameEntry::EnsureUpdateRunner();
        resource = std::make_shared<engine::ResourceComponent>(
            std::filesystem::path(engine::test::SourceDir()) / "demo", engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
    }
    ~DemoEffectsTest() override {
        // Lets the running loads finish while the resource component is still registered, so that
        // none completes after it has been taken away.
        for (int i = 0; i < 50 && GameTempLoaderMgr::LoadingCount() > 0; ++i)
            player.RunFrame();
        GameEntry::SetResource(nullptr);
    }
    static nlohmann::json Rows() {
        std::ifstream in(std::filesystem::path(engine::test::SourceDir()) / "demo/tables/effect.json");
        return nlohmann::json::parse(in);
    }
    // Turns the load with its callback into a plain call. Returns null if the load does not finish
    // within 50 frames or the asset is not a GameObject.
    engine::GameObject* LoadTemplate(const std::string& path) {
        engine::GameObject* got = nullptr;
        // Kept apart from got, so that a load which ends with a null asset also ends the wait.
        bool done = false;
        ResourceManager::Load(path, engine::AssetKind::GameObject,
                              engine::Unowned([&](engine::Object* asset) {
                                  got = dynamic_cast<engine::GameObject*>(asset);
                                  done = true;
                              }),
                              eResCachePolicy::SceneCache);
        for (int i = 0; i < 50 && !done; ++i)
            player.RunFrame();
        return got;
    }
    std::shared_ptr<engine::ResourceComponent> resource;
};

TEST_F(DemoEffectsTest, EveryRowShowsItsTemplateAndIsRecycled) {
    GameObject* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    main->AddComponent<engine::Camera>();
    Transform* caster = Unit("caster", {0, 0, 0});
    Transform* target = Unit("target", {4, 0, 3});
    for (const auto& j : Rows()) {
        const std::int32_t id = j["Id"];
        SCOPED_TRACE(id);
        ::effect& row = Row(id, j["name"]);
        // The values are copied from the JSON into the table row before the effect is shown, so
        // ShowEffect works with the demo's own settings.
        row.target = j["target"];
        row.target2 = j["target2"];
        row.location = j["location"];
        row.point = {j["point"][0], j["point"][1], j["point"][2]};
        row.isfollow = j["isfollow"];
        row.autoScale->arg0 = j["autoScale"]["arg0"];
        row.autoScale->arg1 = j["autoScale"]["arg1"];
        row.scale = j["scale"];
        row.rotationType = j["rotationType"];
        row.playTime = j["playTime"];
        row.isHide = j["isHide"];
        GameObject* got = nullptr;
        float countdown = -1.0f;  // as handed to the pool, before any frame counts it down
        EffectMgr::ShowEffect(id, caster, target, [&](GameObject* go) {
            got = go;
            // Without a delay component the countdown stays at -1, which fails both checks below:
            // it equals no playTime of zero or more, and it is not above zero.
            if (const auto* delay = DelayOf(go)) countdown = delay->countdown;
        });
        // The callback may come at once or some frames later, so the loop is skipped if the object
        // is already there.
        for (int i = 0; i < 50 && !got; ++i)
            player.RunFrame();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->Name(), row.name);
        EXPECT_TRUE(got->ActiveSelf());
        // Zero counts as a given time; a negative playTime asks for the length to be worked out.
        if (row.playTime >= 0.0f)
            EXPECT_FLOAT_EQ(countdown, row.playTime);
        else
            EXPECT_GT(countdown, 0.0f) << "a negative playTime takes the particles' figure";
    }
    // Read after the whole table, so an error logged for any row shows up here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The burning buff's first system: lifetime 1 + delay 0 + duration 2.
    ::effect& burn = Row(9301, "Eff_Buff_Burn");
    burn.playTime = -1.0f;
    float countdown = -1.0f;
    EffectMgr::ShowEffect(9301, caster, target, [&](GameObject* go) { countdown = DelayOf(go)->countdown; });
    // A negative countdown stands for "not arrived yet", which works because the expected value is
    // positive.
    for (int i = 0; i < 50 && countdown < 0.0f; ++i)
        player.RunFrame();
    EXPECT_FLOAT_EQ(countdown, 3.0f);
}

TEST_F(DemoEffectsTest, HudTemplatesCarryTheirCurves) {
    HudManager::Instance().Rebuild();
    // Rebuild only starts the loads; the loop waits until four templates have been entered.
    for (int i = 0; i < 50 && HudManager::Instance().m_DicReLoadGameObject.size() < 4; ++i)
        player.RunFrame();
    for (std::int32_t type = 0; type < static_cast<std::int32_t>(enHudPanelType::Max); ++type) {
        SCOPED_TRACE(type);
        engine::GameObject* templ = HudManager::Instance().m_DicReLoadGameObject[type].Get();
        ASSERT_NE(templ, nullptr);
        auto* curves = templ->GetComponent<Hud_Effect_AnimationCurver>();
        ASSERT_NE(curves, nullptr);
        EXPECT_EQ(curves->animCurve_Color_a.Evaluate(0.0f), 1.0f);
        // The alpha goes from 1 at time 0 to 0 at time 1, except for type 2, which stays opaque.
        EXPECT_EQ(curves->animCurve_Color_a.Evaluate(1.0f), type == 2 ? 1.0f : 0.0f);
    }
    // A straight segment between keys.
    auto* crit = HudManager::Instance().m_DicReLoadGameObject[0]->GetComponent<Hud_Effect_AnimationCurver>();
    // Between keys a smoothed curve would leave the straight line, hence the tight tolerance.
    EXPECT_NEAR(crit->animCurve_W.Evaluate(0.25f), 0.05f, 1e-4f);
}

TEST_F(DemoEffectsTest, DropModelsCarryTheirComponents) {
    // The path is built from the class's own model name, so this also checks that the name leads
    // to a model in the demo folder.
    engine::GameObject* coin = LoadTemplate(AssetUtility::GetModelPrefabAsset(DropCoin::kModelName));
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<DropCoin>(), nullptr);
    // The renderer sits on the first child, while DropCoin is on the root.
    EXPECT_NE(coin->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::MeshRenderer>(),
              nullptr);
    engine::GameObject* box = LoadTemplate(AssetUtility::GetModelPrefabAsset(DropItemBox::kModelName));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetComponent<DropItemBox>(), nullptr);
    // The child is looked up by the name "glow", so renaming it in the demo content breaks this
    // line.
    EXPECT_NE(box->GetTransform()->Find("glow")->GetGameObject()->GetComponent<UpDown>(), nullptr);
}

}  // namespace
}  // namespace presentation_test
