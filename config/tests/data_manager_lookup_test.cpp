// DataManager's lookups over lists bound in the test: heroes and their skins, morale, growth,
// stages and tips, soldier bags, constants, and the typed service lookup.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/heroshow.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/level.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/progressTips.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/summoner.h"
#include "config/table_manager.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/random.h"

namespace {

using dmtest::ListOf;

// Stands in for the game state that DataManager consults, with plain fields a test can change
// between two lookups. Type and status start at 0 and no skin information is present.
struct GameCtrlStub final : IGameCtrlState {
    std::int32_t type = 0;
    std::int32_t status = 0;
    std::vector<HeroSkinCollection> skins;
    bool hasSkins = false;
    std::int32_t gameType() const override { return type; }
    std::int32_t curGameStatus() const override { return status; }
    // Null means that there is no skin information, which differs from an empty list. The pointer
    // refers to the member itself, so a later change to skins shows through it.
    const std::vector<HeroSkinCollection>* newSkinInfo() const override {
        return hasSkins ? &skins : nullptr;
    }
};

// Connects a DataManager to a stub that the test can still reach through ctrl, so game type,
// status and worn skins can change after the tables are bound.
class DataManagerLookup : public ::testing::Test {
protected:
    DataManagerLookup() { dm.SetGameCtrl(ctrl); }

    // Replaces the whole collection with one hero wearing one show, so a second call discards what
    // the first one set.
    void Wear(std::int32_t heroId, std::int32_t show, std::int32_t level) {
        ctrl->hasSkins = true;
        HeroSkinCollection worn(heroId);
        worn.skinList.emplace_back(show, level, true);
        ctrl->skins = {worn};
    }

