// The loading screen on the fixed-delta player over a real resource component: the show's timings,
// the progress texts, two shows in a row, the close steps, the mask and the back key, the
// battle-loading view of a game type without a picture, and a screen without tip or formation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/game_ctrl.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "config/data_manager.h"
#include "config/generated/records/progressTips.h"
#include "foundation/mono/timer_manager.h"
#include "platform/base/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/screens/scene_load_window.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "util/game_utility_ui_links.h"

namespace {

// The game entry handed to the screen. Its canvas is set by MakeScreen, and Awake and autoBg ask
// for it through GameUtilityUILinks.
struct LoadEntry : IGameEntryUI {
    engine::Canvas* Canvas() const override { return canvas.Get(); }
    engine::Ref<engine::Canvas> canvas;
};

// Prepares the global services the screen talks to and takes them back afterwards. The screen
// itself comes from MakeScreen, so a test can change withTip first.
class SceneLoadWindowTest : public window_test::WindowFixture {
protected:
    SceneLoadWindowTest() {
        engine::Random::InitState(5);
        TimerManager::GetInstance()->Init();
        UIControls::Startup();
        // With no boot set, BattleLinks::Boot() answers with a default that notes its calls and
        // runs the callbacks of the closing and fire animations at once; the tests below rely on
        // both.
        BattleLinks::SetBoot(nullptr);
        tip.desc = "少侠请稍候";
        tip.bg = "loading_1";
        // Replaces the tip lookup through its patch slot, so no configuration table is needed.
        // withTip is read when the lookup is made, and the stage asked for is kept in askedGuan.
        auto* slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetProgressTipByGuan");
        slot->Set<const ::progressTips*(DataManager*, std::int32_t)>(
            [this](DataManager*, std::int32_t guan) -> const ::progressTips* {
                askedGuan = guan;
                return withTip ? &tip : nullptr;
            });
        WritePicture();
    }
    ~SceneLoadWindowTest() override {
        // Pending timers go first, because their callbacks may refer to local variables of a test
        // that has ended. A timer can sit in either list, so both are walked.
        for (const auto& t : TimerManager::TimerList())
            TimerManager::StopTimer(t.get());
        for (const auto& t : TimerManager::AddList())
            TimerManager::StopTimer(t.get());
        // Destroyed while the controls and the game entry are still in place, since its OnDestroy
        // has work to do.
        if (screen) engine::Object::Destroy(screen->GetGameObject());
        UIControls::Reset();
        BattleLinks::SetBoot(nullptr);
        GameUtilityUILinks::SetGameEntry(nullptr);
        // A test may end with the mask shown, and this static flag would carry over into the next
        // one.
        LuaWindowBase::enableEscape = true;
    }

