// The fighter's rebirth, death and temporary units: rebirth counts, effects and sound, the death
// sound, tombstones, the end of clones, summons and forms, and a form's owner taking its place.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/tests/fighter_seams.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using units_test::Dummy;
using units_test::RecordingAudio;
using units_test::RecordingFighter;
using units_test::RecordingReplay;
using units_test::ScriptedBuffs;
using units_test::ScriptedFlow;
using units_test::ScriptedPresentation;

// Puts a recording double behind each battle seam and gives every test one ready unit, so a test
// drives a fighter directly and then reads what reached the flow, buffs, presentation, audio and
// replay seams or the fighter's own call list. Most expectations compare whole lists, so an extra
// call or a changed order fails as surely as a missing one.
class FighterLife : public units_test::UnitsFixture {
protected:
    FighterLife() {
        BattleLinks::SetFlow(flow);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetPresentation(presentation);
        BattleLinks::SetAudio(audio);
        BattleLinks::SetReplay(replay);
        // Made after the seams are installed, so whatever a unit asks of them while being attached
        // reaches the doubles above.
        unit = Make("unit");
    }

    RecordingFighter* Make(const std::string& name) {
        return Attach<RecordingFighter>(engine::GameObject::Create(name));
    }
    // Ids in the order the effects were switched on; the effect tests depend on that order.
    std::vector<std::int32_t> Shown() const {
        std::vector<std::int32_t> ids;
        for (const auto& s : presentation->on)
            ids.push_back(s.id);
        return ids;
    }

    // The fixture keeps its own reference to each double it installs, so a test can still change
    // its state and read its records while units use it.
    std::shared_ptr<ScriptedFlow> flow = std::make_shared<ScriptedFlow>();
    std::shared_ptr<ScriptedBuffs> buffs = std::make_shared<ScriptedBuffs>();
    std::shared_ptr<ScriptedPresentation> presentation = std::make_shared<ScriptedPresentation>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingReplay> replay = std::make_shared<RecordingReplay>();
    RecordingFighter* unit = nullptr;
};

TEST_F(FighterLife, RebirthCountsAndHitPoints) {
    // A flow limit of 3 less maxRebornTimes 1 leaves 2. After ResetReborn zeroes the counters, the
    // same sum gives the full 3.
    flow->maxReborn = 3;
    unit->maxRebornTimes = 1;
    EXPECT_EQ(unit->GetRebornNum(), 2);
    EXPECT_TRUE(unit->IsReborn());
    // One rebirth used out of one allowed: IsReborn turns false once curRebornTimes reaches
    // maxRebornTimes.
    unit->curRebornTimes = 1;
    EXPECT_FALSE(unit->IsReborn());

    unit->mReborn = true;
    unit->ResetReborn();
    EXPECT_FALSE(unit->mReborn);
    EXPECT_EQ(unit->maxRebornTimes, 0);
    EXPECT_EQ(unit->curRebornTimes, 0);
    EXPECT_EQ(unit->GetRebornNum(), 3);

    // Rebirth hit points are a share of the maximum: 200 * 0.5 = 100. The slider reset must be the
    // sole recorded call, so the earlier ResetReborn may not record one either.
    unit->dictAttrsData.Set(AttrEnum::hpBase, 200.0f);
    unit->rebornHpMaxFactor = 0.5f;
    unit->ResetRebornHp();
    EXPECT_EQ(unit->MaxHp(), 200.0f);
    EXPECT_EQ(unit->Hp(), 100.0f);
    EXPECT_EQ(unit->calls, (std::vector<std::string>{"OnResetHpSlider"}));
}

TEST_F(FighterLife, RebirthEffectsShowLastIdFirstAndNoneForTheEmptyMarks) {
    struct Case {
        const char* ids;
        std::vector<std::int32_t> shown;
    };
    // Ids are split at the bar and shown from the last to the first, so "11|12" gives 12, then 11.
    // A part that is not a number is skipped without losing its neighbours: "5|x|6" still shows 6
    // and 5. "0" and "-1" show nothing.
    for (const Case& c : std::vector<Case>{
             {"0", {}}, {"-1", {}}, {"", {}}, {"11|12", {12, 11}}, {"7", {7}}, {"5|x|6", {6, 5}}}) {
        // The same unit and presentation serve all cases. Without clearing, the "7" case would
        // still hold the 12 and 11 of the case before it.
        presentation->on.clear();
        unit->SetRebornEffectIds(c.ids);
        unit->PlayRebornEffect();
        EXPECT_EQ(Shown(), c.shown) << '"' << c.ids << '"';
        for (const auto& s : presentation->on)
            EXPECT_EQ(s.on, static_cast<ICaster*>(unit));
    }
}

