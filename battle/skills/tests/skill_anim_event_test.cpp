// Skill animation events: binding a row's timelines onto shared clips and the receiver's
// operations with the current-skill test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_anim_event.h"
#include "battle/skills/tests/skills_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillBlendFunData.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/TDSkillRandomFrameData.h"
#include "config/generated/records/TDSkillShakeData.h"
#include "foundation/serialize/data_manager.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace skills_test {
namespace {

// Stands in for a unit and records hits and bullets instead of resolving them, so a test can read
// which row the receiver acted for and with what value. The two flags are the answers to the
// receiver's state questions; a test flips them in the middle of its run.
class EventFighter : public SkillFighter {
public:
    void AttackHarm(std::int32_t row, float per) override { hits.emplace_back(row, per); }
    void SpawnBullet(std::int32_t row, std::int32_t bullet, ICharacter* target) override {
        bullets.emplace_back(row, bullet);
        // The projectile test sets no current target, so null is the expected value here. A test
        // that fires projectiles after SetCurTarget would fail on this line.
        EXPECT_EQ(target, nullptr);
    }
    bool BDead() override { return dead; }
    bool IsHuangUpMode() override { return hangUp; }

    std::vector<std::pair<std::int32_t, float>> hits;
    std::vector<std::pair<std::int32_t, std::int32_t>> bullets;
    bool dead = false, hangUp = false;
};

struct BuffCall {
    std::int32_t buffId;
    float hitPer;
    std::int32_t row;
    ICharacter* target;
    engine::Vector3 position;
};

// Keeps the arguments of each buff request that gets through the receiver's checks. An empty list
// therefore means that the receiver stopped the event before reaching the buff system.
class RecordingEventBuffs : public IBuffsLinks {
public:
    bool ApplySkillEventBuff(std::int32_t buffId, ICharacter&, const skill&, float hitPer,
                             const std::vector<ICharacter*>*, const SkillEventBuffPlacement& at,
                             std::int32_t row) override {
        calls.push_back({buffId, hitPer, row, at.target, at.position});
        return spawns;
    }
    std::vector<BuffCall> calls;
    bool spawns = true;
};

// Keeps the keys it is handed, not the shake records. A test looks the record up in the data store
// under that key to see what was meant.
class RecordingFlow : public IBattleFlowLinks {
public:
    void PlayShakeF(const std::string& key) override { shakes.push_back(key); }
    void PlayShowVibrator(const std::string& key) override { vibrations.push_back(key); }
    std::vector<std::string> shakes, vibrations;
};

// Builds a timeline entry of any record type. The time is a fraction of the clip and not seconds:
// 0.25 on the two-second "attack" clip becomes an event at 0.5 s.
template <class T>
std::unique_ptr<T> Entry(float time) {
    auto e = std::make_unique<T>();
    e->time = time;
    return e;
}

// The args text ends up as the event's stringParameter, so its format depends on the timeline it
// is put in: "1.2" for a damage ratio, "a|b|c" for a list of sounds, "3001" for a bullet id.
std::unique_ptr<TDSkillFrameData> Frame(float time, std::string args) {
    auto e = Entry<TDSkillFrameData>(time);
    e->args = std::move(args);
    return e;
}

// Every unit made here shares one controller, and with it the clips, so events bound for one unit
// are also seen by the next. The usual order in a test is rows first, then Unit, then Release,
// because Release binds the events from the rows as they stand.
class SkillAnimEventTest : public SkillsFixture {
protected:
    SkillAnimEventTest() {
        SkillClassRegistry::Register(1, [] { return std::make_unique<Skill>(); });
        // The recorders are members with initialisers, so they already exist when the constructor
        // body hands them to the global links.
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetFlow(flow);
        controller = std::make_shared<engine::RuntimeAnimatorController>("unit");
        // Only the first entry spells out std::pair. It fixes the element type of the list, which
        // lets the other entries be plain braces.
        for (auto [name, length] : {std::pair{"idle", 1.0f}, {"attack", 2.0f}, {"crit", 1.0f}}) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            // The length must be set before any binding, since event times are computed from it.
            clip->SetLength(length);
            controller->AddClip(clip);
        }
    }
    // The links and the data store are global and outlive the fixture. Without this, the next test
    // would meet these recorders and the records stored by this one.
    ~SkillAnimEventTest() override {
        BattleLinks::SetBuffs(nullptr);
        BattleLinks::SetFlow(nullptr);
        Rw::Tool::DataManager::dic().clear();
    }

