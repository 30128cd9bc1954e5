// The model scale, the transformation, copies and summons: what is requested, what the completion
// makes of the arriving model, and the live counts of copies.
#include <gtest/gtest.h>

#include "battle/buffs/tests/made_units_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/i_replay_links.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skin.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/time.h"

namespace buffs_test {
namespace {

using engine::Vector3;

class MadeUnitsTest : public MadeFixture {
protected:
    ::buff& CloneRow(std::int32_t id, const std::string& points, const std::string& limit) {
        ::buff& row = Row(id, "Clone");
        // Points are joined by & and the fields of a point by |, so 2|0|2|0&2|90|2|0 is two points
        // and yields two copies per pass.
        row.Attr1 = points;
        // The copy's life in seconds, found again as its ClonedTime.
        row.Attr4 = "5";
        // The model name is also the key of the team's live count, so rows that share it share one
        // cap.
        row.Attr6 = "Copy";
        row.Attr8 = limit;
        return row;
    }
};

// ---- ModelScale

TEST_F(MadeUnitsTest, ModelScaleGrowsFromTheStartScaleHoldsAndReturns) {
    Unit* unit = Fighter({0, 0, 0}, true);
    engine::Transform* model = unit->Transform()->GetChild(0);
    // Uneven on purpose: the grown scale is 2 on all axes, not a multiple of this one, and the
    // return must restore the 1.5 and not just set 1.
    model->SetLocalScale({1.0f, 1.5f, 1.0f});
    // The scale to return to is read from the buff manager, so the test has to store it before the
    // buff starts.
    unit->MBuffManager()->oldChildModeScale = model->LocalScale();
    ::buff& row = Row(3401, "ModelScale");
    row.Attr1 = "2";
    row.Attr2 = "0.2";
    row.Attr3 = "0.5";
    row.Attr4 = "0.2";
    Apply(3401, unit, {unit});
    // Growing takes 0.2, holding 0.5 and returning 0.2 seconds, so 0.4 falls in the hold between
    // 0.2 and 0.7. The next step ends well past 0.9, when all is over.
    At(engine::Time::GetTime() + 0.4f);
    EXPECT_EQ(model->LocalScale(), (Vector3{2, 2, 2}));
    At(engine::Time::GetTime() + 1.0f);
    EXPECT_EQ(model->LocalScale(), (Vector3{1.0f, 1.5f, 1.0f}));

    Unit* wall = Fighter({3, 0, 0}, false);
    // The wall flag alone shields the unit: the row is the one that has just scaled the other
    // unit.
    wall->MBuffManager()->isWall = true;
    engine::Transform* wallModel = wall->Transform()->GetChild(0);
    Apply(3401, unit, {wall});
    At(engine::Time::GetTime() + 0.4f);
    EXPECT_EQ(wallModel->LocalScale(), (Vector3{1, 1, 1})) << "a wall is never scaled";
}

// ---- Deformers

TEST_F(MadeUnitsTest, DeformersMakesOneFormPerApplicationFromTheCastersInitialAttributes) {
    HeroRow(61, "Form61");
    Unit* caster = Fighter({1, 0, 2}, true);
    // Only the initial attributes are filled, so the values found on the form below can have come
    // from nowhere else.
    caster->DictAttrsInitData()[AttrEnum::attBase] = 100.0f;
    caster->DictAttrsInitData()[AttrEnum::defBase] = 30.0f;
    ::buff& row = Row(3402, "Deformers");
    row.Attr1 = "61";
    row.Attr2 = "8";
    row.Attr4 = "0";
    // Ratios are listed per attribute. Attack becomes 100 * 1.5 = 150, while defence is not listed
    // and is carried over as 30.
    row.Attr5 = "attBase|1.5";
    Unit* a = Fighter({5, 0, 5}, false);
    Unit* b = Fighter({6, 0, 5}, false);
    Apply(3402, caster, {a, b});
    ASSERT_EQ(requests, (std::vector<std::string>{"Form61"})) << "two target entries, one form";
    Deliver();
    ASSERT_EQ(made.size(), 1u);
    Unit* form = made[0];
    EXPECT_TRUE(form->IsDeformers());
    EXPECT_FLOAT_EQ(form->DeformersTime(), 8.0f);
    EXPECT_EQ(form->DeformersOwner(), caster);
    EXPECT_FLOAT_EQ(form->DictAttrsData().Get(AttrEnum::attBase), 150.0f);
    EXPECT_FLOAT_EQ(form->DictAttrsData().Get(AttrEnum::defBase), 30.0f);
    EXPECT_TRUE(caster->IsDeformersSelf());
    // The caster is not destroyed but parked far below the field and switched off, because the
    // form still refers to it as its owner.
    EXPECT_FLOAT_EQ(caster->Position().y, -100000.0f);
    EXPECT_FALSE(caster->GameObject()->ActiveSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"made form 900"}));