TEST_F(FighterLife, ThePhoenixRebirthSoundAndTheDeathSound) {
    unit->modelName = "PhoenixModel2";
    unit->PlayRebornSound();
    // The second model must stay silent: a single sound is expected after both calls.
    unit->modelName = "DragonModel";
    unit->PlayRebornSound();
    ASSERT_EQ(audio->sounds.size(), 1u);
    EXPECT_EQ(audio->sounds[0].first, "battle_phoenix_skill2");
    EXPECT_EQ(audio->sounds[0].second, 1.0f);

    unit->dieSoundId = 2001;
    // Type 5 joins dieSoundTypes between the two deaths, and one sound is expected in total, so
    // the first death has to be silent and the second heard.
    flow->type = 5;
    unit->OnDie();
    flow->dieSoundTypes = {5};
    unit->OnDie();
    ASSERT_EQ(audio->ids.size(), 1u);
    EXPECT_EQ(audio->ids[0].first, 2001);
    EXPECT_FLOAT_EQ(audio->ids[0].second, 0.65f);
}

TEST_F(FighterLife, TombstonesOnlyForRealUnitsThatHaveOne) {
    struct Case {
        const char* what;
        std::function<void(RecordingFighter&, ScriptedFlow&)> set;
    };
    // Each case spoils a single condition of a unit that would otherwise get a tombstone, so a
    // failure names the check that was lost.
    const std::vector<Case> none{
        {"no tombstone", [](RecordingFighter& u, ScriptedFlow&) { u.tombstone = 0; }},
        {"a wall", [](RecordingFighter& u, ScriptedFlow&) { u.isWall = true; }},
        {"a clone", [](RecordingFighter& u, ScriptedFlow&) { u.bCloned = true; }},
        {"a summon", [](RecordingFighter& u, ScriptedFlow&) { u.bSummon = true; }},
        {"a form", [](RecordingFighter& u, ScriptedFlow&) { u.m_IsDeformers = true; }},
        {"hang-up", [](RecordingFighter& u, ScriptedFlow&) { u.bHangUpMode = true; }},
        {"tower defence", [](RecordingFighter&, ScriptedFlow& f) { f.type = BattleModes::TowerDefense; }},
        {"no formation", [](RecordingFighter&, ScriptedFlow& f) { f.fightTeam = false; }},
    };
    for (const Case& c : none) {
        auto* u = Make(c.what);
        // Set before the case runs, because the first case puts it back to 0.
        u->tombstone = 901;
        // A fresh flow for each case keeps a changed type or fightTeam from reaching the next one.
        auto f = std::make_shared<ScriptedFlow>();
        c.set(*u, *f);
        BattleLinks::SetFlow(f);
        u->TryCreateTombstone();
        EXPECT_TRUE(f->tombstones.empty()) << c.what;
    }
    // The loop leaves the last case's flow installed. The positive check needs the fixture's own
    // flow back, since it reads the tombstones recorded there.
    BattleLinks::SetFlow(flow);
    unit->tombstone = 901;
    unit->hero = true;
    unit->modelId = 1001;
    unit->TryCreateTombstone();
    ASSERT_EQ(flow->tombstones.size(), 1u);
    EXPECT_EQ(flow->tombstones[0].effectId, 901);
    EXPECT_EQ(flow->tombstones[0].parent, unit->Transform());
    EXPECT_TRUE(flow->tombstones[0].isHero);
    EXPECT_EQ(flow->tombstones[0].modelId, 1001);
}

TEST_F(FighterLife, TemporaryUnitsDieWhenTheirTimeRunsOut) {
    struct Case {
        const char* what;
        std::function<void(RecordingFighter&)> set;
    };
    // A lifetime of 0.03 s outlasts one frame but not two, so the unit must still live at the
    // first check and die at the second. A different frame step in Frames could break this timing.
    for (const Case& c : std::vector<Case>{{"clone",
                                            [](RecordingFighter& u) {
                                                u.SetBCloned(true);
                                                u.SetClonedTime(0.03f);
                                            }},
                                           {"summon",
                                            [](RecordingFighter& u) {
                                                u.SetBSummon(true);
                                                u.SetSummonTime(0.03f);
                                            }},
                                           {"form", [](RecordingFighter& u) {
                                                u.m_IsDeformers = true;
                                                u.SetDeformersTime(0.03f);
                                            }}}) {
        auto* u = Make(c.what);
        c.set(*u);
        Frames(1);
        u->CheckClonedAndSummon();
        EXPECT_TRUE(u->calls.empty()) << c.what;
        Frames(1);
        u->CheckClonedAndSummon();
        EXPECT_EQ(u->calls, (std::vector<std::string>{"GotoDie 11"})) << c.what;
    }
    auto* plain = Make("plain");
    // The time has already run out, but no clone, summon or form flag is set, so the check must
    // leave the unit alone.
    plain->summonTime = -1.0f;
    plain->CheckClonedAndSummon();
    EXPECT_TRUE(plain->calls.empty()) << "only temporary units count down";
}

