/*
 * Lets a test fire projectiles through the real factory while it controls what surrounds it. A row
 * made by ProjectileRow is found by the patched row lookup when SpawnBullet runs, the patched Pop
 * queues the request, and Deliver takes the oldest request and runs its callback on an object,
 * which completes the spawn. Buffs and Targeting stand behind the battle's link interfaces and
 * keep logs to read afterwards. The hooks are global and some hold a pointer to the fixture, so
 * the destructor clears them.
 */
#pragma once
// Projectiles among real fighters with trigger colliders, on the real trigger pass: rows made in
// the test, a pool whose deliveries the test makes by hand, stand-in buffs that log what is done
// to them, and a damage formula that records the weakening it was given.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/skills/projectile.h"
#include "battle/skills/projectile_factory.h"
#include "battle/skills/projectile_registry.h"
#include "battle/skills/tests/skills_fixture.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/generated/records/TDAppointhero.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/projectile.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "util/asset_utility.h"
#include "util/debug_mgr.h"
#include "util/fast_layer_mask.h"

namespace projectile_test {

// The patched layer lookups return these three numbers, and tests pass them to Unit as a fighter's
// side, so both have to use the same constants.
inline constexpr int kSoldier = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kWorldObj = 11;
// The type number of the test's straight flier (no ProjectileType member has it, so its class is
// found under the number's text).
inline constexpr std::int32_t kLineType = 77;

// Flies straight ahead at its speed, by the fixed step.
class LineBullet : public Projectile {
public:
    void Move() override {
        // At speed 10 one call moves it 10 x 0.02 = 0.2, so the distance flown depends on the
        // number of calls and not on the length of a frame. Without a transform the call does
        // nothing.
        if (engine::Transform* t = Transform())
            t->SetPosition(t->Position() + t->Forward() * (Speed() * 0.02f));
    }
};

// What the projectile did with one of its buffs.
struct StandInBuff {
    std::int32_t id = 0;
    bool spy = false;
    // Empty unless a test fills it. BuffAppointhero hands out its address, so changes made here
    // later are seen as well.
    std::vector<std::unique_ptr<TDAppointhero>> appointed;
    FindTargetRangeType filter;
    std::vector<std::string> log;
    // A count and not a flag, so a buff handed back twice shows as 2.
    int recycled = 0;
};

// Gives out StandInBuff objects under the type ::Buff. This rests on one rule: a ::Buff that comes
// back in was made by SpawnBuffWithForm, because the methods cast it straight to StandInBuff.
class Buffs : public IBuffsLinks {
public:
    static StandInBuff& Of(::Buff& buff) { return *reinterpret_cast<StandInBuff*>(&buff); }

    std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t buffId, ICaster& caster, const TDSkillForm*,
                                              const TDSkillCenter*, bool spy) override {
        // Noted before the check for 0, so asked also holds requests that produced no buff.
        asked.push_back(buffId);
        (void)caster;
        if (buffId == 0) return nullptr;
        auto buff = std::make_shared<StandInBuff>();
        buff->id = buffId;
        buff->spy = spy;
        // The camp is copied when the buff is made, so campOf has to be filled before the shot; a
        // later change does not reach this buff.
        buff->filter.mSkillTargetCampType =
            campOf.count(buffId) ? campOf[buffId] : SkillTargetCampType::Enemy;
        // Sharing ownership here keeps the log and the recycle count readable after the projectile
        // has let go of its buff. The pointer returned below shares the same ownership, so the
        // object is destroyed as a StandInBuff and not as a ::Buff.
        made.push_back(buff);
        // The projectile only hands the buff back: its type stays the buff library's.
        return std::shared_ptr<::Buff>(buff, reinterpret_cast<::Buff*>(buff.get()));
    }
    // With nothing appointed this points to an empty vector and is not null.
    const std::vector<std::unique_ptr<TDAppointhero>>* BuffAppointhero(const ::Buff& buff) override {
        return &reinterpret_cast<const StandInBuff*>(&buff)->appointed;
    }
    const FindTargetRangeType* BuffFindTargetRange(const ::Buff& buff) override {
        return &reinterpret_cast<const StandInBuff*>(&buff)->filter;
    }
    void SetSingleTarget(::Buff& buff, ICharacter* target) override {
        Of(buff).log.push_back("single " + (target ? target->Name() : std::string("none")));
    }
    void SetRangeTargets(::Buff& buff, ICharacter* target, engine::Vector3, engine::Vector3, engine::Vector3,
                         bool isHangUp) override {
        Of(buff).log.push_back("range " + (target ? target->Name() : std::string("none")) +
                               (isHangUp ? " hangup" : ""));
    }
    void ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle) override {
        Of(buff).log.push_back("apply " + std::to_string(skillId) + (recycle ? " recycled" : " kept"));
    }
    void RecycleBuff(::Buff& buff) override { ++Of(buff).recycled; }
    // Returns nullopt for a character without a table but 0 for one whose table has none of the
    // types, which keeps the two cases apart. With a table of 1: 0.2 and 3: 0.5, the types 1, 2
    // and 3 add up to 0.7; a type listed twice is added twice.
    std::optional<float> SumDamageAdd(ICharacter& character, std::span<const std::int32_t> types) override {
        const auto table = damageAdds.find(&character);
        if (table == damageAdds.end()) return std::nullopt;
        float sum = 0.0f;
        for (std::int32_t t : types)
            if (auto it = table->second.find(t); it != table->second.end()) sum += it->second;
        return sum;
    }

    // The ids of made buffs in the order they were made.
    std::vector<std::int32_t> MadeIds() const {
        // Shorter than asked when id 0 was requested, since that makes no buff.
        std::vector<std::int32_t> ids;
        for (const auto& b : made)
            ids.push_back(b->id);
        return ids;
    }

    std::vector<std::int32_t> asked;
    std::vector<std::shared_ptr<StandInBuff>> made;
    std::map<std::int32_t, SkillTargetCampType> campOf;
    // An empty inner table still counts as a table, so SumDamageAdd then gives 0 and not nullopt.
    std::map<ICharacter*, std::map<std::int32_t, float>> damageAdds;
};

