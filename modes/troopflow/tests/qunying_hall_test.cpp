// The hero hall with injected touches, held pool requests and a real Lua VM: taps on a table and
// on the hero of an occupied and of an empty table, drags, the turntable's pause, turning and
// snaps with their messages, the per-table calls and their range, the tables' materials by level,
// and the heroes' models and study displays.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/records/key_value.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/mono/timer_manager.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/framework/views/mesh_renderer_show_control.h"

namespace qunying_hall_test {
namespace {

constexpr int kQunyingLayer = 27;

// Builds a whole hall in code: data rows, a Lua script that logs, a pool that holds its requests,
// and four tables with heroes and displays. Tests drive it through `ctrl` and `rotate`, answer the
// model requests when they choose to, and let time pass in frames of 0.02 s.
class QunyingHallTest : public flow_test::FightStartFixture {
protected:
    QunyingHallTest() {
        // The layer is named before the hall wakes, so that a lookup by name finds it. The names
        // are global, and the destructor sets them back.
        engine::LayerMask::SetLayerName(kQunyingLayer, "QunyingTable");
        DataManager& dm = DataManager::Instance();
        // The turntable copies these values when it wakes, so they must be in place before Hall()
        // runs.
        Use(dm.keyValueData,
            dmtest::ListOf<::key_value>([](::key_value& k) { Key(k, "studyTurnTime_first", "5"); },
                                        [](::key_value& k) { Key(k, "studyTurnSpeed", "100"); },
                                        [](::key_value& k) { Key(k, "studyTurnSpeed_fastProp", "20"); },
                                        [](::key_value& k) { Key(k, "studyTurnTime", "3"); },
                                        [](::key_value& k) { Key(k, "click_gap", "0.25"); }));
        // The columns are level, milliseconds a point, points of the level, table model and the
        // colours of the five gems. Level 1 thus gives a point a second, level 2 one every three
        // seconds. Levels 0 and 7, which the tests also use, have no row.
        Use(dm.heroTables,
            dmtest::ListOf<::heroTable>([](::heroTable& t) { Level(t, 1, 1000, 300, "1", "1,2,3,4,5"); },
                                        [](::heroTable& t) { Level(t, 2, 3000, 600, "2", "2,2,2,2,9"); }));
        Use(dm.heroData,
            dmtest::ListOf<::hero>([](::hero& h) { Hero(h, 1001); }, [](::hero& h) { Hero(h, 1002); }));
        // Two rows have quality 5, like the heroes of this fixture, and one has 4; a count that
        // ignored the quality would give 3 instead of 2.
        Use(dm.heroCommanders, dmtest::ListOf<::heroCommander>([](::heroCommander& c) { c.quality = 5; },
                                                               [](::heroCommander& c) { c.quality = 5; },
                                                               [](::heroCommander& c) { c.quality = 4; }));
        // The script table must exist before the hall wakes, because the controller binds to it
        // then. UpdateHero writes a log that HallLog joins with '|', and the two material
        // functions build paths from the number they get.
        Lua(R"(QunyingHallMgr = { log = {} }
function QunyingHallMgr:UpdateHero(go, id) self.log[#self.log + 1] = 'UpdateHero ' .. id end
function QunyingHallMgr:GetTaiziMat(i) return 'Assets/Art/Materials/Taizi' .. i .. '.mat' end
function QunyingHallMgr:GetBaoshiMat(i) return 'Assets/Art/Materials/Baoshi' .. i .. '.mat' end
function HallLog() return table.concat(QunyingHallMgr.log, '|') end)");
        poolObject = engine::GameObject::Create("PoolManager");
        PoolManager::Instance = engine::Ref<PoolManager>(poolObject->AddComponent<PoolManager>());
        // Held requests wait until AnswerModels, so a test can look at the hall while a model is
        // still on its way.
        pool.hold = true;
        TimerManager::GetInstance();
        Hall();
        Frames(1);
        // Messages from the waking and the first frame are dropped; tests then compare Fired()
        // with their own messages alone.
        ClearFired();
    }
    // These three are static and would otherwise carry this test's objects into the next one.
    ~QunyingHallTest() override {
        PoolManager::Instance = nullptr;
        QunyingHallCtrl::instance = nullptr;
        QunyingRotate::instance = nullptr;
        engine::LayerMask::ResetProjectLayers();
    }

    static void Key(::key_value& k, const char* name, const char* value) {
        k.name = name;
        k.values = value;
    }
    static void Level(::heroTable& t, std::int32_t lv, std::int32_t frequency, std::int32_t exp,
                      const char* model, const char* colours) {
        t.level = lv;
        t.frequency = frequency;
        t.exp = exp;
        t.model = model;
        t.levelColour = colours;
    }
    static void Hero(::hero& h, std::int32_t id) {
        h.Id = id;
        h.type = 2;
        h.model = "Hall_" + std::to_string(id);
        // Matches the two heroCommander rows of quality 5, from which the hero's level limit of 2
        // follows.
        h.heroQuality = 5;
    }

    engine::GameObject* Ui(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent, false);
        engine::RectTransform::GetOrAdd(go);
        return go;
    }