TEST_F(FighterLife, ACloneDiesInTheFrameItsRealUnitDies) {
    auto* real = Make("real");
    auto* clone = Make("clone");
    clone->SetBCloned(true);
    // Ten seconds is far longer than the frames run here, so the death below can come from the
    // real unit alone and not from the countdown.
    clone->SetClonedTime(10.0f);
    clone->SetRealitySelf(real);
    Frames(1);
    clone->CheckClonedAndSummon();
    EXPECT_TRUE(clone->calls.empty());

    real->bDead = true;
    Frames(1);
    clone->CheckClonedAndSummon();
    EXPECT_EQ(clone->calls, (std::vector<std::string>{"GotoDie 11"}));
    // The remaining time drops from nearly ten seconds straight to zero when the real unit dies.
    EXPECT_EQ(clone->ClonedTime(), 0.0f);

    // A real unit gone altogether ends its clone as well.
    auto* other = Make("other");
    auto* orphan = Make("orphan");
    orphan->SetBCloned(true);
    orphan->SetClonedTime(10.0f);
    orphan->SetRealitySelf(other);
    FakeBehaviourManager::Destroy(other);
    Frames(1);
    orphan->CheckClonedAndSummon();
    EXPECT_EQ(orphan->calls, (std::vector<std::string>{"GotoDie 11"}));
}

// Adds an owner hidden behind its form, the state in which DeformersBack is called. The owner
// starts inactive and away from the form, so its reactivation and move can be seen. The base
// constructor has already installed the seams and made Make usable.
class Deformers : public FighterLife {
protected:
    Deformers() {
        heroRoot = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        enemyRoot = engine::GameObject::Create("EnemySpawn")->GetTransform();
        flow->heroRoot = heroRoot;
        flow->enemyRoot = enemyRoot;
        owner = Make("owner");
        owner->mBuffManager = Dummy<BuffManager>();
        owner->SetIsDeformersSelf(true);
        owner->GameObject()->SetActive(false);
        form = Make("form");
        form->m_IsDeformers = true;
        form->SetDeformersOwner(owner);
        form->SetPosition(engine::Vector3{4.0f, 0.0f, 7.0f});
        // Each test sets the form's current hit points itself; this maximum is the divisor of the
        // fraction handed back.
        form->maxHp = 120.0f;
    }

    engine::Transform* heroRoot = nullptr;
    engine::Transform* enemyRoot = nullptr;
    RecordingFighter* owner = nullptr;
    RecordingFighter* form = nullptr;
};

TEST_F(Deformers, AFormEndingByTimeHandsItsHpFractionBackAndTheOwnerFightsOn) {
    owner->hero = true;
    presentation->camera = true;
    // 30 of 120 hit points is 0.25, the fraction the owner must receive whatever its own maximum
    // is.
    form->_hp = 30.0f;
    form->SetDeformersEffectIds("21|22");
    form->general = true;
    form->heroClass = true;

    form->DeformersBack();

    EXPECT_EQ(owner->Position(), (engine::Vector3{4.0f, 0.0f, 7.0f}));
    EXPECT_TRUE(owner->GameObject()->ActiveSelf());
    EXPECT_EQ(owner->Transform()->Parent(), heroRoot);
    EXPECT_EQ(replay->Count("active"), 1u);
    EXPECT_EQ(replay->Count("parent"), 1u);
    EXPECT_EQ(presentation->cameraTargets, (std::vector<ICharacter*>{owner}));
    // Last id first, as with the rebirth effects, but played on the owner and not on the form.
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{22, 21}));
    for (const auto& s : presentation->on)
        EXPECT_EQ(s.on, static_cast<ICaster*>(owner));
    ASSERT_EQ(owner->hpPercents.size(), 1u);
    EXPECT_FLOAT_EQ(owner->hpPercents[0], 0.25f);
    EXPECT_FALSE(owner->IsDeformersSelf());
    EXPECT_EQ(flow->skillsReturned, (std::vector<ICharacter*>{owner}));
    EXPECT_EQ(buffs->recovered, (std::vector<ICharacter*>{owner}));
    // The order matters here: the hit points are restored before the panel shows them and before
    // the fight starts, and the agent is enabled last.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"RefreshHpPercent", "ShowHpPanel", "StartFight 0",
                                                      "ResetSpeedByAttribute", "SetAgentEnabled 1"}));
    EXPECT_EQ(form->DeformersOwner(), nullptr);

    // Cleared so that anything a second DeformersBack does to the owner would show. The link to
    // the owner is already null by then.
    owner->calls.clear();
    form->DeformersBack();  // once only
    EXPECT_TRUE(owner->calls.empty());
}

