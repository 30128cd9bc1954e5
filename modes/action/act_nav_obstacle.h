#pragma once
// The scene's navigation-mesh obstacles (walls, rocks) and the entities now sprinting: every
// obstacle is switched off while at least one entity with a navigation agent sprints, so that a
// rush is never blocked. The manager lives on the scene from its start to its destruction; each
// obstacle registers itself while enabled. Main thread.

#include <vector>

#include "assets/pooled_class_object.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class ActEntity;
namespace engine {
class NavMeshObstacle;
}

class ActNavObstacle : public AbsComMono {
public:
    engine::Ref<engine::NavMeshObstacle> meshObstacle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class ActNavObstacleMgr {
public:
    void Register(ActNavObstacle* obstacle);
    void UnRegister(ActNavObstacle* obstacle);
    void AddNavEntity(ActEntity* entity);
    void RemoveNavEntity(ActEntity* entity);
    // Both lists emptied; the obstacles keep their enabled state.
    void Clear();

    std::vector<engine::Ref<ActNavObstacle>> obstacles;
    std::vector<Pool::PoolRef<ActEntity>> SprintEntitys;  // not owned: the entities belong to their pools
    bool IsEnable = true;

private:
    void Apply();
};