    // The lookup result is dereferenced unchecked, so the name must be one of the three clips
    // added in the constructor.
    engine::AnimationClip& Clip(const std::string& name) {
        return *controller->FindClip(engine::Animator::StringToHash(name));
    }

    // A normal attack row of AttackType 1 playing "attack".
    ::skill& AttackRow(std::int32_t id, SkillTypeEnum kind = SkillTypeEnum::NomalAttack) {
        ::skill& r = Row(id, kind, "", 0, 1);
        r.LastAnimation = "attack";
        // Comes back as the floatParameter of the random buff events, 1.5.
        r.HitDamagePer = 1.5f;
        // Travels as text in the end event's stringParameter, "10", and is the base of the morale
        // gained when the cast ends.
        r.addMorale = 10;
        return r;
    }

    // A unit whose model child carries the animator on the shared controller.
    EventFighter* Unit(bool hero = true) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        // The layer and the hero flag are set together so that both describe the same side: 8 for
        // the hero, 9 for the enemy.
        go->SetLayer(hero ? 8 : 9);
        auto* f = Attach<EventFighter>(go);
        f->hero = hero;
        engine::GameObject* model = engine::GameObject::Create("model");
        // The animator goes on a child rather than on the unit itself, so the model can later be
        // moved to another unit along with its receiver.
        model->GetTransform()->SetParent(go->GetTransform(), false);
        f->animator = model->AddComponent<engine::Animator>();
        f->animator->SetController(controller);
        return f;
    }

    // Takes pairs of base skill id and level. The level selects the row: {1001, 2} acts with row
    // 1002. Initialising the releaser also binds the skills' events, so the rows must be complete
    // and the animator must have its controller by then.
    void Release(EventFighter* f, std::vector<std::pair<std::int32_t, std::int32_t>> idsAndLevels) {
        auto r = std::make_shared<SkillReleaser>();
        f->skillReleaser = r;
        r->SkillReleaserInit(idsAndLevels, f);
    }

    // Hands an event straight to the unit's receiver without playing the clip, which also allows
    // events that were never bound. The function must return void for ASSERT_NE, and a failure
    // there leaves only this helper while the test runs on.
    static void Fire(EventFighter* f, const engine::AnimationEvent& e) {
        SkillAnimatorEvent* receiver = SkillAnimatorEvent::GetOrAdd(*f);
        ASSERT_NE(receiver, nullptr);
        receiver->ReceiveAnimationEvent(e);
    }

    // Returns the first match, or null. The pointer leads into the clip's own event list, so copy
    // the event if the list may change before it is used.
    static const engine::AnimationEvent* Find(const engine::AnimationClip& clip, std::string_view fn,
                                              int row) {
        for (const auto& e : clip.Events())
            if (e.functionName == fn && e.intParameter == row) return &e;
        return nullptr;
    }

    std::shared_ptr<RecordingEventBuffs> buffs = std::make_shared<RecordingEventBuffs>();
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();
    std::shared_ptr<engine::RuntimeAnimatorController> controller;
};