    // A longer form only for transformed units.
    ::buff& delay = Row(3403, "DeformersDelay");
    delay.Attr1 = "2";
    // The delay adds to a running form time, 8 + 2 = 10. The plain unit beside it must stay at 0,
    // or it would gain a form time without being a form.
    Apply(3403, caster, {form, a});
    EXPECT_FLOAT_EQ(form->DeformersTime(), 10.0f);
    EXPECT_FLOAT_EQ(a->DeformersTime(), 0.0f);
}

TEST_F(MadeUnitsTest, DeformersWithoutAHeroRowIsReportedAndDoesNothing) {
    LogCapture log;
    Unit* caster = Fighter({0, 0, 0}, true);
    ::buff& row = Row(3402, "Deformers");
    // No hero row has this id, and the log must name it so that the faulty row can be found.
    row.Attr1 = "77";
    row.Attr2 = "8";
    Apply(3402, caster, {caster});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(log.Count("77"), 1u);
    EXPECT_FALSE(caster->IsDeformersSelf());
}

// ---- Clone

TEST_F(MadeUnitsTest, CloneCapsPassesByTheLiveCopiesOfTheModel) {
    FightTeam* team = Team();
    Unit* caster = Fighter({0, 0, 0}, true);
    Unit* t1 = Fighter({4, 0, 0}, false);
    Unit* t2 = Fighter({5, 0, 0}, false);
    Unit* t3 = Fighter({6, 0, 0}, false);
    // Each target entry is one pass, so three targets would give three passes if the limit of 2
    // did not stop the third.
    CloneRow(3404, "2|0|2|0", "2");
    Apply(3404, caster, {t1, t2, t3});
    EXPECT_EQ(requests.size(), 2u) << "limit 2: two passes of one point";
    EXPECT_EQ(team->HeroCloneLiveNum["Copy"], 0) << "counted only when completed";
    Deliver();
    // The count rises on completion, which means that requests still in flight are not yet part of
    // it.
    EXPECT_EQ(team->HeroCloneLiveNum["Copy"], 2);
    EXPECT_TRUE(made[0]->BCloned());
    EXPECT_EQ(made[0]->RealitySelf(), caster);
    EXPECT_FLOAT_EQ(made[0]->ClonedTime(), 5.0f);
    requests.clear();
    // Two copies live against a limit of 2 leaves room for 0 passes.
    Apply(3404, caster, {t1, t2, t3});
    EXPECT_TRUE(requests.empty()) << "none while both live";

    CloneRow(3405, "2|0|2|0&2|90|2|0", "1");
    // Both rows use the model name Copy, so the two live copies from above would otherwise use up
    // this row's limit of 1.
    team->HeroCloneLiveNum.clear();
    // One pass is allowed and makes a copy at each of its two points: 1 * 2 = 2 requests.
    Apply(3405, caster, {t1, t2, t3});
    EXPECT_EQ(requests.size(), 2u) << "the cap limits passes, not copies";
}

