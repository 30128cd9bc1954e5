#pragma once
// The registry of one action fight: makes entities of the right class and modules from creation
// records, keeps them by index, by domain and (players) by player id, pools them again, and answers
// the spatial questions of modules and skills (squared ground distances, strict comparisons, the
// Player domain before the Monster domain). Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "modes/action/act_entity.h"
#include "platform/core/ref.h"
#include "util/iter_dictionary.h"

namespace engine {
class GameObject;
}

struct EntityDependencies {
    std::vector<std::string> modules;
    std::function<ActEntity*()> GetEntity;
    std::string resUrl;
    engine::Ref<engine::GameObject> resObj;
    EntityDomain domain = EntityDomain::Player;
};

class EntityService {
public:
    using DomainTable = tsl::ordered_map<std::int32_t, ActEntity*>;
    static constexpr const char* kContainerUrl = "Assets/Art/Prefab/ActFight/ActPlayerContainer.prefab";

    EntityService();
    virtual ~EntityService() = default;

    // The kind table, built on first use and kept for the process.
    static std::map<ArpgSpriteType, EntityDependencies>& Dependencies();

    ActEntity* CreateHero(ArpgSpriteType spriteType, const std::shared_ptr<AddArpgObjectResponse>& info,
                          std::int32_t addType);
    ActEntity* CreateTrap(ArpgSpriteType spriteType, const std::shared_ptr<AddArpgTrapResponse>& info);
    ActEntity* CreateEntity(ArpgSpriteType spriteType, const ActEntityInfo& info, std::int32_t addType);
    void DestroyEntity(std::int32_t index, bool destroy);
    void DestroyDomain(EntityDomain domain);

    void AddEntity(ActEntity* entity);
    void AddEntityToDomain(ActEntity* entity);
    void RemoveEntity(ActEntity* entity);
    void RemoveEntity(std::int32_t index);
    ActEntity* GetEntityById(std::int32_t index) const;
    bool TryGetEntityById(std::int32_t index, ActEntity*& entity) const;
    ActEntity* GetEntityByUserId(std::int64_t userId) const;
    IterDictionary<std::int32_t, ActEntity*>& Entitys() { return mEntitys; }
    DomainTable* GetEntityDomain(EntityDomain Domain);
    DomainTable* GetEnemyDomain(EntityDomain Domain);
    std::vector<ActEntity*>& GetEntityToDomain(EntityDomain domain);
    std::vector<ActEntity*>& GetEntitysByType(ArpgSpriteType spriteType);
    std::int32_t MonsterCount() const;

    void Update();
    virtual void FrameUpdate();
    virtual void OnRelease();

    ActEntity* GetAreaPosLatelyEnemy(EntityDomain domain, engine::Vector3 Position, float far);
    ActEntity* GetDeadTeam(ActEntity* entity, EntityDomain domain, engine::Vector3 Position, float far);
    std::vector<ActEntity*>& GetAreaEntityList(EntityDomain domain, engine::Vector3 Position, float far);
    bool IsAreaEntity(EntityDomain domain, engine::Vector3 Position, float far);
    ActEntity* GetAreaLatelyEnemy(ActEntity* entity, float far);
    ActEntity* GetLatelyEnemy(ActEntity* entity);
    bool IsCanAttackEnemy(ActEntity* entity);

    std::unordered_map<std::int64_t, Pool::PoolRef<ActEntity>> mPlayers;
    IterDictionary<std::int32_t, ActEntity*> mEntitys;
    std::map<EntityDomain, DomainTable> allEntitysByDomain;
    std::vector<ActEntity*> temps;
    static inline const std::vector<EntityDomain> enemyDomains{EntityDomain::Player, EntityDomain::Monster};

private:
    template <class Qualifies>
    ActEntity* ClosestEnemy(ActEntity* entity, Qualifies qualifies);
};
