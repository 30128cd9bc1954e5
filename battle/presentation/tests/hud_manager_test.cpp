// The battle HUD with its templates read from real template files: the canvas and camera, the
// template names, panels before and after their template arrived, the last-in-first-out pool,
// the flights of the crit, the death coin and the passive icon, and the icon loaded once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/game_temp_loader_mgr.h"
#include "assets/res_cache_policy_mgr.h"
#include "battle/presentation/follow_target.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"
#include "battle/presentation/tests/presentation_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "platform/base/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "util/game_entry.h"

namespace presentation_test {
namespace {

// The %s is a plain marker that Number swaps for the panel name; no printf call ever reads it. The
// curver sits on the root and the Text on a child, so a panel built from this has both the curves
// and the text that the crit tests use.
constexpr const char* kNumberTemplate =
    R"({"name": "%s", "components": ["Image", "Hud_Effect_AnimationCurver"],
        "children": [{"name": "Text", "components": ["Text"]}]})";

// Replaces the first %s only, and the 2 is the length of that marker. A template without the
// marker would make find return npos and replace throw std::out_of_range, so the marker must stay
// in kNumberTemplate.
std::string Number(const std::string& name) {
    std::string s = kNumberTemplate;
    s.replace(s.find("%s"), 2, name);
    return s;
}

// Gives each test a scratch directory that serves as the resource root, with template files for
// three of the four panel types. The usual order is LoadTemplates, then Get for a panel, then
// SetTag, then the text or image, then Show, with player.RunFrame moving loads and flights on.
class HudTest : public PresentationFixture {
protected:
    // The files are written before the resource component is built on the directory, and the
    // component is set before Rebuild, so the manager starts over with its templates already on
    // disk. No file is written for Double_Crit, and a later test relies on that.
    HudTest() {
        dir.Write("Assets/Art/Prefab/UI/Hud_Crit.prefab", Number("Hud_Crit"));
        dir.Write("Assets/Art/Prefab/UI/Hud_DeathCoin.prefab", Number("Hud_DeathCoin"));
        dir.Write("Assets/Art/Prefab/UI/Hud_PassiveSkill.prefab",
                  R"({"name": "Hud_PassiveSkill", "components": ["Image", "Hud_Effect_AnimationCurver"],
                      "children": [{"name": "img", "components": ["Image"]}]})");
        // A real encoded image, so the icon goes through an actual decode. The file's folder and
        // name must match the path that SetHudImage("fire") builds.
        engine::Texture2D icon(4, 4);
        const auto png = icon.EncodeToPNG();
        dir.Write("Assets/Art/Atlas/PassiveSkill/fire.png", std::string(png.begin(), png.end()));
        ResCachePolicyMgr::Instance();
        GameEntry::EnsureUpdateRunner();
        resource =
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        HudManager::Instance().Rebuild();
    }
    // Loads still in flight would be joined by the next test's loads of the same paths and never
    // end: they end here, with this test's player.
    ~HudTest() override {
        // The cap of 50 frames keeps a load that never finishes from hanging the teardown.
        for (int i = 0; i < 50 && GameTempLoaderMgr::LoadingCount() > 0; ++i)
            player.RunFrame();
        // GameEntry outlives the fixture, so the component is taken out again, and only after the
        // loop above, while the pending loads can still use it.
        GameEntry::SetResource(nullptr);
    }

    HudManager& Hud() { return HudManager::Instance(); }
    // Frames until the three templates there are have arrived.
    void LoadTemplates() {
        // Four entries are awaited though only three files exist, because a template that could
        // not be loaded also gets an entry, holding null. Waiting for three could stop with a real
        // template still on its way.
        for (int i = 0; i < 50 && Hud().m_DicReLoadGameObject.size() < 4; ++i)
            player.RunFrame();
        // A fatal assertion in a helper ends the helper only. The test that called it runs on, so
        // its own null checks on the panels are still needed.
        ASSERT_EQ(Hud().m_DicReLoadGameObject.size(), 4u);
    }
    // Relies on GetHud calling back before it returns, which it does once the template is there.
    // When no callback comes, got keeps its null, so null means that no panel was given.
    template <class T>
    T* Get(enHudPanelType type) {
        T* got = nullptr;
        Hud().GetHud<T>(type, [&](T* hud) { got = hud; });
        return got;
    }
    // Straight curves: height w rising to 0.1, scale to 0.1, alpha 1 all along.
    static void Curves(HudFlyPanel& hud) {
        // The assertion ends this helper only, leaving the panel's own curves in place while the
        // test goes on.
        Hud_Effect_AnimationCurver* c = hud.curver.Get();
        ASSERT_NE(c, nullptr);
        // The arguments are start time, start value, end time and end value. Ending at 0.1 gives
        // round results with the crit's range of 10: 0.1 x 10 is one unit of extra height and one
        // unit of extra scale.
        c->animCurve_W = engine::AnimationCurve::Linear(0, 0, 1, 0.1f);
        c->animCurve_Scale = engine::AnimationCurve::Linear(0, 0, 1, 0.1f);
        c->animCurve_Color_a = engine::AnimationCurve::Linear(0, 1, 1, 1);
    }
    // Counts the panels lying in the pool, not those on show. A type that has had nothing pooled
    // counts 0.
    std::size_t PooledOf(enHudPanelType type) {
        return Hud().m_PoolAssemble.m_DicPoolAssemble[static_cast<std::int32_t>(type)].Count();
    }

    // Declared before resource, so it is destroyed after it: the fixture lets go of the component
    // before the directory it reads from goes away.
    engine::test::ScratchDir dir;
    std::shared_ptr<engine::ResourceComponent> resource;
};