    // The display of 13 slots under the hero.
    UIWidget* Display(engine::Transform* parent) {
        // The order of the Bind calls is the slot order that the hero reads by index, from the
        // ring at 0 to the background of the increase label at 12. Moving a line shifts the slots
        // after it, and each slot must hold the component type that the hero asks for.
        engine::GameObject* root = Ui("Display", parent);
        UIWidget* w = root->AddComponent<UIWidget>();
        w->Bind(Ui("ring", root->GetTransform())->AddComponent<engine::Image>());
        w->Bind(Ui("gauge", root->GetTransform())->AddComponent<engine::Image>());
        w->Bind(Ui("count", root->GetTransform())->AddComponent<engine::Text>());
        w->Bind(Ui("slider", root->GetTransform())->AddComponent<engine::Slider>());
        w->Bind(Ui("sliderText", root->GetTransform())->AddComponent<engine::Text>());
        w->Bind(Ui("lv", root->GetTransform())->AddComponent<engine::Text>());
        for (const char* n : {"turnEff", "doneEff", "frontImage"})
            w->Bind(Ui(n, root->GetTransform())->GetComponent<engine::RectTransform>());
        // The slot takes the parent's rect transform, while the text sits on a child.
        engine::GameObject* flyNum = Ui("flyNum", root->GetTransform());
        Ui("flyText", flyNum->GetTransform())->AddComponent<engine::Text>();
        w->Bind(flyNum->GetComponent<engine::RectTransform>());
        w->Bind(Ui("increase", root->GetTransform())->AddComponent<engine::Text>());
        w->Bind(Ui("limit", root->GetTransform())->AddComponent<engine::Text>());
        w->Bind(Ui("increaseBg", root->GetTransform())->GetComponent<engine::RectTransform>());
        return w;
    }

