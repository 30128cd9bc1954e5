// The action entity registry: creation, removal, domains and the spatial queries.

#include "modes/action/entity_service.h"

#include <utility>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_game_config.h"
#include "platform/core/game_object.h"
#include "util/math_tool.h"
#include "util/p.h"

namespace {

// Turns creation records into pooled entities and keeps them in three linked indexes: mEntitys by
// index, allEntitysByDomain by domain, and mPlayers by role id. CreateHero and CreateTrap both
// lead to CreateEntity, which refreshes the entity already registered under the record's index or
// builds a new one from the kind table and registers it through AddEntity. RemoveEntity undoes
// that registration before it releases the entity. Most queries walk one or two domain tables, and
// the ones that return a list share the single vector temps, so a result holds only until the next
// such call.
template <class T>
ActEntity* ActTakeFromPool() {
    return Pool::ClassObjPool<T>::Get();
}

// Picks the module names for a fighting entity; role wins if both flags are set. Only a role gets
// ActNavAiModlue, a monster gets ActMonsterHeadModule in place of ActHeadModule, and with both
// flags false (bosses and called sprites) there is no head module at all. The strings go unchanged
// to InitEntity.
std::vector<std::string> ActFighterModules(bool role, bool monster) {
    if (role)
        return {"ActBoxSizeModule", "ActStateModule", "ActFormationModule",
                "ActMoveModlue",    "ActSkillModule", "ActHeadModule",
                "ActBufferModule",  "ActNavAiModlue", "ActUIModule"};
    if (monster)
        return {"ActBoxSizeModule", "ActStateModule",       "ActFormationModule", "ActMoveModlue",
                "ActSkillModule",   "ActMonsterHeadModule", "ActBufferModule",    "ActUIModule"};
    return {"ActBoxSizeModule", "ActFormationModule", "ActStateModule", "ActMoveModlue",
            "ActSkillModule",   "ActBufferModule",    "ActUIModule"};
}

// Fills one row of the kind table. Every kind gets the same container path, and resObj is left
// unset here; CreateEntity makes nothing for a kind until its resObj yields an object.
EntityDependencies ActKind(std::vector<std::string> modules, std::function<ActEntity*()> get,
                           EntityDomain domain) {
    EntityDependencies d;
    d.modules = std::move(modules);
    d.GetEntity = std::move(get);
    d.resUrl = EntityService::kContainerUrl;
    d.domain = domain;
    return d;
}

// Returns a squared distance, so callers must square their radius before comparing: a far of 5 is
// tested as 25. This saves a square root per candidate.
float ActSqrGround(engine::Vector3 a, engine::Vector3 b) {
    return WorldMapSystem::MathTool::SqrMagnitude(a, b);
}

// The record's class matches what the sprite type builds from.
bool ActRecordFits(ArpgSpriteType spriteType, const ActEntityInfo& info) {
    if (spriteType == ArpgSpriteType::TrapSprite)
        return dynamic_cast<const AddArpgTrapResponse*>(&info) != nullptr;
    return dynamic_cast<const AddArpgObjectResponse*>(&info) != nullptr;
}

}  // namespace

// Indexing the map creates an empty table for each of the five domains, so GetEntityDomain returns
// an empty table for them, not null, before the first entity arrives.
EntityService::EntityService() {
    for (EntityDomain d : {EntityDomain::Player, EntityDomain::Monster, EntityDomain::Trap,
                           EntityDomain::Collect, EntityDomain::BuffSprite})
        allEntitysByDomain[d];
}

