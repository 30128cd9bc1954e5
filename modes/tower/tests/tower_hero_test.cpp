// The tower hero: the merge rule, the search over the manager's enemies, its states on a point,
// the tower formula over its base attributes, its HP panel and its sync record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "battle/flow/tests/over_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "modes/tower/tests/tower_hero_fixture.h"
#include "platform/core/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

using tower_test::ErrorLines;
using TDM = TowerDefenseManager;
template <class Sig>
using Hook = over_test::Hook<Sig>;

class TowerHeroTest : public tower_test::TowerHeroFixture {
protected:
    // GoogleTest builds a new fixture object for every test, so both rows are made afresh before
    // each body. The ids matter as well as the pointers: 1001 and 1002 are the keys the attribute
    // tests use in dic_card_id.
    const hero_tower* rowA = TowerRow(1001);
    const hero_tower* rowB = TowerRow(1002, TDHeroSerach::HpMin);
};

// --- the merge rule

TEST_F(TowerHeroTest, MergeRuleFollowsLevelsTombsAndRowsInItsOrder) {
    // All flags but otherTomb belong to the asking hero `a`. sameRow decides which row `b` is
    // built from, so false means a hero of another kind.
    struct Case {
        const char* name;
        std::int32_t level, otherLevel;
        bool mergeall, tomb, otherTomb, sameRow;
        bool merges;
    };
    // The rule is not symmetric: a mergeall hero accepts a tomb, while a tomb refuses a hero even
    // with mergeall set. Two tombs merge although their rows differ, and a living hero without
    // mergeall refuses a tomb of its own row.
    const Case cases[] = {
        {"same row and level below the limit", 1, 1, false, false, false, true, true},
        {"levels differ", 1, 2, false, false, false, true, false},
        {"mergeall with another kind", 2, 2, true, false, false, false, true},
        {"mergeall with a tomb", 2, 2, true, false, true, false, true},
        {"tomb with a tomb", 1, 1, false, true, true, false, true},
        {"tomb with a hero", 1, 1, false, true, false, true, false},
        {"mergeall tomb with a hero", 1, 1, true, true, false, true, false},
        {"hero with a tomb", 1, 1, false, false, true, true, false},
        {"two rows", 1, 1, false, false, false, false, false},
        {"at the limit", 3, 3, false, false, false, true, false},
        {"above the limit with mergeall", 4, 4, true, false, false, false, false},
    };
    // The limit is exclusive. With 3 here, two heroes of level 2 may still merge, two of level 3
    // may not, and mergeall does not lift the limit, as the level 4 case shows.
    TDM::Max_Level_Merge = 3;
    for (const Case& c : cases) {
        TowerHero* a = Hero("a", rowA, {5.0f}, c.level);
        TowerHero* b = Hero("b", c.sameRow ? rowA : rowB, {5.0f}, c.otherLevel);
        a->mergeall = c.mergeall;
        a->is_tomb = c.tomb;
        b->is_tomb = c.otherTomb;
        EXPECT_EQ(a->CanMergeWith(*b), c.merges) << c.name;
    }
}

// --- the search

TEST_F(TowerHeroTest, NearestKeepsTheFirstOfEqualsAndNeverTakesAnEnemyExactlyAtTheRange) {
    AddEnemy(3.0f, 4.0f);  // squared distance 25: exactly at range 5
    EXPECT_EQ(TowerHero::GetNearestEnemy(5.0f, {}), nullptr);
    // This enemy and the next both stand at distance 3, and the third at distance 4. The tie has
    // to go to the one added first, so a later enemy must be strictly nearer to replace it.
    TowerEnemy* first = AddEnemy(0.0f, 3.0f);
    AddEnemy(3.0f, 0.0f);
    AddEnemy(0.0f, -4.0f);
    EXPECT_EQ(TowerHero::GetNearestEnemy(5.0f, {}), first);
    // 2.9 squared is 8.41, below the squared distance 9 of the two nearest enemies, so nobody is
    // in range.
    EXPECT_EQ(TowerHero::GetNearestEnemy(2.9f, {}), nullptr);
    TDM::enemys.clear();
    EXPECT_EQ(TowerHero::GetNearestEnemy(5.0f, {}), nullptr);
}