    void Hall() {
        engine::GameObject* camGo = engine::GameObject::Create("HallCamera");
        camGo->GetTransform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<engine::Camera>();
        engine::GameObject* hall = engine::GameObject::Create("Hall");
        // Components added to an inactive object do not wake yet. Hall and turntable stay off
        // until the references are set, because both read them on waking.
        hall->SetActive(false);
        ctrl = hall->AddComponent<QunyingHallCtrl>();
        ctrl->camera = engine::Ref<engine::Camera>(cam);
        engine::GameObject* turntable = engine::GameObject::Create("Turntable");
        turntable->SetActive(false);
        rotate = turntable->AddComponent<QunyingRotate>();
        rotate->degrees = {0, 90, 180, 270};
        // The first entry is not read; the others give table 1 below 45 and again from 315 on.
        rotate->degreeLimit = {-1, 45, 135, 225, 315};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* t = engine::GameObject::Create("Table" + std::to_string(i + 1));
            t->GetTransform()->SetParent(turntable->GetTransform(), false);
            // The tables stand in a row at x = -6, -2, 2 and 6, not in a circle, so that at
            // turntable angle 0 the camera sees all four side by side and a tap can hit any of
            // them.
            t->GetTransform()->SetLocalPosition({-6.0f + 4.0f * static_cast<float>(i), 0, 0});
            QunyingTable* table = t->AddComponent<QunyingTable>();
            engine::GameObject* body = engine::GameObject::Create("Body");
            body->GetTransform()->SetParent(t->GetTransform(), false);
            body->SetLayer(kQunyingLayer);
            body->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 2});
            // The body fills y from -2 to -1, while the hero node sits at y = 1 with a collider 2
            // high, from 0 to 2. A tap on one therefore misses the other.
            body->GetTransform()->SetLocalPosition({0, -1.5f, 0});
            table->selfRender = engine::Ref<engine::Renderer>(body->AddComponent<engine::MeshRenderer>());
            for (int g = 0; g < 5; ++g) {
                engine::GameObject* gem = engine::GameObject::Create("Gem" + std::to_string(g));
                gem->GetTransform()->SetParent(t->GetTransform(), false);
                table->baoshiRender.emplace_back(gem->AddComponent<engine::MeshRenderer>());
            }
            // Goes through pointers to the table's fields, so that one loop creates and assigns
            // the four effects.
            for (auto* eff : {&table->effYellow, &table->effRed, &table->effCollection, &table->effUp}) {
                engine::GameObject* e = engine::GameObject::Create("Eff");
                e->GetTransform()->SetParent(t->GetTransform(), false);
                *eff = engine::Ref<engine::GameObject>(e);
            }
            engine::GameObject* heroNode = engine::GameObject::Create("Hero");
            heroNode->GetTransform()->SetParent(t->GetTransform(), false);
            heroNode->GetTransform()->SetLocalPosition({0, 1, 0});
            QunyingHero* hero = heroNode->AddComponent<QunyingHero>();
            // Table and hero refer to each other: a tap on a hero model has to lead to its table,
            // and the table passes its hero id on to the hero.
            hero->oQunyingTable = engine::Ref<QunyingTable>(table);
            hero->widget = engine::Ref<UIWidget>(Display(heroNode->GetTransform()));
            table->m_oCurHero = engine::Ref<QunyingHero>(hero);
            ctrl->tableList.emplace_back(table);
            tables.push_back(table);
            heroes.push_back(hero);
        }
        // From here on both scripts wake, with the tables, heroes and displays already linked.
        hall->SetActive(true);
        turntable->SetActive(true);
    }

    // A model for each waiting hero request, with a collider on the tap layer (it joins the
    // layer by itself after 0.1 s).
    void AnswerModels() {
        // `answered` remembers where the last call stopped, so no request is answered twice, and a
        // test can call this again after each new hero.
        for (std::size_t i = answered; i < pool.requests.size(); ++i) {
            engine::GameObject* go = pool.Answer(i);
            go->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        }
        answered = pool.requests.size();
    }

    // Drops the depth; a touch needs just the two screen coordinates.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A press, a frame, and a release at `to` (the same place: a tap).
    void Touch(engine::Vector2 at, engine::Vector2 to) {
        // Every phase gets a frame of its own, since the hall reads the touches once a frame and
        // would miss a phase replaced before that. The last, empty frame lets the hall see that
        // the finger is gone.
        engine::Input::QueueTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
        Frames(1);
        engine::Input::QueueTouches({engine::Touch{
            0, to, {}, to == at ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved}});
        Frames(1);
        engine::Input::QueueTouches({engine::Touch{0, to, {}, engine::TouchPhase::Ended}});
        Frames(1);
        engine::Input::QueueTouches({});
        Frames(1);
    }
    std::string HallLog() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return HallLog()", "log")[0].As<std::string>();
    }
    // Adding 0.5 rounds to the nearest frame: 4.9 / 0.02 may come out just below 245 as a float
    // and would otherwise lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    flow_test::HeldPool pool;
    std::size_t answered = 0;
    engine::GameObject* poolObject = nullptr;
    engine::Camera* cam = nullptr;
    QunyingHallCtrl* ctrl = nullptr;
    QunyingRotate* rotate = nullptr;
    std::vector<QunyingTable*> tables;
    std::vector<QunyingHero*> heroes;
};

