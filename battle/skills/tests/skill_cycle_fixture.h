/*
 * Lets a test run real skills while everything around them is replaced by objects it can steer and
 * read. The fixture patches the layer values, the target search and the hero lookup and installs
 * the four battle links; its destructor takes all of that back. A test writes a row with CastRow,
 * makes fighters with Unit, builds the skill with Make and moves the clock with RunUntil. What the
 * skill did is then read from the fighter's calls, the lists in the links and the fixture's ends.
 */
#pragma once
// The cast cycle against fighters whose answers the test sets: a fighter that logs what the
// skill asks of it (chasing, turning, clips, idling), seams of the flow, tower, replay and
// presentation that keep what they were told, and real skills made on rows of the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/tests/skills_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/table_enums.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/fast_layer_mask.h"

namespace cycle_test {

// The patched FastLayerMask getters return these same numbers, so a unit's layer and the masks the
// skill works with agree.
inline constexpr int kSoldierLayer = 8;
inline constexpr int kEnemyLayer = 9;

// Ignores all playback and reports that it is not paused; it exists so that AnAvator can answer
// with something other than null.
struct Avatar : engine::IAnimationInstancing {
    void PlayAnimation(std::string_view) override {}
    void Pause() override {}
    void Resume() override {}
    bool IsPaused() const override { return false; }
};

// Most answers come straight from the public fields, so a test can change them between two steps
// of a cast. The requests whose order or number matters go into calls as text.
class CycleFighter : public skills_test::SkillFighter {
public:
    ICharacter* CurTargetCharacter() override { return target; }
    // Keeps the new target whatever the flag says, so a test reads the skill's choice directly
    // from the field.
    void SetCurTarget(ICharacter* t, bool) override { target = t; }
    void TrackTarget() override { calls.push_back("track"); }
    void StopTrackTarget() override { calls.push_back("stop"); }
    void LookAtTarget() override {
        calls.push_back("look");
        // The request is logged before this check, so a fighter with turns off still shows that it
        // was asked to turn. That is how a test holds a skill in its turning step.
        if (!turns || !target) return;
        engine::Vector3 to = target->Position() - Position();
        // Drops the height difference so the fighter stays upright: a target at (0, 5, 8) seen
        // from the origin gives the forward (0, 0, 1). The turn is complete within the call.
        to.y = 0;
        SetForward(to.Normalized());
    }
    void Idle() override { calls.push_back("idle"); }
    void Run() override { calls.push_back("run"); }
    void SetUnRun() override {}
    // The callback is dropped, so playing a clip does not report its end; a test that needs the
    // end has to send that event itself.
    void PlayAni(const std::string& name, std::function<void()>, bool) override {
        calls.push_back("play " + name);
    }
    void RealseSkill() override {}
    void SetStopDistance(float range) override { stopDistance = range; }
    void SetAnimatorSpeed(float s) override { animatorSpeed = s; }
    float AttSpeedToAnimatorSpeed() override { return attSpeed; }
    bool IsHangUpMode() override { return false; }
    bool BDead() override { return dead; }
    bool IsWall() override { return wall; }
    bool BSummon() override { return false; }
    bool BCloned() override { return cloned; }
    bool IsDeformers() override { return false; }
    std::int32_t OnDeformersOwenModelId() override { return ModelId(); }
    std::int32_t GetCharacterKind() override { return kind; }
    std::string ModelName() override { return model; }
    engine::NavMeshAgent* Agent() override { return agent; }
    engine::IAnimationInstancing* AnAvator() override { return withAvatar ? &avatar : nullptr; }
    ::SkillReleaser* SkillReleaser() override { return nullptr; }
    float StartFightTime() override { return startFight; }

    // The calls of one kind ("play atk", "track", ...).
    int Count(const std::string& call) const {
        // Compares the whole text: "play atk" does not count "play crit", and "play" alone counts
        // nothing.
        int n = 0;
        for (const auto& c : calls)
            if (c == call) ++n;
        return n;
    }

