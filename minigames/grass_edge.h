#pragma once
// Grass tufts along the edges of the remaining ground: after every change of the ground each
// polygon edge but the closing one gets a tuft every 0.3 units, 0.36 below the ground. Tufts are
// pooled and reused in queue order, so an unchanged ground moves none and keeps the count (the
// scene compares counts to decide on a vibration).

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pooled_class_object.h"
#include "minigames/clip_shapes.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class IResCache;
namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class GrassEdge : public Pool::PooledClassObject {
public:
    static constexpr const char* ResUrl = "Assets/Art/Prefab/CutVx/Grass.prefab";

    GrassEdge() = default;
    ~GrassEdge() override;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;

    void OnLoadComplete(IResCache* cache);
    void SetPosition(engine::Vector3 pos);
    void SetColor();

    IResCache* resCache = nullptr;
    engine::Ref<engine::GameObject> mGrass;
    bool IsShowing = false;
    engine::Vector3 Position{};
    engine::Ref<engine::MeshRenderer> meshRenderer;

private:
    engine::LifeToken m_life;  // outlived by late loads; revoked by Dispose
};

class GrassEdgeService {
public:
    static constexpr float kSpacing = 0.3f;
    static constexpr float kDepth = 0.36f;

    GrassEdgeService() = default;
    ~GrassEdgeService();
    GrassEdgeService(const GrassEdgeService&) = delete;
    GrassEdgeService& operator=(const GrassEdgeService&) = delete;

    // Lays tufts along the ground's polygons (points × 100, as the erase container keeps them).
    void SetEdgePositions(const Erase::ClipPaths& subjects);
    void SetEdgePosition(engine::Vector3 grassPos);
    // Gives back the tufts the rebuild did not reach.
    void SetEdgePositionAfter();
    std::int32_t GrassCount() const { return static_cast<std::int32_t>(GrassQueue.size()); }
    void Release();

    std::vector<GrassEdge*> GrassQueue;
    std::int32_t index = 0;
};
