// The units' HP panels, made from the demo templates through the real asset layer.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_panel.h"
#include "battle/buffs/buffs_links.h"
#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/tests/units_fixture.h"
#include "battle/units/unit_hp_panel.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace {

using namespace units_test;

// Backs each flow query with a plain field, so a test can change the mode or the show switch
// between two calls on the same unit. The tests below rely on the panels asking again each time
// rather than remembering the mode they were made in.
class PanelFlow : public IBattleFlowLinks {
public:
    std::int32_t gameType() const override { return type; }
    bool IsShowBlood() const override { return showBlood; }
    engine::GameObject* hpPannel() override { return parent; }
    std::int32_t type = BattleModes::PVE;
    bool showBlood = true;
    engine::GameObject* parent = nullptr;
};

// Keeps what the panels send to the replay, in call order. One instance serves the whole test, so
// a test that loops over cases has to clear the lists itself.
class PanelReplay : public IReplayLinks {
public:
    // Both amounts are cut to whole numbers: event 23 for id 1001 with 300.0 of 1000.0 becomes
    // "23,1001,300,1000". A fraction of HP therefore never shows up in a comparison.
    void RecordHpEvent(std::int32_t evt, std::int32_t id, float hp, float maxHp) override {
        events.push_back(std::to_string(evt) + "," + std::to_string(id) + "," + std::to_string(int(hp)) +
                         "," + std::to_string(int(maxHp)));
    }
    void RecordSetSprite(engine::GameObject*, const std::string& path) override { sprites.push_back(path); }
    // The pointers serve only for comparing identity. The object may be gone by the time a test
    // looks, so they must not be dereferenced.
    void RecordDestroy(engine::GameObject* object) override { destroyed.push_back(object); }
    std::vector<std::string> events, sprites;
    std::vector<engine::GameObject*> destroyed;
};

// A unit of either side whose identity the test sets; panel is the unit's own.
template <class Base, class Panel>
class PanelUnit : public Base {
public:
    // The call needs this-> because Base is a template parameter, and a bare HpPanel() would not
    // be looked up in it. The pointer is taken once, and tests keep using it after InitHpPanel and
    // DestroyHpPanel: those replace or drop the panel's object, not this controller.
    PanelUnit() : panel(&this->HpPanel()) {}
    bool BWuJiang() override { return general; }
    bool BBoss() override { return boss; }
    bool IsWall() override { return wall; }
    bool general = false, boss = false, wall = false;
    Panel* panel;
};
using PanelHero = PanelUnit<Hero, HeroHpPanel>;
using PanelEnemy = PanelUnit<Enemy, EnemyHpPanel>;

constexpr const char* kMessages = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  local parts = { id }
  for i = 1, #args do parts[#parts + 1] = tostring(args[i]) end
  MessageManager.fired[#MessageManager.fired + 1] = table.concat(parts, ",")
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
)";

class HpPanelTest : public UnitsFixture {
protected:
    // Members with initialisers, such as flow and replay, are already made when this body runs, so
    // they can be filled and handed to BattleLinks here. The flow gets its parent object before it
    // is published, because panels are hung under that object.
    HpPanelTest() {
        resource = std::make_shared<engine::ResourceComponent>(
            std::string(engine::test::SourceDir()) + "/demo", engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        GameEntry::EnsureUpdateRunner();
        flow->parent = engine::GameObject::Create("HpPannel");
        engine::RectTransform::GetOrAdd(flow->parent);
        BattleLinks::SetFlow(flow);
        BattleLinks::SetReplay(replay);
        // The static makes the set-up hook register once per process. The constructor runs for
        // every test, and without the guard each one would add the same hook again. It comes
        // before Init so that an environment made there already has the message stub.
        static const bool once = [] {
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { env.DoString(kMessages, "panel messages"); });
            return true;
        }();
        (void)once;
        ZluaMgr::Instance().Init();
        // Id and heroID hold the same number, so an expected 1001 matches whichever of the two is
        // read. The icon "hero_1001" turns into the sprite name "headhero_1001" when a panel asks
        // for it.
        heroRow.Id = 1001;
        heroRow.heroID = 1001;
        heroRow.type = 1;
        heroRow.icon = "hero_1001";
    }
    // The resource and the entry are reached through statics and would outlive the test. The
    // entry's whole object is destroyed, not just the component, and at once, so the next test
    // starts without it. The null check covers a test that ends with no entry.
    ~HpPanelTest() override {
        GameEntry::SetResource(nullptr);
        // The panels' camera goes with the entry that holds it.
        if (GameEntry* entry = GameEntry::Instance())
            engine::Object::DestroyImmediate(entry->GetGameObject());
    }