// Nothing is called on the hall here: the values checked come from the waking and the first frame
// in the constructor.
TEST_F(QunyingHallTest, WakingReadsTheKeyValuesAndBindsTheScripts) {
    EXPECT_EQ(QunyingHallCtrl::instance.Get(), ctrl);
    EXPECT_EQ(QunyingRotate::instance.Get(), rotate);
    ASSERT_NE(ctrl->qunyingHallMgr, nullptr);
    // The path comes back from the Lua function, which shows that the binding is live and not
    // merely set.
    EXPECT_EQ(ctrl->qunyingHallMgr->GetTaiziMat(2), "Assets/Art/Materials/Taizi2.mat");
    EXPECT_TRUE(rotate->isStop);
    EXPECT_FLOAT_EQ(rotate->stopTimeLimit, 5);
    EXPECT_FLOAT_EQ(rotate->speed, 100);
    EXPECT_FLOAT_EQ(rotate->fastSpeedProp, 20);
    EXPECT_FLOAT_EQ(rotate->studyTurnTime, 3);
    EXPECT_EQ(rotate->curTableIdx, 1);
}

TEST_F(QunyingHallTest, TheTurntablePausesThenTurnsAndTellsEachChangeOfTheFrontTable) {
    // 4.9 s is just short of the first pause of 5 s, and 0.2 s more takes it past the end.
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(rotate->target, 0) << "paused for studyTurnTime_first";
    Seconds(0.2f);
    EXPECT_TRUE(rotate->isAuto);
    EXPECT_FLOAT_EQ(rotate->stopTimeLimit, 3) << "later pauses last studyTurnTime";
    Seconds(5.0f);  // 10 degrees a second from about 5 s on
    // By now 10.1 s have passed, of which 5 were the pause; 5.1 s at 10 degrees a second make 51.
    EXPECT_NEAR(rotate->target, 51, 1.0f);
    EXPECT_EQ(rotate->curTableIdx, 2);
    // The angle stayed beyond 45 for many frames, yet the message came once, with the table's
    // number.
    EXPECT_EQ(Fired(), "UpdateQunyingHallCurTable,2") << "one message per change";
    rotate->target = 330;  // beyond the last bound: table 1
    Frames(1);
    EXPECT_EQ(rotate->curTableIdx, 1);
    EXPECT_EQ(Fired(), "UpdateQunyingHallCurTable,2|UpdateQunyingHallCurTable,1");
}

TEST_F(QunyingHallTest, ASnapFrom350ToTheTableAt10TurnsForwardInTwentyOverTheSpeed) {
    rotate->degrees = {10, 100, 190, 280};
    // The node and `target` are both set, so the snap and the automatic turning start from the
    // same angle.
    rotate->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    rotate->target = 350;
    std::vector<std::int32_t> heard;
    // The shortest way from 350 is +20, so the node runs to 370 and reads as 10 at the end. The
    // callback gets the table's number when the turn is over, not when it starts.
    rotate->StartFastRotate(1, 0.5f, [&heard](std::int32_t k) { heard.push_back(k); });
    EXPECT_FALSE(rotate->isStop);
    EXPECT_TRUE(rotate->isFast);
    Seconds(0.9f);  // 20 / 20 = 1 s
    EXPECT_TRUE(heard.empty());
    Seconds(0.2f);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{1}));
    EXPECT_NEAR(rotate->NodeAngle(), 10, 0.01f);
    // After a snap the turntable pauses again instead of going on by itself.
    EXPECT_TRUE(rotate->isStop);
    EXPECT_FALSE(rotate->isAuto);

    // An index outside the angles is ignored; a snap speed of 0 lands at once.
    rotate->StartFastRotate(9, 1, [&heard](std::int32_t k) { heard.push_back(k); });
    // Still one entry: an ignored index does not call the callback either.
    EXPECT_EQ(heard.size(), 1u);
    rotate->fastSpeedProp = 0;
    // No frame runs before the checks, so both the landing and the callback happen inside this
    // call.
    rotate->StartFastRotate(3, 1, [&heard](std::int32_t k) { heard.push_back(k); });
    EXPECT_NEAR(rotate->NodeAngle(), 190, 0.01f);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{1, 3}));
}