TEST_F(TowerHeroTest, HpMinKeepsTheFirstOfEqualHpWithinTheNormalRange) {
    // The two numbers are the ranges of two normal attacks, and the search uses the longer one, 4.
    TowerHero* hero = Hero("archer", rowB, {2.0f, 4.0f});
    AddEnemy(0.0f, 4.0f, 10.0f);  // the weakest, exactly at the range
    AddEnemy(1.0f, 1.0f, 60.0f);
    // Of the enemies inside range 4 the hp values are 60, 50 and 50, so the first 50 wins. The one
    // with 10 is lost to the strict range check, and the one with 1 stands far outside at distance
    // 9.
    TowerEnemy* first = AddEnemy(1.0f, 0.0f, 50.0f);
    AddEnemy(0.0f, 1.0f, 50.0f);
    AddEnemy(9.0f, 0.0f, 1.0f);
    EXPECT_EQ(hero->GetHpMinEnemy(rowB, hero->Position()), first);
    EXPECT_EQ(hero->SerachEnemy(false), first);
}

TEST_F(TowerHeroTest, TowerRangeIsTheCurrentSkillsWhileAttackingElseTheLongestNormalAttack) {
    TowerHero* hero = Hero("h", rowA, {3.0f, 7.0f, 5.0f});
    // Skill 9 reaches 12 but is not a normal attack. It therefore never counts towards the longest
    // normal range of 7, and matters only while it is the skill being released.
    AddSkill(*hero->skillReleaser, 9, 12.0f, 1, false);
    EXPECT_FLOAT_EQ(hero->GetTowerRange(false), 7.0f);
    // Attacking with no matching current skill falls back to the normal range, so this also gives
    // 7.
    EXPECT_FLOAT_EQ(hero->GetTowerRange(true), 7.0f);
    hero->skillReleaser->curRealseSkillId = 9;
    EXPECT_FLOAT_EQ(hero->GetTowerRange(true), 12.0f);
    EXPECT_FLOAT_EQ(hero->GetTowerRange(false), 7.0f);
    // Without a releaser there are no skills to read, and the range has to come out as 0, which
    // leaves every enemy out of reach.
    hero->skillReleaser.reset();
    EXPECT_FLOAT_EQ(hero->GetTowerRange(true), 0.0f);
}

// --- placement and states

TEST_F(TowerHeroTest, WritingPositionKeepsAPlacedHeroUnderItsPoint) {
    auto point = Point(TDefenseNodeType::Obstruct, -1, 10.0f, 0.0f);
    TowerHero* hero = Hero("h", rowA);
    point->PlaceHero(hero, false, false);
    EXPECT_EQ(hero->state, TowerHero::State::Idle);
    EXPECT_EQ(hero->tp, point.get());
    // The target given here is dropped. A placed hero is put back at its fixed offset of 0.76
    // above the point's collider transform, which stays its parent.
    hero->SetPosition({40.0f, 1.0f, -3.0f});
    EXPECT_EQ(hero->Transform()->LocalPosition(), (engine::Vector3{0.0f, 0.76f, 0.0f}));
    EXPECT_EQ(hero->Transform()->Parent(), point->ColliderTransform());
    Frames(1);  // the unit's cached transform follows each frame
    EXPECT_NEAR(hero->Position().x, 10.0f, 1e-5f);
    // A hero without a point has nothing to snap to, and the write leaves it where its transform
    // already stood, at (2, 0, 2), not at (40, 1, -3).
    TowerHero* loose = Hero("loose", rowA);
    loose->Transform()->SetPosition({2.0f, 0.0f, 2.0f});
    loose->SetPosition({40.0f, 1.0f, -3.0f});
    Frames(1);
    EXPECT_EQ(loose->Position(), (engine::Vector3{2.0f, 0.0f, 2.0f}));
}