TEST_F(HudTest, PanelNames) {
    // The names equal the file names of the templates written by the fixture, so changing one
    // without the other would leave a panel type without its template. Double_Crit has a name even
    // though it has no file here.
    const std::vector<std::pair<enHudPanelType, std::string>> names{
        {enHudPanelType::Normal_Crit, "Hud_Crit"},
        {enHudPanelType::Detah_Coin, "Hud_DeathCoin"},
        {enHudPanelType::Passive_Skill, "Hud_PassiveSkill"},
        {enHudPanelType::Double_Crit, "Hud_DoubleCrit"},
        {enHudPanelType::Max, ""},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(HudManager::GetPanelName(type), name);
}

TEST_F(HudTest, CanvasAndCamera) {
    engine::Canvas* canvas = Hud().HudCanvas();
    engine::Camera* camera = Hud().HudCamera();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(camera, nullptr);
    const int layer = engine::LayerMask::NameToLayer("HUD");
    // NameToLayer gives -1 for an unknown name, and the shift by layer further down would be
    // undefined for a negative count, so the test stops here in that case.
    ASSERT_GE(layer, 0);
    EXPECT_EQ(canvas->GetGameObject()->Name(), "HudCanvas3D");
    // At 0.01 a canvas length of 100 units spans 1 world unit.
    EXPECT_EQ(canvas->GetTransform()->LocalScale(), (Vector3{0.01f, 0.01f, 0.01f}));
    EXPECT_EQ(canvas->GetGameObject()->Layer(), layer);
    EXPECT_TRUE(canvas->GetGameObject()->KeptOnLoad());
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->WorldCamera(), camera);
    EXPECT_EQ(camera->GetGameObject()->Name(), "HudCamera");
    // Clearing depth alone keeps the picture already drawn, so the HUD lands on top of the scene.
    // The mask of one bit makes this camera draw the HUD layer and nothing else.
    EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->CullingMask(), 1 << layer);
    EXPECT_FALSE(camera->AllowMSAA());
    EXPECT_TRUE(camera->GetGameObject()->KeptOnLoad());
    // It rides on the main camera.
    GameObject* main = GameObject::Create("Main");
    // The main camera is created after the HUD camera and is known by this tag, so the test also
    // shows that the HUD finds a main camera that turns up late.
    main->SetTag("MainCamera");
    main->AddComponent<engine::Camera>();
    main->GetTransform()->SetPositionAndRotation({1, 8, -6}, engine::Quaternion::Euler(30, 10, 0));
    // The pose is taken over during a frame, not at the moment the main camera moves.
    player.RunFrame();
    EXPECT_EQ(camera->GetTransform()->Position(), (Vector3{1, 8, -6}));
    // Rotations are compared by the angle between them, in degrees, since rounding may differ and
    // a quaternion and its negative stand for the same rotation.
    EXPECT_LT(
        engine::Quaternion::Angle(camera->GetTransform()->Rotation(), engine::Quaternion::Euler(30, 10, 0)),
        1e-3f);
}