TEST_F(MadeUnitsTest, ACopyWhoseModelFailsToLoadLeavesTheLiveCount) {
    FightTeam* team = Team();
    Unit* caster = Fighter({0, 0, 0}, true);
    CloneRow(3404, "2|0|2|0", "1");
    Apply(3404, caster, {caster});
    // Completes the request as a failed load. The count must end at 0, since a copy that never
    // stood can never die and free its place.
    Deliver(true);
    EXPECT_EQ(team->HeroCloneLiveNum["Copy"], 0);
    Apply(3404, caster, {caster});
    // The list still holds the first request, so 2 means that exactly one more was let through.
    EXPECT_EQ(requests.size(), 2u) << "the cap still lets the next copy through";
}

TEST_F(MadeUnitsTest, ADeadOwnerLiftsTheCap) {
    Team();
    Unit* caster = Fighter({0, 0, 0}, true);
    // Dead before the buff is applied: the limit of 1 is then ignored and all three passes are
    // made.
    caster->bDead = true;
    CloneRow(3404, "2|0|2|0", "1");
    Apply(3404, caster, {caster, caster, caster});
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(MadeUnitsTest, ARunCopyStartsAtTheCentreAndCastsOnlyAfterArriving) {
    Team();
    Unit* caster = Fighter({0, 0, 0}, true);
    // Fixes the direction of the run, since an angle of 0 is measured from the caster's facing and
    // so points along z.
    caster->SetForward({0, 0, 1});
    CloneRow(3404, "2|0|4|1|1:0.5:run", "");
    Apply(3404, caster, {caster});
    Deliver();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Position(), (Vector3{0, 0, 0}));
    // Skills are blocked as soon as the copy stands, so that it cannot cast on the way.
    EXPECT_EQ(skills->calls, (std::vector<std::string>{"disable 900"}));
    // The run takes 0.5 seconds over a distance of 4, so by 0.7 the copy has arrived and its
    // skills are given back.
    At(engine::Time::GetTime() + 0.7f);
    EXPECT_NEAR(made[0]->Position().z, 4.0f, 1e-4f);
    EXPECT_EQ(skills->calls, (std::vector<std::string>{"disable 900", "enable 900"}));
}

TEST_F(MadeUnitsTest, ANegativeCloneAngleIsDrawnOnceForTheRow) {
    ::buff& row = Row(3406, "Clone");
    row.Attr1 = "2|-1|2|0&2|-1|2|0";
    row.Attr4 = "3";
    auto first = TableDataParseMgr<::buff, TableBuffParse>::Get<Clone::Parse>(row);
    auto again = TableDataParseMgr<::buff, TableBuffParse>::Get<Clone::Parse>(row);
    // A fresh parse would draw new angles, so both reads must return the same kept result;
    // otherwise the copies would change places from one cast to the next.
    ASSERT_EQ(first, again) << "parsed once and kept";
    for (const auto& point : first->points) {
        EXPECT_GE(point.offsetAngle, 0.0f);
        EXPECT_LT(point.offsetAngle, 360.0f);
    }
    // An empty limit column becomes a number too large to be reached, so the cap needs no special
    // case for a missing limit.
    EXPECT_EQ(first->upperLimit, 99999);
    EXPECT_EQ(first->charactype, -1);
}

// ---- CloneCharacter

