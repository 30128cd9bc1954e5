#pragma once
// What the player can see on the world map: vision sources (slot visions, area visions, fixed
// visions of a vision type, disabled areas) become revealers of the fog system; the controller
// keeps copies of the system's fog and vision matrices and answers whether an entity or a world
// position is in vision. A world-map singleton, reset on scene change. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/pooled_class_object.h"
#include "foundation/mono/game_world_single.h"
#include "platform/math/vector3.h"
#include "worldmap/elements/fog/binary_matrix.h"
#include "worldmap/elements/fog/fow_types.h"

namespace Game::SceneCull {
class ISceneObject;
}
namespace WorldMapSystem {
class SceneEntityBase;
}

enum class FogVisionType : std::int32_t { Normal = 0, RoyalBoss = 1 };

class FogVisionMask : public Pool::PooledClassObject {
public:
    void OnRelease() override;
    void OnInit() override;

    void SetVision(std::int32_t x, std::int32_t y, float halfwidth, float halfheight);
    bool IsInVision(float x, float z) const;
    bool IsInVision(engine::Vector3 worldPos) const { return IsInVision(worldPos.x, worldPos.z); }
    void SetValid(bool valid) { isValid = valid; }
    void UpdateRender() {}

    engine::Vector3 position{};
    engine::Vector3 fogPosition{};
    float halfwidth = 0, halfheight = 0;
    float width = 0, height = 0;
    bool IsRelease = false;
    FogVisionType fogType = FogVisionType::Normal;
    bool isValid = true;
    bool IsSlot = true;
    eFOWLayer fogLevel = eFOWLayer::None;
    std::int32_t revealerId = 0;  // a fixed vision's revealer (negative: apart from slot and area ids)
};

class ScriptBinder;

class FogVisionController : public GameWorldSingle<FogVisionController> {
public:
    // CS.FogVisionController: the instance, the vision switches, the scripts' vision lists and
    // the slot test; CS.FogVisionType.
    static void BindScript(ScriptBinder& b);

    struct VisionData {
        std::int32_t slotId = 0;
        std::int32_t vision = 0;
    };

    ~FogVisionController() override;

    void OnInit() override;
    void OnRegisterAfter() override;
    void Reset() override;

    bool IsNotNeedVision() const { return _IsNotNeedVision; }
    void SetIsNotNeedVision(bool value) { _IsNotNeedVision = value; }

    void InitVision();
    void OnDisableAreaVision();
    void OnChangedFogVision(FogVisionType visionType);
    void AddNewVisionList(const std::vector<std::int32_t>* ids, eFOWLayer level);
    void DelNewVisionList(const std::vector<std::int32_t>* ids, eFOWLayer level);
    void DelVision(std::int32_t slotId, eFOWLayer level);
    void AddVisionList(const std::vector<VisionData>* table);
    void SetAllVision(bool isNotNeedVision);
    void ChangeFogOfWar();
    void SetVisionMatrix(const BinaryMatrix& fogMatrix, const BinaryMatrix& visionMatrix);
    void SetOpenAllFog(bool isOpen);
    void SetOpenAllVision(bool isOpen);

    bool IsInVision(const WorldMapSystem::SceneEntityBase* entity) const;
    bool IsInVision(eFOWLayer layer, engine::Vector3 worldPos) const;
    bool IsInVision(std::int32_t slotId) const;
    bool IsDisableVision(float x, float z) const;

    // The layer an entity of that class is tested on (the unqualified class name).
    static eFOWLayer FogCullType(const std::string& className);

    bool isShow = true;
    static inline bool OpenAllFog = false;
    static inline bool OpenAllVision = false;
    static inline std::map<std::string, eFOWLayer> FogCullTypes{{"LegionPlayer", eFOWLayer::Vision},
                                                                {"BattleGround", eFOWLayer::Vision}};
    static inline eFOWLayer BattleFogLayer = eFOWLayer::Vision;
    std::vector<Game::SceneCull::ISceneObject*> FogList;
    std::map<std::int32_t, FogVisionMask*> visions;
    std::vector<FogVisionMask*> fixedvisions;
    std::vector<FogVisionMask*> disablevisions;
    FogVisionType CurVisionType = FogVisionType::Normal;
    static inline bool isCrossDisableVision = true;
    std::unique_ptr<BinaryMatrix> fogMatrix;
    std::unique_ptr<BinaryMatrix> visionMatrix;

private:
    void ReleaseDisabled();
    // Hands the disabled areas to the fog system's next pass.
    void PublishDisabled() const;
    bool _IsNotNeedVision = false;
};