    // Declared before dm, so it is built first and destroyed last; the constructor body can hand
    // it over already filled.
    std::shared_ptr<GameCtrlStub> ctrl = std::make_shared<GameCtrlStub>();
    DataManager dm;
};

TEST_F(DataManagerLookup, MoraleByGameType) {
    dm.heroData = ListOf<hero>(
        [](hero& h) {  // led by game type 0: no per-type rules
            h.Id = 1;
            h.moraleRise = 4;
            h.moraleStart = {10, 20};
            // Since the first entry has type 0, the whole list is ignored for this hero: type 5
            // still gets 4 and not 7.
            h.diffmoraleRise = {{0, 9}, {5, 7}};
        },
        [](hero& h) {
            h.Id = 2;
            h.moraleRise = 6;
            h.moraleStart = {1, 2};
            h.diffmoraleRise = {{5, 8}, {5, 99}};
            // Each entry pairs a one-element list holding the game type with the range for it, so
            // type 5 maps to 30 and 40.
            h.diffmoraleStart = {{{5}, {30, 40}}, {{7}, {50, 60}}};
        });
    for (std::int32_t type : {0, 5, 7}) {
        const HeroConfig_Skill& c = dm.GetHeroSkillMorale(1, type);
        EXPECT_EQ(c.Type, type);
        EXPECT_EQ(c.heroid, 1);
        EXPECT_EQ(c.AddManage, 4.0f);
        // Stops the test before the dereference, because a null range is a legal result for an id
        // without a row.
        ASSERT_NE(c.MangageRange, nullptr);
        EXPECT_EQ(*c.MangageRange, (std::vector<std::int32_t>{10, 20}));
    }
    const HeroConfig_Skill& five = dm.GetHeroSkillMorale(2, 5);
    EXPECT_EQ(five.AddManage, 8.0f) << "the first entry of a type wins";
    EXPECT_EQ(*five.MangageRange, (std::vector<std::int32_t>{30, 40}));
    // Rise and range are resolved separately: type 7 finds its range in diffmoraleStart but has no
    // entry in diffmoraleRise, so the rise falls back to 6.
    const HeroConfig_Skill& seven = dm.GetHeroSkillMorale(2, 7);
    EXPECT_EQ(seven.AddManage, 6.0f) << "a type only in diffmoraleStart takes moraleRise";
    EXPECT_EQ(*seven.MangageRange, (std::vector<std::int32_t>{50, 60}));
    EXPECT_EQ(&dm.GetHeroSkillMorale(2, 7), &seven) << "the same object again";

    ctrl->type = 5;
    // This variant takes a row and no type; the type comes from the stub, so setting ctrl->type to
    // 5 selects the 8.
    EXPECT_EQ(dm.GetHeromoraleRise(*(*dm.heroData)[1]), 8);
}

TEST_F(DataManagerLookup, MoraleWithoutARowIsNeutralAndReported) {
    dm.monsterData = ListOf<monster>([](monster& m) { m.Id = 1; });
    // Must be created before the lookup, because it catches only what is reported while it is
    // alive.
    dmtest::PrintErrors reports;
    // A missing row still yields a usable object carrying the requested type, with zero rise and a
    // null range, so callers must check the range before reading it.
    const HeroConfig_Skill& c = dm.GetMonsterSkillMorale(404, 9);
    EXPECT_EQ(c.Type, 9);
    EXPECT_EQ(c.AddManage, 0.0f);
    EXPECT_EQ(c.MangageRange, nullptr);
    EXPECT_EQ(&dm.GetMonsterSkillMorale(404, 9), &c);
    // The repeated call returned the same object, and the two calls have left two reports by now.
    // The hero lookup below comes after this count so that it cannot affect it.
    EXPECT_EQ(reports.lines.size(), 2u);
    EXPECT_NE(reports.lines[0].find("monster表没有id=404的数据"), std::string::npos) << reports.lines[0];
    EXPECT_EQ(dm.GetHeroSkill1ById(404), nullptr) << "no hero row: no skill list";
}

TEST_F(DataManagerLookup, MonsterRepeatsAreReportedAndTheFirstAnswers) {
    // Both rows share Id 3 and differ only in name, which makes it visible which of them answers.
    dm.monsterData = ListOf<monster>([](monster& m) { m.Id = 3, m.name = "first"; },
                                     [](monster& m) { m.Id = 3, m.name = "second"; });
    dmtest::PrintErrors reports;
    EXPECT_EQ(dm.GetMonsterById(3)->name, "first");
    EXPECT_EQ(dm.GetMonsterById(3)->name, "first");
    // Each lookup refills while the counts differ: the first finds one repeat, the second both rows.
    EXPECT_EQ(reports.Count("monster表存在重复id id= 3"), 3u);
    // Comes after the count on purpose: two rows against one distinct id still differ, so this
    // lookup refills and reports again.
    EXPECT_EQ(dm.GetMonsterById(4), nullptr);
}

// Adds one hero, two shows and three level rows to the lookup fixture. The gaps matter: show 3 has
// a level row for level 2 only, and show 16 has a level row but no show row.
class DataManagerSkins : public DataManagerLookup {
protected:
    DataManagerSkins() {
        // The base values are chosen to be told apart from those of the shows: a merged row
        // reveals by its icon, spe and skills1 where each value came from.
        dm.heroData = ListOf<hero>([](hero& h) {
            h.Id = 1001;
            h.icon = "own";
            h.spe = 1.5f;
            h.skills1 = {11};
            h.arpgSkill = "arpg";
            h.mapskills = {5};
        });
        dm.heroshows = ListOf<heroshow>(
            [](heroshow& s) {
                s.Id = 1;
                s.Heroid = 1001;
                s.showid = 3;
                s.icon = "show3";
            },
            [](heroshow& s) {
                s.Id = 2;
                s.Heroid = 1001;
                s.showid = 17;  // a show id of 16 or more keeps its own level rows
                s.icon = "show17";
            });
        dm.heroshowLevs = ListOf<heroshow_level>(
            [](heroshow_level& l) {
                l.Id = 1;
                l.Heroid = 1001;
                l.showid = 3;
                l.level = 2;
                l.spe = 0.25f;
                l.skills1 = {32};
            },
            [](heroshow_level& l) {
                l.Id = 2;
                l.Heroid = 1001;
                l.showid = 17;
                l.level = 1;
                l.skills1 = {171};
            },
            [](heroshow_level& l) {
                // Together with the row above, this is a pair that a narrow packed key would
                // confuse: 17 × 16 + 1 and 16 × 16 + 17 are both 273.
                l.Id = 3;
                l.Heroid = 1001;
                l.showid = 16;
                l.level = 17;
                l.skills1 = {1617};
            });
    }
};

TEST_F(DataManagerSkins, EachShowLevelIsARowOfItsOwn) {
    dmtest::PrintErrors reports;
    Wear(1001, 3, 5);  // no level row for level 5
    // Without a matching level row the merge still succeeds: the icon comes from the show and the
    // battle values from the hero, and one report is made.
    const hero* five = dm.SelfGetHeroById(1001);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->icon, "show3");
    EXPECT_EQ(five->skills1, (std::vector<std::int32_t>{11})) << "the hero's own battle values";
    EXPECT_TRUE(five->mapskills.empty()) << "not merged";
    EXPECT_EQ(five->arpgSkill, "arpg") << "the action-mode columns of the base row";
    EXPECT_EQ(
        reports.Count(
            "--新皮肤数据合并有问题---------------heroid-1001--dShowId--1----skinShowId-3-----skinLev-1"),
        1u);
    // The same pointer and an unchanged report count show that the merge did not run a second
    // time.
    EXPECT_EQ(dm.SelfGetHeroById(1001), five) << "cached";
    EXPECT_EQ(reports.lines.size(), 1u);