TEST_F(Deformers, AFormDyingAtZeroHpTakesItsOwnerWithIt) {
    // With both values at zero a plain division would give NaN; the owner must get exactly 0 and
    // so take the death path.
    form->_hp = 0.0f;
    form->maxHp = 0.0f;  // no maximum: an empty bar, never NaN
    form->DeformersBack();
    EXPECT_EQ(owner->Transform()->Parent(), enemyRoot) << "an enemy owner";
    ASSERT_EQ(owner->hpPercents.size(), 1u);
    EXPECT_EQ(owner->hpPercents[0], 0.0f);
    // Dying replaces the return to battle: no StartFight, and no buffs recovered.
    EXPECT_EQ(owner->Count("GotoDie 11"), 1u);
    EXPECT_EQ(owner->Count("StartFight 0"), 0u);
    EXPECT_TRUE(buffs->recovered.empty());
    EXPECT_TRUE(flow->skillsReturned.empty()) << "not a general";
    EXPECT_TRUE(presentation->cameraTargets.empty());
}

TEST_F(Deformers, WhereTheOwnerReturnsTo) {
    struct Case {
        const char* what;
        bool hero, teamSkill;
        std::int32_t type;
        const char* parent;  // nullptr: stays where it was
    };
    auto* pool = engine::GameObject::Create("PoolManager");
    auto* teamSkill = engine::GameObject::Create("TeamSkill");
    // Unlike the two spawn roots, this parent is not handed to the flow. The team skill case also
    // has hero set, so the team skill flag must win over the hero root.
    teamSkill->GetTransform()->SetParent(pool->GetTransform(), false);
    // A known starting parent makes "stays where it was" testable: a null parent in the table is
    // compared with this name.
    auto* stand = engine::GameObject::Create("stand")->GetTransform();
    for (const Case& c :
         std::vector<Case>{{"hero", true, false, 0, "PlayerSpawn"},
                           {"tower-defence hero", true, false, BattleModes::TowerDefense, nullptr},
                           {"enemy", false, false, 0, "EnemySpawn"},
                           {"team skill", true, true, 0, "TeamSkill"}}) {
        auto* o = Make(c.what);
        o->hero = c.hero;
        o->Transform()->SetParent(stand, false);
        // A new form for each case, because returning an owner clears the form's link to it.
        auto* f = Make("form");
        f->m_IsDeformers = true;
        f->isTeamSkillDeformers = c.teamSkill;
        // Full hit points keep the owner on the living path, so the case tests the parent and
        // nothing else.
        f->_hp = 1.0f;
        f->maxHp = 1.0f;
        f->SetDeformersOwner(o);
        // Set in every case, so the tower defence type does not carry over to the enemy case after
        // it.
        flow->type = c.type;
        f->DeformersBack();
        EXPECT_EQ(o->Transform()->Parent()->GetGameObject()->Name(), c.parent ? c.parent : "stand") << c.what;
    }

    // Without an owner there is nothing to return.
    auto* lone = Make("lone");
    // Marked as a form but given no owner: DeformersBack must cope with the null link and record
    // nothing.
    lone->m_IsDeformers = true;
    lone->DeformersBack();
    EXPECT_TRUE(lone->calls.empty());
}

TEST_F(Deformers, StatisticsCountAFormsDeedsForItsOwner) {
    owner->modelId = 1001;
    form->modelId = 5001;
    // The form answers with its owner's 1001 in place of its own 5001. A unit without an owner
    // answers with its own id, as the owner does here and the form does once its link is cleared.
    EXPECT_EQ(form->OnDeformersOwenModelId(), 1001);
    EXPECT_EQ(owner->OnDeformersOwenModelId(), 1001);
    form->SetDeformersOwner(nullptr);
    EXPECT_EQ(form->OnDeformersOwenModelId(), 5001);
}

}  // namespace