// Uses one damage entry, so the clip should hold exactly two events: the damage and the end of the
// cast.
TEST_F(SkillAnimEventTest, EventsSitAtTheirFractionOfTheClipAndBindOnce) {
    ::skill& r = AttackRow(1001, SkillTypeEnum::ActiveSkills);
    r.HitDamageTime.push_back(Frame(0.25f, "1.2"));
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    const engine::AnimationClip& attack = Clip("attack");
    const auto* damage = Find(attack, "OnSkillAniDamageEvent", 1001);
    const auto* end = Find(attack, "OnSkillAniEndEvent", 1001);
    ASSERT_TRUE(damage && end);
    // 0.25 of the two-second clip is 0.5 s.
    EXPECT_FLOAT_EQ(damage->time, 0.5f);
    EXPECT_EQ(damage->stringParameter, "1.2");
    // The end event sits at nine tenths of the clip: 0.9 x 2.0 = 1.8 s.
    EXPECT_FLOAT_EQ(end->time, 1.8f);
    EXPECT_EQ(end->stringParameter, "10");
    EXPECT_EQ(attack.Events().size(), 2u);

    // Binding again, and a second unit on the same clip and row, add nothing.
    a->SkillReleaser()->FindSkillBySkillID(1001)->BindSkillCastAnimatorEvent();
    EventFighter* b = Unit();
    Release(b, {{1001, 1}});
    EXPECT_EQ(attack.Events().size(), 2u);
    EXPECT_EQ(a->animator->RebindCount(), 2);

    // Cleaning takes off this row's events only.
    Clip("attack").AddEvent({0.1f, "OnSkillAniDamageEvent", 2001, 0, "1"});
    // Row 2001 stands for another skill on the same shared clip. Removing events by function name
    // alone would take its damage event away too.
    a->SkillReleaser()->FindSkillBySkillID(1001)->CleanAllAnimatorEvent();
    ASSERT_EQ(attack.Events().size(), 1u);
    EXPECT_EQ(attack.Events()[0].intParameter, 2001);
}

TEST_F(SkillAnimEventTest, AMissingClipIsReportedAndBindsNothing) {
    AttackRow(1001).LastAnimation = "spin";
    // The capture has to exist before Release, because the error is logged while the events are
    // being bound.
    engine::LogCapture log;
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "未找到指定的clip=>spin"), 1u);
    EXPECT_TRUE(Clip("attack").Events().empty());
}

// The one case that goes through real playback. The others call the receiver directly and would
// not notice an event that the animator fails to deliver.
TEST_F(SkillAnimEventTest, TheAnimatorDeliversTheDamageAtHalfASecond) {
    ::skill& r = AttackRow(1001);
    r.HitDamageTime.push_back(Frame(0.25f, "1.2"));
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    // Must come before the event is reached, as the receiver ignores damage for a skill that is
    // not being released.
    a->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    a->animator->Play("attack");
    // A frame is 0.02 s, so 24 frames stop just short of the event at 0.5 s and two more, at 0.52
    // s, pass it.
    Frames(24);  // 0.48 s
    EXPECT_TRUE(a->hits.empty());
    Frames(2);
    ASSERT_EQ(a->hits.size(), 1u);
    EXPECT_EQ(a->hits[0], (std::pair<std::int32_t, float>{1001, 1.2f}));
    EXPECT_EQ(a->StatisticCurSkillId(), 1001);
}

// Both levels put their damage event on the same clip, so each unit playing it is sent both. The
// receiver has to pick out the event whose row belongs to its own current skill and level.
TEST_F(SkillAnimEventTest, OnlyTheSkillBeingReleasedAtItsLevelActs) {
    ::skill& r1 = AttackRow(1001);
    r1.HitDamageTime.push_back(Frame(0.25f, "1"));
    ::skill& r2 = AttackRow(1002);  // level 2 of 1001
    r2.HitDamageTime.push_back(Frame(0.25f, "2"));
    EventFighter* low = Unit();
    Release(low, {{1001, 1}});
    EventFighter* high = Unit();
    Release(high, {{1001, 2}});
    const engine::AnimationEvent lv1 = *Find(Clip("attack"), "OnSkillAniDamageEvent", 1001);
    const engine::AnimationEvent lv2 = *Find(Clip("attack"), "OnSkillAniDamageEvent", 1002);

    Fire(high, lv1);  // nothing is being released
    // The current skill is named by its base id, 1001, although this unit's level makes 1002 the
    // row that counts.
    high->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    Fire(high, lv1);  // another level's event on the shared clip
    EXPECT_TRUE(high->hits.empty());
    Fire(high, lv2);
    ASSERT_EQ(high->hits.size(), 1u);
    EXPECT_EQ(high->hits[0].first, 1002);
    EXPECT_TRUE(low->hits.empty());
}