    void WritePicture() {
        const auto ppm = dir.Path() / "pic.ppm";
        {
            std::ofstream out(ppm, std::ios::binary);
            // A binary PPM header: 40 pixels wide, 20 high, 255 as the highest value. The loop
            // then writes 800 pixels of three bytes each.
            out << "P6\n40 20\n255\n";
            for (int i = 0; i < 40 * 20; ++i)
                out.put('\x70').put('\x20').put('\x10');
        }
        // Must equal the path ShowJpgLogic builds from tip.bg, or the load finds no picture.
        const auto jpg = dir.Path() / "Assets/Art/Texture/loading_1.jpg";
        std::filesystem::create_directories(jpg.parent_path());
        // The resource component reads real JPEG data, so the picture is converted with cjpeg,
        // which has to be installed where the tests run.
        const std::string command = "cjpeg -outfile '" + jpg.string() + "' '" + ppm.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The screen on its template parts, under the canvas's top layer.
    SceneLoadWindow* MakeScreen() {
        MakeScene(false);
        engine::GameObject* canvasObject = engine::GameObject::Find("UICanvas");
        auto* canvasRect = engine::RectTransform::GetOrAdd(canvasObject);
        canvasRect->SetSizeDelta({1280.0f, 720.0f});
        entry->canvas = canvasObject->GetComponent<engine::Canvas>();
        // Set before the screen is activated, because Awake asks the entry for its canvas.
        GameUtilityUILinks::SetGameEntry(entry);
        engine::GameObject* go = engine::GameObject::Create("SceneLoadWindow");
        // Kept inactive while the parts are attached: on an active object Awake would run inside
        // AddComponent, before bg3 has its picture and the mask exists.
        go->SetActive(false);
        engine::RectTransform::GetOrAdd(go);
        auto* w = go->AddComponent<SceneLoadWindow>();
        const auto part = [go](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->GetTransform()->SetParent(go->GetTransform(), false);
            engine::RectTransform::GetOrAdd(child);
            return child;
        };
        w->bg = part("bg")->AddComponent<engine::Image>();
        w->bg->GetGameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({1180.0f, 10.0f});
        w->pFightLoad = part("pFightLoad")->GetTransform();
        w->pBottom = part("pBottom")->GetTransform();
        w->bg1 = part("bg1");
        w->bg2 = part("bg2");
        w->obj3 = part("obj3");
        // Gives ShowJpgLogic a graphic to fade in; without one it skips the fade.
        w->obj3->AddComponent<engine::Image>();
        w->bg3 = part("bg3")->AddComponent<engine::Image>();
        // A sprite of its own, so the tests can tell the default picture from a loaded one by
        // comparing pointers.
        defaultPicture =
            engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4),
                                   engine::Rect{0.0f, 0.0f, 4.0f, 4.0f}, engine::Vector2{0.5f, 0.5f});
        w->bg3->SetSprite(defaultPicture);
        w->grp_new = part("grp_new");
        w->mask = part("mask");
        w->img_pro = part("img_pro")->AddComponent<engine::Image>();
        w->proHandle = part("proHandle")->AddComponent<engine::Image>();
        w->txt_tip = part("txt_tip")->AddComponent<engine::Text>();
        w->txt_pro = part("txt_pro")->AddComponent<engine::Text>();
        // Runs Awake, now that the parts and the default picture are in place.
        go->SetActive(true);
        screen = w;
        return w;
    }

    // Counts enabled timers in both lists, since a new timer may still wait in AddList and a
    // stopped one may still be listed.
    static std::size_t Timers() {
        std::size_t n = 0;
        for (const auto& t : TimerManager::TimerList())
            if (t->Enable()) ++n;
        for (const auto& t : TimerManager::AddList())
            if (t->Enable()) ++n;
        return n;
    }

    // Runs frames until `seconds` of game time passed since `from` (frame-accurate at 0.05 s).
    void RunFor(float seconds) { player.RunFrames(static_cast<int>(std::lround(seconds / 0.05f))); }

    ::progressTips tip;
    bool withTip = true;
    // Starts at -1 so that a lookup for stage 0 can be told from no lookup at all.
    int askedGuan = -1;
    std::shared_ptr<LoadEntry> entry = std::make_shared<LoadEntry>();
    std::shared_ptr<engine::Sprite> defaultPicture;
    // Kept so that the destructor can destroy the screen.
    SceneLoadWindow* screen = nullptr;
};

