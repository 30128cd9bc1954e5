#pragma once
// The hazards of a stage against seams that keep what they were asked, each entry stamped with
// the game time: an environment switch and the growth figures of the battle flow, buffs that
// stand for the buff library's (a token per spawned buff, by a class name per buff id), effects
// that arrive at once as scene objects, and the fight log's fired buffs. Units are fighters on
// objects with a collider, so the engine's own trigger pass tells the hazards who enters and
// leaves.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/damage_manager.h"
#include "battle/units/enemy_born_point.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/monster.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"

namespace hazards_test {

// What a hazard's seam was asked, and when (game time, seconds).
struct Entry {
    float time = 0.0f;
    std::string what;
};

class Journal {
public:
    void Add(std::string what) { entries.push_back({engine::Time::GetTime(), std::move(what)}); }
    std::vector<float> TimesOf(const std::string& what) const {
        std::vector<float> out;
        for (const auto& e : entries)
            if (e.what == what) out.push_back(e.time);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.what);
        return out;
    }
    std::vector<Entry> entries;
};

inline std::string NameOf(ICharacter* unit) {
    if (!unit) return "none";
    auto* caster = dynamic_cast<ICaster*>(unit);
    return caster ? caster->Name() : "?";
}

class Flow : public IBattleFlowLinks {
public:
    explicit Flow(Journal& j) : journal(j) {}
    bool HasFightTeam() const override { return team; }
    bool bEnvironmentTriggleEable() const override { return environment; }
    bool bToBattleArray() const override { return rearranging; }
    std::int32_t curGuan() const override { return guan; }
    EnemyGrowth Growth() const override { return growth; }
    engine::Transform* enemySpawn() override { return enemyRoot; }
    void SetEnvironmentalBuffId(std::int32_t buffId) override { environmentalBuffId = buffId; }
    bool IsBabelFightRealStart() const override { return babelStarted; }
    void CreateBornEnemy(engine::Transform* trBorn, const EnemyBornPoint_EnemyBornModel& m) override {
        journal.Add("born " + std::to_string(m.id) + " lv " + std::to_string(m.lv) + " eff " +
                    std::to_string(m.effId) + " at " + (trBorn ? trBorn->GetGameObject()->Name() : "none") +
                    " from '" + m.cfgStr + "'");
    }

    Journal& journal;
    bool team = true;
    bool environment = false;
    bool rearranging = false;
    bool babelStarted = false;
    std::int32_t guan = 0;
    EnemyGrowth growth;
    std::int32_t environmentalBuffId = 0;
    engine::Transform* enemyRoot = nullptr;
};

// A spawned buff as the buff library would keep it: its id, class and last targets.
struct StandInBuff {
    std::int32_t id = 0;
    std::string kind;
    ICaster* caster = nullptr;
    ICharacter* target = nullptr;
    engine::Vector3 rangeAt{};
    bool rangeHangUp = false;
};

class Buffs : public IBuffsLinks {
public:
    explicit Buffs(Journal& j) : journal(j) {}
    static StandInBuff& Of(::Buff& buff) { return *reinterpret_cast<StandInBuff*>(&buff); }

    std::shared_ptr<::Buff> SpawnBuff(std::int32_t buffId, ICaster& caster) override {
        const auto kind = kinds.find(buffId);
        if (kind == kinds.end()) return nullptr;
        auto buff = std::make_shared<StandInBuff>(StandInBuff{buffId, kind->second, &caster});
        spawned.push_back(buff);
        // The units only hand the buff back: its type stays the buff library's.
        return std::shared_ptr<::Buff>(buff, reinterpret_cast<::Buff*>(buff.get()));
    }
    void SetSingleTarget(::Buff& buff, ICharacter* target) override { Of(buff).target = target; }
    void SetRangeTargets(::Buff& buff, ICharacter* target, engine::Vector3 position, engine::Vector3,
                         engine::Vector3, bool isHangUp) override {
        Of(buff).target = target;
        Of(buff).rangeAt = position;
        Of(buff).rangeHangUp = isHangUp;
        journal.Add("range " + std::to_string(Of(buff).id));
    }
    void ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle) override {
        journal.Add("apply " + std::to_string(Of(buff).id) + " on " + NameOf(Of(buff).target) + " skill " +
                    std::to_string(skillId) + (recycle ? " recycled" : " kept"));
    }
    std::string BuffClassName(const ::Buff& buff) override {
        return reinterpret_cast<const StandInBuff*>(&buff)->kind;
    }
    void BrambleEnd(ICharacter& unit, std::int32_t buffId) override {
        journal.Add("BrambleEnd " + std::to_string(buffId) + " on " + NameOf(&unit));
    }
    void SubsidenceEnd(ICharacter& unit) override { journal.Add("SubsidenceEnd on " + NameOf(&unit)); }
    void InstantiateObj(const std::string& modelName, const std::string& group,
                        std::function<void(engine::GameObject*)> callback) override {
        journal.Add("instantiate " + modelName + " in " + group);
        pending.push_back(std::move(callback));
    }

    Journal& journal;
    std::map<std::int32_t, std::string> kinds;
    std::vector<std::shared_ptr<StandInBuff>> spawned;
    std::vector<std::function<void(engine::GameObject*)>> pending;
};