// The table is a function-local static, so all services share it, and the reference is mutable: a
// resObj set through it applies to each later creation of that kind. Bosses and called sprites use
// the same class, modules and domain, and stay distinguishable only by sprite type.
std::map<ArpgSpriteType, EntityDependencies>& EntityService::Dependencies() {
    static std::map<ArpgSpriteType, EntityDependencies> kinds = [] {
        std::map<ArpgSpriteType, EntityDependencies> k;
        k[ArpgSpriteType::RoleSprite] =
            ActKind(ActFighterModules(true, false), ActTakeFromPool<ActPlayerEntity>, EntityDomain::Player);
        k[ArpgSpriteType::BossSprite] =
            ActKind(ActFighterModules(false, false), ActTakeFromPool<ActBossEntity>, EntityDomain::Monster);
        k[ArpgSpriteType::CallSprite] =
            ActKind(ActFighterModules(false, false), ActTakeFromPool<ActBossEntity>, EntityDomain::Monster);
        k[ArpgSpriteType::TrapSprite] =
            ActKind({"ActEffModelModule"}, ActTakeFromPool<ActTrapEntity>, EntityDomain::Trap);
        k[ArpgSpriteType::CollectItem] =
            ActKind({"ActModelModule", "ActCollectModule"}, ActTakeFromPool<ActCollectItemEntity>,
                    EntityDomain::Collect);
        k[ArpgSpriteType::BuffSprite] =
            ActKind({"ActStateModule", "ActMoveModlue", "ActSkillModule"},
                    ActTakeFromPool<ActBuffSpriteEntity>, EntityDomain::BuffSprite);
        k[ArpgSpriteType::BaseSprite] =
            ActKind(ActFighterModules(false, true), ActTakeFromPool<ActMonsterEntity>, EntityDomain::Monster);
        return k;
    }();
    return kinds;
}

ActEntity* EntityService::CreateHero(ArpgSpriteType spriteType,
                                     const std::shared_ptr<AddArpgObjectResponse>& info,
                                     std::int32_t addType) {
    RW_PATCH(EntityService, CreateHero, spriteType, info, addType);
    if (!info) return nullptr;
    return CreateEntity(spriteType, *info, addType);
}

// Passes addType 1, so a trap record never counts as a revive.
ActEntity* EntityService::CreateTrap(ArpgSpriteType spriteType,
                                     const std::shared_ptr<AddArpgTrapResponse>& info) {
    RW_PATCH(EntityService, CreateTrap, spriteType, info);
    if (!info) return nullptr;
    return CreateEntity(spriteType, *info, 1);
}

// Returns null when the record's class is wrong, the sprite type has no row or the row has no
// loaded object. The record must outlive the call only as far as SetModel and OnEntityRefresh need
// it, since it arrives by reference.
ActEntity* EntityService::CreateEntity(ArpgSpriteType spriteType, const ActEntityInfo& info,
                                       std::int32_t addType) {
    RW_PATCH(EntityService, CreateEntity, spriteType, info, addType);
    // A trap record for a role (or an object record for a trap) would be read as the wrong record.
    if (!ActRecordFits(spriteType, info)) {
        P::LogError("action entity " + std::to_string(info.index) + ": the record does not fit sprite type " +
                    std::to_string(static_cast<std::int32_t>(spriteType)));
        return nullptr;
    }
    // addType 2 marks a revive, which is passed on to OnEntityRefresh for new and known entities
    // alike.
    const bool isRevive = addType == 2;
    ActEntity* entity = GetEntityById(info.index);
    // An index that is already registered gets the new model and a refresh with false as the
    // second argument; no pool object is taken and no container is copied. Sending the same record
    // twice therefore leaves one entity.
    if (entity) {
        entity->SetModel(info);
        entity->OnEntityRefresh(info, false, isRevive);
    } else {
        auto& kinds = Dependencies();
        const auto kind = kinds.find(spriteType);
        if (kind == kinds.end()) return nullptr;
        const EntityDependencies& dep = kind->second;
        engine::GameObject* res = dep.resObj.Get();
        // Tested before the pool is asked, so a kind without its object does not take an entity
        // that nobody would give back.
        if (!res) return nullptr;
        entity = dep.GetEntity();
        // Index and domain must be set before AddEntity, because both tables are keyed by them.
        // The model is set before InitEntity and the refresh, so it is there when they run.
        entity->index = info.index;
        entity->Domain = dep.domain;
        entity->SetModel(info);
        engine::GameObject* copy = engine::Object::Instantiate(res);
        entity->InitEntity(copy, dep.modules);
        entity->OnEntityRefresh(info, true, isRevive);
        // Registration comes after InitEntity and the first refresh, so a lookup by this index
        // during those two calls still finds nothing.
        AddEntity(entity);
        // Only object records with a positive role id enter the player index, and the first entity
        // keeps the place: if role 7001 already points to index 12, a new entity 15 with the same
        // role id leaves that entry alone.
        if (const auto* object = dynamic_cast<const AddArpgObjectResponse*>(&info);
            object && object->roleId > 0 && !mPlayers.count(object->roleId))
            mPlayers.emplace(object->roleId, entity);
    }
    entity->OnLoadCallback();
    return entity;
}