TEST_F(MadeUnitsTest, CloneCharacterTakesTheLastParameterFirst) {
    ::hero record;
    // A copy is made from the model named in its candidate's hero record, so the record needs one
    // for a request to go out.
    record.model = "General";
    Unit* owner = Fighter({0, 0, 0}, true);
    owner->SetLevel(9);
    std::vector<Unit*> generals;
    for (int i = 0; i < 2; ++i) {
        Unit* g = Fighter({2.0f + i, 0, 0}, false, 70 + i);
        g->wuJiang = true;
        g->tbHero = &record;
        g->SetLevel(3);
        generals.push_back(g);
    }
    ::buff& row = Row(3407, "CloneCharacter");
    // The fifth field is the copy's life, set to 1, 2 and 3 so that each copy shows which
    // parameter it was given.
    row.Attr1 = "2|0|0|0|1|5&2|0|0|0|2|5&2|0|0|0|3|5";
    row.Attr4 = "0";
    Apply(3407, owner, {generals[0], generals[1]});
    Deliver();
    ASSERT_EQ(made.size(), 2u);
    // Parameters are used from the end: the first general gets the third one, the second gets the
    // second, and the first parameter is left over.
    EXPECT_FLOAT_EQ(made[0]->ClonedTime(), 3.0f);
    EXPECT_FLOAT_EQ(made[1]->ClonedTime(), 2.0f);
    EXPECT_EQ(setUps[0].level, 3) << "a copy of the candidate";

    row.Attr4 = "1";
    // The row was parsed with Attr4 at 0, and that result would be used again if it were not
    // dropped.
    TableDataParseMgr<::buff, TableBuffParse>::Clear();
    // Now the owner is the one copied, so it needs a hero record of its own.
    owner->tbHero = &record;
    Apply(3407, owner, {generals[0], generals[1]});
    Deliver();
    // The list was not cleared, so entries 0 and 1 belong to the first application and 2 and 3 to
    // this one.
    ASSERT_EQ(setUps.size(), 4u);
    EXPECT_EQ(setUps[2].level, 9) << "Self copies the owner";
    EXPECT_EQ(setUps[3].level, 9);
}

TEST_F(MadeUnitsTest, CloneCharacterNeverCopiesCopiesSummonsOrSoldiers) {
    ::hero record;
    Unit* owner = Fighter({0, 0, 0}, true);
    Unit* copy = Fighter({1, 0, 0}, false);
    copy->wuJiang = true;
    copy->SetBCloned(true);
    Unit* summon = Fighter({2, 0, 0}, false);
    summon->wuJiang = true;
    summon->SetBSummon(true);
    // Refused for what it lacks: wuJiang is never set, while the other two have it and are refused
    // for being a copy and a summon.
    Unit* soldier = Fighter({3, 0, 0}, false);
    // All three get a hero record, so a missing record cannot be the reason that nothing is
    // requested.
    for (Unit* u : {copy, summon, soldier})
        u->tbHero = &record;
    ::buff& row = Row(3407, "CloneCharacter");
    row.Attr1 = "2|0|0|0|1|5&2|0|0|0|2|5&2|0|0|0|3|5";
    row.Attr4 = "0";
    Apply(3407, owner, {copy, summon, soldier});
    EXPECT_TRUE(requests.empty());
}

TEST_F(MadeUnitsTest, AnEnemySideCopyInAStageIsSetUpFromItsHeroRecord) {
    ::hero record;
    record.model = "General";
    // The owner stands on the enemy side and the general on the other. The set-up form follows the
    // owner's side, not that of the unit copied.
    Unit* owner = Fighter({0, 0, 0}, false);
    Unit* general = Fighter({2, 0, 0}, true, 70);
    general->wuJiang = true;
    general->tbHero = &record;
    ::buff& row = Row(3407, "CloneCharacter");
    row.Attr1 = "2|0|0|0|1|5";
    row.Attr4 = "0";
    Apply(3407, owner, {general});
    Deliver();
    ASSERT_EQ(setUps.size(), 1u);
    EXPECT_EQ(setUps[0].form, MadeUnitSetUp::Form::EnemyPvp);
    EXPECT_EQ(setUps[0].heroRow, &record);
    // The character type comes from the sixth field of the parameter, not from the general.
    EXPECT_EQ(made[0]->CharacterType(), 5);
}

