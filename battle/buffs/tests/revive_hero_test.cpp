// The player side of the revive buff: dead slots in their table's order, those of barred heroes
// passed over, each chosen slot's hero made again by its slot model and the slot left out of the
// dead list at once; the made hero stands where it fell at height 0, is told to the scripts (and
// recorded so that a playback tells them again) and fights again; a slot without a hero revives
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "battle/buffs/tests/made_units_fixture.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/units/battle_links.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_replay_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace buffs_test {
namespace {

using engine::Vector3;

// The global events a recording would keep, as "<event>,<value>,...".
struct ReviveRecorder : IReplayLinks {
    // Answers yes without condition, so code that asks before recording goes on to hand its events
    // over.
    bool IsRecording() const override { return true; }
    // Calls the factory at once, so the text holds the values as they were at the moment of the
    // event.
    void RecordValuesEvent(const EventFactory& factory) override {
        const std::optional<RecordedEvent> e = factory();
        // A factory may yield nothing, and an event tied to an object is not a global one; both
        // leave the list untouched.
        if (!e || e->object) return;
        std::string text = std::to_string(e->evt);
        for (const RecordedValue& v : e->values)
            std::visit(
                [&text](const auto& x) {
                    using V = std::decay_t<decltype(x)>;
                    // bool has to be tested before the arithmetic branch, because it is an
                    // arithmetic type too and would come out as 1 or 0. A float loses its
                    // fraction, so 20.9 reads ",20", which is why the test casts the HP to int
                    // before comparing.
                    if constexpr (std::is_same_v<V, bool>)
                        text += x ? ",true" : ",false";
                    else if constexpr (std::is_same_v<V, float>)
                        text += "," + std::to_string(static_cast<std::int32_t>(x));
                    else if constexpr (std::is_arithmetic_v<V>)
                        text += "," + std::to_string(x);
                    else
                        text += ",?";
                },
                v);
        // Event 20 with the value 502 is kept as "20,502"; an event without values is its bare
        // number, such as "19".
        globals.push_back(text);
    }
    std::vector<std::string> globals;
};

class HeroReviveTest : public MadeFixture {
protected:
    // One request to make a hero, as the replaced InitModels saw it. The callback is held back, so
    // a test decides when, and with which unit, the making ends.
    struct Remade {
        SlotModel* model;
        std::int32_t tid, lv;
        bool bornAni;
        SlotModel::InitCallback callback;
    };

    HeroReviveTest() {
        // The script manager is a singleton that outlasts one test, so it is started just when it
        // has no Lua environment yet.
        if (!ZluaMgr::Instance().LuaEnv()) ZluaMgr::Instance().Init();
        Ctrl();
        team = Team();
        team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        // The slot id is the index plus one: slot 1 holds 501, slot 2 holds 502, and slot 3 holds
        // 0, the slot without a hero.
        for (std::int32_t tid : {501, 502, 0}) {
            engine::GameObject* root = engine::GameObject::Create("Pos");
            auto grid = std::make_shared<GridTemplate>(root);
            engine::GameObject* modelObject = engine::GameObject::Create("model");
            modelObject->GetTransform()->SetParent(root->GetTransform(), false);
            SlotModel* model = modelObject->AddComponent<SlotModel>();
            model->modelTid = tid;
            // A level no other value here shares, so the check on the request proves that it came
            // from the slot's model.
            model->modelLv = 7;
            grid->slotModel = model;
            team->slotTemplate.push_back(grid);
        }
        auto& reg = Rw::Patch::Registry::Instance();
        // Stores what was asked for and creates nothing. The two expectations inside run on each
        // request, so a revive that asked for an enemy would fail in whichever test made it.
        reg.Find("SlotModel", "InitModels")
            ->Set<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, std::int32_t, SlotModel::InitCallback, bool)>(
                [this](SlotModel* m, std::int32_t tid, std::int32_t show, bool enemy, std::int32_t lv,
                       std::int32_t, std::int32_t, std::int32_t, std::int32_t, SlotModel::InitCallback cb,
                       bool born) {
                    EXPECT_EQ(show, 0);
                    EXPECT_FALSE(enemy);
                    remade.push_back({m, tid, lv, born, std::move(cb)});
                });
        reg.Find("ZluaMgr", "FirLuaMsg")
            ->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
                [this](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef> args) {
                    // Copied into a string because the view need not outlive the call.
                    std::string text(id);
                    // This message alone keeps its first argument, giving "UpdateHeroDead 502";
                    // the others are noted by id, which is enough to check their order.
                    if (id == "UpdateHeroDead" && !args.empty())
                        text += " " + std::to_string(args[0].As<std::int32_t>());
                    fired.push_back(text);
                });
        reg.Find("Hero", "StartFight")->Set<void(Hero*, bool)>([this](Hero*, bool release) {
            started.push_back(release);
        });
        // Replaced by nothing, so this call leaves the test hero's attributes as they are.
        reg.Find("Hero", "UpdateFightAttrs")->Set<void(Hero*)>([](Hero*) {});
    }
    ~HeroReviveTest() override {
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("SlotModel", "InitModels")->Clear();
        reg.Find("ZluaMgr", "FirLuaMsg")->Clear();
        reg.Find("Hero", "StartFight")->Clear();
        reg.Find("Hero", "UpdateFightAttrs")->Clear();
    }
    ::buff& ReliveRow(const std::string& count) {
        ::buff& row = Row(3420, "Relive");
        // The count travels as text, as the row's column does.
        row.Attr1 = count;
        return row;
    }
    // The hero ids in the order in which they were requested.
    std::vector<std::int32_t> Asked() const {
        std::vector<std::int32_t> tids;
        for (const Remade& r : remade)
            tids.push_back(r.tid);
        return tids;
    }

    FightTeam* team = nullptr;
    // Open requests in call order; remade[0] is the one whose callback the second test runs.
    std::vector<Remade> remade;
    std::vector<std::string> fired;
    // One entry for each StartFight call, holding its flag, so the size also counts the calls.
    std::vector<bool> started;
};