// The damage formula: the factor times 10, and the weakening it was given.
class Targeting : public ITargetingLinks {
public:
    float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t, ICharacter*, bool& bCrit,
                      bool& doubleCrit, float weakFactor) override {
        // With both crits off the harm is a plain product: factor 1.5 and weakening 0.5 give 1.5 x
        // 10 x 0.5 = 7.5.
        bCrit = doubleCrit = false;
        // Both lists grow in the same call, so entries at the same index belong to the same hit.
        weak.push_back(weakFactor);
        casters.push_back(caster);
        return harmFactor * 10.0f * weakFactor;
    }
    void BuffFired(ICharacter& target, std::int32_t buffId) override {
        fired.push_back(target.Name() + " " + std::to_string(buffId));
    }
    std::vector<float> weak;
    std::vector<ICaster*> casters;
    std::vector<std::string> fired;
};

// Patches how objects leave the pool but not how they return to it, which is why tests can check
// PooledCount.
class ProjectileFixture : public skills_test::SkillsFixture {
protected:
    ProjectileFixture() {
        // Has to happen before a row of this type is delivered, or the delivery would find no
        // class and send the object back.
        ProjectileClassRegistry::Register<LineBullet>(static_cast<ProjectileType>(kLineType));
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetTargeting(targeting);
        auto& patches = Rw::Patch::Registry::Instance();
        patches.Find("FastLayerMask", "Soldier_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kSoldier;
        });
        patches.Find("FastLayerMask", "Enemy_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kEnemy;
        });
        patches.Find("FastLayerMask", "WorldObj_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kWorldObj;
        });
        // The ending and fly filters by camp: Enemy takes the other side, Friend the caster's.
        patches.Find("FastFindTargetMgr", "IsRangeTarget")
            ->Set<bool(FastFindTargetMgr*, ICharacter*, const FindTargetRangeType&, ICaster*)>(
                [](FastFindTargetMgr*, ICharacter* unit, const FindTargetRangeType& filter, ICaster* self) {
                    // A unit or caster that is null or has lost its game object fails whatever the
                    // filter says.
                    if (!unit || !self || !unit->GameObject() || !self->GameObject()) return false;
                    // Layers are compared for equality alone. For a soldier on layer 8, Enemy
                    // accepts 9 and also the world object's 11, while Friend accepts 8.
                    const bool same = unit->GameObject()->Layer() == self->GameObject()->Layer();
                    switch (filter.mSkillTargetCampType) {
                        case SkillTargetCampType::Enemy:
                            return !same;
                        case SkillTargetCampType::Friend:
                            return same;
                        default:
                            return true;
                    }
                });
        patches.Find("DataManager", "GetProjectileById")
            ->Set<const ::projectile*(DataManager*, std::int32_t)>([this](DataManager*, std::int32_t id) {
                const auto it = projectiles.find(id);
                // Returns the stored row itself, so edits a test makes after ProjectileRow are
                // seen by the next lookup. An unknown id gives null.
                return it == projectiles.end() ? nullptr : it->second.get();
            });
        // The pool's deliveries wait for the test.
        patches.Find("PoolManager", "Pop", 1)
            ->Set<void(PoolManager*, const std::string&, const PoolManager::PopCallback&, ReLoadClassify,
                       eResCachePolicy)>([this](PoolManager*, const std::string& key,
                                                const PoolManager::PopCallback& callback, ReLoadClassify,
                                                eResCachePolicy) {
                // No callback runs inside Pop, so SpawnBullet returns before its projectile
                // exists.
                pending.push_back({key, callback});
            });
        patches.Find("PoolManager", "AddAttachment")
            ->Set<void(PoolManager*, const ::projectile&, engine::Vector3, IAttachmentFighter*)>(
                [this](PoolManager*, const ::projectile& row, engine::Vector3, IAttachmentFighter* target) {
                    attachments.push_back(
                        std::to_string(row.Id) + " on " +
                        (target && target->gameObject() ? target->gameObject()->Name() : "none"));
                });
        // Binds the address of a fixture member, so the destructor has to unbind it before that
        // member is gone.
        DebugMgr::BindLogSwitch(&logDebug);  // the factory's warnings are debug lines
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
        ProjectileFactory::Instance().ResetStats();
    }
    // Some hooks captured this fixture; one left in place would run in a later test with a pointer
    // to a destroyed object.
    ~ProjectileFixture() override {
        PoolManager::Instance = nullptr;
        DebugMgr::BindLogSwitch(nullptr);
        auto& patches = Rw::Patch::Registry::Instance();
        for (const char* name : {"Soldier_LayerValue", "Enemy_LayerValue", "WorldObj_LayerValue"})
            patches.Find("FastLayerMask", name)->Clear();
        patches.Find("FastFindTargetMgr", "IsRangeTarget")->Clear();
        patches.Find("DataManager", "GetProjectileById")->Clear();
        patches.Find("PoolManager", "Pop", 1)->Clear();
        patches.Find("PoolManager", "AddAttachment")->Clear();
    }

    // A row of the straight flier: speed, end buffs, no filter unless given.
    ::projectile& ProjectileRow(std::int32_t id, std::vector<float> speed = {10.0f}) {
        auto row = std::make_unique<::projectile>();
        row->Id = id;
        row->type = kLineType;
        row->effectName = "Arrow";
        row->speed = std::move(speed);
        row->startPoint = std::make_unique<TDProjectilePoint>();
        row->startPoint->enept = EndPointType::Self;
        row->endPoint = std::make_unique<TDProjectilePoint>();
        row->endPoint->enept = EndPointType::Target;
        ::projectile& r = *row;
        // Storing a row under an id already in use destroys the former one, so a reference from an
        // earlier call with that id must not be used again. The move itself leaves the new row
        // where it is, and r stays valid.
        projectiles[id] = std::move(row);
        return r;
    }
    static void SetFilter(::projectile& row, SkillTargetCampType camp) {
        row.FindTargetRange = std::make_unique<TDSkillFindTagetRange>();
        // The id varies with the camp, so filters for different camps do not share one.
        row.FindTargetRange->_sourceDataStringId = 900 + static_cast<int>(camp);
        row.FindTargetRange->_targetCampType = camp;
        row.FindTargetRange->_targetTypes = {SkillTargetType::Both};
    }

    // A fighter on a side with a unit-sized trigger-pass collider, at x along the flight line.
    skills_test::SkillFighter* Unit(const std::string& name, int layer, float x) {
        skills_test::SkillFighter* f = Fighter(layer);
        // The buff and targeting logs record the target by this name.
        f->GameObject()->SetName(name);
        f->SetPosition({x, 0, 0});
        f->GameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        f->SetOwner(f);
        return f;
    }
    // A pooled effect object with a small trigger collider.
    engine::GameObject* EffectObject(const std::string& name = "arrow") {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::SphereCollider>();
        // Against a Unit's radius of 0.5 the two colliders touch once their centres are 0.6 apart.
        c->SetRadius(0.1f);
        c->SetIsTrigger(true);
        go->SetActive(false);
        return go;
    }
    // The next waiting delivery gets the object (a new effect object by default).
    engine::GameObject* Deliver(engine::GameObject* go = nullptr) {
        // This check does not stop the test, so the null return below keeps it from reading an
        // empty queue.
        EXPECT_FALSE(pending.empty());
        if (pending.empty()) return nullptr;
        auto next = pending.front();
        // Removed before the callback runs, so a callback that asks the pool again adds to a queue
        // already in order.
        pending.erase(pending.begin());
        if (!go) go = EffectObject();
        next.second(go);
        // Returned even if the factory refused the object; whether a projectile lives on it has to
        // be asked of the cache.
        return go;
    }
    static std::int32_t EffectKey(const std::string& name = "Arrow") {
        // The default name matches the effectName set by ProjectileRow, so the key is the one a
        // returned projectile object is counted under.
        return PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(name));
    }
    // Fires the row from the sender at the target and delivers at once; the projectile on it.
    Projectile* Fire(std::int32_t rowId, ICaster* sender, ICharacter* target, std::int32_t skillId = -1) {
        // Deliver serves the oldest request, so an undelivered spawn from before would be answered
        // in place of this one. Call Fire with an empty queue.
        ProjectileFactory::Instance().SpawnBullet(skillId, rowId, sender, target, {}, 0, false, false);
        engine::GameObject* go = Deliver();
        return go ? FastCasterCacheExtend::FastGetCache<Projectile>(go) : nullptr;
    }

    std::shared_ptr<Buffs> buffs = std::make_shared<Buffs>();
    std::shared_ptr<Targeting> targeting = std::make_shared<Targeting>();
    std::map<std::int32_t, std::unique_ptr<::projectile>> projectiles;
    // Requests in the order they were made, each with its pool key and callback; Deliver takes
    // from the front.
    std::vector<std::pair<std::string, PoolManager::PopCallback>> pending;
    std::vector<std::string> attachments;
    PoolManager* pool = nullptr;
    bool logDebug = true;
};

}  // namespace projectile_test
