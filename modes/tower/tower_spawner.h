#pragma once
// The spawner of a born node: it keeps the waves handed to it in order and releases the monsters
// of the current one at the wave's intervals (the boss only when asked), each a tower enemy made
// from the model pool under the battle's enemy root that walks to the spawner's end point. Main
// thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"

class TowerEnemy;
class monster;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TowerSpawner {
public:
    // One wave of a spawner.
    class Task : public std::enable_shared_from_this<Task> {
    public:
        using Callback = std::function<void(TowerEnemy*)>;
        // The local rotation angles of every spawned monster.
        static inline const engine::Vector3 defAngles{0.0f, 180.0f, 0.0f};

        Task(std::int32_t seq, std::vector<std::int32_t> monsterIds, std::vector<float> times,
             std::vector<std::int32_t> monsterLevel, std::int32_t bossId, std::int32_t bossLevel,
             std::string bosses);

        // One tick: true while the task has monsters left to spawn.
        bool Spawn(engine::Vector3 start_point, engine::Vector3 end_point);
        bool SpawnBoss(engine::Vector3 start_point, engine::Vector3 end_point);
        void SpawnEnemy(engine::Transform* trSpawn, std::int32_t monsterId, engine::Vector3 start_point,
                        std::int32_t modelLv, Callback _callback);
        void OnSpawnEnemyCallback(engine::GameObject* enemy, const ::monster* tbMonster,
                                  const std::string& modelName, engine::Transform* trSpawn,
                                  std::int32_t monsterId, engine::Vector3 start_point, std::int32_t modelLv,
                                  const Callback& _callback);
        // Nothing sets complete and nothing waits on a task.
        bool keepWaiting() const { return !complete; }
        std::int32_t MonsterCount() const { return static_cast<std::int32_t>(monsterIds.size()); }

        std::int32_t seq = 0;
        std::vector<std::int32_t> monsterIds;
        std::vector<float> times;
        std::vector<std::int32_t> monsterLevel;
        float interval = 0.0f;
        std::int32_t bossId = 0;
        std::int32_t bossLevel = 0;
        std::string bosses;
        bool complete = false;
        std::int32_t index = 0;
        float clock = 0.0f;

    private:
        // The completion of a spawned monster at wave position `position` (1-based).
        Callback Arrival(std::int32_t position, engine::Vector3 end_point) const;
    };

    TowerSpawner(engine::Vector3 start_point, engine::Vector3 end_point);

    void AddTask(std::shared_ptr<Task> t);
    void Update();
    bool IsEnd() const;
    std::int32_t GetTotal() const;
    std::int32_t GetBoss() const;
    bool SpawnBoss();

    engine::Vector3 start_point{};
    engine::Vector3 end_point{};
    std::deque<std::shared_ptr<Task>> tasks;
    std::int32_t monster_count = 0;
    std::shared_ptr<Task> task_curr;
    std::shared_ptr<Task> task_boss;
};