TEST_F(HudTest, TemplatesArriveAndPanelsComeBackLastInFirstOut) {
    // Before its template has arrived a request shows nothing and calls nothing back.
    bool called = false;
    Hud().GetHud<Hud_Crit>(enHudPanelType::Normal_Crit, [&](Hud_Crit*) { called = true; });
    EXPECT_FALSE(called);
    LoadTemplates();
    // A template that is not there never gives a panel.
    EXPECT_EQ(Hud().m_DicReLoadGameObject[static_cast<std::int32_t>(enHudPanelType::Double_Crit)].Get(),
              nullptr);
    // The entry for this type exists but holds null, so having all four entries does not mean that
    // each type can give a panel.
    EXPECT_EQ(Get<Hud_Double_Crit>(enHudPanelType::Double_Crit), nullptr);
    // Both panels are taken before either is given back, so the second cannot be a reuse of the
    // first and the two must differ.
    Hud_Crit* a = Get<Hud_Crit>(enHudPanelType::Normal_Crit);
    Hud_Crit* b = Get<Hud_Crit>(enHudPanelType::Normal_Crit);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // A panel is handed out hidden, which leaves time to place it and set its text before Show
    // makes it visible.
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), Hud().HudCanvas()->GetTransform());
    EXPECT_EQ(a->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(a->GetGameObject()->Layer(), engine::LayerMask::NameToLayer("HUD"));
    EXPECT_NE(a->m_HudText.Get(), nullptr);
    EXPECT_NE(a->mRoot(), nullptr);
    // Given back in the order a, b, so b lies on top and must come out first, then a. A
    // first-in-first-out pool would return a here.
    HudExtend::Dispose(a);
    HudExtend::Dispose(b);
    EXPECT_EQ(Get<Hud_Crit>(enHudPanelType::Normal_Crit), b);
    EXPECT_EQ(Get<Hud_Crit>(enHudPanelType::Normal_Crit), a);
    // The clear destroys the pooled panels; the next request makes a new one.
    HudExtend::Dispose(a);
    // The Ref turns null once the panel is destroyed, whereas the raw pointer a would dangle and
    // must not be used after the clear.
    engine::Ref<Hud_Crit> pooled(a);
    Hud().Clear();
    // Destruction may wait for the end of the frame, so one frame is run before the check.
    player.RunFrame();
    EXPECT_EQ(pooled.Get(), nullptr);
    // Served at once without another LoadTemplates, so Clear empties the pool but the templates
    // can still be used.
    EXPECT_NE(Get<Hud_Crit>(enHudPanelType::Normal_Crit), nullptr);
}

TEST_F(HudTest, CritFlightAndThePoolOnTheStepReachingItsTime) {
    LoadTemplates();
    Transform* unit = Unit("unit", {2, 0, 5});
    // The second round flies the panel that the first one gave back, so it fails if height, scale,
    // colour or time are carried over from the earlier flight.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Hud_Crit* hud = Get<Hud_Crit>(enHudPanelType::Normal_Crit);
        ASSERT_NE(hud, nullptr);
        // SetTag sets both the start and the end point from the unit's position, so it has to come
        // before either is read.
        hud->SetTag(unit);
        hud->SetHudText(1234, "#FF0000");
        Curves(*hud);
        const Vector3 start = hud->GetTransform()->Position();
        // Two starts are accepted, straight above the unit or one unit to the left, both 1 up. The
        // end point is the same for both: the unit at (2, 0, 5) gives (2, 3, 5).
        EXPECT_TRUE(start == (Vector3{1, 1, 5}) || start == (Vector3{2, 1, 5}));
        EXPECT_EQ(hud->m_WorldTargetFinishPos, (Vector3{2, 3, 5}));
        EXPECT_EQ(hud->m_HudText->text(), "1234");
        hud->Show();
        // Show restarts the clock. On a reused panel the old time would otherwise already count as
        // finished.
        EXPECT_EQ(hud->m_Time, 0.0f);
        const std::size_t pooledBefore = PooledOf(enHudPanelType::Normal_Crit);
        while (true) {
            player.RunFrame();
            // The time is read after the step, so the step that first reaches m_FlyTime must
            // itself have hidden and pooled the panel. One frame early fails the two assertions in
            // this branch, one frame late fails the two checks after it.
            if (hud->m_Time < hud->m_FlyTime) {
                ASSERT_TRUE(hud->GetGameObject()->ActiveSelf());
                ASSERT_EQ(PooledOf(enHudPanelType::Normal_Crit), pooledBefore);
                continue;
            }
            EXPECT_FALSE(hud->GetGameObject()->ActiveSelf());
            EXPECT_EQ(PooledOf(enHudPanelType::Normal_Crit), pooledBefore + 1);
            break;
        }
        // At the end: the end point plus w x range up, scale 1 + s x range, red at alpha 1.
        EXPECT_NEAR(hud->GetTransform()->Position().y, 3.0f + 0.1f * 10.0f, 1e-4f);
        EXPECT_NEAR(hud->GetTransform()->LocalScale().x, 2.0f, 1e-4f);
        // Red comes from the "#FF0000" given to SetHudText, alpha from the colour curve, which
        // stays at 1.
        EXPECT_EQ(hud->m_HudText->GetColor(), (engine::Color{1, 0, 0, 1}));
    }
    // One show and one return for each of the two rounds, so reusing a panel counts as a new show.
    EXPECT_EQ(Hud().Stats().shown, 2);
    EXPECT_EQ(Hud().Stats().pooled, 2);
}

