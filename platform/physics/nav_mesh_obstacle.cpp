/*
 * Keeps active obstacles in a list held by the running player. SyncLifecycle adds or removes an
 * obstacle when its active state differs from m_listed, and Listed reads the list back, skipping
 * references that have gone empty.
 */
#include "platform/physics/nav_mesh_obstacle.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// The running player's obstacles in the order they were enabled.
class NavMeshObstacleList final : public PlayerService {
public:
    void Add(NavMeshObstacle* obstacle) { m_obstacles.emplace_back(obstacle); }
    void Remove(const NavMeshObstacle* obstacle) {
        // Entries whose reference has gone empty are dropped in the same pass.
        std::erase_if(m_obstacles,
                      [obstacle](const Ref<NavMeshObstacle>& o) { return !o || o.Get() == obstacle; });
    }
    std::vector<NavMeshObstacle*> Live() const {
        std::vector<NavMeshObstacle*> out;
        for (const Ref<NavMeshObstacle>& o : m_obstacles)
            if (NavMeshObstacle* obstacle = o.Get()) out.push_back(obstacle);
        return out;
    }

private:
    std::vector<Ref<NavMeshObstacle>> m_obstacles;
};

}  // namespace

// m_listed is not copied: starting true, it would make the copy's first active sync return early,
// unlisted.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Behaviour(other), m_radius(other.m_radius), m_height(other.m_height) {}

NavMeshObstacle::~NavMeshObstacle() = default;

Vector3 NavMeshObstacle::Position() const {
    return GetTransform()->Position();
}

std::vector<NavMeshObstacle*> NavMeshObstacle::Listed() {
    Player* player = Player::Current();
    auto* list = player ? player->FindService<NavMeshObstacleList>() : nullptr;
    return list ? list->Live() : std::vector<NavMeshObstacle*>{};
}

void NavMeshObstacle::SyncLifecycle() {
    const bool active = IsActiveAndEnabled() && !IsMarkedForDestroy();
    if (active == m_listed) return;
    Player* player = Player::Current();
    if (active) {
        // m_listed stays false here, so a later sync tries again.
        if (!player) return;
        player->GetService<NavMeshObstacleList>().Add(this);
    } else if (player) {
        if (auto* list = player->FindService<NavMeshObstacleList>()) list->Remove(this);
    }
    // Cleared on deactivation even without a player, so the obstacle can be listed again.
    m_listed = active;
}

}  // namespace engine