TEST_F(QunyingHallTest, TapsChooseATableOrTheTableOfAHeroAndDragsChooseNothing) {
    // The second argument is the hero's id, and 0 leaves the table empty. Which of the two it is
    // decides below whether a tap on the hero counts and whether the experience message is sent.
    ctrl->SetTableDetail(2, 1001, 0, 1, 0);  // occupied
    ctrl->SetTableDetail(3, 0, 0, 1, 0);     // empty
    AnswerModels();
    ASSERT_NE(heroes[1]->Model(), nullptr);
    // The table's body.
    Touch(ScreenOf(tables[1]->GetTransform()->Position() + engine::Vector3{0, -1.5f, 0}),
          ScreenOf(tables[1]->GetTransform()->Position() + engine::Vector3{0, -1.5f, 0}));
    EXPECT_EQ(ctrl->CurTable(), tables[1]);
    EXPECT_TRUE(ctrl->m_bHitTable);
    EXPECT_EQ(rotate->ClickIndex(), 2);
    // A snap of 90 degrees at 20 a second takes 4.5 s.
    Seconds(5.0f);
    EXPECT_EQ(rotate->curTableIdx, 2);
    // Searched for and not compared as a whole, because the change of the front table sends a
    // message as well.
    EXPECT_NE(Fired().find("SelectQunyingHallAcqExp,2"), std::string::npos) << "an occupied table";

    // The hero model of the occupied table, once it joined the tap layer.
    rotate->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    // Longer than the 0.1 s that a new model needs to join the tap layer.
    Seconds(0.2f);
    // The earlier tap chose this same table, so the choice is cleared to show that the tap on the
    // hero makes it anew.
    ctrl->m_oCurQunyingTable = nullptr;
    const engine::Vector2 hero = ScreenOf(heroes[1]->Model()->GetTransform()->Position());
    Touch(hero, hero);
    EXPECT_EQ(ctrl->CurTable(), tables[1]);
    Seconds(5.0f);  // the snap ends

    // A hero model of an empty table selects nothing.
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // Table 3 has no hero and so no model; this box under its hero node takes the place of one.
    stray->GetTransform()->SetParent(heroes[2]->GetTransform(), false);
    stray->SetLayer(kQunyingLayer);
    stray->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    rotate->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    const engine::Vector2 empty = ScreenOf(stray->GetTransform()->Position());
    Touch(empty, empty);
    EXPECT_EQ(ctrl->CurTable(), nullptr);
    EXPECT_FALSE(ctrl->m_bHitTable);

    // Any movement is a drag: it turns, snaps and chooses nothing.
    rotate->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    const engine::Vector2 at = ScreenOf(tables[1]->GetTransform()->Position() + engine::Vector3{0, -1.5f, 0});
    // Pressed on the body of an occupied table, so a tap here would have chosen it. Dragging 100
    // pixels to the left turns the node by +21 degrees.
    Touch(at, at + engine::Vector2{-100, 0});
    EXPECT_EQ(ctrl->CurTable(), nullptr);
    // The snap back runs at 20 degrees a second, 0.4 a frame, and the tolerance of 1 covers the
    // frames after the release.
    EXPECT_NEAR(rotate->NodeAngle(), 21, 1.0f) << "0.21 a pixel (the snap has begun)";
    // 21 degrees is below the first bound of 45, so table 1 is the nearest; the way back takes
    // about 1.05 s.
    Seconds(2.0f);
    EXPECT_NEAR(rotate->NodeAngle(), 0, 0.01f) << "snapped back to table 1";

    // An empty table's body: chosen and snapped to, without the experience message.
    ClearFired();
    const engine::Vector2 body3 =
        ScreenOf(tables[2]->GetTransform()->Position() + engine::Vector3{0, -1.5f, 0});
    Touch(body3, body3);
    EXPECT_EQ(ctrl->CurTable(), tables[2]);
    Seconds(9.5f);  // 180 degrees at 20 a second
    EXPECT_EQ(rotate->curTableIdx, 3);
    EXPECT_EQ(Fired().find("SelectQunyingHallAcqExp"), std::string::npos);
}