// An enemy general made from a monster row is copied as the hero its row names: that hero row's
// model (the model of its god skin when the scripts give one), degree 0, quality 3, star 1 and
// breakthrough 0, whatever its own levels; a monster row that names no hero has nothing to copy.
TEST_F(MadeUnitsTest, AMonsterGeneralIsCopiedAsTheHeroItsRowNames) {
    ::hero& named = HeroRow(1201, "ZhaoYunModel");
    ::skin godSkin;
    godSkin.model = "ZhaoYunGodModel";
    bool withSkin = false;
    Rw::Patch::SlotBase* skins = Rw::Patch::Registry::Instance().Find("DataManager", "GetGodModelNameById");
    // The handler reads withSkin by reference, so each case switches the skin on or off without
    // setting the patch again.
    skins->Set<const ::skin*(DataManager*, std::int32_t)>(
        [&](DataManager*, std::int32_t heroId) -> const ::skin* {
            return withSkin && heroId == 1201 ? &godSkin : nullptr;
        });
    ::buff& row = Row(3407, "CloneCharacter");
    row.Attr1 = "2|0|0|0|1|5";
    row.Attr4 = "0";
    struct Case {
        const char* name;
        std::int32_t cloneHeroId;
        bool godSkin;
        const char* model;  // asked for; none: no copy
    };
    for (const Case c :
         {Case{"the named hero", 1201, false, "ZhaoYunModel"},
          Case{"its god skin", 1201, true, "ZhaoYunGodModel"}, Case{"no hero named", 0, false, nullptr}}) {
        SCOPED_TRACE(c.name);
        requests.clear();
        setUps.clear();
        withSkin = c.godSkin;
        ::monster monsterRow;
        monsterRow.Id = 7001;
        monsterRow.type = 1;  // a general
        monsterRow.cloneHeroId = c.cloneHeroId;
        Unit* owner = Fighter({0, 0, 0}, true);
        engine::GameObject* go = engine::GameObject::Create("enemy");
        objects.push_back(go);
        Enemy* source = FakeBehaviourManager::AddComponent<Enemy>(go);
        source->tbMonster = &monsterRow;
        // These four differ from the expected 0, 3, 1 and 0, so any value taken over from the
        // source would show.
        source->degree = 4;
        source->qualityLv = 5;
        source->starLv = 6;
        source->_breachLev = 2;
        Apply(3407, owner, {source});
        if (!c.model) {
            EXPECT_TRUE(requests.empty());
            // The monster row is a local of this round while the enemy lives on in the fixture's
            // list, so the pointer is cleared before the row goes.
            source->tbMonster = nullptr;
            continue;
        }
        EXPECT_EQ(requests, std::vector<std::string>{c.model});
        Deliver();
        ASSERT_EQ(setUps.size(), 1u);
        EXPECT_EQ(setUps[0].heroRow, &named);
        EXPECT_EQ(setUps[0].modelName, c.model);
        EXPECT_EQ(setUps[0].degree, 0);
        EXPECT_EQ(setUps[0].quality, 3);
        EXPECT_EQ(setUps[0].star, 1);
        EXPECT_EQ(setUps[0].breach, 0);
        source->tbMonster = nullptr;
    }
    // The handler captures locals of this test and would refer to dead variables if it stayed in
    // the registry.
    skins->Clear();
}

// ---- Summon and InheritSummon

TEST_F(MadeUnitsTest, SummonMakesOneUnitPerPointAndTarget) {
    HeroRow(62, "Summoned");
    Unit* caster = Fighter({0, 0, 0}, true);
    ::buff& row = Row(3408, "Summon");
    row.Attr1 = "2|0|2|0&2|90|2|0";
    row.Attr2 = "62";
    row.Attr3 = "6";
    row.Attr4 = "0";
    // Two points for each of three target entries make 6. The same unit listed three times counts
    // three times, and no limit applies.
    Apply(3408, caster, {caster, caster, caster});
    EXPECT_EQ(requests.size(), 6u);
}

