// DataManager's breakthrough, hero extra, exclusive level, shared artifact, soldier equipment,
// army skill tree, amendment, rune skill and battle log lookups over lists bound in the test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/armySkillTree.h"
#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/exclusive_level.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/fight_log_text.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroSoldierNum.h"
#include "config/generated/records/model_texture.h"
#include "config/generated/records/runeskill_show.h"
#include "config/generated/records/share_artifact.h"
#include "config/generated/records/share_artifact_refined.h"
#include "config/generated/records/share_artifact_suit.h"
#include "config/generated/records/soldierEquipment.h"
#include "config/generated/records/summoner.h"
#include "config/generated/records/transfer_hero.h"
#include "config/generated/records/type_HeroEasterEgg.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using dmtest::ListOf;

// Covers two pairs of lookups, a row by its full key and the top level of a group. They treat
// misses and repeated rows differently, so the answers can't be assumed to follow one rule.
TEST(DataManagerBreach, DetailAttributeAndMaxima) {
    dmtest::PrintErrors errors;
    DataManager dm;
    // Returns a function that fills one row. The values are captured by copy, because the inner
    // function runs after this one has returned and its parameters are gone.
    auto detail = [](std::int32_t id, std::int32_t quality, std::int32_t level) {
        return [=](breachDetail& r) {
            r.Id = id;
            r.quality = quality;
            r.level = level;
        };
    };
    // For quality 3 the highest level, 5, stands in the middle, so taking the first or the last
    // row would give 2 or 4 instead. Quality 6 has only the levels 0 and -2.
    dm.breachDetailData = ListOf<breachDetail>(detail(1, 3, 2), detail(2, 3, 5), detail(3, 3, 4),
                                               detail(4, 6, 0), detail(5, 6, -2));
    EXPECT_EQ(dm.GetBreachDetail(3, 5)->Id, 2);
    EXPECT_EQ(dm.GetBreachDetail(3, 6), nullptr);
    EXPECT_EQ(dm.GetBreachMaxLevByQuality(3), 5);
    EXPECT_EQ(dm.GetBreachMaxLevByQuality(6), 0) << "levels of 0 and below get no entry";
    // A quality without any rows also gives 0, so callers can't tell it from a quality whose
    // levels are all 0 or below.
    EXPECT_EQ(dm.GetBreachMaxLevByQuality(9), 0);

    auto att = [](std::int32_t id, std::int32_t heroId, std::int32_t level) {
        return [=](breachAttribute& r) {
            r.Id = id;
            r.heroId = heroId;
            r.level = level;
        };
    };
    // Rows 2 and 3 share hero 7 and level 4. The lookup by key lets the later row replace the
    // earlier and answers 3, while the search for the top level keeps the first one it meets and
    // answers 2.
    dm.breachAttsData = ListOf<breachAttribute>(att(1, 7, 2), att(2, 7, 4), att(3, 7, 4), att(4, 8, 1));
    EXPECT_EQ(dm.GetBreachAttribute(7, 4)->Id, 3) << "the later of two rows of one hero and level";
    EXPECT_EQ(dm.GetBreachAttribute(7, 4)->Id, 3);
    EXPECT_EQ(dm.GetBreachAttMaxLevByHeroId(7)->Id, 2) << "the earliest of the highest level";
    EXPECT_EQ(dm.GetBreachAttMaxLevByHeroId(8)->Id, 4);
    EXPECT_EQ(dm.GetBreachAttMaxLevByHeroId(9), nullptr);
    // The miss for hero 9 in the top-level lookup has printed nothing. Only the lookup by hero and
    // level reports, as the next call shows.
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(dm.GetBreachAttribute(7, 9), nullptr);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"突破属性表没有指定的数据 heroId=7  breachLev=9"}));
}

// Two detail rows of one quality and level would fail every lookup; the first is kept instead and
// the repeat is told once.
TEST(DataManagerBreach, ARepeatedDetailKeyKeepsTheFirstRow) {
    engine::LogCapture log;
    DataManager dm;
    auto detail = [](std::int32_t id) {
        return [=](breachDetail& r) {
            r.Id = id;
            r.quality = 2;
            r.level = 1;
        };
    };
    // Both rows get the key 2_1, quality first and level second, and differ only in Id, so the Id
    // tells which one was kept.
    dm.breachDetailData = ListOf<breachDetail>(detail(10), detail(11));
    EXPECT_EQ(dm.GetBreachDetail(2, 1)->Id, 10);
    // Asked twice on purpose: the single error line counted below proves that the repeat is
    // reported once, not at every lookup.
    EXPECT_EQ(dm.GetBreachDetail(2, 1)->Id, 10);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "config table breachDetail: key 2_1 is repeated"),
              1u);
}