TEST_F(TowerHeroTest, AnIdleHeroSearchesEveryFrameOnceItsCountdownRanOutAndATombNever) {
    auto point = Point(TDefenseNodeType::Obstruct, -1);
    auto tombPoint = Point(TDefenseNodeType::Obstruct, -1, 20.0f);
    TowerHero* hero = Hero("h", rowA);
    TowerHero* tomb = Hero("tomb", rowA);
    tomb->is_tomb = true;
    int searches = 0, tombSearches = 0;
    // The replacement finds nobody, so the placed hero never leaves Idle and each call can be
    // counted. The same hook serves both heroes and sorts the calls by pointer.
    Hook<TowerEnemy*(TowerHero*, bool)> count("TowerHero", "SerachEnemy", 0, [&](TowerHero* h, bool) {
        ++(h == tomb ? tombSearches : searches);
        return static_cast<TowerEnemy*>(nullptr);
    });
    // The clock is read before the placement, because the countdown is measured from there: no
    // search may happen by 0.15 seconds, and at least one must have happened by 0.3.
    const float start = engine::Time::GetTime();
    point->PlaceHero(hero, false, false);
    tombPoint->PlaceHero(tomb, false, false);
    RunUntil(start + 0.15f);
    EXPECT_EQ(searches, 0);
    RunUntil(start + 0.3f);
    const int after = searches;
    EXPECT_GT(after, 0);
    // A search that finds nothing does not start the countdown again, so four more frames give
    // exactly four more searches.
    Frames(4);
    EXPECT_EQ(searches, after + 4);
    EXPECT_EQ(tombSearches, 0);
}

TEST_F(TowerHeroTest, StayHeldOverOneSecondWhileAttackingReturnsToIdle) {
    TowerHero* hero = Hero("h", rowA);
    // The attack state is entered without a target and the "stay" animation is started by hand, so
    // only the time spent in that animation can end the attack.
    hero->ChangeStateAttack(nullptr);
    hero->Animator()->Play("stay");
    const float start = engine::Time::GetTime();
    // The two marks, 0.9 and 1.1 seconds, lie on either side of the one second limit. The counter
    // must be back at 0 afterwards, or the next attack would begin with time already used up.
    RunUntil(start + 0.9f);
    EXPECT_EQ(hero->state, TowerHero::State::Attack);
    RunUntil(start + 1.1f);
    EXPECT_EQ(hero->state, TowerHero::State::Idle);
    EXPECT_FLOAT_EQ(hero->stay_time, 0.0f);
}

TEST_F(TowerHeroTest, AFinishedSkillWithoutTargetReturnsToIdleUnlessItHasNoAnimation) {
    struct Case {
        std::int32_t attackType;
        bool complete;
        TowerHero::State after;
    };
    // Attack type 4 is the kind without an animation, and it stays in Attack even when the skill
    // completed. Type 1 goes back to Idle on completion, but not when the skill was broken off.
    const Case cases[] = {{1, true, TowerHero::State::Idle},
                          {4, true, TowerHero::State::Attack},
                          {1, false, TowerHero::State::Attack}};
    for (const Case& c : cases) {
        TowerHero* hero = Hero("h", rowA);
        AddSkill(*hero->skillReleaser, 50, 5.0f, c.attackType, false);
        hero->ChangeStateAttack(nullptr);
        // The finish callback is called directly with a null target, so the outcome depends on the
        // attack type and the completion flag alone. Each case uses its own hero and starts from
        // Attack.
        hero->skillReleaser->OnSkillFinishedBack(50, c.complete, nullptr);
        EXPECT_EQ(hero->state, c.after) << c.attackType << "," << c.complete;
    }
}

TEST_F(TowerHeroTest, TheTowerSeamKnowsTowerHeroesAndRepeatsTheirSkillCheck) {
    TowerHero* hero = Hero("h", rowA);
    ::Hero* plain = FakeBehaviourManager::AddComponent<::Hero>(engine::GameObject::Create("plain"));
    ITowerLinks& tower = BattleLinks::Tower();
    EXPECT_TRUE(tower.IsTowerHero(*hero));
    EXPECT_FALSE(tower.IsTowerHero(*plain));
    hero->ChangeStateAttack(AddEnemy(1.0f, 0.0f));
    ASSERT_NE(hero->curTargetCharacter.Get(), nullptr);
    tower.DoRepeatSkill(*hero);
    EXPECT_EQ(hero->state, TowerHero::State::Attack);  // the target lives and stands in range
    // Both steps are needed for Idle. The dead target can no longer be kept, and the emptied enemy
    // list leaves the repeated check no replacement to find.
    TDM::enemys.clear();
    dynamic_cast<FakeCaster*>(hero->curTargetCharacter.Get())->bDead = true;
    tower.DoRepeatSkill(*hero);
    EXPECT_EQ(hero->state, TowerHero::State::Idle);
    tower.DoRepeatSkill(*plain);  // not a tower hero: nothing
}