    ICharacter* target = nullptr;
    engine::NavMeshAgent* agent = nullptr;  // none unless a test gives one
    bool turns = true, dead = false, wall = false, withAvatar = false, cloned = false;
    std::int32_t kind = 1;
    std::string model = "model";
    // stopDistance and animatorSpeed stay at -1 until a skill sets them, and attSpeed is 1.5 so
    // that it can be told from a plain speed of 1.
    float stopDistance = -1, animatorSpeed = -1, attSpeed = 1.5f, startFight = 0;
    std::vector<std::string> calls;
    Avatar avatar;
};

struct Flow : IBattleFlowLinks {
    bool isHavWall() const override { return wall; }
    std::int32_t gameType() const override { return type; }
    engine::Transform* curWallTran() override { return wallTran; }
    bool wall = false;
    std::int32_t type = 1;
    engine::Transform* wallTran = nullptr;
};

// Counts the repeat requests; tower decides whether every fighter asked about is a tower hero.
struct Tower : ITowerLinks {
    bool IsTowerHero(ICharacter&) override { return tower; }
    void DoRepeatSkill(ICharacter&) override { ++repeats; }
    bool tower = false;
    int repeats = 0;
};

struct Replay : IReplayLinks {
    bool IsRecording() const override { return true; }
    void RecordValuesEvent(const EventFactory& factory) override {
        // The factory may return nothing, and then no event is kept. It runs here at once, so the
        // values are those of the moment of recording.
        if (auto e = factory()) events.push_back(*e);
    }
    std::vector<RecordedEvent> events;
};

// Keeps the transform as a plain pointer, so compare a tag only while its unit is alive.
struct Presentation : IPresentationLinks {
    void ShowPassiveSkillHud(engine::Transform* tag, const std::string& image) override {
        huds.push_back({tag, image});
    }
    struct Hud {
        engine::Transform* tag;
        std::string image;
    };
    std::vector<Hud> huds;
};

// The patch registry and the battle links outlive a single test, so whatever the constructor sets
// has to be undone in the destructor. A new patch needs its Clear there too.
class CycleFixture : public skills_test::SkillsFixture {
protected:
    CycleFixture() {
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("FastLayerMask", "Soldier_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kSoldierLayer;
        });
        reg.Find("FastLayerMask", "Enemy_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kEnemyLayer;
        });
        // Replaces the search for a new target: the skill gets found, which is null unless a test
        // sets it, and searches tells how often it asked.
        reg.Find("Skill", "FindNewSkillCastTarget")
            ->Set<ICharacter*(Skill*, bool, float)>([this](Skill*, bool, float) {
                ++searches;
                return found;
            });
        reg.Find("DataManager", "GetHeroById")
            ->Set<const ::hero*(DataManager*, std::int32_t, std::int32_t, bool)>(
                [this](DataManager*, std::int32_t id, std::int32_t, bool) -> const ::hero* {
                    // Only the id is compared, so one row serves every level. Any other id, or no
                    // row at all, gives null.
                    return heroRow && heroRow->Id == id ? heroRow.get() : nullptr;
                });
        // The link objects are members with initializers, so they already exist when the
        // constructor body hands them over.
        BattleLinks::SetFlow(flow);
        BattleLinks::SetTower(tower);
        BattleLinks::SetReplay(replay);
        BattleLinks::SetPresentation(presentation);
    }
    ~CycleFixture() override {
        auto& reg = Rw::Patch::Registry::Instance();
        for (const char* op : {"Soldier_LayerValue", "Enemy_LayerValue"})
            reg.Find("FastLayerMask", op)->Clear();
        // This patch and the hero lookup capture the fixture, so leaving them set would let a
        // later test call into a destroyed object.
        reg.Find("Skill", "FindNewSkillCastTarget")->Clear();
        reg.Find("DataManager", "GetHeroById")->Clear();
        BattleLinks::SetFlow(nullptr);
        BattleLinks::SetTower(nullptr);
        BattleLinks::SetReplay(nullptr);
        BattleLinks::SetPresentation(nullptr);
    }

    // A skill row with the cast clip "atk" and the crit clip "crit".
    ::skill& CastRow(std::int32_t id, SkillTypeEnum kind, float coolTime = 3, float range = 2) {
        ::skill& r = Row(id, kind);
        r.CoolTime = coolTime;
        r.Range = range;
        r.LastAnimation = "atk";
        r.CritAnim = "crit";
        return r;
    }

    CycleFighter* Unit(engine::Vector3 pos, int layer = kSoldierLayer) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        return Attach<CycleFighter>(go);
    }

    // A real skill of the caster at level 1; its ends are kept as "ok <id>" / "fail <id>".
    std::unique_ptr<Skill> Make(CycleFighter* caster, std::int32_t id) {
        auto s = std::make_unique<Skill>();
        // The callback captures the fixture, so the skill must not outlive it. The row for id has
        // to be written before this call.
        s->Init(caster, id, 1, [this](std::int32_t skillId, bool ok, const engine::AnimationEvent*) {
            ends.push_back((ok ? "ok " : "fail ") + std::to_string(skillId));
        });
        s->Range = s->skillData ? s->skillData->Range : 0.0f;  // as the set-up reads it
        return s;
    }

    // Runs frames until the game clock has passed t.
    void RunUntil(float t) {
        // Runs whole frames, so the clock may end a little past t, and no frame runs when t is
        // already reached. Checks around a deadline therefore keep a margin, such as 1.9 and 2.1
        // for 2.
        while (engine::Time::GetTime() < t)
            player.RunFrame();
    }

    // An animator with the clips "atk", "crit" and "idle" on the unit's model, the first child of
    // its scene object, where the skill looks for it.
    engine::Animator* Animate(CycleFighter* f) {
        auto controller = std::make_shared<engine::RuntimeAnimatorController>("c");
        for (const char* name : {"idle", "atk", "crit"}) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            // Every clip lasts one second, so lengths derived from them are easy to predict.
            clip->SetLength(1.0f);
            controller->AddClip(clip);
        }
        engine::GameObject* model = engine::GameObject::Create("model");
        model->GetTransform()->SetParent(f->GameObject()->GetTransform(), false);
        model->GetTransform()->SetAsFirstSibling();  // before the containers the unit made itself
        auto* a = model->AddComponent<engine::Animator>();
        a->SetController(controller);
        f->animator = a;
        return a;
    }

    // Shared with the battle links, so a change a test makes here is seen by the skill at its next
    // question.
    std::shared_ptr<Flow> flow = std::make_shared<Flow>();
    std::shared_ptr<Tower> tower = std::make_shared<Tower>();
    std::shared_ptr<Replay> replay = std::make_shared<Replay>();
    std::shared_ptr<Presentation> presentation = std::make_shared<Presentation>();
    std::unique_ptr<::hero> heroRow;
    ICharacter* found = nullptr;
    int searches = 0;
    std::vector<std::string> ends;
};

}  // namespace cycle_test