TEST_F(SceneLoadWindowTest, AShowCallsBackAfterOneAndAHalfFifthsAndFillsTheBarInTwoSteps) {
    SceneLoadWindow* w = MakeScreen();
    EXPECT_EQ(SceneLoadWindow::Instance(), w);
    EXPECT_EQ(w->GetTransform()->Parent()->GetGameObject()->Name(), "AlwaysTop");
    EXPECT_FALSE(w->mask->ActiveSelf());
    int calls = 0;
    // Compared at the end, to show that the bar's random targets leave this stream untouched.
    const engine::RandomState battle = engine::Random::State();
    w->ShowJpgView([&] { ++calls; }, 0.0f, false);
    EXPECT_EQ(askedGuan, 0) << "no formation: stage 0";
    EXPECT_TRUE(w->grp_new->ActiveSelf());
    EXPECT_FALSE(w->proHandle->GetGameObject()->ActiveSelf());
    player.RunFrame();
    // The refresh in this first frame still reads the fill of 0 that the show has set.
    EXPECT_EQ(w->txt_pro->text(), "场景加载完成...0%");
    RunFor(0.25f);
    // The tolerance is the random part of the target, 0.05, plus a little for rounding.
    EXPECT_NEAR(w->img_pro->FillAmount(), 0.3f, 0.051f) << "0.3 s after the show";
    EXPECT_EQ(w->txt_tip->text(), "少侠请稍候");
    EXPECT_TRUE(w->proHandle->GetGameObject()->ActiveSelf());
    EXPECT_NE(w->bg3->Sprite(), defaultPicture) << "the tip's picture loaded";
    EXPECT_EQ(calls, 0);
    // Brings the time to 1.15 s; the next step goes to 1.25 s, so the two checks enclose the 1.2 s
    // of the callback.
    RunFor(0.85f);
    EXPECT_EQ(calls, 0);
    RunFor(0.1f);
    EXPECT_EQ(calls, 1) << "1.2 s after the show";
    // At 1.6 s both bar steps, 0.3 s and 1.2 s long, are over.
    RunFor(0.35f);
    EXPECT_NEAR(w->img_pro->FillAmount(), 0.9f, 0.051f);
    EXPECT_EQ(engine::Random::State(), battle) << "the bar draws from the UI's stream";
    RunFor(10.0f);
    EXPECT_TRUE(w->grp_new->ActiveSelf()) << "a close time of 0 never closes by itself";
}

TEST_F(SceneLoadWindowTest, CloseViewHidesAfterSevenTenthsAndCallsBackAfterOnePointSeven) {
    SceneLoadWindow* w = MakeScreen();
    w->ShowJpgView(nullptr, 0.0f, false);
    RunFor(2.0f);
    // The picture view does not show the mask itself, so it is set by hand to give the close
    // something to lift.
    w->SetMask(true);
    int calls = 0;
    w->CloseView([&] { ++calls; });
    // The checks at 0.65 s and 0.75 s enclose the hiding step at 0.7 s.
    RunFor(0.65f);
    EXPECT_TRUE(w->grp_new->ActiveSelf());
    RunFor(0.1f);
    EXPECT_FALSE(w->grp_new->ActiveSelf());
    EXPECT_FALSE(w->mask->ActiveSelf());
    EXPECT_TRUE(LuaWindowBase::enableEscape);
    EXPECT_EQ(w->img_pro->FillAmount(), 1.0f);
    // The refresh timer has been stopped by now, so this is the last text it wrote after the bar
    // filled at 0.5 s.
    EXPECT_EQ(w->txt_pro->text(), "场景加载完成...100%");
    EXPECT_EQ(calls, 0);
    // Now 1.75 s after the close, just past 0.7 + 1.0.
    RunFor(1.0f);
    EXPECT_EQ(calls, 1);
    const auto& boot = BattleLinks::Boot().Calls();
    EXPECT_NE(std::find(boot.begin(), boot.end(), "LoadingAni.ShowCloudOpenAni"), boot.end());
    EXPECT_NE(std::find(boot.begin(), boot.end(), "LoadingAni.stopShowTimeTcik"), boot.end());
}

TEST_F(SceneLoadWindowTest, TheProgressTextRoundsDownAndTheMaskSwitchesTheBackKey) {
    SceneLoadWindow* w = MakeScreen();
    const struct {
        float fill;
        const char* text;
    } cases[] = {{0.0f, "场景加载完成...0%"}, {0.899f, "场景加载完成...89%"}, {1.0f, "场景加载完成...100%"}};
    // No show is running here: the fill is set by hand and the refresh called directly. 0.899 must
    // give 89, where rounding to the nearest would give 90.
    for (const auto& c : cases) {
        w->img_pro->SetFillAmount(c.fill);
        w->handleUpdate();
        EXPECT_EQ(w->txt_pro->text(), c.text);
    }
    w->SetMask(true);
    EXPECT_TRUE(w->mask->ActiveSelf());
    EXPECT_FALSE(LuaWindowBase::enableEscape);
    w->SetMask(false);
    EXPECT_TRUE(LuaWindowBase::enableEscape);
}