    // Reading also empties the list, so each call returns only what was fired since the one
    // before. Tests call it once with the result ignored to drop messages from set-up. Several
    // messages are joined by '|', and none gives an empty string.
    std::string Fired() {
        return ZluaMgr::Instance()
            .LuaEnv()
            ->DoString(
                "local s = table.concat(MessageManager.fired, '|'); MessageManager.fired = {}; return s",
                "fired")[0]
            .As<std::string>();
    }

    // A unit with its panel loaded from the template its type asks for.
    template <class U, class P>
    U* Unit(float hp, float max, CharacterHpType type = CharacterHpType::None, bool general = false) {
        // HP, maximum and the general flag are set before InitHpPanel, because the template is
        // chosen from the unit's state at that moment and the first bar values come from it.
        U* unit = Attach<U>(engine::GameObject::Create("unit"));
        engine::GameObject::Create("Model")->GetTransform()->SetParent(unit->Transform(), false);
        unit->_hp = hp;
        unit->maxHp = max;
        unit->general = general;
        unit->InitHpPanel(type);
        // The template loads asynchronously, so frames are run until the panel is there. After 20
        // frames the loop gives up and returns the unit without a panel, which is why callers
        // assert on the panel or its sliders before using them.
        for (int i = 0; i < 20 && !unit->panel->hpPanel; ++i)
            Frames(1);
        return unit;
    }
    // Inside the fixture and its tests this name hides the class Hero, and Enemy below does the
    // same. That is why the tests spell the unit types PanelHero and PanelEnemy.
    PanelHero* Hero(float hp, float max, CharacterHpType type = CharacterHpType::None, bool general = false) {
        return Unit<PanelHero, HeroHpPanel>(hp, max, type, general);
    }
    // Separate from Unit because the boss flag also has to be set before the panel is chosen. A
    // boss is made a general too, while any other enemy from here is a soldier.
    PanelEnemy* Enemy(float hp, float max, bool boss = false) {
        PanelEnemy* e = Attach<PanelEnemy>(engine::GameObject::Create("enemy"));
        e->_hp = hp;
        e->maxHp = max;
        e->boss = boss;
        e->general = boss;
        e->InitHpPanel(CharacterHpType::None);
        for (int i = 0; i < 20 && !e->panel->hpPanel; ++i)
            Frames(1);
        return e;
    }
    // False for a hidden panel and also for one that has not arrived or has been destroyed. A test
    // that means "hidden" should check hpPanel separately.
    static bool Shown(UnitHpPanel& p) { return p.hpPanel && p.hpPanel.Get()->ActiveSelf(); }

    std::shared_ptr<engine::ResourceComponent> resource;
    std::shared_ptr<PanelFlow> flow = std::make_shared<PanelFlow>();
    std::shared_ptr<PanelReplay> replay = std::make_shared<PanelReplay>();
    ::hero heroRow;
};