TEST_F(HudTest, DeathCoinHidesWithoutThePool) {
    LoadTemplates();
    Transform* unit = Unit("unit", {});
    auto* coin = Get<Hud_Death_Coin>(enHudPanelType::Detah_Coin);
    ASSERT_NE(coin, nullptr);
    coin->SetTag(unit);
    // The unit stands at the origin, so this is the coin's bare offset: 5 to the side and 1 up.
    EXPECT_EQ(coin->GetTransform()->Position(), (Vector3{5, 1, 0}));
    coin->Show();
    // The coin must stay visible on each step before 0.8 and be hidden by the step that reaches
    // it.
    while (coin->m_Time < 0.8f) {
        ASSERT_TRUE(coin->GetGameObject()->ActiveSelf());
        player.RunFrame();
    }
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());
    // Unlike the crit, the coin only hides itself. Nothing is added to its pool, so code that
    // counts on getting it back from there would find none.
    EXPECT_EQ(PooledOf(enHudPanelType::Detah_Coin), 0u);
}

TEST_F(HudTest, PassiveIconFlightAndOneLoadForARepeat) {
    LoadTemplates();
    GameObject* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    main->AddComponent<engine::Camera>();
    Transform* unit = Unit("unit", {1, 0, 1});
    auto* hud = Get<Hud_Passive_Skill>(enHudPanelType::Passive_Skill);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->m_HudImage.Get(), nullptr);
    hud->SetTag(unit);
    // From the unit at (1, 0, 1) the icon starts 4.5 up and ends 5.5 up, a climb of 1.
    EXPECT_EQ(hud->GetTransform()->Position(), (Vector3{1, 4.5f, 1}));
    EXPECT_EQ(hud->m_WorldTargetFinishPos, (Vector3{1, 5.5f, 1}));
    hud->SetHudImage("");
    EXPECT_TRUE(hud->m_image.empty());
    // The bare name is turned into the full path, folder in front and .png behind, and that path
    // is what m_image keeps.
    hud->SetHudImage("fire");
    EXPECT_EQ(hud->m_image, "Assets/Art/Atlas/PassiveSkill/fire.png");
    // The image stays fully transparent until its sprite has arrived, so no blank square shows;
    // the arrival sets alpha to 1.
    EXPECT_EQ(hud->m_HudImage->GetColor().a, 0.0f);
    // The load needs frames to finish, and the cap of 20 turns a lost icon into a failed
    // assertion, not an endless loop.
    for (int i = 0; i < 20 && !hud->m_spriteBg; ++i)
        player.RunFrame();
    ASSERT_NE(hud->m_spriteBg, nullptr);
    EXPECT_EQ(hud->m_HudImage->Sprite(), hud->m_spriteBg);
    EXPECT_EQ(hud->m_HudImage->GetColor().a, 1.0f);
    IResCache* held = hud->imgCache;
    hud->SetHudImage("fire");
    EXPECT_EQ(hud->imgCache, held) << "the held sprite is shown again, nothing loaded";
    hud->Show();
    player.RunFrame();
    // The main camera was left unrotated, so the tilt of 45 degrees is not copied from it.
    EXPECT_LT(engine::Quaternion::Angle(hud->GetTransform()->Rotation(), engine::Quaternion::Euler(45, 0, 0)),
              1e-3f);
    while (hud->GetGameObject()->ActiveSelf())
        player.RunFrame();
    // Hidden by the pool: the icon handle is given back and the sprite forgotten.
    EXPECT_EQ(hud->imgCache, nullptr);
    EXPECT_EQ(hud->m_spriteBg, nullptr);
    EXPECT_EQ(hud->m_HudImage->Sprite(), nullptr);
    // The icon ends in the pool as the crit does, so its handle and sprite must be dropped on the
    // way, or the next user would start with the old icon.
    EXPECT_EQ(PooledOf(enHudPanelType::Passive_Skill), 1u);
}

TEST_F(HudTest, SeamShowsACritInTheCallersOrder) {
    LoadTemplates();
    Transform* unit = Unit("unit", {});
    // Both crits are requested with no frame in between, so the first is still flying and the
    // second needs a panel of its own.
    BattleLinks::Presentation().ShowHudCrit(unit, 77, "#00FF00");
    BattleLinks::Presentation().ShowHudCrit(unit, 88, "");
    std::vector<Hud_Crit*> shown;
    // ShowHudCrit hands back no panel, so the panels are looked up among the canvas's children.
    // Their order there is the order of the calls, which is what the checks by index depend on.
    for (Transform* t : {Hud().HudCanvas()->GetTransform()})
        for (int i = 0; i < t->ChildCount(); ++i)
            if (auto* c = t->GetChild(i)->GetGameObject()->GetComponent<Hud_Crit>()) shown.push_back(c);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shown[0]->m_HudText->text(), "77");
    EXPECT_EQ(shown[0]->m_HudText->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(shown[1]->m_HudText->text(), "88");
    EXPECT_EQ(shown[1]->m_HudText->GetColor(), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace presentation_test