TEST_F(SkillAnimEventTest, TheEndEventFinishesTheCastAndAddsMorale) {
    AttackRow(1001);
    EventFighter* a = Unit();
    a->DictAttrsData().Set(AttrEnum::moraleUpProp, 0.25f);
    Release(a, {{1001, 1}});
    SkillReleaser* releaser = a->SkillReleaser();
    Skill* s = releaser->FindSkillBySkillID(1001);
    releaser->ModifyCurReleaseSkillId(1001);
    // No cast was started, so the running state is set by hand to give the end event something to
    // finish.
    s->isRunning = true;
    s->mSkillPhase = SkillPhase::Skilling;
    Fire(a, *Find(Clip("attack"), "OnSkillAniEndEvent", 1001));
    EXPECT_FALSE(s->isRunning);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling) << "the base class has no Finish phase";
    // 12.5 is stored as the whole number 12.
    EXPECT_EQ(a->morale, 12);  // 10 x 1.25
}

// Buff 501 comes from the row's own timeline and lands at 1.0 s. The rune buffs come from the unit
// and are bound at the time of the hit, 0.5 s. Two events alike in time, function and row must
// still count as different when their ids differ.
TEST_F(SkillAnimEventTest, BuffEventsNeedTheRegisteredIdAndRuneBuffsCompareTheirId) {
    ::skill& r = AttackRow(1001);
    r.HitDamageTime.push_back(Frame(0.25f, "1"));
    auto buff = Entry<TDBuffTime>(0.5f);
    buff->id = 501;
    r.buffTime.push_back(std::move(buff));
    EventFighter* a = Unit();
    // Set before Release, which registers these ids with the unit and binds their events.
    a->runeBuffListStr = std::vector<std::int32_t>{701, 702};
    Release(a, {{1001, 1}});
    EXPECT_TRUE(a->SkillBuffDic().contains(501));
    EXPECT_TRUE(a->SkillBuffDic().contains(701));
    std::vector<std::string> atHit;
    // Comparing the time exactly is sound here, because 0.25 x 2.0 is exactly 0.5 in a float.
    for (const auto& e : Clip("attack").Events())
        if (e.functionName == "OnSkillAniBuffEvent" && e.time == 0.5f && e.stringParameter != "501")
            atHit.push_back(e.stringParameter);
    EXPECT_EQ(atHit, (std::vector<std::string>{"701", "702"}));  // same time, two ids: both bound

    ICharacter* target = Unit(false);
    a->SetCurTarget(target, false);
    a->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    Fire(a, {0.5f, "OnSkillAniBuffEvent", 1001, 1.5f, "501"});
    Fire(a, {0.5f, "OnSkillAniBuffEvent", 1001, 1.5f, "999"});  // not registered with the unit
    ASSERT_EQ(buffs->calls.size(), 1u);
    EXPECT_EQ(buffs->calls[0].buffId, 501);
    EXPECT_EQ(buffs->calls[0].hitPer, 1.5f);
    EXPECT_EQ(buffs->calls[0].row, 1001);
    EXPECT_EQ(buffs->calls[0].target, target);
}