TEST_F(TowerHeroTest, TheTowerSeamRelatesCopiesAndKeepsTheFormOfTowerHeroes) {
    TowerHero* source = Hero("source", rowA);
    TowerHero* copy = Hero("copy", rowA);
    ::Hero* plain = FakeBehaviourManager::AddComponent<::Hero>(engine::GameObject::Create("plain"));
    ITowerLinks& tower = BattleLinks::Tower();
    // The first argument is the copy and the second the hero it stands for. The link is stored on
    // the copy, where the attribute update later reads it.
    tower.SetReleation(*copy, *source);
    EXPECT_EQ(copy->releation_hero.Get(), source);
    // A refused call must leave the earlier relation alone instead of clearing it.
    tower.SetReleation(*copy, *plain);  // a plain hero is no tower hero to stand for
    EXPECT_EQ(copy->releation_hero.Get(), source);
    tower.SetReleation(*plain, *source);  // nor can it stand for one

    // Only the first argument has to be a tower hero. The form it takes may be a plain hero, which
    // is why this call succeeds and the reversed one below changes nothing.
    tower.SetDeformer(*source, *plain);
    EXPECT_EQ(source->summonCharacter.Get(), plain);
    tower.SetDeformer(*plain, *copy);  // not a tower hero: nothing
    EXPECT_EQ(source->summonCharacter.Get(), plain);
    EXPECT_EQ(copy->summonCharacter.Get(), nullptr);
}

// --- attributes

TEST_F(TowerHeroTest, TheTowerFormulaGivesItsValueOrNothingWhenItIsNotFinite) {
    // The formula is (v + add) ^ power x (1 + card). For example, (100 + 20) ^ 1 x 1.5 gives 180,
    // and (2 + 1) ^ 2 gives 9, so the addition comes before the power.
    struct Case {
        float v, add, power, card;
        bool finite;
        float out;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 1.0f, 0.0f, true, 100.0f}, {100.0f, 20.0f, 1.0f, 0.5f, true, 180.0f},
        {2.0f, 1.0f, 2.0f, 0.0f, true, 9.0f},     {16.0f, 0.0f, 0.5f, 1.0f, true, 8.0f},
        {-8.0f, 0.0f, 0.5f, 0.0f, false, -1.0f},  {0.0f, 0.0f, -1.0f, 0.0f, false, -1.0f},
    };
    for (const Case& c : cases) {
        // The preset -1 shows whether the output was written. The last two cases, a root of -8 and
        // 0 to the power -1, are not finite and must leave it untouched.
        float out = -1.0f;
        EXPECT_EQ(TowerFormula::Apply(c.v, c.add, c.power, c.card, out), c.finite) << c.v << "^" << c.power;
        EXPECT_FLOAT_EQ(out, c.out) << c.v << "^" << c.power;
    }
}