// Asks for the style name directly, on a panel object built on the spot, so no template is loaded
// and no frame is run.
TEST_F(HpPanelTest, TheTemplatesByUnitAndType) {
    struct Case {
        const char* name;
        CharacterHpType asked;
        bool general, boss, wall, babel;
        bool enemy;
        const char* style;
    };
    // For a hero the asked type beats the general flag: a general asked as Soldier gets
    // "HpSoldier", and a soldier asked as Wall gets "HpHero". For an enemy the unit decides: a
    // wall asked as Character still gets "HpWallEnemy", and a general gets "HpEnemyHero" unless it
    // is a boss or the mode is Babel.
    const Case cases[] = {
        {"hero general", CharacterHpType::None, true, false, false, false, false, "HpHero"},
        {"hero soldier", CharacterHpType::None, false, false, false, false, false, "HpSoldier"},
        {"hero asked soldier", CharacterHpType::Soldier, true, false, false, false, false, "HpSoldier"},
        {"hero asked wall", CharacterHpType::Wall, false, false, false, false, false, "HpHero"},
        {"enemy soldier", CharacterHpType::None, false, false, false, false, true, "HpEnemy"},
        {"enemy general", CharacterHpType::None, true, false, false, false, true, "HpEnemyHero"},
        {"enemy boss", CharacterHpType::None, true, true, false, false, true, "HpEnemy"},
        {"enemy wall", CharacterHpType::Character, false, false, true, false, true, "HpWallEnemy"},
        {"tower climb general", CharacterHpType::None, true, false, false, true, true, "HpEnemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, not just the Babel one, because the flow is shared and a mode left
        // from an earlier row would change the answer.
        flow->type = c.babel ? BattleModes::Babel : BattleModes::PVE;
        if (c.enemy) {
            auto* e = Attach<PanelEnemy>(engine::GameObject::Create("e"));
            e->general = c.general;
            e->boss = c.boss;
            e->wall = c.wall;
            EnemyHpPanel panel(*e);
            EXPECT_EQ(panel.GetHpPanelStyle(c.asked), c.style);
        } else {
            auto* h = Attach<PanelHero>(engine::GameObject::Create("h"));
            h->general = c.general;
            HeroHpPanel panel(*h);
            EXPECT_EQ(panel.GetHpPanelStyle(c.asked), c.style);
        }
    }
    auto* avatar = Attach<PanelHero>(engine::GameObject::Create("avatar"));
    avatar->m_IsTeamSkill = true;
    EXPECT_EQ(HeroHpPanel(*avatar).GetHpPanelStyle(CharacterHpType::None), "")
        << "a team-skill unit has none";
}

TEST_F(HpPanelTest, BarsOfHpAndShield) {
    struct Case {
        float hp, shield, max;
        float hpBar, shieldBar;
        bool nan;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With 800 HP, 400 shield and a maximum of 1000 the sum is 1200, so HP gets 800 / 1200 =
    // 0.6667 and the shield bar is full. With 4000 shield the share would be 800 / 4800 = 0.1667,
    // and 0.3 is kept instead. At 500 and 200 the sum fits: HP shows 500 / 1000, and the shield
    // bar ends at 700 / 1000, drawn past the HP.
    const Case cases[] = {
        {800, 400, 1000, 0.6667f, 1.0f, false},  // over the maximum: HP's share of the sum
        {800, 4000, 1000, 0.3f, 1.0f, false},    // but never below the kept share
        {500, 200, 1000, 0.5f, 0.7f, false},     // within the maximum: shares of the maximum
        {0, 0, 0, 0.0f, 0.0f, true},             // 0 / 0
        {nan, 0, 1000, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " " << c.shield << " " << c.max);
        engine::LogCapture log;
        // Each row gets a new unit, so the bar values left by the row before cannot affect the
        // result.
        PanelHero* h = Hero(1, 1);
        ASSERT_TRUE(h->panel->hpSlider && h->panel->shieldHeroSlider) << "the soldier's bars are bound";
        h->hpPanelOffset = 2.0f;
        h->_hp = c.hp;
        h->maxHp = c.max;
        h->_ShieldValue = c.shield;
        h->panel->RefershHpValue();
        EXPECT_NEAR(h->panel->hpSlider.Get()->value(), c.hpBar, 1e-4f);
        EXPECT_NEAR(h->panel->shieldHeroSlider.Get()->value(), c.shieldBar, 1e-4f);
        // Compared in both directions: a NaN row must log the error, and an ordinary row must not.
        // The capture is made anew for each row, so earlier errors do not count.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "请检查 设置数据为NaN") > 0, c.nan);
    }
    PanelHero* h = Hero(500, 1000);
    // 505 of 1000 is 0.505, only 0.005 away from the shown 0.5, so the slider is left alone. 520
    // is 0.02 away and is written. The exact comparison works because 0.5 has an exact float
    // value.
    h->_hp = 505;
    h->panel->RefershHpValue();
    EXPECT_EQ(h->panel->hpSlider.Get()->value(), 0.5f) << "a move below 0.01 leaves the bar";
    h->_hp = 520;
    h->panel->RefershHpValue();
    EXPECT_NEAR(h->panel->hpSlider.Get()->value(), 0.52f, 1e-6f);
}

// Morale runs from 0 to 1000 and the slider shows it divided by 1000, so 500 gives 0.5. Values
// outside the range are clamped in the unit itself, not just on the bar.
TEST_F(HpPanelTest, AGeneralsMoraleIsClampedAndShown) {
    PanelHero* h = Hero(100, 100, CharacterHpType::None, true);
    h->tbHero = &heroRow;
    ASSERT_TRUE(h->panel->moraleSlider && h->panel->hpHeroSlider && h->panel->heroHeadIcon);
    h->SetMorale(1200);
    EXPECT_EQ(h->Morale(), 1000) << "written back through the unit";
    EXPECT_EQ(h->panel->moraleSlider.Get()->value(), 1.0f);
    h->SetMorale(-5);
    EXPECT_EQ(h->Morale(), 0);
    EXPECT_EQ(h->panel->moraleSlider.Get()->value(), 0.0f);
    h->SetMorale(500);
    EXPECT_EQ(h->panel->moraleSlider.Get()->value(), 0.5f);

    // The clamp holds before the panel has arrived.
    auto* early = Attach<PanelHero>(engine::GameObject::Create("early"));
    early->SetMorale(5000);
    EXPECT_EQ(early->Morale(), 1000);
}

TEST_F(HpPanelTest, ASoldiersPanelHidesOneSecondAfterItsLastShow) {
    PanelHero* h = Hero(500, 1000);
    EXPECT_FALSE(Shown(*h->panel)) << "made hidden";
    h->ShowHpPanel();
    EXPECT_TRUE(Shown(*h->panel));
    Frames(25);  // 0.5 s
    h->ShowHpPanel();
    // 45 frames at 0.02 s are 0.9 s after the second show but 1.4 s after the first. The panel is
    // still up only because the second show restarted the countdown. Ten more frames bring it to
    // 1.1 s, past the limit.
    Frames(45);  // 0.9 s after the second show
    EXPECT_TRUE(Shown(*h->panel));
    Frames(10);
    EXPECT_FALSE(Shown(*h->panel));

    // A general's panel stays, and its delayed bar follows.
    PanelHero* g = Hero(1000, 1000, CharacterHpType::None, true);
    // The delayed bar still reads full right after the hit and has reached 400 / 1000 within ten
    // frames, 0.2 s. The further 100 frames are 2 s, twice the time after which a soldier's panel
    // would have gone.
    g->_hp = 400;
    g->ShowHpPanel();
    EXPECT_EQ(g->panel->hpHeroSlider.Get()->value(), 1.0f);
    Frames(10);
    EXPECT_EQ(g->panel->hpHeroSlider.Get()->value(), 0.4f);
    Frames(100);
    EXPECT_TRUE(Shown(*g->panel));
}

TEST_F(HpPanelTest, ABossOutsideTowerDefenceReportsItsHpInsteadOfShowingAPanel) {
    PanelEnemy* boss = Enemy(800, 1000, true);
    ASSERT_TRUE(boss->panel->hpPanel);
    // Drops whatever was fired while the boss was being made, so the comparison below sees only
    // the two shows.
    Fired();
    boss->ShowHpPanel();
    boss->_hp = 600;
    boss->ShowHpPanel();
    EXPECT_EQ(Fired(), "UpdateBossHp,800.0,1000.0|UpdateBossHp,600.0,1000.0");
    EXPECT_FALSE(Shown(*boss->panel));

    // Only the flow's mode changes, the boss and its panel stay the same, so the choice between
    // message and panel is made on every show.
    flow->type = BattleModes::TowerDefense;
    boss->ShowHpPanel();
    EXPECT_EQ(Fired(), "");
    EXPECT_TRUE(Shown(*boss->panel)) << "a tower-defence boss shows its panel";
}

TEST_F(HpPanelTest, WithTheShowSwitchOffNoPanelShowsButGeneralsStillReport) {
    flow->showBlood = false;
    PanelHero* g = Hero(300, 1000, CharacterHpType::None, true);
    g->tbHero = &heroRow;
    PanelEnemy* e = Enemy(100, 100);
    Fired();
    // The general sends two reports, a Lua message and a replay event, although its panel stays
    // hidden. The enemy soldier sends neither, which is why both expectations hold exactly one
    // entry. Placing the panel must not bring it up either.
    g->ShowHpPanel();
    e->ShowHpPanel();
    g->panel->UpdateHpPanelPos();
    EXPECT_FALSE(Shown(*g->panel));
    EXPECT_FALSE(Shown(*e->panel));
    EXPECT_EQ(Fired(), "UpdateHeroHp,1001,300.0,1000.0");
    EXPECT_EQ(replay->events, (std::vector<std::string>{"23,1001,300,1000"}));

    g->bCloned = true;
    g->ShowHpPanel();
    EXPECT_EQ(Fired(), "") << "a clone does not report";
}

TEST_F(HpPanelTest, AGeneralShowsItsHeadIconFromTheBattleAtlas) {
    // Built by hand because the helper starts the panel before a test can set tbHero, and the icon
    // is asked for from that row. The loop also waits for the sprite, which loads separately from
    // the panel.
    auto* h = Attach<PanelHero>(engine::GameObject::Create("unit"));
    h->general = true;
    h->tbHero = &heroRow;
    h->_hp = h->maxHp = 100;
    h->InitHpPanel(CharacterHpType::None);
    for (int i = 0; i < 20 && !(h->panel->heroHeadIcon && h->panel->heroHeadIcon.Get()->Sprite()); ++i)
        Frames(1);
    ASSERT_TRUE(h->panel->heroHeadIcon);
    ASSERT_TRUE(h->panel->heroHeadIcon.Get()->Sprite());
    EXPECT_EQ(h->panel->heroHeadIcon.Get()->Sprite()->Name(), "headhero_1001");
    EXPECT_EQ(replay->sprites,
              (std::vector<std::string>{"Assets/Art/Atlas/BattlingSample/headhero_1001.png"}));
}

// A unit whose row names no icon asks the asset layer for nothing (no "BattlingSample/.png").
TEST_F(HpPanelTest, AUnitWithoutAnIconAsksForNone) {
    ::hero iconless = heroRow;
    iconless.icon.clear();
    ::monster plain;
    plain.Id = 9101;
    ::monster headed = plain;
    // A monster's headIcon is used as it stands, while a hero's icon gets "head" put in front. An
    // empty hero icon therefore has to be caught before the prefix is added, or the name would no
    // longer be empty.
    headed.headIcon = "headhero_1004";
    struct Case {
        const char* what;
        const ::hero* hero;
        const ::monster* monster;
        bool enemy;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"hero row without an icon", &iconless, nullptr, false, {}},
        {"enemy hero row without an icon", &iconless, nullptr, true, {}},
        {"monster without a head icon", nullptr, &plain, true, {}},
        {"monster with a head icon",
         nullptr,
         &headed,
         true,
         {"Assets/Art/Atlas/BattlingSample/headhero_1004.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        replay->sprites.clear();
        engine::LogCapture log;
        UnitHpPanel* panel = nullptr;
        if (c.enemy) {
            auto* e = Attach<PanelEnemy>(engine::GameObject::Create("enemy"));
            e->general = true;
            e->tbHero = c.hero;
            e->tbMonster = c.monster;
            e->_hp = e->maxHp = 100;
            e->InitHpPanel(CharacterHpType::Character);
            panel = e->panel;
        } else {
            auto* h = Attach<PanelHero>(engine::GameObject::Create("unit"));
            h->general = true;
            h->tbHero = c.hero;
            h->_hp = h->maxHp = 100;
            h->InitHpPanel(CharacterHpType::None);
            panel = h->panel;
        }
        // Waits for the icon's image to be bound, then runs three more frames so that a request
        // made at that point has time to be recorded, to load or to log an error.
        for (int i = 0; i < 20 && !panel->heroHeadIcon; ++i)
            Frames(1);
        Frames(3);
        ASSERT_TRUE(panel->heroHeadIcon) << "the general's panel has its head icon";
        EXPECT_EQ(replay->sprites, c.asked);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(panel->heroHeadIcon.Get()->Sprite() != nullptr, !c.asked.empty());
    }
}

TEST_F(HpPanelTest, APanelFollowsItsModelOnlyOnceThePanelsCameraIsSet) {
    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    camObject->GetTransform()->SetPosition({0, 0, -10});
    PanelHero* h = Hero(500, 1000);
    // No frames run between this show and the checks, so the soldier's one-second countdown cannot
    // hide the panel midway.
    h->ShowHpPanel();
    engine::RectTransform* rect = h->panel->hpPanelRectTransform.Get();
    ASSERT_TRUE(rect);
    const engine::Vector2 before = rect->AnchoredPosition();
    h->Transform()->SetPosition({3, 0, 0});
    h->panel->UpdateHpPanelPos();
    EXPECT_EQ(rect->AnchoredPosition().x, before.x) << "no panels' camera: not placed";

    auto* uiObject = engine::GameObject::Create("UICamera");
    uiObject->GetTransform()->SetPosition({0, 0, -10});
    // The tagged main camera has been there from the start, so this camera is the only thing that
    // changes between the placement that did nothing and the one that works.
    engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>()->hpCamera =
        uiObject->AddComponent<engine::Camera>();
    h->panel->UpdateHpPanelPos();
    const engine::Vector2 right = rect->AnchoredPosition();
    h->Transform()->SetPosition({-3, 0, 0});
    h->panel->UpdateHpPanelPos();
    EXPECT_LT(rect->AnchoredPosition().x, right.x) << "the panel moves with the model";
    // A static that would otherwise carry this test's camera into the next test.
    FakeCharacter::mMainCamera = nullptr;
}

// Each placement of a shown panel moves the unit's buff icons on (the countdown of their masks),
// through the buff panel that the buffs seam made; a hidden panel is not placed and leaves them.
TEST_F(HpPanelTest, APlacedPanelMovesTheUnitsBuffPanelAndAHiddenOneDoesNot) {
    BattleLinks::SetBuffs(std::make_shared<BuffsLinks>());
    ::buff row;
    row.Id = 1;
    row.Time = 2.0f;
    // The lookup by id is patched to answer from the local row, so no buff table is needed. The
    // lambda holds the row by reference, which means the slot must be cleared before this function
    // ends.
    Rw::Patch::SlotBase* rows = Rw::Patch::Registry::Instance().Find("DataManager", "GetBuffById");
    rows->Set<const ::buff*(DataManager*, std::int32_t)>(
        [&row](DataManager*, std::int32_t id) -> const ::buff* { return id == row.Id ? &row : nullptr; });
    engine::GameObject* icons = engine::GameObject::Create("buffs");
    engine::GameObject* item = engine::GameObject::Create("item");
    for (const char* name : {"icon", "mask"}) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->AddComponent<engine::Image>();
        child->GetTransform()->SetParent(item->GetTransform(), false);
    }
    // The item serves as a template for the icons, so it is kept inactive and is not itself shown.
    item->SetActive(false);

    PanelHero* h = Hero(500, 1000, CharacterHpType::None, true);  // a general's panel stays shown
    h->buffPanel = BattleLinks::Buffs().CreateBuffPanel(*h);
    ASSERT_TRUE(h->buffPanel);
    h->buffPanel->Init(icons->GetTransform(), item);
    h->buffPanel->OnBuffAdd(1);
    ASSERT_EQ(h->buffPanel->Count(), 1u);
    const engine::Ref<engine::Image> mask = h->buffPanel->Item(1)->mask;
    h->ShowHpPanel();
    // 50 frames of 0.02 s are 1 s of the 2 s buff, so half the mask is left. One frame is worth
    // 0.01 of the fill, and the tolerance allows two frames either way.
    Frames(50);  // 1 s of the buff's 2
    h->UpdateHpPanelPos();
    EXPECT_NEAR(mask->FillAmount(), 0.5f, 0.02f);

    h->HideHpPanel();
    // Another 0.5 s would move the mask by 0.25, far outside the tolerance, if a hidden panel
    // still passed the time on.
    Frames(25);
    h->UpdateHpPanelPos();
    EXPECT_NEAR(mask->FillAmount(), 0.5f, 0.02f) << "a hidden panel is not placed";

    // The buff panel goes first, while the seam and the patched lookup it was made with are still
    // in place.
    h->buffPanel.reset();
    rows->Clear();
    BattleLinks::SetBuffs(nullptr);
}

TEST_F(HpPanelTest, AUnitsPanelIsMadeOnceAndDestroyedWithItsRecording) {
    PanelHero* h = Hero(500, 1000);
    engine::GameObject* first = h->panel->hpPanel.Get();
    ASSERT_TRUE(first);
    h->InitHpPanel(CharacterHpType::None);
    // Gives the second template time to load, so the child count would show two panels if the
    // first had been left behind.
    Frames(20);
    EXPECT_EQ(flow->parent->GetTransform()->ChildCount(), 1) << "a second set-up replaces the panel";
    EXPECT_EQ(replay->destroyed, (std::vector<engine::GameObject*>{first}));

    engine::GameObject* second = h->panel->hpPanel.Get();
    h->DestroyHpPanel();
    EXPECT_FALSE(h->panel->hpPanel);
    EXPECT_EQ(replay->destroyed.back(), second);
    // Showing and placing without a panel must do nothing, and must not make a new one.
    h->ShowHpPanel();
    h->UpdateHpPanelPos();
    EXPECT_FALSE(h->panel->hpPanel) << "nothing to show or place";

    // A panel destroyed while its template is still loading never appears.
    PanelEnemy* e = Attach<PanelEnemy>(engine::GameObject::Create("enemy"));
    e->_hp = e->maxHp = 100;
    e->InitHpPanel(CharacterHpType::None);
    // No frame has run since InitHpPanel, so the load is still under way. When it finishes during
    // the next 20 frames, its result has to be dropped rather than hung under the parent.
    e->DestroyHpPanel();
    Frames(20);
    EXPECT_FALSE(e->HasHpPanel());
    EXPECT_EQ(flow->parent->GetTransform()->ChildCount(), 0);
}

TEST_F(HpPanelTest, TheFightsStartShowsPanelsWithADelayedBarOnly) {
    struct Case {
        const char* name;
        bool general, showBlood, hangUp;
        bool shown;
    };
    const Case cases[] = {
        {"general", true, true, false, true},
        {"soldier", false, true, false, false},
        {"show switch off", true, false, false, false},
        {"hang-up", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow->showBlood = true;
        PanelHero* h = Hero(800, 1000, CharacterHpType::None, c.general);
        PanelEnemy* e = Enemy(800, 1000);
        e->general = c.general;
        // The panels are made with the switch on and the row's value is set afterwards, so every
        // row starts from the same hidden panels and only StartFight sees the difference.
        flow->showBlood = c.showBlood;
        h->SetIsHangUpMode(c.hangUp);
        ASSERT_FALSE(Shown(*h->panel));
        h->StartFight(false);
        EXPECT_EQ(Shown(*h->panel), c.shown);
        e->SetIsHangUpMode(c.hangUp);
        // The enemy was made as a soldier and its general flag was set later, so in the general
        // rows it is a general with a soldier's panel. It still does not show: the bar on the
        // panel decides, not the flag.
        e->StartFight(false);
        EXPECT_FALSE(Shown(*e->panel)) << "an enemy's soldier panel has no delayed bar";
    }
}

}  // namespace