TEST_F(SkillAnimEventTest, AModelCentredUnitPlacesItsBuffsAtItsBone) {
    ::skill& r = AttackRow(1001, SkillTypeEnum::ActiveSkills);
    auto buff = Entry<TDBuffTime>(0.5f);
    buff->id = 501;
    r.buffTime.push_back(std::move(buff));
    EventFighter* a = Unit();
    engine::GameObject* bone = engine::GameObject::Create("Bip001");
    // Child 0 is the model, the only child that Unit gives the node.
    bone->GetTransform()->SetParent(a->Transform()->GetChild(0), false);
    bone->GetTransform()->SetPosition({3, 1, 2});
    a->SetBCentrePointByChildModel(true);
    Release(a, {{1001, 1}});
    a->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    Fire(a, *Find(Clip("attack"), "OnSkillAniBuffEvent", 1001));
    ASSERT_EQ(buffs->calls.size(), 1u);
    EXPECT_EQ(buffs->calls[0].target, nullptr);  // no current target: at the centre node
    EXPECT_EQ(buffs->calls[0].position, (engine::Vector3{3, 1, 2}));
    EXPECT_EQ(bone->Layer(), a->GameObject()->Layer());

    // Without its bone the unit's own node is the centre, once the warning is given.
    engine::Destroy(bone);
    Frames(1);
    GameCtrl::LogDebug = true;
    // The receiver keeps the bone it found for the first event. Clearing the field makes it search
    // again, which is what leads to the warning.
    SkillAnimatorEvent::Of(*a)->mOnSkillAniBuffEventCasterTransBip001 = nullptr;
    engine::LogCapture log;
    Fire(a, *Find(Clip("attack"), "OnSkillAniBuffEvent", 1001));
    // The flag is static, so leaving it on would carry over into later tests.
    GameCtrl::LogDebug = false;
    EXPECT_EQ(log.CountContaining("找不到Bip001节点，请检查模型是否支持子节点移动定位"), 1u);
    ASSERT_EQ(buffs->calls.size(), 2u);
    EXPECT_EQ(buffs->calls[1].position, a->Transform()->Position());
}

// A list of ids and weights does not fit an event's parameters, so the event carries only a key,
// the record's RowUid as text, and the receiver fetches the record from the store. The second
// record is deliberately short, with one id and no weights.
TEST_F(SkillAnimEventTest, RandomBuffRecordsTravelThroughTheDataStore) {
    ::skill& r = AttackRow(1001, SkillTypeEnum::ActiveSkills);
    auto rnd = Entry<TDSkillRandomFrameData>(0.3f);
    rnd->ids = {0, 602};
    rnd->randoms = {1, 1};
    r.RandomBuffTime.push_back(std::move(rnd));
    auto bad = Entry<TDSkillRandomFrameData>(0.6f);
    bad->ids = {603};
    r.RandomBuffTime.push_back(std::move(bad));
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    const std::string badKey = std::to_string(r.RandomBuffTime[1]->RowUid());
    const engine::AnimationEvent* e = nullptr;
    for (const auto& ev : Clip("attack").Events())
        if (ev.stringParameter == badKey) e = &ev;
    ASSERT_TRUE(e);
    // 0.6 x 2.0 = 1.2 s.
    EXPECT_FLOAT_EQ(e->time, 1.2f);
    EXPECT_EQ(e->functionName, "OnSkillAniRandomBuffEvent");
    EXPECT_EQ(e->floatParameter, 1.5f);
    const auto stored =
        Rw::Tool::DataManager::Get<std::shared_ptr<TDSkillRandomFrameData>>(e->stringParameter, "default");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ids, std::vector<std::int32_t>{603});
    // A second binding finds its events on the clip and stores no further records.
    const std::size_t records = Rw::Tool::DataManager::Find("default")->dic.size();
    a->SkillReleaser()->FindSkillBySkillID(1001)->BindSkillCastAnimatorEvent();
    EXPECT_EQ(Rw::Tool::DataManager::Find("default")->dic.size(), records);

    Skill* s = a->SkillReleaser()->FindSkillBySkillID(1001);
    a->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    engine::LogCapture log;
    Fire(a, *e);  // one id only: reported, nothing spawned
    EXPECT_TRUE(buffs->calls.empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "1001"), 1u);
    const std::string good = std::to_string(r.RandomBuffTime[0]->RowUid());
    // The index chosen for the skill picks from the ids {0, 602}, so 1 gives buff 602.
    s->SetRandomBuffIndex(1);
    Fire(a, {0.6f, "OnSkillAniRandomBuffEvent", 1001, 1.5f, good});
    s->SetRandomBuffIndex(0);  // id 0: nothing
    Fire(a, {0.6f, "OnSkillAniRandomBuffEvent", 1001, 1.5f, good});
    ASSERT_EQ(buffs->calls.size(), 1u);
    EXPECT_EQ(buffs->calls[0].buffId, 602);

    // Moving the row out before erasing its key keeps the object alive in this local. Lookups by
    // id then fail, while references to the row held elsewhere stay valid.
    const std::unique_ptr<::skill> kept = std::move(rows[1001]);  // no row at buff time
    rows.erase(1001);
    // The earlier error also names 1001, so the log is emptied before the next count.
    log.Clear();
    // Index 1 is the choice that spawned a buff above, so the missing row is the only reason left
    // for failing.
    s->SetRandomBuffIndex(1);
    Fire(a, {0.6f, "OnSkillAniRandomBuffEvent", 1001, 1.5f, good});
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "技能配置查找失败 技能id = 1001"), 1u);
}