// Each lookup here runs over its own list, and most misses stay silent. The single line expected
// at the end comes from GetTransferHero.
TEST(DataManagerBreach, HeroExtras) {
    dmtest::PrintErrors errors;
    DataManager dm;
    dm.heroData = ListOf<hero>([](hero& r) { r.Id = 101; });
    // The id 900 exists only among the summoners, so finding it proves that the second list is
    // searched as well.
    dm._summonerData = ListOf<summoner>([](summoner& r) { r.Id = 900; });
    EXPECT_TRUE(dm.ContainsHeroID(101));
    EXPECT_TRUE(dm.ContainsHeroID(900)) << "summoners share the hero ids";
    EXPECT_FALSE(dm.ContainsHeroID(102));

    dm.heroSoldierNumData = ListOf<heroSoldierNum>([](heroSoldierNum& r) {
        r.Id = 5;
        r.soldierNum = 1200;
    });
    EXPECT_EQ(dm.GetHeroSoldierNumByLv(5)->soldierNum, 1200);
    EXPECT_EQ(dm.GetHeroSoldierNumByLv(6), nullptr);
    // The miss for level 6 has left no entry behind; the dictionary holds just the one row.
    EXPECT_EQ(dm.heroSoldierNumDic().size(), 1u);

    auto egg = [](std::int32_t heroId, std::int32_t skinId, const char* desc) {
        return [=](type_HeroEasterEgg& r) {
            r.Id = heroId;
            r.skinId = skinId;
            r.desc = desc;
        };
    };
    // Hero 101 has the skins 0 and -1, which must get separate keys. The negative skin is the
    // delicate one, because its sign affects how it is joined with the hero id.
    dm.heroEasterEgg =
        ListOf<type_HeroEasterEgg>(egg(101, 0, "plain"), egg(101, -1, "minus"), egg(102, 3, "c"));
    EXPECT_EQ(dm.GetHeroEgg(101, -1)->desc, "minus") << "the skin id sign-extended into the key";
    EXPECT_EQ(dm.GetHeroEgg(101, 0)->desc, "plain");
    EXPECT_EQ(dm.GetHeroEgg(101, 3), nullptr);
    EXPECT_EQ(dm.GetHeroEgg(102, 3)->desc, "c");
    // Four lookups, one of them a miss, and a single walk over the list. A miss that triggered a
    // new fill would raise the count.
    EXPECT_EQ(dm.mtype_HeroEasterEggMaping.Scans(), 1u) << "a miss after the fill does not walk the list";

    auto transfer = [](std::int32_t id, std::int32_t heroId, std::int32_t camp) {
        return [=](transfer_hero& r) {
            r.Id = id;
            r.heroId = heroId;
            r.campID = camp;
        };
    };
    // Both rows belong to hero 12, so only the camp can tell them apart; a key made of the hero
    // alone would merge them.
    dm.heroTrunkHeroList = ListOf<transfer_hero>(transfer(1, 12, 3), transfer(2, 12, 4));
    EXPECT_EQ(dm.GetTransferHero(12, 4)->Id, 2);
    EXPECT_EQ(dm.GetTransferHero(12, 5), nullptr);

    auto tex = [](const char* model, const char* name) {
        return [=](model_texture& r) {
            r.model = model;
            r.name = name;
        };
    };
    // Asked before the list is bound on purpose. The empty index this leaves must not count as
    // filled, or the rows bound next would never be found.
    EXPECT_EQ(dm.GetModelTex("hero_a"), nullptr) << "no table yet";
    // The model hero_a appears twice and the first row is kept, unlike the exclusive levels and
    // breach attributes, where the later row wins.
    dm.model_texs =
        ListOf<model_texture>(tex("hero_a", "first"), tex("hero_b", "b"), tex("hero_a", "second"));
    EXPECT_EQ(dm.GetModelTex("hero_a")->name, "first") << "an empty index fills again once rows come";
    EXPECT_EQ(dm.GetModelTex("hero_b")->name, "b");
    EXPECT_EQ(dm.GetModelTex("hero_c"), nullptr);
    // The report for the camp 5 miss names the hero id 12 but not the camp.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"transferHero m id=12"}));
}