TEST_F(MadeUnitsTest, SummonSharesAddToOrReplaceTheSummonsBaseValues) {
    HeroRow(62, "Summoned");
    Unit* caster = Fighter({0, 0, 0}, true);
    caster->DictAttrsData().Set(AttrEnum::attBase, 100.0f);
    struct Case {
        const char* attr5;
        float attBase;
    };
    // The half share of the caster's 100 is 50. A leading 1 adds it to the summon's own 10 and
    // gives 60; a leading 0 replaces that value and gives 50.
    for (const Case& c : {Case{"1&0.5|0.5|0.5", 60.0f}, Case{"0&0.5|0.5|0.5", 50.0f}}) {
        SCOPED_TRACE(c.attr5);
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
        ::buff& row = Row(3408, "Summon");
        row.Attr1 = "2|0|2|0";
        row.Attr2 = "62";
        row.Attr3 = "6";
        row.Attr4 = "0";
        row.Attr5 = c.attr5;
        // Empties the list of the round before, so that made[0] is this round's summon.
        made.clear();
        Apply(3408, caster, {caster});
        Deliver();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(made[0]->BSummon());
        EXPECT_FLOAT_EQ(made[0]->SummonTime(), 6.0f);
        EXPECT_FLOAT_EQ(made[0]->DictAttrsData().Get(AttrEnum::attBase), c.attBase);
    }
}

TEST_F(MadeUnitsTest, AnInheritedSummonWaitsHiddenForItsEntrance) {
    TimerManager::GetInstance();  // the game makes it at start-up
    HeroRow(63, "Heir");
    Unit* owner = Fighter({0, 0, 0}, true);
    owner->DictAttrsInitData()[AttrEnum::attBase] = 40.0f;
    ::buff& row = Row(3409, "InheritSummon");
    row.Attr1 = "63|2|0|2|0|9|0|2|enter";
    row.Attr2 = "1";
    Apply(3409, owner, {owner});
    Deliver();
    ASSERT_EQ(made.size(), 1u);
    Unit* heir = made[0];
    EXPECT_FLOAT_EQ(heir->DictAttrsData().Get(AttrEnum::attBase), 40.0f) << "Replace with no ratios";
    engine::GameObject* model = heir->Transform()->GetChild(0)->GetGameObject();
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(skills->calls, (std::vector<std::string>{"disable 900"}));
    // Only 1.0 second has passed, before the entrance is due. The next step reaches 2.2 in total,
    // when the model must be visible and its skills free again.
    At(engine::Time::GetTime() + 1.0f);
    EXPECT_FALSE(model->ActiveSelf());
    At(engine::Time::GetTime() + 1.2f);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(skills->calls, (std::vector<std::string>{"disable 900", "enable 900"}));
}

// ---- Recording

// A pooled model is handed over hidden: while a battle is recorded, the summon and the copy that
// show it record their showing, so that a playback shows them too.
TEST_F(MadeUnitsTest, SummonsAndCopiesRecordTheShowingOfTheirModels) {
    struct ShownReplay : IReplayLinks {
        bool IsRecording() const override { return true; }
        void RecordActive(engine::GameObject* object) override {
            // Notes the state at the moment of the call, so recording before the model is switched
            // on would leave "hidden" and fail.
            shown.push_back(object->ActiveSelf() ? "shown" : "hidden");
        }
        std::vector<std::string> shown;
    };
    auto replay = std::make_shared<ShownReplay>();
    BattleLinks::SetReplay(replay);
    Team();
    HeroRow(62, "Summoned");
    Unit* caster = Fighter({0, 0, 0}, true);
    ::buff& row = Row(3408, "Summon");
    row.Attr1 = "2|0|2|0";
    row.Attr2 = "62";
    row.Attr3 = "6";
    row.Attr4 = "0";
    CloneRow(3404, "2|0|2|0", "2");
    for (const std::int32_t id : {3408, 3404}) {
        SCOPED_TRACE(id);
        replay->shown.clear();
        Apply(id, caster, {caster});
        // The callbacks are taken out and called by hand instead of through Deliver, because the
        // test has to pass in an object that is switched off.
        auto calls = std::move(pending);
        pending.clear();
        ASSERT_EQ(calls.size(), 1u);
        engine::GameObject* go = engine::GameObject::Create("made");
        objects.push_back(go);
        go->SetActive(false);  // as the pool keeps it
        calls[0](go);
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(replay->shown, (std::vector<std::string>{"shown"}));
    }
    // Takes the recorder out again, so that later tests do not run as if a battle were being
    // recorded.
    BattleLinks::SetReplay(nullptr);
}

}  // namespace
}  // namespace buffs_test