TEST_F(QunyingHallTest, APressOverTheUIStartsNoPressAndSnapsTheTurntable) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = Ui("Button", canvas->GetTransform());
    button->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 100});  // the screen's centre
    button->AddComponent<engine::Image>();
    // The new canvas and button get a frame before the touch, so that the UI can be hit.
    Frames(1);
    // 30 degrees is still within table 1, below the bound of 45, so the snap goes back to 0 and
    // takes 1.5 s.
    rotate->GetTransform()->SetLocalEulerAngles({0, 30, 0});
    engine::Input::QueueTouches({engine::Touch{0, {540, 960}, {}, engine::TouchPhase::Began}});
    Frames(1);
    EXPECT_FALSE(ctrl->m_bClickDown);
    EXPECT_TRUE(rotate->isFast) << "snapped";
    EXPECT_EQ(rotate->ClickIndex(), 1);
    engine::Input::QueueTouches({});
    Seconds(2.0f);
    EXPECT_NEAR(rotate->NodeAngle(), 0, 0.01f);
}

TEST_F(QunyingHallTest, PerTableCallsOutsideTheTablesAreIgnored) {
    // Tables count from 1: 0 and 5 lie directly outside the four. The hero id is a real one, so a
    // call that got through would show up as a pool request.
    ctrl->SetTableDetail(0, 1001, 0, 1, 0);
    ctrl->SetTableDetail(5, 1001, 0, 1, 0);
    ctrl->SetHeroSlider(9, 1, 1, 1, true);
    ctrl->PlayUpEff(-1);
    EXPECT_TRUE(pool.requests.empty());
    for (QunyingTable* t : tables)
        EXPECT_EQ(t->num, -1);
    // The last valid number, 4, reaches tables[3].
    ctrl->SetTableDetail(4, 1001, 0, 1, 0);
    EXPECT_EQ(tables[3]->num, 4);
    ctrl->SetDragModelVisible(false);  // no drag model: nothing
}