    Wear(1001, 3, 2);
    const hero* two = dm.SelfGetHeroById(1001);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(two, five) << "a level-up is a new merge";
    // The two kinds of column merge differently: the skill list is replaced, so 11 is gone, while
    // spe is added, 1.5 + 0.25 = 1.75.
    EXPECT_EQ(two->skills1, (std::vector<std::int32_t>{32}));
    EXPECT_FLOAT_EQ(two->spe, 1.75f);

    // Show ids and levels of 16 and more stay apart (×256/×16 would mix 17/1 with 16/17).
    EXPECT_EQ(dm.GetHeroShowLevByparams(17, 1001, 1)->skills1, (std::vector<std::int32_t>{171}));
    EXPECT_EQ(dm.GetHeroShowLevByparams(16, 1001, 17)->skills1, (std::vector<std::int32_t>{1617}));
    // The highest level among the level rows 2, 1 and 17, whichever show it belongs to.
    EXPECT_EQ(dm.max_skin_lev, 17);
}

TEST_F(DataManagerSkins, ShowLookups) {
    EXPECT_EQ(dm.GetSkinHeroById(1001, 0), dm.GetOriginHeroById(1001)) << "show 0 is the hero's own row";
    // The show is passed in here, so the result does not depend on what the hero wears; nothing is
    // worn yet.
    EXPECT_EQ(dm.GetSkinHeroById(1001, 17)->icon, "show17");
    EXPECT_EQ(dm.GetHeroSkinIcon(1001, "own"), "own") << "nothing worn";
    // The check above needs the state before this call; from here on the worn show's icon wins
    // over the text passed in.
    Wear(1001, 3, 2);
    EXPECT_EQ(dm.GetHeroSkinIcon(1001, "own"), "show3");
    EXPECT_TRUE(dm.HeroIsHaveSkinById(1001));
    EXPECT_FALSE(dm.HeroIsHaveSkinById(7));
    EXPECT_TRUE(dm.GetHeroSkinListById(7).empty());
    // The empty part between the bars is skipped and 99 has no show row, which leaves shows 3 and
    // 17.
    EXPECT_EQ(dm.GetEmenyHeroShowListById(1001, "3||17|99").size(), 2u);
    EXPECT_TRUE(dm.GetEmenyHeroShowListById(1001, "").empty());
    // A part that is not a number throws, unlike an empty part or an unknown show id, which are
    // dropped.
    EXPECT_THROW(dm.GetEmenyHeroShowListById(1001, "3|x"), std::invalid_argument);
    EXPECT_EQ(dm.GetShowIdByHeroId(5).GetWearID(), 0) << "the shared default";
    // Compared by address: a hero without skin data gets a reference to one shared object, not a
    // copy.
    EXPECT_EQ(&dm.GetShowIdByHeroId(5), &HeroSkinCollection::Value0());
}

TEST_F(DataManagerLookup, ASummonerIsAConvertedHeroRow) {
    dm.heroData = ListOf<hero>([](hero& h) { h.Id = 1; });
    dm._summonerData = ListOf<summoner>([](summoner& s) {
        s.Id = 900;
        s.name = "召唤";
        s.moraleStart = {3, 4};
    });
    // Id 900 exists only in the summoner table, so the returned hero row has to be built from it.
    // The second call below gives the same pointer, so the converted row is kept; an id in neither
    // table gives null.
    const hero* row = dm.GetOriginHeroById(900);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "召唤");
    EXPECT_EQ(row->moraleStart, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(dm.GetOriginHeroById(900), row);
    EXPECT_EQ(dm.GetOriginHeroById(2), nullptr);
}