// The chosen entry is the first whose running total of weights is not below the draw. With {2, 3}
// the totals are 2 and 5, so a draw of 2 still belongs to entry 0 and 3 goes to entry 1. If the
// weights run out before the draw is reached, as with {1} and 4, the result is 0.
TEST_F(SkillAnimEventTest, WeightedChoiceFavoursTheFirstEntry) {
    const std::vector<std::int32_t> ids{11, 12};
    const std::vector<std::int32_t> even{1, 1};
    EXPECT_EQ(SkillAnimatorEvent::IndexOfDraw(ids, even, 0), 0);
    EXPECT_EQ(SkillAnimatorEvent::IndexOfDraw(ids, even, 1), 0);
    const std::vector<std::int32_t> weights{2, 3};
    EXPECT_EQ(SkillAnimatorEvent::IndexOfDraw(ids, weights, 2), 0);
    EXPECT_EQ(SkillAnimatorEvent::IndexOfDraw(ids, weights, 3), 1);
    EXPECT_EQ(SkillAnimatorEvent::IndexOfDraw(ids, std::vector<std::int32_t>{1}, 4), 0);  // short weights
    // A fixed seed makes the twenty draws the same on every run. With weights {1, 1}, draws of 0
    // and 1 both fall to the first entry, so the second is not chosen.
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(SkillAnimatorEvent::RandomIndex(ids, even), 0);
}

TEST_F(SkillAnimEventTest, SoundsPlayInTurnAndVoicesOnlyForThePlayerSide) {
    ::skill& r = AttackRow(1001);
    r.musicTime.push_back(Frame(0.2f, "a|b|c"));
    r.musicTime.push_back(Frame(0.4f, "x|y"));
    r.musicTime.push_back(Frame(0.6f, "voice_hi"));
    r.musicTime.push_back(Frame(0.7f, ""));
    EventFighter* hero = Unit(true);
    Release(hero, {{1001, 1}});
    hero->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    // A copy of the first music event on the clip; the assertion below confirms that it is the
    // three-sound list.
    const engine::AnimationEvent three = *Find(Clip("attack"), "OnSkillAniMusicEvent", 1001);
    ASSERT_EQ(three.stringParameter, "a|b|c");
    // The sounds played since this test began.
    const std::size_t start = BattleLinks::Audio().PlayedSounds().size();
    auto played = [start] {
        const auto& all = BattleLinks::Audio().PlayedSounds();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
    };
    // Four events over three sounds show the wrap: the fourth plays "a" again.
    for (int i = 0; i < 4; ++i)
        Fire(hero, three);
    EXPECT_EQ(played(), (std::vector<std::string>{"a", "b", "c", "a"}));

    // The row's one index is shared: at 4 a list of two plays its item 0 rather than reading past it.
    SkillAnimatorEvent::GetOrAdd(*hero)->musicIndexDictionary[1001] = 4;
    Fire(hero, {0.8f, "OnSkillAniMusicEvent", 1001, 0, "x|y"});
    EXPECT_EQ(played().back(), "x");
    EXPECT_EQ(SkillAnimatorEvent::GetOrAdd(*hero)->musicIndexDictionary[1001], 0);

    // The voice is bound for the player's unit; an enemy on another controller gets no voice event
    // and plays none.
    EXPECT_TRUE(Find(Clip("attack"), "OnSkillAniMusicEvent", 1001));
    std::size_t voices = 0;
    for (const auto& e : Clip("attack").Events())
        voices += e.stringParameter == "voice_hi";
    EXPECT_EQ(voices, 1u);
    EventFighter* enemy = Unit(false);
    // The shared "attack" clip already carries the hero's voice event, so the enemy needs its own
    // clip to show that none is bound for it.
    auto own = std::make_shared<engine::RuntimeAnimatorController>("enemy");
    auto clip = std::make_shared<engine::AnimationClip>("attack");
    clip->SetLength(2.0f);
    own->AddClip(clip);
    enemy->animator->SetController(own);
    Release(enemy, {{1001, 1}});
    for (const auto& e : clip->Events())
        EXPECT_NE(e.stringParameter, "voice_hi");
    enemy->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    const std::size_t before = BattleLinks::Audio().PlayedSounds().size();
    // Built by hand, since binding left this event out. It shows that the receiver refuses an
    // enemy's voice as well.
    Fire(enemy, {0.6f, "OnSkillAniMusicEvent", 1001, 0, "voice_hi"});
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().size(), before);
    enemy->hangUp = true;  // nothing in the idle battle
    Fire(enemy, three);
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().size(), before);
}

