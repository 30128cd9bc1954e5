// Row and column buff hints: the target slots a hero's row-and-column skill marks on the
// configured grid width, the effect its related buff names, shown on occupied plates only, and
// effects that arrive after the shown generation changed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/flow/slot_effects.h"
#include "battle/flow/tests/formation_touch_fixture.h"
#include "battle/targeting/form_type.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"

namespace touch_test {
namespace {

class FormationHintsTest : public TouchFixture {
protected:
    // The hero's skill acts on rows and columns (offsets) of the soldier kinds, with a buff of
    // attribute attr and camp camp.
    void Skill(std::vector<std::int32_t> rows, std::vector<std::int32_t> columns,
               std::vector<GlobalData::SoldierKind> kinds, const char* attr = "hpBase",
               SkillTargetCampType camp = SkillTargetCampType::Friend) {
        // The ids form a chain: hero 250 has skill 700, the skill's buff time names buff 800, and
        // the hero's effectRelated names the same buff for the effect.
        Use(DataManager::Instance().skillData, dmtest::ListOf<::skill>([&](::skill& s) {
                s.Id = 700;
                s.Form = std::make_unique<TDSkillForm>();
                s.Form->mActionFormType = ActionFormType::RowAndColumn;
                s.Form->rows = rows;
                s.Form->columns = columns;
                s.buffTime.push_back(std::make_unique<TDBuffTime>());
                s.buffTime.back()->id = 800;
            }));
        Use(DataManager::Instance().buffData, dmtest::ListOf<::buff>([&](::buff& b) {
                b.Id = 800;
                b.Attr1 = attr;
                b.FindTargetRange = std::make_unique<TDSkillFindTagetRange>();
                b.FindTargetRange->_targetCampType = camp;
                // SoldierKind::None stands for no restriction: with it even empty slots are
                // targets, while a named kind needs a matching unit in the slot.
                b.FindTargetRange->_targetSoldierKind = kinds;
            }));
        // Replaces the hero rows of the base fixture. Unit 121 has kind 2 here, so 111 is the
        // soldier that matches Infantry and 121 the one that does not.
        DataManager::Instance().heroData = dmtest::ListOf<::hero>(
            [](::hero& h) {
                General(h, 250);
                h.numMax = 1;
                h.skills = {700};
                h.effectRelated = 800;
            },
            [](::hero& h) {
                General(h, 111);
                h.type = 2;
                h.kind = 1;
                h.numMax = 9;
            },
            [](::hero& h) {
                General(h, 121);
                h.type = 2;
                h.kind = 2;
                h.numMax = 9;
            });
    }
    // The hero in slot id, with its row and column on the grid.
    void PlaceHero(int id) {
        // The figure has to exist before its Hero can be fetched, so this needs heldModels.hold to
        // be false.
        Place(id, 250, 1);
        engine::Transform* root = formation.Template(id).modelTran.Get();
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_GT(root->ChildCount(), 0);
        Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(0)->GetGameObject());
        ASSERT_NE(hero, nullptr);
        const std::int32_t width = ctrl->verticalSlotNum;
        // Rows and columns count from 1, slots run along the row: slot 7 is row 2, column 2 at
        // width 5, but row 2, column 3 at width 4. The values are stored on the hero, so after a
        // change of the grid the hero must be placed again.
        hero->skillRow = (id - 1) / width + 1;
        hero->skillColumn = (id - 1) % width + 1;
    }
    std::set<std::int32_t> Targets(int id) {
        std::set<std::int32_t> out;
        team->FindHeroBuffTargets(id, out);
        return out;
    }
};

TEST_F(FormationHintsTest, ARowOfEveryColumnMarksTheHerosRowOnTheConfiguredWidth) {
    Skill({0}, {FormType::kAllRowsOrColumns}, {GlobalData::SoldierKind::None});
    PlaceHero(7);
    // Row offset 0 is the hero's own row, here slots 6 to 10. Only slot 7 is occupied; the other
    // four are targets all the same.
    EXPECT_EQ(Targets(7), (std::set<std::int32_t>{6, 7, 8, 9, 10}));
    EXPECT_EQ(team->buffType, "Eff_buff_sm");
    EXPECT_EQ(team->buffDownType, "Eff_buff_smdown");
    // Mended: a 4-wide grid puts slot 7 in row 2 of 5..8.
    Grid(5, 4);
    // Placed again so that the stored row and column are worked out with the width of 4.
    PlaceHero(7);
    EXPECT_EQ(Targets(7), (std::set<std::int32_t>{5, 6, 7, 8}));
}

TEST_F(FormationHintsTest, RowsAroundTheHeroInItsColumnMatchOnlyTheKindsUnit) {
    // From row 2, column 2 the offsets reach row 1 (slot 2) and row 3 (slot 12) of the same
    // column.
    Skill({-1, 1}, {0}, {GlobalData::SoldierKind::Infantry});
    PlaceHero(7);
    EXPECT_TRUE(Targets(7).empty()) << "no infantry yet";
    Place(2, 111, 1);
    Place(12, 121, 1);
    // Right kind and right column, but row 4 is two rows away from the hero, so slot 17 must stay
    // out.
    Place(17, 111, 1);
    EXPECT_EQ(Targets(7), (std::set<std::int32_t>{2}));
    Place(12, 111, 1);
    EXPECT_EQ(Targets(7), (std::set<std::int32_t>{2, 12}));
}

TEST_F(FormationHintsTest, AnEnemyRangeOrAMissingBuffMarksNothing) {
    // The same rows, columns and kinds gave slots 6 to 10 for a friendly camp; the camp alone
    // empties the set.
    Skill({0}, {FormType::kAllRowsOrColumns}, {GlobalData::SoldierKind::None}, "hpBase",
          SkillTargetCampType::Enemy);
    PlaceHero(7);
    EXPECT_TRUE(Targets(7).empty());
    // Ids on either side of 1..49 also end in an empty set.
    EXPECT_TRUE(Targets(0).empty());
    EXPECT_TRUE(Targets(50).empty());
}

TEST_F(FormationHintsTest, EffectNamesFollowTheBuffsAttribute) {
    struct Case {
        const char* attr;
        const char* up;
        const char* down;
    };
    for (const Case& c : {Case{"hpBase", "Eff_buff_sm", "Eff_buff_smdown"},
                          Case{"defBase", "Eff_buff_def", "Eff_buff_defdown"},
                          Case{"attBase", "Eff_buff_gongji", "Eff_buff_gongjidown"},
                          Case{"criProp", "Eff_buff_cri", "Eff_buff_cridown"}, Case{"speed", "", ""}}) {
        Skill({0}, {0}, {GlobalData::SoldierKind::None}, c.attr);
        EXPECT_EQ(team->FindBuffTypeToEffect(800), c.up) << c.attr;
        // Despite the "Up" in its name, this one gives the "down" effect, the one shown while a
        // hero is picked up.
        EXPECT_EQ(team->FindBuffTypeToEffectUp(800), c.down) << c.attr;
    }
    EXPECT_EQ(team->FindBuffTypeToEffect(9), "") << "no row";
    team->FindSkillsTargetsToBuff2(0);
    EXPECT_EQ(team->buffType, "");
    std::set<std::int32_t> unused;
    team->FindSkillsTargetsToBuff("1_2_80", unused, nullptr, '_');
    EXPECT_EQ(team->buffType, "") << "buff 801: no row";
    // The loop's last buff row has the attribute "speed", which gives an empty name anyway. With
    // "defBase" a mistaken use of buff 800 would show up as "Eff_buff_def".
    Skill({0}, {0}, {GlobalData::SoldierKind::None}, "defBase");
    team->FindSkillsTargetsToBuff("1_2_80", unused, nullptr, '_');
    EXPECT_EQ(team->buffType, "") << "801 is not 800";
}

TEST_F(FormationHintsTest, PickingAHeroUpShowsTheDownEffectAndPuttingItDownTheUpEffect) {
    Skill({0}, {FormType::kAllRowsOrColumns}, {GlobalData::SoldierKind::None});
    PlaceHero(7);
    // Slots 6 and 7 are now the occupied ones among the targets 6 to 10, so effects can appear on
    // these two plates only.
    Place(6, 111, 1);
    team->CheckSoldierBuffByHeroUp(7, 0);
    EXPECT_EQ(formation.EffectsNamed(6, "Eff_buff_smdown"), 1);
    EXPECT_EQ(formation.EffectsNamed(8, "Eff_buff_smdown"), 0) << "an empty plate shows nothing";
    team->CheckSoldierBuffByHeroUp(7, 0);
    EXPECT_EQ(formation.EffectsNamed(6, "Eff_buff_smdown"), 1) << "not twice on one plate";
    EXPECT_TRUE(team->m_isPlayingBuffSFX);
    // Takes the "down" effects off the plates at once, which leaves them free for the "up" effects
    // checked next.
    team->StopBuffParticalTimeout();
    EXPECT_EQ(formation.EffectsNamed(6, "Eff_buff_smdown"), 0);
    team->CheckSoldierBuffByHero(7, 0);
    EXPECT_EQ(formation.EffectsNamed(6, "Eff_buff_sm"), 1);
    EXPECT_EQ(formation.EffectsNamed(7, "Eff_buff_sm"), 1) << "the hero's own plate is in its row";
    // The flag is released by time, not by the effects, so enough frames have to run to cover the
    // 0.5 s.
    Frames(30);
    EXPECT_FALSE(team->m_isPlayingBuffSFX) << "the sound mutex is free again after 0.5 s";
}

TEST_F(FormationHintsTest, AnEffectArrivingAfterTheGenerationChangedGoesBackToThePool) {
    Skill({0}, {FormType::kAllRowsOrColumns}, {GlobalData::SoldierKind::None});
    PlaceHero(7);
    Place(6, 111, 1);
    // Set after the placing, so that just the requests of the hint itself are held back.
    heldEffects.hold = true;
    // Earlier requests stay in the list; this is the index of the first one the hint makes.
    const std::size_t before = heldEffects.requests.size();
    team->CheckSoldierBuffByHero(7, 0);
    // Without a held request the loop below would answer nothing and the zero counts would pass
    // without testing anything.
    ASSERT_GT(heldEffects.requests.size(), before);
    team->StopBuffParticalTimeout();  // a release within the loading time
    // The size is read anew on each pass, so a request made while answering would be answered as
    // well.
    for (std::size_t i = before; i < heldEffects.requests.size(); ++i)
        heldEffects.Answer(i);
    EXPECT_EQ(formation.EffectsNamed(6, "Eff_buff_sm"), 0);
    EXPECT_EQ(formation.EffectsNamed(7, "Eff_buff_sm"), 0);
}

}  // namespace
}  // namespace touch_test