TEST_F(QunyingHallTest, ATablesLookFollowsItsLevelRowThroughTheScriptsPaths) {
    // Level 2 has model 2 and gem colours 2,2,2,2,9. The differing last colour shows that the gems
    // are set one by one and in order.
    ctrl->SetTableDetail(1, 0, 0, 2, 0);
    QunyingTable* t = tables[0];
    EXPECT_EQ(t->SelfMat(), QunyingTable::tableMat::Red);
    EXPECT_EQ(t->BaoshiMat(), (std::vector<std::int32_t>{2, 2, 2, 2, 9}));
    EXPECT_FLOAT_EQ(t->ClickGap(), 0.25f);
    EXPECT_TRUE(t->IsCurTable());
    EXPECT_TRUE(t->effRed->ActiveSelf());
    EXPECT_FALSE(t->effYellow->ActiveSelf());
    // The row supplies just the number; the path around it comes from the script's GetTaiziMat,
    // and for the gems from GetBaoshiMat.
    EXPECT_EQ(t->selfRender->GetGameObject()->GetComponent<MeshRendererShowControl>()->_resPath,
              "Assets/Art/Materials/Taizi2.mat");
    EXPECT_EQ(t->BaoshiRenderCtrl()[4]->_resPath, "Assets/Art/Materials/Baoshi9.mat");

    // Called on the table that was red a moment ago, so the old effect must be switched off and
    // not merely left unset. The gems get colour 0, which is still a material path and not an
    // empty one.
    ctrl->SetTableDetail(1, 0, 0, 0, 0);  // level 0
    EXPECT_EQ(t->SelfMat(), QunyingTable::tableMat::None);
    EXPECT_EQ(t->BaoshiMat(), (std::vector<std::int32_t>(5, 0)));
    EXPECT_FALSE(t->effRed->ActiveSelf());
    EXPECT_FALSE(t->effYellow->ActiveSelf());
    EXPECT_EQ(t->BaoshiRenderCtrl()[0]->_resPath, "Assets/Art/Materials/Baoshi0.mat");

    // The capture has to start before the call, since the missing row is reported during it.
    flow_test::LogCapture log;
    ctrl->SetTableDetail(2, 0, 0, 7, 0);  // no row: looks like level 0, reported
    EXPECT_EQ(tables[1]->SelfMat(), QunyingTable::tableMat::None);
    EXPECT_GE(log.lines.size(), 1u);

    // Neither the table's own rotation nor the turntable's 40 degrees shows in the result: the
    // table sets its world yaw to 270 again in the frame.
    tables[0]->GetTransform()->SetRotation(engine::Quaternion::Identity());
    rotate->GetTransform()->SetLocalEulerAngles({0, 40, 0});
    Frames(1);
    EXPECT_NEAR(tables[0]->GetTransform()->EulerAngles().y, 270, 0.01f) << "a fixed world yaw";
}

TEST_F(QunyingHallTest, AHerosModelIsKeptForTheSameIdAndGoesBackForAnother) {
    ctrl->SetTableDetail(1, 1001, 0, 1, 0);
    AnswerModels();
    QunyingHero* h = heroes[0];
    engine::GameObject* first = h->Model();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(h->widget->GetGameObject()->ActiveSelf());
    EXPECT_EQ(HallLog(), "UpdateHero 1001|UpdateHero 1001") << "through the controller's and its own";
    // The message is not sent with the model but in the next frame, so listeners do not hear it
    // inside the pool's callback.
    EXPECT_EQ(Fired(), "");
    Frames(1);
    EXPECT_NE(Fired().find("UpdateQunyingHallHero"), std::string::npos) << "a frame later";
    // One frame is 0.02 s, too early for the tap layer; 0.15 s more passes the 0.1 s.
    EXPECT_NE(first->Layer(), kQunyingLayer);
    Seconds(0.15f);
    EXPECT_EQ(first->Layer(), kQunyingLayer);
    EXPECT_EQ(h->Study().maxLimitLv, 2) << "two heroCommander rows of quality 5";

    // The level changes from 1 to 2 but the hero id does not, so the model stays and the pool gets
    // no second request.
    ctrl->SetTableDetail(1, 1001, 0, 2, 0);  // the same hero: kept
    EXPECT_EQ(pool.requests.size(), 1u);
    EXPECT_EQ(h->Model(), first);

    // The pool still holds the new request, so between the two heroes the table has no model at
    // all.
    ctrl->SetTableDetail(1, 1002, 0, 2, 0);  // another hero: the old model goes back first
    EXPECT_EQ(h->Model(), nullptr);
    EXPECT_FALSE(first->ActiveSelf()) << "pooled";
    AnswerModels();
    EXPECT_NE(h->Model(), nullptr);
    EXPECT_NE(h->Model(), first);

    // With hero id 0 the model goes back, its pool hash is cleared and the display is hidden.
    ctrl->SetTableDetail(1, 0, 0, 2, 0);
    EXPECT_EQ(h->ModelPoolHash(), 0);
    EXPECT_FALSE(h->widget->GetGameObject()->ActiveSelf());
}