TEST_F(SkillAnimEventTest, CritClipGetsItsMusicAndEnd) {
    ::skill& r = AttackRow(1001);
    r.CritAnim = "crit";
    // Entries are separated by & and each is a time and a sound joined by |. The last one has no
    // time and is dropped without harming the two before it.
    r.CritMusic = "0.3|hit1&0.5|hit2&bad";
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    EXPECT_TRUE(a->SkillReleaser()->FindSkillBySkillID(1001)->hasCritClip);
    const engine::AnimationClip& crit = Clip("crit");
    std::vector<std::pair<float, std::string>> music;
    for (const auto& e : crit.Events())
        if (e.functionName == "OnSkillAniMusicEvent_Crit") music.emplace_back(e.time, e.stringParameter);
    EXPECT_EQ(music, (std::vector<std::pair<float, std::string>>{{0.3f, "hit1"}, {0.5f, "hit2"}}));
    const auto* end = Find(crit, "OnSkillAniEndEvent_Crit", 1001);
    ASSERT_TRUE(end);
    // The same nine tenths as on the attack clip, here of a one-second clip.
    EXPECT_FLOAT_EQ(end->time, 0.9f);

    // The crit sound plays only for a forced critical.
    a->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    const std::size_t before = BattleLinks::Audio().PlayedSounds().size();
    Fire(a, {0.3f, "OnSkillAniMusicEvent_Crit", 1001, 0, "hit1"});
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().size(), before);
    a->SetIsForceOneCrit(true);
    Fire(a, {0.3f, "OnSkillAniMusicEvent_Crit", 1001, 0, "hit1"});
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().back(), "hit1");
}

TEST_F(SkillAnimEventTest, ProjectilesEffectsShakesAndVibrations) {
    ::skill& r = AttackRow(1001, SkillTypeEnum::ActiveSkills);
    r.projectileTime.push_back(Frame(0.2f, "3001"));
    r.effTime.push_back(Frame(0.3f, "4001"));
    auto shake = Entry<TDSkillShakeData>(0.4f);
    shake->shakerDuration = 0.8f;
    r.shakeTime.push_back(std::move(shake));
    r.vibratorTime.push_back(Entry<TDSkillShakeData>(0.5f));
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    a->SkillReleaser()->ModifyCurReleaseSkillId(1001);
    // Fires over a copy of the list, so the loop does not depend on the clip's events staying
    // unchanged while they are handled.
    for (const auto& e : std::vector<engine::AnimationEvent>(Clip("attack").Events()))
        Fire(a, e);
    EXPECT_EQ(a->bullets, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1001, 3001}}));
    EXPECT_EQ(BattleLinks::Presentation().ShownEffects().back(), 4001);
    ASSERT_EQ(flow->shakes.size(), 1u);
    // The flow is given only the record's key, so the duration is read back through the store.
    EXPECT_EQ(Rw::Tool::DataManager::Get<std::shared_ptr<TDSkillShakeData>>(flow->shakes[0], "default")
                  ->shakerDuration,
              0.8f);
    EXPECT_EQ(flow->vibrations.size(), 1u);

    // A dead unit fires no projectile and shakes nothing.
    a->dead = true;
    Fire(a, *Find(Clip("attack"), "OnSkillAniProjectileEvent", 1001));
    Fire(a, *Find(Clip("attack"), "OnSkillShakeEvent", 1001));
    EXPECT_EQ(a->bullets.size(), 1u);
    EXPECT_EQ(flow->shakes.size(), 1u);
}