TEST_F(SceneLoadWindowTest, TwoShowsReArmOneTimerRecycleTheFirstPictureAndRunBothCallbacks) {
    SceneLoadWindow* w = MakeScreen();
    int first = 0, second = 0;
    w->ShowJpgView([&] { ++first; }, 5.5f, false);
    IResCache* firstHandle = w->resCache;
    // The handle is there as soon as the show returns, before the picture has loaded.
    ASSERT_NE(firstHandle, nullptr);
    RunFor(0.5f);
    // At 0.5 s the refresh, the auto close and the first callback are all still waiting. The
    // second show restarts the first two and adds a callback of its own.
    const std::size_t timersAfterFirst = Timers();
    w->ShowJpgView([&] { ++second; }, 5.5f, false);
    EXPECT_EQ(w->bg3->Sprite(), defaultPicture) << "the default picture until the second one loads";
    EXPECT_EQ(Timers(), timersAfterFirst + 1)
        << "only the second show's callback is new: the others re-armed";
    // The first show is now 1.25 s old and the second 0.75 s, so just one callback is due.
    RunFor(0.75f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    RunFor(0.5f);
    EXPECT_EQ(second, 1);
    // 5.25 s after the second show, still short of its auto close at 5.5 s.
    RunFor(4.0f);
    EXPECT_TRUE(w->grp_new->ActiveSelf()) << "the auto close was re-armed by the second show";
    // 6.25 s after the second show: the close began at 5.5 s and hid the view at 6.2 s.
    RunFor(1.0f);
    EXPECT_FALSE(w->grp_new->ActiveSelf()) << "closed 5.5 s after the second show (+0.7)";
}

// No GameCtrl is created here, so nowShowFightLoadView finds no game type and picks no picture.
TEST_F(SceneLoadWindowTest, ABattleTypeWithoutAPictureStillCallsBackAfterTheFire) {
    SceneLoadWindow* w = MakeScreen();
    int calls = 0;
    w->ShowFightLoadView([&] { ++calls; });
    EXPECT_TRUE(w->mask->ActiveSelf());
    EXPECT_FALSE(w->bg1->ActiveSelf());
    EXPECT_FALSE(w->bg2->ActiveSelf());
    EXPECT_FALSE(w->pFightLoad->GetGameObject()->ActiveSelf());
    // The boot runs the fire callback at once, so the 1.2 s count from the show itself; the checks
    // fall at 1.15 s and 1.25 s.
    RunFor(1.15f);
    EXPECT_EQ(calls, 0);
    RunFor(0.1f);
    EXPECT_EQ(calls, 1);
    w->ClearCloudOpenView();
    w->CloseFightLoadView();
    const auto& boot = BattleLinks::Boot().Calls();
    EXPECT_NE(std::find(boot.begin(), boot.end(), "LoadingFireAni.ShowFireOpenAni"), boot.end());
    EXPECT_NE(std::find(boot.begin(), boot.end(), "LoadingNewAni.CloseAni"), boot.end());
}

// The show forms: the mask, the backdrop, the battle's hit-point panels, what the boot's loading
// animations are asked, and whether the view closes by itself.
TEST_F(SceneLoadWindowTest, EachShowFormSetsTheMaskTheBackdropThePanelsAndTheBootAnimation) {
    SceneLoadWindow* w = MakeScreen();
    engine::GameObject* ctrlObject = engine::GameObject::Create("GameCtrl");
    // Kept inactive so that the controller's own startup does not run; the test needs no more of
    // it than the panel holder.
    ctrlObject->SetActive(false);
    GameCtrl::instance = ctrlObject->AddComponent<GameCtrl>();
    engine::GameObject* panels = engine::GameObject::Create("HpPanels");
    GameCtrl::instance->hpPannel = panels;
    engine::Transform* parent = engine::GameObject::Create("Parent")->GetTransform();
    using Show = std::function<void(SceneLoadWindow*, SceneLoadWindow::Callback, engine::Transform*)>;
    const struct {
        const char* form;
        Show show;
        bool mask;
        bool panelsCleared;
        // The last entry the boot is expected to have noted, with the parent or the arguments
        // appended.
        const char* boot;
    } cases[] = {
        {"ShowBackView(cb)", [](SceneLoadWindow* s, auto cb, engine::Transform*) { s->ShowBackView(cb); },
         false, true, "LoadingAni.ShowCloudCloseAni"},
        {"ShowBackView(cb, parent)",
         [](SceneLoadWindow* s, auto cb, engine::Transform* p) { s->ShowBackView(cb, p); }, true, true,
         "LoadingAni.ShowCloudCloseAni parent"},
        {"ShowBackView(cb, parent, false)",
         [](SceneLoadWindow* s, auto cb, engine::Transform* p) { s->ShowBackView(cb, p, false); }, true,
         false, "LoadingAni.ShowCloudCloseAni parent"},
        {"ShowCloudOpenView(cb, true)",
         [](SceneLoadWindow* s, auto cb, engine::Transform*) { s->ShowCloudOpenView(cb, true); }, true, false,
         "LoadingNewAni.ShowNewLoadingOpenAni true"},
        {"ShowCloudOpenView(cb, 0.5, false)",
         [](SceneLoadWindow* s, auto cb, engine::Transform*) { s->ShowCloudOpenView(cb, 0.5f, false); }, true,
         false, "LoadingNewAni.ShowNewLoadingOpenAni false 0.5"},
    };
    for (const auto& c : cases) {
        // The previous form may have left the mask on and the backdrop black, so both are put back
        // before each case.
        w->SetMask(false);
        w->bg->SetColor({1, 1, 1, 1});
        // One fresh child per case: an empty holder afterwards means the form removed the panels.
        engine::GameObject::Create("Hp")->GetTransform()->SetParent(panels->GetTransform(), false);
        int calls = 0;
        c.show(
            w, [&calls] { ++calls; }, parent);
        // No frame has run since the show, so the boot must have passed the callback on directly.
        EXPECT_EQ(calls, 1) << c.form;
        EXPECT_EQ(w->mask->ActiveSelf(), c.mask) << c.form;
        EXPECT_EQ(LuaWindowBase::enableEscape, !c.mask) << c.form;
        EXPECT_EQ(panels->GetTransform()->ChildCount() == 0, c.panelsCleared) << c.form;
        ASSERT_FALSE(BattleLinks::Boot().Calls().empty());
        EXPECT_EQ(BattleLinks::Boot().Calls().back(), c.boot) << c.form;
        // The ShowCloudOpenView forms do not touch the backdrop, so it is checked for the back
        // forms alone.
        if (std::string_view(c.form).starts_with("ShowBackView")) {
            EXPECT_TRUE(w->bg->GetGameObject()->ActiveSelf()) << c.form;
            EXPECT_TRUE(w->bg->GetColor().Equals(engine::Color{0, 0, 0, 1.0f / 255.0f})) << c.form;
        }
        // Clears what a form has left, so the next case again starts with one child. It counts
        // down because DestroyImmediate shortens the list at once.
        for (int i = panels->GetTransform()->ChildCount() - 1; i >= 0; --i)
            engine::Object::DestroyImmediate(panels->GetTransform()->GetChild(i)->GetGameObject());
    }

    // Shown below a parent, the picture view never closes by itself.
    int calls = 0;
    // This form takes no close time, so 10 s later the view must still be there.
    w->ShowJpgViewByParent([&calls] { ++calls; }, parent, false);
    RunFor(10.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w->grp_new->ActiveSelf());
    // The instance is static and would otherwise be seen by later tests.
    GameCtrl::instance = nullptr;
}

// A boss fight shows the first battle picture, the city fights the second, each with the loading
// panel and its bottom bar.
TEST_F(SceneLoadWindowTest, TheBattlePictureFollowsTheGameType) {
    SceneLoadWindow* w = MakeScreen();
    engine::GameObject* ctrlObject = engine::GameObject::Create("GameCtrl");
    ctrlObject->SetActive(false);
    GameCtrl::instance = ctrlObject->AddComponent<GameCtrl>();
    const struct {
        GameCtrl::GameType type;
        bool first, second;
    } cases[] = {{GameCtrl::GameType::Boss, true, false}, {GameCtrl::GameType::AtkCity, false, true}};
    // AtkCity represents the six types that share bg2 in the switch; Boss is the one type that
    // uses bg1.
    for (const auto& c : cases) {
        GameCtrl::instance->mGameType = c.type;
        int calls = 0;
        w->ShowFightLoadView([&calls] { ++calls; });
        // Checked without running a frame, as the fire callback has already built the view.
        EXPECT_EQ(w->bg1->ActiveSelf(), c.first);
        EXPECT_EQ(w->bg2->ActiveSelf(), c.second);
        EXPECT_TRUE(w->pFightLoad->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(w->pBottom->GetGameObject()->ActiveSelf());
        RunFor(1.3f);
        EXPECT_EQ(calls, 1);
        w->CloseFightLoadView();
    }
    GameCtrl::instance = nullptr;
}

// The picture covers the canvas: a 40 x 20 picture on 1280 x 720 grows by max(36, 32) + 0.05.
TEST_F(SceneLoadWindowTest, ThePictureCoversTheCanvas) {
    SceneLoadWindow* w = MakeScreen();
    // No picture is loaded here; the size is set by hand so that autoBg has known numbers to work
    // from.
    w->bg3->GetGameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({40.0f, 20.0f});
    w->autoBg();
    const engine::Vector2 size = w->bg3->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta();
    // The factor is 36.05: 40 x 36.05 = 1442 and 20 x 36.05 = 721.
    EXPECT_NEAR(size.x, 1442.0f, 1e-3f);
    EXPECT_NEAR(size.y, 721.0f, 1e-3f);
}

TEST_F(SceneLoadWindowTest, WithoutATipTheTextStaysEmptyTheDefaultPictureStaysAndNothingLoads) {
    // Set before the show, which is when the lookup takes place.
    withTip = false;
    SceneLoadWindow* w = MakeScreen();
    int calls = 0;
    w->ShowJpgView([&] { ++calls; }, 0.0f, false);
    EXPECT_EQ(w->resCache, nullptr);
    RunFor(1.3f);
    EXPECT_EQ(w->txt_tip->text(), "");
    EXPECT_EQ(w->bg3->Sprite(), defaultPicture);
    EXPECT_EQ(calls, 1);
    // At 1.3 s the second bar step still has 0.2 s to run, hence a wider tolerance than in the
    // timing test.
    EXPECT_NEAR(w->img_pro->FillAmount(), 0.9f, 0.15f);
}

TEST_F(SceneLoadWindowTest, TheBattleSeamReachesTheScreen) {
    SceneLoadWindow* w = MakeScreen();
    int calls = 0;
    // Goes through the battle's interface instead of the screen, so it also checks that the links
    // class finds the registered instance.
    BattleLinks::UIControls().SceneLoadWindowShowJpgView([&] { ++calls; }, 0.0f, false);
    EXPECT_TRUE(w->grp_new->ActiveSelf());
    RunFor(1.25f);
    EXPECT_EQ(calls, 1);
    // A null callback is accepted, because the screen tests it before the call.
    BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    RunFor(0.75f);
    EXPECT_FALSE(w->grp_new->ActiveSelf());
    // The base version notes the calls it answers itself, so an empty list shows that both calls
    // were forwarded.
    EXPECT_TRUE(BattleLinks::UIControls().Calls().empty()) << "answered by the screen, not the base";
}

}  // namespace