// With destroy set the entity goes at once. Otherwise it enters Death for DeathTime and stays
// registered meanwhile; DeathEntityState::LeaveState removes it afterwards, except for role and
// boss sprites. An unknown index does nothing.
void EntityService::DestroyEntity(std::int32_t index, bool destroy) {
    RW_PATCH(EntityService, DestroyEntity, index, destroy);
    ActEntity* entity = GetEntityById(index);
    if (!entity) return;
    if (destroy)
        RemoveEntity(entity);
    else
        entity->EnterState(eEntityState::Death, ActGameConfig::DeathTime);
}

void EntityService::DestroyDomain(EntityDomain domain) {
    RW_PATCH(EntityService, DestroyDomain, domain);
    const DomainTable* table = GetEntityDomain(domain);
    if (!table) return;
    // The indices are copied first because RemoveEntity erases from the very table being walked,
    // which would invalidate the loop's iterators. Going back through the index also means an
    // entity that has left in the meantime is skipped.
    std::vector<std::int32_t> indices;
    for (const auto& entry : *table)
        indices.push_back(entry.first);
    for (std::int32_t index : indices)
        RemoveEntity(index);
}

// Ignores null and an index already in use, so the first entity registered under an index stays.
void EntityService::AddEntity(ActEntity* entity) {
    RW_PATCH(EntityService, AddEntity, entity);
    ActEntity* found = nullptr;
    if (!entity || mEntitys.TryGetValue(entity->index, found)) return;
    mEntitys.Add(entity->index, entity);
    AddEntityToDomain(entity);
}

void EntityService::AddEntityToDomain(ActEntity* entity) {
    RW_PATCH(EntityService, AddEntityToDomain, entity);
    DomainTable& table = allEntitysByDomain[entity->Domain];
    if (!table.count(entity->index)) table.emplace(entity->index, entity);
}

// Does nothing for null or for an index that is no longer registered, which makes a repeated
// removal harmless.
void EntityService::RemoveEntity(ActEntity* entity) {
    RW_PATCH(EntityService, RemoveEntity, entity);
    ActEntity* found = nullptr;
    if (!entity || !mEntitys.TryGetValue(entity->index, found)) return;
    // All table entries go before Release. Release leaves the entity's states, and a removal
    // requested from there then finds no entry and returns. The role id is also read while the
    // model is still set.
    if (DomainTable* table = GetEntityDomain(entity->Domain)) table->erase(entity->index);
    mEntitys.Remove(entity->index);
    if (entity->Domain == EntityDomain::Player) mPlayers.erase(entity->Model->roleId);
    entity->Release();
}

void EntityService::RemoveEntity(std::int32_t index) {
    RW_PATCH_OVERLOAD(EntityService, RemoveEntity, 1, index);
    if (ActEntity* entity = GetEntityById(index)) RemoveEntity(entity);
}

ActEntity* EntityService::GetEntityById(std::int32_t index) const {
    RW_PATCH(EntityService, GetEntityById, index);
    ActEntity* entity = nullptr;
    mEntitys.TryGetValue(index, entity);
    return entity;
}

bool EntityService::TryGetEntityById(std::int32_t index, ActEntity*& entity) const {
    RW_PATCH(EntityService, TryGetEntityById, index, entity);
    entity = GetEntityById(index);
    return entity != nullptr;
}

ActEntity* EntityService::GetEntityByUserId(std::int64_t userId) const {
    RW_PATCH(EntityService, GetEntityByUserId, userId);
    const auto it = mPlayers.find(userId);
    return it == mPlayers.end() ? nullptr : it->second.Get();
}