TEST(DataManagerBreach, ExclusiveLevelsSharedArtifactsAndSoldierEquipment) {
    dmtest::PrintErrors errors;
    DataManager dm;
    auto level = [](std::int32_t id, std::int32_t herotype, std::int32_t lv) {
        return [=](exclusive_level& r) {
            r.Id = id;
            r.herotype = herotype;
            r.level = lv;
        };
    };
    // Rows 1 and 3 share herotype 2 and level 10, so the later one, 3, answers. Row 2 has the same
    // level under another type and must stay separate.
    dm.Exclusive_Levels = ListOf<exclusive_level>(level(1, 2, 10), level(2, 3, 10), level(3, 2, 10));
    EXPECT_EQ(dm.GetExclusiveLevel(2, 10)->Id, 3) << "the later row of one key";
    EXPECT_EQ(dm.GetExclusiveLevel(3, 10)->Id, 2);
    EXPECT_EQ(dm.GetExclusiveLevel(2, 11), nullptr);
    // Binding another list does not reach the index already built, so level 11 stays unknown until
    // the builder below is called.
    dm.Exclusive_Levels = ListOf<exclusive_level>(level(4, 2, 11));
    EXPECT_EQ(dm.GetExclusiveLevel(2, 11), nullptr) << "built once";
    // Whoever replaces the list after the first lookup has to call this for the new rows to count.
    dm.OnReadExclusive_LevelDic();
    EXPECT_EQ(dm.GetExclusiveLevel(2, 11)->Id, 4) << "the builder makes a new index";
    // The new index holds nothing from the old list; it replaces the entries and does not add to
    // them.
    EXPECT_EQ(dm.GetExclusiveLevel(2, 10), nullptr);

    // Two rows with the same artifact id, so the quality must be part of the key. Quality 6 has no
    // row and there is no fallback to a lower one.
    dm.Share_Artifacts = ListOf<share_artifact>(
        [](share_artifact& r) {
            r.Id = 1;
            r.shareArtifactId = 77;
            r.quality = 4;
        },
        [](share_artifact& r) {
            r.Id = 2;
            r.shareArtifactId = 77;
            r.quality = 5;
        });
    EXPECT_EQ(dm.GetShareArtifact(77, 5)->Id, 2);
    EXPECT_EQ(dm.GetShareArtifact(77, 6), nullptr);

    dm.Share_Artifact_Refineds = ListOf<share_artifact_refined>([](share_artifact_refined& r) {
        r.Id = 8;
        r.shareArtifactId = 77;
        r.quality = 5;
        r.refinedLevel = 3;
    });
    EXPECT_EQ(dm.GetShareArtifactRefined(77, 5, 3)->Id, 8);
    // The same numbers with quality and refined level swapped must miss, which a key built from a
    // sum of its parts would not ensure.
    EXPECT_EQ(dm.GetShareArtifactRefined(77, 3, 5), nullptr) << "the parts keep their places";

    dm.Share_Artifact_Suits = ListOf<share_artifact_suit>([](share_artifact_suit& r) {
        r.suitBuffId = 31;
        r.suitType = -1;
        r.quality = 2;
        r.level = 12;
    });
    EXPECT_EQ(dm.GetShareArtifactSuit(-1, 2, 12)->suitBuffId, 31);
    // Without the separators both keys would read -1212, and this lookup would wrongly return the
    // row above.
    EXPECT_EQ(dm.GetShareArtifactSuit(-1, 21, 2), nullptr) << "\"-1_2_12\" is not \"-1_21_2\"";

    dm.Soldier_Equips = ListOf<soldierEquipment>([](soldierEquipment& r) {
        r.Id = 9;
        r.itemId = 3005;
        r.level = 7;
    });
    EXPECT_EQ(dm.GetSoldierEquip(3005, 7)->Id, 9);
    EXPECT_EQ(dm.GetSoldierEquip(3005, 8), nullptr);
    EXPECT_TRUE(errors.lines.empty()) << "these misses are silent";
}