// Runs the buff with several dead lists and compares the heroes requested with the slots left.
// With {2, 1} dead the answer must be 502, 501; a table sorted by slot id would give 501, 502.
TEST_F(HeroReviveTest, TheDeadSlotsAreRevivedInTheirOrderBarredHeroesPassedOver) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> dead;  // slot ids, in order of death
        std::vector<std::int32_t> barred;
        std::string count;
        std::vector<std::int32_t> asked;  // the heroes made again, in order
        std::vector<std::int32_t> left;   // the slots still dead
    };
    // In the second case slot 2 holds the barred 502 and is passed over, slot 1 gives 501, and
    // slot 2 remains. A count of 5 with two dead slots ends when the list does.
    const Case cases[] = {
        {"every dead slot", {2, 1}, {}, "5", {502, 501}, {}},
        {"a barred hero stays dead", {2, 1}, {502}, "5", {501}, {2}},
        {"a slot without a hero leaves the list and makes nothing", {3}, {}, "1", {}, {}},
        {"a count of 0 revives nobody", {1}, {}, "0", {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the team's lists and the earlier requests are emptied
        // first.
        team->HeroDeadHeroSoltIdList.clear();
        team->DisabledReviveHeroLists.clear();
        remade.clear();
        // Each case writes row 3420 again with its own count, so rows parsed for the case before
        // have to go.
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
        for (std::int32_t slot : c.dead)
            team->HeroDeadHeroSoltIdList[slot] = Vector3{static_cast<float>(slot), 4.0f, 9.0f};
        for (std::int32_t tid : c.barred)
            team->DisabledReviveHeroLists[tid] = true;
        ReliveRow(c.count);
        Unit* caster = Fighter({0, 0, 0}, true);
        Apply(3420, caster, {caster});
        EXPECT_EQ(Asked(), c.asked);
        for (const Remade& r : remade) {
            EXPECT_EQ(r.lv, 7) << "at the slot's level";
            EXPECT_TRUE(r.bornAni);
        }
        // No callback is run in this test, so a slot missing here can only have been removed by
        // the request itself, not by the finished hero.
        std::vector<std::int32_t> left;
        for (const auto& [slot, at] : team->HeroDeadHeroSoltIdList)
            left.push_back(slot);
        EXPECT_EQ(left, c.left) << "left out of the list at the request";
    }
}

TEST_F(HeroReviveTest, TheMadeHeroStandsWhereItFellAtHeightZeroAndFightsAgain) {
    // Slot 2 leads to hero 502. The height of 5 is there to be dropped: the hero must end at (3,
    // 0, 7).
    team->HeroDeadHeroSoltIdList[2] = Vector3{3.0f, 5.0f, 7.0f};
    ReliveRow("1");
    Unit* caster = Fighter({0, 0, 0}, true);
    Apply(3420, caster, {caster});
    // An assert, since the lines below index remade[0].
    ASSERT_EQ(remade.size(), 1u);
    engine::GameObject* go = engine::GameObject::Create("Hero_502");
    // The replaced InitModels makes no unit, so the test builds the hero that the callback
    // receives.
    Hero* hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
    ASSERT_NE(hero, nullptr);
    // Drops whatever was sent while the buff was applied, so the list below holds the callback's
    // messages alone.
    fired.clear();
    auto recorder = std::make_shared<ReviveRecorder>();
    // The recorder is installed just around the callback and taken out again, so its list covers
    // this step and no later test meets it.
    BattleLinks::SetReplay(recorder);
    remade[0].callback(502, hero, remade[0].model);
    BattleLinks::SetReplay(nullptr);
    EXPECT_EQ(hero->Transform()->Parent(), team->playerSpawn.Get());
    EXPECT_EQ(hero->Transform()->Position(), (Vector3{3.0f, 0.0f, 7.0f}));
    EXPECT_EQ(fired, (std::vector<std::string>{"UpdateHeroDead 502", "UpdateHeroHp", "UpdateAliveSoldiers"}));
    // A playback tells the scripts the same: the slot's hero stands, its HP, the living count.
    const std::string id = std::to_string(hero->ModelId());
    const std::string hp = std::to_string(static_cast<std::int32_t>(hero->Hp())) + "," +
                           std::to_string(static_cast<std::int32_t>(hero->MaxHp()));
    EXPECT_EQ(recorder->globals, (std::vector<std::string>{"20,502", "23," + id + "," + hp, "19"}));
    EXPECT_EQ(started, (std::vector<bool>{false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"made revive " + std::to_string(hero->ModelId())}));
    // A making that failed: the callback gets no hero and must not start a second fight, so the
    // count of starts stays at 1.
    remade[0].callback(502, nullptr, remade[0].model);  // no unit: nothing more
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace buffs_test