TEST_F(DataManagerLookup, TowerDefenceSkillsComeFromTheTowerRow) {
    dm.heroData = ListOf<hero>([](hero& h) {
        h.Id = 1;
        h.skills1 = {1};
    });
    dm.heroTowerData = ListOf<hero_tower>([](hero_tower& t) {
        t.Id = 1;
        t.skills1 = {2};
        t.heroshowskills1 = {3};
    });
    // Read before the stub changes, while the plain hero row still answers; the same call gives
    // the tower row's skills once a tower defence fight is running.
    EXPECT_EQ(*dm.GetHeroSkill1ById(1), (std::vector<std::int32_t>{1}));
    ctrl->status = GameCtrlValues::kFighting;
    ctrl->type = GameCtrlValues::kTowerDefense;
    EXPECT_EQ(*dm.GetHeroSkill1ById(1), (std::vector<std::int32_t>{2}));
    // With a show id as second argument the skills come from heroshowskills1 of the same tower
    // row, so 3 replaces 2.
    EXPECT_EQ(*dm.GetHeroSkill1ById(1, 7), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(dm.GetHeroSkill1ById(2), nullptr);
}

TEST_F(DataManagerLookup, LevelCurvesByColumnName) {
    // No row sets an id, so the last argument of the lookup can only be a position in the list,
    // counted from one: 1 gives 10 and 3 gives 30.
    dm.levelData = ListOf<level>([](level& l) { l.atthero3 = 10; }, [](level& l) { l.atthero3 = 20; },
                                 [](level& l) { l.atthero3 = 30; });
    EXPECT_EQ(dm.GetAttrByName(0, "atthero3", 1), 10.0f);
    EXPECT_EQ(dm.GetAttrByName(0, "atthero3", 3), 30.0f);
    // Positions just outside the list, 4 and 0, give 0 instead of failing, and so does a column
    // name in the wrong case.
    EXPECT_EQ(dm.GetAttrByName(0, "atthero3", 4), 0.0f);
    EXPECT_EQ(dm.GetAttrByName(0, "atthero3", 0), 0.0f);
    EXPECT_EQ(dm.GetAttrByName(0, "AttHero3", 1), 0.0f);
}

TEST_F(DataManagerLookup, CommanderSums) {
    dm.heroCommanders = ListOf<heroCommander>(
        [](heroCommander& c) { c.Id = 1, c.quality = 2, c.level = 1, c.attack = 10, c.commanderExp = 1; },
        [](heroCommander& c) { c.Id = 2, c.quality = 2, c.level = 2, c.attack = 20, c.commanderExp = 2; },
        [](heroCommander& c) {
            c.Id = 3, c.quality = 2, c.level = 3, c.attack = 30, c.defense = 7, c.commanderExp = 4;
        });
    // Attributes are summed over the levels up to the one asked for: attack is 10 + 20 + 30 = 60,
    // and defense is 7 because one row has it. Id and commanderExp are not summed but come from
    // the level 3 row.
    const heroCommander* sum = dm.GetHeroCommanderByQuaAndLv(2, 3);
    EXPECT_EQ(sum->attack, 60.0f);
    EXPECT_EQ(sum->defense, 7.0f);
    EXPECT_EQ(sum->commanderExp, 4);
    EXPECT_EQ(sum->Id, 3);
    EXPECT_EQ(dm.GetHeroCommanderByQuaAndLv(2, 3), sum);
    // The experience sum has its own method: 1 + 2 + 4 = 7. A level without a row gives 0, not the
    // sum of the levels that exist.
    EXPECT_EQ(dm.GetHeroCommanderSumExp(2, 3), 7);
    EXPECT_EQ(dm.GetHeroCommanderSumExp(2, 9), 0);
    EXPECT_EQ(dm.GetHeroCommanderMaxLv(2), 3);
}

TEST_F(DataManagerLookup, StagesConstantsAndSoldierBags) {
    // 1320 is the last id that stands for itself; 1321 has no row and is looked up as 1321 - 200 =
    // 1121, whose chapter 50 has two stages.
    dm.fbData =
        ListOf<fb>([](fb& f) { f.Id = 1121, f.chapterId = 50; }, [](fb& f) { f.Id = 1122, f.chapterId = 50; },
                   [](fb& f) { f.Id = 1320, f.chapterId = 60; });
    ASSERT_NE(dm.GetCurrentChapterLevels(1321), nullptr);
    EXPECT_EQ(dm.GetCurrentChapterLevels(1321)->size(), 2u) << "1321 wraps to 1121";
    EXPECT_EQ(dm.GetCurrentChapterLevels(1320)->front()->Id, 1320);
    EXPECT_EQ(dm.GetCurrentChapterLevels(5), nullptr);

    dm.constantData = ListOf<constant>([](constant& c) { c.name = "a", c.values = "1"; });
    EXPECT_EQ(dm.GetConstantByName("a"), "1");
    // A missing constant gives an empty string, so a caller cannot tell it from a constant whose
    // value is empty.
    EXPECT_EQ(dm.GetConstantByName("missing"), "");

    // The first call answers by Id; later calls by FBName and Page.
    dm.m_soldierBagConfigs =
        ListOf<soldierBagConfig>([](soldierBagConfig& b) { b.Id = 9, b.FBName = 2, b.Page = 3; },
                                 [](soldierBagConfig& b) { b.Id = 2003, b.FBName = 4, b.Page = 4; });
    // The order of these two calls matters. The first builds the id 2 × 1000 + 3 = 2003 and finds
    // the second row, although its FBName and Page are both 4; the next finds row 9 by its fields.
    EXPECT_EQ(dm.GetSoldierBagById(2, 3)->Id, 2003);
    EXPECT_EQ(dm.GetSoldierBagById(2, 3)->Id, 9);

    dmtest::PrintErrors reports;
    EXPECT_EQ(dm.GetSoldierPurchaseById(5), nullptr);
    EXPECT_EQ(reports.Count("SoldierPurchase表没有指定的数据 id=5"), 1u);
}

TEST_F(DataManagerLookup, TipsRepeatUnderOneSeed) {
    auto tips = [](int guan, int guanEnd) {
        return [=](progressTips& t) {
            t.guan = guan;
            t.guanEnd = guanEnd;
        };
    };
    // Each draw uses a new DataManager and sets the shared random generator to the same seed, so
    // neither an earlier round nor the generator's state can make the sequences differ.
    auto draw = [&] {
        DataManager fresh;
        // At stage 25 the first two tips have already ended, at 10 and 5, while the other three
        // cover it.
        fresh.progressTipList =
            ListOf<progressTips>(tips(1, 10), tips(2, 5), tips(20, 30), tips(21, 40), tips(22, 50));
        std::vector<const progressTips*> seen;
        engine::UiRandom::InitState(42);
        // Eight draws go past one round of five, so the comparison of two runs also covers the
        // start of the next round.
        for (int i = 0; i < 8; ++i)
            seen.push_back(fresh.GetProgressTipByGuan(25));
        // The pointers refer to rows of fresh, which is destroyed on return, so plain end stages
        // are handed back, with -1 for a null draw.
        std::vector<std::int32_t> ends;
        for (const auto* t : seen)
            ends.push_back(t ? t->guanEnd : -1);
        return ends;
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first);
    // Three current tips and floor(3 / 0.6) - 3 = 2 passed draws: five positions, each once per round.
    std::vector<std::int32_t> round(first.begin(), first.begin() + 5);
    std::sort(round.begin(), round.end());
    EXPECT_EQ(std::count(round.begin(), round.end(), 30), 1);
    EXPECT_EQ(std::count(round.begin(), round.end(), 40), 1);
    EXPECT_EQ(std::count(round.begin(), round.end(), 50), 1);
}

// Hall and Other are empty because only their type identity matters to the service lookup.
struct Hall {};
struct Other {};

// Offers the three answers a lookup must tell apart: an object under its own type, an object under
// a different type, and an empty result.
class Provider final : public VexaLib::IServiceProvider {
public:
    std::shared_ptr<Hall> hall = std::make_shared<Hall>();
    VexaLib::ServiceObject GetServiceObject(std::type_index type) const override {
        if (type == std::type_index(typeid(Hall))) return {hall, typeid(Hall)};
        if (type == std::type_index(typeid(Other))) return {hall, typeid(Hall)};  // registered wrongly
        return {};
    }
};

TEST(DataManagerServices, GetServiceByType) {
    Provider provider;
    EXPECT_EQ(VexaLib::IServiceProviderExtensions::GetService<int>(provider), nullptr);
    EXPECT_EQ(VexaLib::IServiceProviderExtensions::GetService<Hall>(provider), provider.hall);
    // Written as try and catch because the kind of the exception is checked too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        VexaLib::IServiceProviderExtensions::GetService<Other>(provider);
        ADD_FAILURE() << "no error";
    } catch (const Rw::Reflection::ReflectionException& e) {
        EXPECT_EQ(e.GetKind(), Rw::Reflection::ReflectionException::Kind::InvalidCast);
    }
    // The table registry is a provider: a class it does not hold is a miss, not its "No Fild Tb".
    VexaLib::Data::TableManager tables({});
    EXPECT_EQ(VexaLib::IServiceProviderExtensions::GetService<Hall>(tables), nullptr);
}

}  // namespace