TEST(DataManagerBreach, SkillTreesAmendmentsRunesAndBattleLog) {
    dmtest::PrintErrors errors;
    DataManager dm;
    auto tree = [](std::int32_t id, std::int32_t job) {
        return [=](armySkillTree& r) {
            r.Id = id;
            r.job = job;
        };
    };
    // Job 1 has the rows 3 and 2 with a row of another job between them. They come back as 3, 2,
    // in table order and not sorted by Id.
    dm.armySkillTreeData = ListOf<armySkillTree>(tree(3, 1), tree(1, 2), tree(2, 1));
    const auto* job1 = dm.GetArmySkillTreeByJob(1);
    ASSERT_NE(job1, nullptr);
    ASSERT_EQ(job1->size(), 2u);
    EXPECT_EQ((*job1)[0]->Id, 3) << "table order";
    EXPECT_EQ((*job1)[1]->Id, 2);
    EXPECT_EQ(dm.GetArmySkillTreeByJob(4), nullptr);
    // Jobs 1 and 2 only: asking for job 4 has not created an empty group.
    EXPECT_EQ(dm.armySkillTreeJobDic().size(), 2u);
    EXPECT_EQ(dm.GetArmySkillTreeById(1)->job, 2);
    EXPECT_EQ(dm.GetArmySkillTreeById(4), nullptr);

    // The level is there just to show that the right row came back; the lookup goes by Id alone.
    dm.mExclusiveSkillAmendments = ListOf<exclusive_skill_amendment>([](exclusive_skill_amendment& r) {
        r.Id = 1;
        r.level = 2;
    });
    EXPECT_EQ(dm.GetExclusiveSkillAmendmentConfig(1)->level, 2);
    EXPECT_EQ(dm.GetExclusiveSkillAmendmentConfig(2), nullptr);

    dm.Runeskill_show = ListOf<runeskill_show>([](runeskill_show& r) {
        r.Id = 40;
        r.runeId = 6;
        r.equipmentId = 300;
        r.skillLevel = 2;
    });
    EXPECT_EQ(dm.GetRuneskillShow(6, 300, 2)->Id, 40);
    // Rune and skill level match and only the equipment id differs, so one wrong part out of three
    // is enough for a miss.
    EXPECT_EQ(dm.GetRuneskillShow(6, 30, 2), nullptr);

    dm.battleLogList = ListOf<fight_log_text>([](fight_log_text& r) {
        r.Id = 3;
        r.text = "暴击";
    });
    EXPECT_EQ(dm.GetBattleLogById(3)->text, "暴击");
    EXPECT_EQ(dm.GetBattleLogById(4), nullptr);
    // Still one entry after the lookup of the unknown id 4.
    EXPECT_EQ(dm.fight_log_text().size(), 1u);

    // The two reports stand in the order of the calls. The misses by tree id, by rune skill and in
    // the battle log print nothing.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "no find armySkillTree cfg List by job : 4",
                                "exclusive_skill_amendment 专属装备技能信息表为查询到信息 configId = 2",
                            }));
}

// Before its table is bound every lookup answers its miss (and its report) instead of failing on
// the absent list.
TEST(DataManagerBreach, UnboundTablesAnswerAMiss) {
    dmtest::PrintErrors errors;
    DataManager dm;
    // Each entry pairs a name with a check that is true on a miss: null for the lookups returning
    // a row or group, false for ContainsHeroID and 0 for the maximum level. The checks refer to dm
    // itself, so it has to outlive the table.
    const std::vector<std::pair<const char*, std::function<bool()>>> misses = {
        {"ContainsHeroID", [&] { return !dm.ContainsHeroID(1); }},
        {"GetBreachDetail", [&] { return !dm.GetBreachDetail(1, 1); }},
        {"GetBreachAttribute", [&] { return !dm.GetBreachAttribute(1, 1); }},
        {"GetBreachMaxLevByQuality", [&] { return dm.GetBreachMaxLevByQuality(1) == 0; }},
        {"GetBreachAttMaxLevByHeroId", [&] { return !dm.GetBreachAttMaxLevByHeroId(1); }},
        {"GetHeroSoldierNumByLv", [&] { return !dm.GetHeroSoldierNumByLv(1); }},
        {"GetHeroEgg", [&] { return !dm.GetHeroEgg(1, 1); }},
        {"GetTransferHero", [&] { return !dm.GetTransferHero(1, 1); }},
        {"GetModelTex", [&] { return !dm.GetModelTex("m"); }},
        {"GetExclusiveLevel", [&] { return !dm.GetExclusiveLevel(1, 1); }},
        {"GetShareArtifact", [&] { return !dm.GetShareArtifact(1, 1); }},
        {"GetShareArtifactRefined", [&] { return !dm.GetShareArtifactRefined(1, 1, 1); }},
        {"GetShareArtifactSuit", [&] { return !dm.GetShareArtifactSuit(1, 1, 1); }},
        {"GetSoldierEquip", [&] { return !dm.GetSoldierEquip(1, 1); }},
        {"GetArmySkillTreeByJob", [&] { return !dm.GetArmySkillTreeByJob(1); }},
        {"GetArmySkillTreeById", [&] { return !dm.GetArmySkillTreeById(1); }},
        {"GetExclusiveSkillAmendmentConfig", [&] { return !dm.GetExclusiveSkillAmendmentConfig(1); }},
        {"GetRuneskillShow", [&] { return !dm.GetRuneskillShow(1, 1, 1); }},
        {"GetBattleLogById", [&] { return !dm.GetBattleLogById(1); }},
    };
    for (const auto& [name, missed] : misses)
        EXPECT_TRUE(missed()) << name;
    // Most lookups miss silently; four of them report. The lines are compared in order, so moving
    // an entry of the table above can change what is expected here.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "突破属性表没有指定的数据 heroId=1  breachLev=1",
                                "transferHero m id=1",
                                "no find armySkillTree cfg List by job : 1",
                                "exclusive_skill_amendment 专属装备技能信息表为查询到信息 configId = 1",
                            }));
}

}  // namespace