TEST_F(QunyingHallTest, TheRingGainsTheTurnsExperienceAndMarksTheEndOfTheStudy) {
    struct Case {
        std::int32_t level;
        std::int32_t gain;
    };
    // A full turn of the ring takes 10 s. At level 1 a point takes 1000 ms, so the turn gains 10;
    // at level 2 it takes 3000 ms, and 10000 / 3000 = 3.33 is cut to 3.
    for (const Case c : {Case{1, 10}, Case{2, 3}}) {
        SCOPED_TRACE(c.level);
        // Emptying the table first gives the second round a new study; the same hero id would
        // otherwise keep its model and state.
        ctrl->SetTableDetail(1, 0, 0, 0, 0);
        ctrl->SetTableDetail(1, 1001, 0, c.level, 0);
        AnswerModels();
        QunyingHero* h = heroes[0];
        h->SetHeroSlider(1, 40, 100, false);
        Seconds(10.05f);
        EXPECT_EQ(h->Study().curCirExp, c.gain);
        EXPECT_EQ(h->Slot<engine::Text>(QunyingHero::circularCount_Text)->text(), std::to_string(c.gain));
        EXPECT_TRUE(
            h->Slot<engine::RectTransform>(QunyingHero::flyNum_RectTransform)->GetGameObject()->ActiveSelf());
        EXPECT_EQ(h->GetComponentInChildren<engine::Text>(true) != nullptr, true);
    }
    QunyingHero* h = heroes[0];
    EXPECT_EQ(h->Slot<engine::Text>(QunyingHero::lv_Text)->text(), "等级1");
    // The last slider call passed false for the limit, so the limit text stays hidden.
    EXPECT_FALSE(h->Slot<engine::Text>(QunyingHero::limitCount_Text)->GetGameObject()->ActiveSelf());

    // At the level limit the ring stands still while the time estimate runs to the end.
    ctrl->SetTableDetail(1, 0, 0, 0, 0);
    // Level 1 needs 300 points, and 300 - 295 leaves 5, which at 1000 ms each gives the end time
    // of 5000 checked below.
    ctrl->SetTableDetail(1, 1001, 0, 1, 295);  // 5 points left: 5 s at 1000 ms a point
    AnswerModels();
    h->SetHeroSlider(2, 1, 1, true);
    EXPECT_EQ(h->Study().endTime, 5000);
    // 4.5 s is before the estimated end and the effect is still off; at 5.7 s in all it must be
    // on.
    Seconds(4.5f);
    EXPECT_FALSE(h->Slot<engine::RectTransform>(QunyingHero::Eff_Qunyingdian_manziyuan_Transform)
                     ->GetGameObject()
                     ->ActiveSelf());
    Seconds(1.2f);
    EXPECT_TRUE(h->Slot<engine::RectTransform>(QunyingHero::Eff_Qunyingdian_manziyuan_Transform)
                    ->GetGameObject()
                    ->ActiveSelf());
    // The end was reached by the time estimate alone, since the ring gained nothing.
    EXPECT_FLOAT_EQ(h->GetUnitTime(), 0) << "no ring progress at the limit";
}

TEST_F(QunyingHallTest, TheIncreaseLabelRisesAndHidesAfterTwoSeconds) {
    ctrl->SetTableDetail(1, 1001, 0, 1, 0);
    AnswerModels();
    ctrl->PlayIncreaseCount(1, "+35");
    engine::RectTransform* bg = heroes[0]->Slot<engine::RectTransform>(QunyingHero::increaseBg_RectTransform);
    EXPECT_TRUE(bg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(heroes[0]->Slot<engine::Text>(QunyingHero::increaseNum_Text)->text(), "+35");
    // The label starts at y = -80 and reaches 0 after about one second, then stands there until it
    // hides.
    Seconds(1.1f);
    EXPECT_NEAR(bg->AnchoredPosition().y, 0, 0.01f);
    Seconds(1.0f);
    EXPECT_FALSE(bg->GetGameObject()->ActiveSelf());
    // Hiding also puts it back to -80, so the next increase rises from the same place.
    EXPECT_NEAR(bg->AnchoredPosition().y, -80, 0.01f);
}

}  // namespace
}  // namespace qunying_hall_test