EntityService::DomainTable* EntityService::GetEntityDomain(EntityDomain Domain) {
    RW_PATCH(EntityService, GetEntityDomain, Domain);
    const auto it = allEntitysByDomain.find(Domain);
    return it == allEntitysByDomain.end() ? nullptr : &it->second;
}

// Every domain other than Player has Player as its enemy, so a trap or a buff sprite also gets the
// player table.
EntityService::DomainTable* EntityService::GetEnemyDomain(EntityDomain Domain) {
    RW_PATCH(EntityService, GetEnemyDomain, Domain);
    return GetEntityDomain(Domain == EntityDomain::Player ? EntityDomain::Monster : EntityDomain::Player);
}

// Fills the shared temps vector in the table's insertion order. Copy the result if another list
// query may run before you finish with it.
std::vector<ActEntity*>& EntityService::GetEntityToDomain(EntityDomain domain) {
    RW_PATCH(EntityService, GetEntityToDomain, domain);
    temps.clear();
    if (const DomainTable* table = GetEntityDomain(domain))
        for (const auto& entry : *table)
            temps.push_back(entry.second);
    return temps;
}

// Sprite types cut across domains, so this walks the whole registry. It reads Model on each entity
// and needs it set; the result is the shared temps vector.
std::vector<ActEntity*>& EntityService::GetEntitysByType(ArpgSpriteType spriteType) {
    RW_PATCH(EntityService, GetEntitysByType, spriteType);
    temps.clear();
    mEntitys.Foreach([&](const std::int32_t&, ActEntity* const& e) {
        if (e->Model->spriteType == spriteType) temps.push_back(e);
    });
    return temps;
}

// Counts the whole Monster domain: bosses and called sprites too, and dead entities that have not
// been removed yet.
std::int32_t EntityService::MonsterCount() const {
    RW_PATCH(EntityService, MonsterCount);
    const auto it = allEntitysByDomain.find(EntityDomain::Monster);
    return it == allEntitysByDomain.end() ? 0 : static_cast<std::int32_t>(it->second.size());
}

// State life times do not advance here; they are counted by EntityState::Update on the per-frame
// registry.
void EntityService::Update() {
    RW_PATCH(EntityService, Update);
    mEntitys.Foreach([](const std::int32_t&, ActEntity* const& e) { e->Update(); });
}

void EntityService::FrameUpdate() {
    RW_PATCH(EntityService, FrameUpdate);
}

void EntityService::OnRelease() {
    RW_PATCH(EntityService, OnRelease);
    mEntitys.Foreach([](const std::int32_t&, ActEntity* const& e) { e->Release(); });
    mEntitys.Clear();
    mPlayers.clear();
}

// Finds the nearest living entity of the given domain; no team is compared, so the caller picks
// the enemy by choosing the domain.
ActEntity* EntityService::GetAreaPosLatelyEnemy(EntityDomain domain, engine::Vector3 Position, float far) {
    RW_PATCH(EntityService, GetAreaPosLatelyEnemy, domain, Position, far);
    const DomainTable* table = GetEntityDomain(domain);
    if (!table) return nullptr;
    ActEntity* best = nullptr;
    // Starting from the squared radius makes one comparison serve as both range limit and search.
    // With far 5, squared distances 30, 16 and 16 give the first 16: 30 is not below 25, and the
    // second 16 is not below the first.
    float bestSqr = far * far;
    for (const auto& [index, e] : *table) {
        if (e->GetIsDead()) continue;
        const float d = ActSqrGround(e->Position(), Position);
        if (d < bestSqr) {
            bestSqr = d;
            best = e;
        }
    }
    return best;
}