class Targeting : public ITargetingLinks {
public:
    explicit Targeting(Journal& j) : journal(j) {}
    void BuffFired(ICharacter& target, std::int32_t buffId) override {
        journal.Add("fired " + std::to_string(buffId) + " on " + NameOf(&target));
    }
    Journal& journal;
};

// Effects arrive at once, as objects named "effect <id> #<n>".
class Presentation : public IPresentationLinks {
public:
    explicit Presentation(Journal& j) : journal(j) {}
    void ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform*, engine::Transform* target,
                                   std::function<void(engine::GameObject*)> callback) override {
        const std::string name = "effect " + std::to_string(effectId) + " #" + std::to_string(++count);
        journal.Add("show " + name);
        lastTarget = target;
        if (callback) callback(engine::GameObject::Create(name));
    }
    void HideEffect(std::int32_t, engine::GameObject* effect) override {
        journal.Add("hide " + (effect ? effect->Name() : std::string("none")));
    }
    void ShowEffect(std::int32_t effectId, ICaster*, ICaster* target) override {
        journal.Add("effect " + std::to_string(effectId) + " on " + (target ? target->Name() : "none"));
    }
    Journal& journal;
    int count = 0;
    engine::Transform* lastTarget = nullptr;
};

// A fighter with a damage channel that books every hit, and a buff manager when asked.
class Unit : public units_test::TestFighter {
public:
    void Arm(Journal& journal) {
        damageManager = std::make_unique<::DamageManager>(this);
        damageManager->OnDamage.AddListener(engine::Unowned([this, &journal](::DamageManager*,
                                                                             const DamageEventArgs& e) {
            journal.Add("hit " + Name() + " " + std::to_string(static_cast<int>(e.damage * 1000.0f + 0.5f)));
        }));
    }
    BuffManager* MBuffManager() override {
        return withBuffs ? reinterpret_cast<BuffManager*>(this) : nullptr;
    }
    bool withBuffs = true;
};

class HazardsFixture : public units_test::UnitsFixture {
protected:
    HazardsFixture() {
        BattleLinks::SetFlow(flow);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetTargeting(targeting);
        BattleLinks::SetPresentation(presentation);
        DataManager::Instance().mmonsterMaping = {};
    }
    ~HazardsFixture() override {
        DataManager::Instance().monsterData = nullptr;
        DataManager::Instance().mmonsterMaping = {};
    }

    // A box trigger of the given size at the position, carrying a component T.
    template <class T>
    T* Zone(const std::string& name, engine::Vector3 at, engine::Vector3 size = {4, 2, 4}) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return go->AddComponent<T>();
    }
    // A fighter on an object with a sphere collider, far from every zone.
    Unit* Fighter(const std::string& name, engine::Vector3 at = {100, 0, 100}) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* unit = Attach<Unit>(go);
        unit->Arm(journal);
        return unit;
    }
    static void MoveTo(ICaster* unit, engine::Vector3 at) {
        unit->GameObject()->GetTransform()->SetPosition(at);
    }
    // Frames until the game time reaches t.
    void RunUntil(float t) {
        while (engine::Time::GetTime() < t)
            Frames(1);
    }
    std::vector<std::string> Texts() const { return journal.Texts(); }

    Journal journal;
    std::shared_ptr<Flow> flow = std::make_shared<Flow>(journal);
    std::shared_ptr<Buffs> buffs = std::make_shared<Buffs>(journal);
    std::shared_ptr<Targeting> targeting = std::make_shared<Targeting>(journal);
    std::shared_ptr<Presentation> presentation = std::make_shared<Presentation>(journal);
};

}  // namespace hazards_test