// Fixture for the tower pass that runs on top of the base attributes. It replaces the base
// assembly with fixed numbers and supplies small synthesis tables, so each expected value can be
// worked out by hand.
class TowerHeroAttrTest : public TowerHeroTest {
protected:
    TowerHeroAttrTest() {
        // The base assembly: the same base values every time.
        base[AttrEnum::attBase] = 100.0f;
        base[AttrEnum::hpBase] = 1000.0f;
        // Defence is negative on purpose: it is harmless under power 1, and has no real result
        // once a test lowers the power to 0.5.
        base[AttrEnum::defBase] = -8.0f;
        base[AttrEnum::moraleRise] = 0.0f;
        // The first list holds the rows per hero level, the second the rows per card level. Level
        // 2 adds 50 to the attack; card level 1 multiplies by 1 + 1 and card level 2 by 1 + 3.
        Synthesis({[](TDSynthesis& r) {
                       r.attribute = 1.0f;
                       r.Hpattribute = 1.0f;
                   },
                   [](TDSynthesis& r) { r.attribute1 = 50.0f; }},
                  {[](TDSynthesis& r) { r.attribute = 1.0f; }, [](TDSynthesis& r) { r.attribute = 3.0f; }});
    }
    float Init(TowerHero* h, AttrEnum k) { return (*h->dictAttrsInitData)[k]; }
    ::Hero::AttrTable base;
    // Each update first copies `base` over the hero's initial table, and the tower pass then works
    // on that. Members are destroyed in reverse order, so the hook, declared after `base`, is gone
    // before the table it reads.
    Hook<void(::Hero*)> assembly{"Hero", "UpdateFightAttrs", 0,
                                 [this](::Hero* h) { *h->dictAttrsInitData = base; }};
    std::unique_ptr<TowerPoint> point = Point(TDefenseNodeType::Obstruct, -1);
};

TEST_F(TowerHeroAttrTest, RepeatedUpdatesDoNotCompoundAndFireTheTokenMessageOncePerUpdate) {
    // Hero 1001 gets card level 1. Without this entry there is no card row, and the whole tower
    // pass is skipped.
    TDM::dic_card_id[1001] = 1;
    TowerHero* hero = Hero("h", TowerRow(1001, TDHeroSerach::Nearest, TDHeroPlace::Combat, 7.0f), {5.0f}, 2);
    point->PlaceHero(hero, false, false);
    hero->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::attBase), 300.0f);  // (100 + 50) x (1 + 1)
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::hpBase), 1000.0f);
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::moraleRise), 7.0f);
    EXPECT_FLOAT_EQ(hero->dictAttrsData[AttrEnum::attBase], 300.0f);
    // The second update starts from the base again and must give 300 once more. Working on the
    // earlier result would give (300 + 50) x 2 = 700.
    hero->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::attBase), 300.0f);
    EXPECT_EQ(Names(), "TowerUpdateTokenParam|TowerUpdateTokenParam");
}

TEST_F(TowerHeroAttrTest, ANegativeBaseUnderAFractionalPowerKeepsItsBaseValueReportedOnce) {
    TDM::dic_card_id[1001] = 1;
    // level 1 raises to 0.5 for every attribute: defence -8 has no real root.
    synthesis.mTDSynthesiss[0]->attribute = 0.5f;
    TowerHero* hero = Hero("h", rowA, {5.0f}, 1);
    point->PlaceHero(hero, false, false);
    ErrorLines errors;
    // Two updates run into the same bad value, yet only one report is expected. The failing
    // attribute keeps its base of -8, while the others still get their tower value.
    hero->UpdateFightAttrs();
    hero->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::defBase), -8.0f);
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::attBase), 20.0f);  // sqrt(100) x 2
    EXPECT_TRUE(std::isfinite(hero->dictAttrsData[AttrEnum::defBase]));
    EXPECT_EQ(errors.Count("TDSynthesis row 101"), 1u);
    EXPECT_EQ(errors.Count("defBase"), 1u);
}

TEST_F(TowerHeroAttrTest, ACloneTakesItsSourcesLevelAndCardButItsOwnMorale) {
    TDM::dic_card_id[1001] = 1;
    TDM::dic_card_id[1002] = 2;
    TowerHero* source =
        Hero("source", TowerRow(1001, TDHeroSerach::Nearest, TDHeroPlace::Combat, 10.0f), {5.0f}, 2);
    point->PlaceHero(source, false, false);
    // With its own level 1 and card level 2 the clone would reach 400. It is never placed on a
    // point either; the relation set below is what lets the update go through.
    TowerHero* clone =
        Hero("clone", TowerRow(1002, TDHeroSerach::Nearest, TDHeroPlace::Combat, 33.0f), {5.0f}, 1);
    clone->SetReleation(source);
    clone->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(Init(clone, AttrEnum::attBase), 300.0f);  // not (100 + 0) x (3 + 1)
    EXPECT_FLOAT_EQ(Init(clone, AttrEnum::moraleRise), 33.0f);
}