// The counterpart for the dead: living entities and the asking entity itself are skipped. Team
// membership is not compared, only the domain.
ActEntity* EntityService::GetDeadTeam(ActEntity* entity, EntityDomain domain, engine::Vector3 Position,
                                      float far) {
    RW_PATCH(EntityService, GetDeadTeam, entity, domain, Position, far);
    const DomainTable* table = GetEntityDomain(domain);
    if (!table) return nullptr;
    ActEntity* best = nullptr;
    float bestSqr = far * far;
    for (const auto& [index, e] : *table) {
        if (!e->GetIsDead() || e == entity) continue;
        const float d = ActSqrGround(e->Position(), Position);
        if (d < bestSqr) {
            bestSqr = d;
            best = e;
        }
    }
    return best;
}

// Dead entities are included, and one exactly at the radius is not. The list is the shared temps
// vector, empty when nothing matches.
std::vector<ActEntity*>& EntityService::GetAreaEntityList(EntityDomain domain, engine::Vector3 Position,
                                                          float far) {
    RW_PATCH(EntityService, GetAreaEntityList, domain, Position, far);
    temps.clear();
    const DomainTable* table = GetEntityDomain(domain);
    if (!table) return temps;
    const float limit = far * far;
    for (const auto& [index, e] : *table)
        if (ActSqrGround(e->Position(), Position) < limit) temps.push_back(e);
    return temps;
}

// Same test as GetAreaEntityList, dead entities included, but it stops at the first match and
// leaves temps untouched.
bool EntityService::IsAreaEntity(EntityDomain domain, engine::Vector3 Position, float far) {
    RW_PATCH(EntityService, IsAreaEntity, domain, Position, far);
    const DomainTable* table = GetEntityDomain(domain);
    if (!table) return false;
    const float limit = far * far;
    for (const auto& [index, e] : *table)
        if (ActSqrGround(e->Position(), Position) < limit) return true;
    return false;
}

// Shared search of GetAreaLatelyEnemy and GetLatelyEnemy: nearest living entity of another team
// that passes the caller's test. The entity must not be null and needs a model. It can never find
// itself, since its own team is excluded.
template <class Qualifies>
ActEntity* EntityService::ClosestEnemy(ActEntity* entity, Qualifies qualifies) {
    ActEntity* best = nullptr;
    float bestSqr = 0.0f;
    for (EntityDomain domain : enemyDomains) {
        const DomainTable* table = GetEntityDomain(domain);
        if (!table) continue;
        for (const auto& [index, e] : *table) {
            if (e->GetIsDead() || e->Model->teamId == entity->Model->teamId || !qualifies(*e)) continue;
            const float d = ActSqrGround(e->Position(), entity->Position());
            // There is no radius here, so the first candidate is taken whatever its distance. On a
            // tie the earlier one stays, which favours the Player domain because enemyDomains
            // lists it first.
            if (!best || d < bestSqr) {
                bestSqr = d;
                best = e;
            }
        }
    }
    return best;
}

ActEntity* EntityService::GetAreaLatelyEnemy(ActEntity* entity, float far) {
    RW_PATCH(EntityService, GetAreaLatelyEnemy, entity, far);
    if (!entity || entity->GetIsDead()) return nullptr;
    // The candidate is asked whether it collides with the entity's area; GetLatelyEnemy asks the
    // other way round, from the attacker to the candidate.
    return ClosestEnemy(entity, [&](const ActEntity& c) { return c.IsAreaCollision(*entity, far); });
}

ActEntity* EntityService::GetLatelyEnemy(ActEntity* entity) {
    RW_PATCH(EntityService, GetLatelyEnemy, entity);
    if (!entity || entity->GetIsDead()) return nullptr;
    return ClosestEnemy(entity, [&](const ActEntity& c) { return entity->IsAttackCollision(c); });
}

// Answers only whether a target exists: the same candidate tests as GetLatelyEnemy, but no
// distances, and it returns at the first hit.
bool EntityService::IsCanAttackEnemy(ActEntity* entity) {
    RW_PATCH(EntityService, IsCanAttackEnemy, entity);
    if (!entity) return false;
    for (EntityDomain domain : enemyDomains) {
        const DomainTable* table = GetEntityDomain(domain);
        if (!table) continue;
        for (const auto& [index, e] : *table)
            if (!e->GetIsDead() && e->Model->teamId != entity->Model->teamId && entity->IsAttackCollision(*e))
                return true;
    }
    return false;
}
