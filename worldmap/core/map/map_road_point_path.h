#pragma once
// A road drawn as a row of small point objects along its stored points (x, z on the ground, y the
// yaw): every interval-th point shows, the others wait parked far away; each point shows one of
// four atlas cells by road type, king or ordinary road, connected or cut. A cut road may flicker
// between its two looks before it settles. Point objects come from the road manager's pool, or,
// when it is empty, are made later by the manager's physics-step drain. Main thread only.

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ModelUV_ST;
class MapRoadPointPath;

enum class RoadType : std::int32_t { King = 0, KingGray = 1, Default = 2, Gray = 3 };

// A point object of the road manager's pool; no TF means the pool had none.
struct RoadObj {
    engine::Ref<engine::Transform> TF;
    engine::Ref<ModelUV_ST> MUV;
};

// A road point waiting for its object.
struct WaitShowRoadPoint {
    engine::Vector3 Pos{};
    std::int32_t _index = 0;
    std::int32_t roadId = 0;
    engine::Ref<MapRoadPointPath> mapRoadPointPath;
    // The path still shows the road that queued the entry.
    bool isCurRoad() const;
};

// Road points are keyed by their exact stored position (two equal positions make one point).
struct RoadPointKeyHash {
    std::size_t operator()(const engine::Vector3& v) const {
        std::uint32_t b[3];
        std::memcpy(b, &v, sizeof b);
        std::size_t h = b[0];
        h = h * 1000003u ^ b[1];
        return h * 1000003u ^ b[2];
    }
};
struct RoadPointKeyEqual {
    bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

class MapRoadPointPath : public engine::MonoBehaviour {
public:
    struct RoadPoint {
        std::int32_t hash = 0;
        std::int32_t _index = 0;
        std::int32_t roadId = 0;
        bool isRecycle = false;
        RoadObj roadObj;
        std::int32_t uvType = -1;
    };

    // Fields in declaration order.
    engine::Ref<engine::GameObject> m_pointGroup;
    std::int32_t roadId = 0;
    engine::Vector3 groupV3{0.0f, 0.02f, 0.0f};
    tsl::ordered_map<engine::Vector3, RoadPoint, RoadPointKeyHash, RoadPointKeyEqual> roadPoint;
    std::vector<engine::Vector3> m_roadPointList;
    static constexpr engine::Vector3 recycleV3{-9999.0f, -9999.0f, -9999.0f};
    bool isEnabled = false;
    engine::Vector3 curScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> recycleRoadTF;
    engine::Ref<engine::Transform> RoadAllPointTF;
    std::int32_t interval = 1;
    RoadType curRoadType = RoadType::Default;
    RoadType unRoadType = RoadType::Gray;
    std::int32_t cityId1 = 0;
    std::int32_t cityId2 = 0;
    float IsChangeTime = 0.0f;
    bool PIsEnabled = false;
    bool IsChange = false;

    std::int32_t RoadId() const { return roadId; }
    engine::GameObject* Entity() const;

    // Whether the point of list index `index` shows at `interval`: -1 shows every point, 0 only
    // index 0 (no division is made for either).
    static bool IsShownAt(std::int32_t index, std::int32_t interval);

    void Start() override;
    void InitTF();
    void InitRoad(std::int32_t id, const std::vector<engine::Vector3>* points);
    void SetRoadType();
    void SetRoad();
    void CreateRoadPoint(engine::Transform* parentGo, engine::Vector3 pos, std::int32_t index,
                         ModelUV_ST* muv);
    void CreateRoadPoint(engine::Vector3 pos, std::int32_t index, std::int32_t roadId);
    void UpRoadPointActive(std::int32_t interval);
    void UpRoadPointScale(engine::Vector3 scale);
    void UpRoadPointType();
    // The look for one point (the record is a copy: its stored uvType stays as it was).
    std::int32_t UpRoadType(RoadPoint roadPoint);
    void Flicker();
    // Gives every point object back, drops the road's waiting points and stops a running flicker.
    void RecycleRoadPoint();

    static void RegisterType();

private:
    void UpAllRoadTypes();
    static bool PathConnect(std::int32_t cityId1, std::int32_t cityId2);
};