// One event on the shared clip serves both sides. Which effect is shown is decided when the event
// is received, from the side of the unit receiving it, so the hero gets 51 and the enemy 52 from
// the same event.
TEST_F(SkillAnimEventTest, TheBlendEventShowsTheEffectOfItsSide) {
    ::skill& r = AttackRow(1001, SkillTypeEnum::ActiveSkills);
    auto blend = Entry<TDSkillBlendFunData>(0.5f);
    blend->effectHeroId = 51;
    blend->effectEnemeyId = 52;
    blend->timeStop = true;
    r.blendFunTime.push_back(std::move(blend));
    EventFighter* hero = Unit(true);
    Release(hero, {{1001, 1}});
    const engine::AnimationEvent e = *Find(Clip("attack"), "OnSkillBlendFunEvent", 1001);
    Fire(hero, e);  // base id of the releaser's table: no current skill needed
    EXPECT_EQ(BattleLinks::Presentation().ShownEffects().back(), 51);
    EventFighter* enemy = Unit(false);
    Release(enemy, {{1001, 1}});
    Fire(enemy, e);
    EXPECT_EQ(BattleLinks::Presentation().ShownEffects().back(), 52);
    const std::size_t shown = BattleLinks::Presentation().ShownEffects().size();
    Fire(enemy, {0.5f, "OnSkillBlendFunEvent", 1002, 0, e.stringParameter});  // no such base id
    EXPECT_EQ(BattleLinks::Presentation().ShownEffects().size(), shown);
}

TEST_F(SkillAnimEventTest, ReleaseForgetsTheUnitAndTheSoundIndices) {
    ::skill& r = AttackRow(1001);
    r.musicTime.push_back(Frame(0.2f, "a|b"));
    EventFighter* a = Unit();
    Release(a, {{1001, 1}});
    // Nothing has been fired yet, so the receiver found here was put in place during Release.
    SkillAnimatorEvent* receiver = SkillAnimatorEvent::Of(*a);
    ASSERT_TRUE(receiver);
    receiver->OnGetComponent();
    EXPECT_EQ(receiver->MCharacter(), a);
    EXPECT_EQ(receiver->MSkillReleaser(), a->SkillReleaser());
    EXPECT_EQ(receiver->musicIndexDictionary.at(1001), 0);
    BattleLinks::Skills().ReleaseSkillAnimatorEvent(*a);
    EXPECT_EQ(receiver->MCharacter(), nullptr);
    EXPECT_TRUE(receiver->musicIndexDictionary.empty());
    // Attaching again gives back the same component instead of adding a second one, which would
    // handle each event twice.
    EXPECT_EQ(BattleLinks::Skills().AttachSkillAnimatorEvent(*a), receiver);

    // A model handed to another unit without a Release follows its new unit.
    receiver->OnGetComponent();
    // A value other than the starting 0, so that the index can be seen to go when the unit
    // changes.
    receiver->musicIndexDictionary[1001] = 1;
    EventFighter* b = Unit();
    // Moves the model with its receiver under the other unit. The next OnGetComponent has to
    // notice the new parent and drop what it kept for the old one.
    a->animator->GetTransform()->SetParent(b->Transform(), false);
    receiver->OnGetComponent();
    EXPECT_EQ(receiver->MCharacter(), b);
    EXPECT_TRUE(receiver->musicIndexDictionary.empty());
}

}  // namespace
}  // namespace skills_test
