/*
 * Lets a test cast one timed skill and read back what it asked for, with the searches, buffs and
 * factory projectiles replaced by recorders. The constructor registers the skill classes, hands
 * the buffs seam to BattleLinks and patches three functions; a test then fills a row, attaches
 * fighters, sets the area and builds the skill with MakeAs. Harm lands in the caster's hits, buffs
 * in spawned or ranged, projectiles in bullets or launched, and endings in ends. The patches
 * capture the fixture, so the destructor has to clear them before it goes away.
 */
#pragma once
// The timed skill classes against fighters that keep what the skills ask of them (hits with their
// percentages and targets, projectiles), a buffs seam that keeps the buffs spawned and how they
// were aimed, and the area and projectile searches answered by the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/projectile_factory.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/tests/skill_cycle_fixture.h"
#include "battle/skills/timed_skills.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/i_buffs_links.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "platform/core/time.h"

namespace timed_test {

using cycle_test::kEnemyLayer;
using cycle_test::kSoldierLayer;
using Units = std::vector<ICharacter*>;

class TimedFighter : public cycle_test::CycleFighter {
public:
    // A strike without a list is kept with empty targets, so an entry with no targets can come
    // from this call or from a list that held nobody.
    void AttackHarm(std::int32_t, float per) override { hits.push_back({per, {}, engine::Time::GetTime()}); }
    void AttackHarm(std::int32_t, float per, const Units& list) override {
        hits.push_back({per, list, engine::Time::GetTime()});
    }
    void SpawnBullet(std::int32_t, std::int32_t id, ICharacter*) override { bullets.push_back(id); }
    ::SkillReleaser* SkillReleaser() override { return releaser; }
    void LookAtTargetByRotationSpeed(engine::Vector3, float) override {}

    struct Hit {
        float per;
        Units targets;
        // Game time of the strike, which lets a test measure the delay since the cast.
        float at;
    };
    std::vector<Hit> hits;
    // Ids asked of the fighter itself; projectiles that go through ProjectileFactory end up in the
    // fixture's launched instead.
    std::vector<std::int32_t> bullets;
    ::SkillReleaser* releaser = nullptr;
};

// The buffs the skills spawn, by id, with their aim. Buff objects are stand-ins: the seam never
// reads them.
struct Buffs : IBuffsLinks {
    struct Spawned {
        std::int32_t id = 0;
        ICharacter* target = nullptr;
        std::vector<ICharacter*> only;
        bool applied = false;
    };
    std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t id, ICaster&, const TDSkillForm*,
                                              const TDSkillCenter*, bool) override {
        auto owner = std::make_shared<Spawned>();
        owner->id = id;
        spawned.push_back(owner);
        // The pointer returned shares ownership of the record but addresses it under the type
        // Buff. No Buff was constructed there, so it serves only as a handle that Of turns back
        // into the record.
        return std::shared_ptr<::Buff>(owner, reinterpret_cast<::Buff*>(owner.get()));
    }
    void SetRangeTargets(::Buff& b, ICharacter* target, engine::Vector3, engine::Vector3, engine::Vector3,
                         bool) override {
        Of(b).target = target;
    }
    void SetTargets(::Buff& b, const std::vector<ICharacter*>& targets) override { Of(b).only = targets; }
    void ApplySpawnedBuff(::Buff& b, std::int32_t, bool) override { Of(b).applied = true; }
    bool ApplyRangeBuff(const RangeBuffRequest& r) override {
        ranged.push_back(r);
        return true;
    }
    // Valid only for a handle made by SpawnBuffWithForm, whose address is really that of a
    // Spawned.
    static Spawned& Of(::Buff& b) { return *reinterpret_cast<Spawned*>(&b); }

    // Shared ownership keeps each record readable after the skill has dropped its own pointer.
    std::vector<std::shared_ptr<Spawned>> spawned;
    std::vector<RangeBuffRequest> ranged;
};