TEST_F(TowerHeroAttrTest, AHeroWithoutItsCardRowIsSkippedWithOneReport) {
    TowerHero* hero = Hero("h", TowerRow(1003), {5.0f}, 1);  // no card level: no card row
    point->PlaceHero(hero, false, false);
    TowerHero* loose = Hero("loose", rowA, {5.0f}, 1);  // no point
    // Hero 1001 gets its card level, so the missing point is the only thing left that can stop the
    // loose hero.
    TDM::dic_card_id[1001] = 1;
    ErrorLines errors;
    hero->UpdateFightAttrs();
    hero->UpdateFightAttrs();
    loose->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(Init(hero, AttrEnum::attBase), 100.0f);
    // One report for each of the two heroes, although the first was updated twice. A skipped hero
    // keeps its base values and sends no token message.
    EXPECT_EQ(errors.Count("TowerHero.UpdateTowerAttr skipped"), 2u);
    EXPECT_EQ(errors.Count("no TDSynthesis card row for hero 1003"), 1u);
    EXPECT_EQ(errors.Count("no tower point"), 1u);
    EXPECT_EQ(Names(), "");
}

// --- presentation and sync

class TowerHeroPanelTest : public TowerHeroTest {
protected:
    // The panel arrives some frames after the request, so this waits up to 20 frames for it. The
    // hero is returned even if the panel never came, so a caller has to check hpPanel before using
    // it.
    TowerHero* Panelled(const std::string& name, std::int32_t level) {
        TowerHero* hero = Hero(name, rowA, {5.0f}, level);
        hero->InitHpPanel(CharacterHpType::None);
        for (int i = 0; i < 20 && !hero->hpPanel; ++i)
            Frames(1);
        return hero;
    }
    // An unbound reference gives "?", which makes the comparison fail instead of following a null
    // pointer.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t.Get()->text() : "?"; }
};

TEST_F(TowerHeroPanelTest, TheHeroPanelBindsItsPathsAndShowsLevelAndName) {
    TowerHero* hero = Panelled("赵云", 2);
    ASSERT_TRUE(hero->hpPanel);
    EXPECT_EQ(hero->hpPanel.Get()->Name(), "TowerHpHero(Clone)");
    HeroHpPanel& bars = hero->HpPanel();
    EXPECT_EQ(bars.moraleSlider.Get()->GetGameObject()->Name(), "Mole");
    EXPECT_EQ(bars.hpHeroSlider.Get()->GetGameObject()->Name(), "Hp1");
    EXPECT_EQ(bars.hpSlider.Get()->GetGameObject()->Name(), "Hp2");
    EXPECT_EQ(bars.shieldHeroSlider.Get()->GetGameObject()->Name(), "HpShield");
    EXPECT_EQ(bars.heroHeadIcon.Get()->GetGameObject()->Name(), "icon");
    EXPECT_EQ(TextOf(hero->txt_level), "2");
    EXPECT_EQ(TextOf(hero->txt_heroName), "赵云");
    EXPECT_EQ(hero->trans_merge.Get()->GetGameObject()->Name(), "HeadIcon");
    EXPECT_EQ(hero->img_merge.Get()->GetGameObject()->Name(), "bg");
    EXPECT_EQ(hero->go_powerfull.Get()->Name(), "PowerFull");
    EXPECT_FALSE(hero->hpPanel.Get()->ActiveSelf());
}

TEST_F(TowerHeroPanelTest, ASoldierOrCloneGetsTheSoldierPanel) {
    TowerHero* hero = Hero("clone", rowA);
    // This has to be set before InitHpPanel, which picks the panel by it. The soldier panel has no
    // morale slider, so that reference stays empty.
    hero->bCloned = true;
    hero->InitHpPanel(CharacterHpType::None);
    for (int i = 0; i < 20 && !hero->hpPanel; ++i)
        Frames(1);
    ASSERT_TRUE(hero->hpPanel);
    EXPECT_EQ(hero->hpPanel.Get()->Name(), "HpSoldier(Clone)");
    EXPECT_EQ(hero->HpPanel().hpSlider.Get()->GetGameObject()->Name(), "HpSoldier");
    EXPECT_FALSE(hero->HpPanel().moraleSlider);
}