class TimedFixture : public cycle_test::CycleFixture {
protected:
    TimedFixture() {
        RegisterTimedSkillClasses();
        BattleLinks::SetBuffs(buffs);
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("FindTargetMgr", "FindRangeAndFormTargets")
            ->Set<void(FindTargetMgr*, Units&, Units&, ICharacter*, engine::Vector3, engine::Vector3,
                       engine::Vector3, const FindTargetRangeType&, const FormType&, const CenterPointType&,
                       ICaster*, const Units*, bool)>(
                [this](FindTargetMgr*, Units&, Units& found, ICharacter* target, engine::Vector3 centre,
                       engine::Vector3, engine::Vector3, const FindTargetRangeType&, const FormType&,
                       const CenterPointType&, ICaster*, const Units*, bool) {
                    // The first list parameter is left untouched; the units go into the second
                    // one. The area is handed over as it is, whatever range, form or centre was
                    // asked for, so leaving units out is up to the skill.
                    searchedAt.push_back(centre);
                    searchedTarget.push_back(target);
                    found = area;
                });
        reg.Find("FindTargetMgr", "FindRangeTargets")
            ->Set<void(FindTargetMgr*, Units&, const FindTargetRangeType&, ICaster*, bool, bool)>(
                [this](FindTargetMgr*, Units& into, const FindTargetRangeType&, ICaster*, bool, bool) {
                    // Answers from the same area but records nothing, so searchedAt counts just
                    // the other search.
                    into = area;
                });
        reg.Find("ProjectileFactory", "SpawnBullet")
            ->Set<void(ProjectileFactory*, std::int32_t, std::int32_t, ICaster*, ICharacter*, engine::Vector3,
                       std::int32_t, bool, bool)>([this](ProjectileFactory*, std::int32_t, std::int32_t id,
                                                         ICaster*, ICharacter* target, engine::Vector3,
                                                         std::int32_t, bool, bool) {
                launched.push_back({id, target});
            });
    }
    ~TimedFixture() override {
        // The registry outlives the fixture, and a patch left in place would call a lambda whose
        // captured this is gone.
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("FindTargetMgr", "FindRangeAndFormTargets")->Clear();
        reg.Find("FindTargetMgr", "FindRangeTargets")->Clear();
        reg.Find("ProjectileFactory", "SpawnBullet")->Clear();
        BattleLinks::SetBuffs(nullptr);
        TableSkillParseMgr::Clear();
    }

    TimedFighter* Timed(engine::Vector3 pos, int layer = kSoldierLayer) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        return Attach<TimedFighter>(go);
    }

    // A skill of class T on the row, at level 1; its ends are kept as "ok <id>" / "fail <id>".
    template <class T>
    std::unique_ptr<T> MakeAs(ICharacter* caster, std::int32_t id) {
        // The callback writes to the fixture's ends, so the skill must not outlive the fixture; a
        // test's local unique_ptr dies first.
        auto s = std::make_unique<T>();
        s->Init(caster, id, 1, [this](std::int32_t skillId, bool ok, const engine::AnimationEvent*) {
            ends.push_back((ok ? "ok " : "fail ") + std::to_string(skillId));
        });
        return s;
    }

    using FrameColumn = decltype(&::skill::HitDamageTime);
    // The column is a pointer to member, so one helper fills any timeline of this type, such as
    // HitDamageTime or projectileTime. Entries keep the order of the calls, not that of their
    // times.
    static void Frame(::skill& row, FrameColumn column, float time, std::string args) {
        auto f = std::make_unique<TDSkillFrameData>();
        f->time = time;
        f->args = std::move(args);
        (row.*column).push_back(std::move(f));
    }
    static void Form(::skill& row, ActionFormType type, float a1, float a2) {
        row.Form = std::make_unique<TDSkillForm>();
        row.Form->mActionFormType = type;
        row.Form->formAgrs1 = a1;
        row.Form->formAgrs2 = a2;
    }

    struct Launch {
        std::int32_t id;
        ICharacter* target;
    };
    std::shared_ptr<Buffs> buffs = std::make_shared<Buffs>();
    // Empty unless a test sets it, and read at each search, so it may change between casts.
    Units area;
    std::vector<engine::Vector3> searchedAt;
    std::vector<ICharacter*> searchedTarget;
    std::vector<Launch> launched;
};

}  // namespace timed_test