TEST_F(TowerHeroPanelTest, TheRecordedPanelPositionNamesTheHerosFollowIndex) {
    replay->recording = true;
    TowerHero* hero = Hero("h", rowA);
    // The replay knows the hero by its transform. The recorded unit must be the follow index tied
    // to it, 30017, and not the row id 1001.
    replay->followed = hero->Transform();
    replay->followIndex = 30017;
    hero->InitHpPanel(CharacterHpType::None);
    for (int i = 0; i < 20 && !hero->hpPanel; ++i)
        Frames(1);
    ASSERT_EQ(replay->hpPositions.size(), 1u);
    EXPECT_EQ(replay->hpPositions[0].panel, hero->hpPanel.Get());
    EXPECT_EQ(replay->hpPositions[0].unit, 30017);
    EXPECT_FALSE(replay->hpPositions[0].wall);
    EXPECT_FLOAT_EQ(replay->hpPositions[0].offset, hero->hpPanelOffset);
}

TEST_F(TowerHeroPanelTest, APanelArrivingAfterTheRecycleIsNeverAttached) {
    TowerHero* hero = Hero("h", rowA);
    // The shared pointer keeps the object alive past Recycle, so a late panel and the checks below
    // still meet a valid hero.
    const std::shared_ptr<FakeBehaviour> keep = hero->shared_from_this();
    hero->InitHpPanel(CharacterHpType::None);
    // No frame has run since the request, so the load is still pending when the hero is recycled.
    // The late panel must neither be stored on the hero nor be left under the panel root.
    hero->Recycle();
    Frames(20);
    EXPECT_FALSE(hero->hpPanel);
    EXPECT_EQ(ctrl->hpPannel.Get()->GetTransform()->ChildCount(), 0);
}

TEST_F(TowerHeroPanelTest, ATombLoadsTheTombIcon) {
    std::vector<std::string> icons;
    // The hook stands before the panel is built and records every path. One expected entry
    // therefore means that only SetTomb asked for an icon.
    Hook<void(TowerHero*, const std::string&, bool)> load(
        "TowerHero", "LoadIcon", 0, [&](TowerHero*, const std::string& p, bool) { icons.push_back(p); });
    TowerHero* hero = Panelled("h", 1);
    hero->SetTomb(true);
    EXPECT_EQ(icons, (std::vector<std::string>{"Assets/Art/Atlas/Item/mudi_tb.png"}));
}

TEST_F(TowerHeroPanelTest, UpgradeShowsItsEffectAndTheLevelsDescription) {
    // The null entry leaves the level 1 row as it is, and no card rows are needed. The text shown
    // must come from the row of the hero's own level, 2.
    Synthesis({nullptr, [](TDSynthesis& r) { r.describe = "等级2"; }}, {});
    TowerHero* hero = Hero("h", rowA, {5.0f}, 2);
    hero->Upgrade();
    const auto& shown = BattleLinks::Presentation().ShownEffects();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 78);
    engine::Transform* root = ctrl->hpPannel.Get()->GetTransform();
    for (int i = 0; i < 20 && root->ChildCount() == 0; ++i)
        Frames(1);
    ASSERT_EQ(root->ChildCount(), 1);
    auto* text = root->GetChild(0)->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "等级2");
}

TEST_F(TowerHeroPanelTest, SyncDataOfAHeroAtHalfHp) {
    TowerHero* hero = Hero("h", rowA, {5.0f}, 2);
    hero->card_id = "c7";
    hero->_hp = 500.0f;
    hero->_morale = 300;
    // The text is compared whole, so the key order and number forms count too: hp is written as
    // 500 without a fraction, and the tomb flag as 0, not false. The index is simply the argument
    // passed in.
    EXPECT_EQ(hero->SyncData(3).dump(),
              R"({"index":3,"cardId":"c7","heroId":1001,"heroStar":2,"hp":500,"morale":300,"tomb":0})");
}

}  // namespace
