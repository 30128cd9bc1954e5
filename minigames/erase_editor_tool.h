#pragma once
// The erase map editor of the cutting mini-game's levels: clip shapes numbered from 1001 and
// obstacle records from 2001 in the level being edited, added once and removed with their marker
// objects ("<description>_<hash code>", children of the tool). The editing scene drives it; the
// designer's windows select the level. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/generated/records/CutVxBuilding.h"
#include "minigames/clip_shapes.h"
#include "minigames/cutvx_enums.h"
#include "minigames/erase_container.h"
#include "minigames/erase_map_config.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace EraseEditor {

// The descriptions and the per-value attributes of the level records' tags.
class EnumHelper {
public:
    EnumHelper() = delete;
    // The tag's description, or none for a value outside the enumeration.
    static std::optional<std::string> GetDescription(CutVx::EraseClipType value);
    static std::optional<std::string> GetDescription(CutVx::CutVxObstacleType value);
    // The first attribute of kind T of the tag, or none.
    template <class T, class E>
    static std::optional<T> GetCustomAttribute(E value) {
        return CutVx::ClsEnumTypeOf(value);
    }
};

// The marker component of a clip shape: the shape, and the same shape in the field of its kind
// (null there when its class is not the kind's).
class EraseClipShape : public engine::MonoBehaviour {
public:
    void SetCfg(std::shared_ptr<Erase::ClipBase> clip);

    std::shared_ptr<Erase::ClipBase> cfg;
    std::shared_ptr<Erase::ClipCircle> mCircle = std::make_shared<Erase::ClipCircle>();
    std::shared_ptr<Erase::ClipTriangle> mTriangle = std::make_shared<Erase::ClipTriangle>();
    std::shared_ptr<Erase::ClipRectangle> mRectangle = std::make_shared<Erase::ClipRectangle>();
    std::shared_ptr<Erase::ClipSector> mSector = std::make_shared<Erase::ClipSector>();
    std::shared_ptr<Erase::ClipSidePolygon> mSidePolygon = std::make_shared<Erase::ClipSidePolygon>();
    std::shared_ptr<Erase::ClipPointPolygon> mPointPolygon = std::make_shared<Erase::ClipPointPolygon>();
    std::shared_ptr<Erase::ClipPolygon> mPolygon = std::make_shared<Erase::ClipPolygon>();
    std::shared_ptr<Erase::EraseGrassTerrain> mGrassTerrain = std::make_shared<Erase::EraseGrassTerrain>();
    std::vector<engine::Ref<engine::GameObject>> nodes;
};

// The marker component of an obstacle record: the record, and the same record in the member of
// its kind (null there when its class is not the kind's).
class CutVxObstacleShape : public engine::MonoBehaviour {
public:
    void SetCfg(std::shared_ptr<CutVx::DObstacleBase> record);

    std::shared_ptr<CutVx::DObstacleBase> cfg;
    std::shared_ptr<CutVx::DHeroObstacle> mHero = std::make_shared<CutVx::DHeroObstacle>();
    std::shared_ptr<CutVx::DSoldierObstacle> mSoldier = std::make_shared<CutVx::DSoldierObstacle>();
    std::shared_ptr<CutVx::DTrapObstacle> mTrap = std::make_shared<CutVx::DTrapObstacle>();
    std::shared_ptr<CutVx::DResistObstacle> mResist = std::make_shared<CutVx::DResistObstacle>();
    std::shared_ptr<CutVx::DTallyObstacle> mTally = std::make_shared<CutVx::DTallyObstacle>();
    std::shared_ptr<CutVx::DGemObstacle> mGem = std::make_shared<CutVx::DGemObstacle>();
    std::vector<engine::Vector3> nodes;
};

class EraseEditorTool : public engine::MonoBehaviour {
public:
    struct EraseEditorConfig {
        EraseEditorConfig();
        std::shared_ptr<CutVx::EraseMapConfig> Config;
        std::string Name;
        std::string Url;
        bool IsNewly = false;
        bool IsLoad = false;
    };

    static constexpr const char* DataUrl = "Assets/Art/Art_CutVx/Data/";
    // The name its object is made under (the tower-defence editor's, kept as the scenes have it).
    static constexpr const char* kObjectName = "TowerdefenseEditorTool";
    static inline bool IsInit = false;

    // The tool of the scene. The first lookup of the process destroys a tool left over from an
    // earlier session; a missing tool is made with its pick surface. Init on every lookup.
    static EraseEditorTool* Inst();
    // The pick surface's size.
    void Init();
    // The container with the three ground materials, the old pieces under "EraseContainer"
    // destroyed, and the circle and hero templates.
    void Awake() override;

    // A new record of the tag's class with the next obstacle id (and the first building of its
    // type for a building record).
    std::shared_ptr<CutVx::DObstacleBase> CreateObstacleCfg(CutVx::CutVxObstacleType obstacleType);
    // The building rows of that type, with their names and ids in the same order.
    std::vector<const CutVxBuilding*> GetBuildListData(std::int32_t type, std::vector<std::string>& titles,
                                                       std::vector<std::int32_t>& ids) const;
    // The first building row with that id, or null.
    const CutVxBuilding* GetBuildData(std::int32_t buildId) const;
    // Obstacle records have no marker of their own.
    void CreateObstacleRender(const std::shared_ptr<CutVx::DObstacleBase>& record);
    void DelObstacleRender(const std::shared_ptr<CutVx::DObstacleBase>& record);
    // Markers of every clip, the grass terrain and every record of the selected level.
    void LoadMapConfig();
    // The selected level's markers destroyed and its clip and record lists emptied.
    void Clear();

    // A new shape of the tag's class with the next clip id; null for a tag without a shape class.
    std::shared_ptr<Erase::ClipBase> CreateClipCfg(CutVx::EraseClipType clipType);
    // 0 without a selected level, else max(1000, every clip id) + 1.
    std::int32_t GetClipMaxCfgId() const;
    // 0 without a selected level, else max(2000, every obstacle id) + 1.
    std::int32_t GetObstacleMaxCfgId() const;
    // Appends the shape (and its marker) unless the level holds it already.
    void AddClipCfg(const std::shared_ptr<Erase::ClipBase>& cfg);
    void AddObstacleCfg(const std::shared_ptr<CutVx::DObstacleBase>& cfg);
    // Removes the shape from the level and its marker, the child named by the marker rule.
    void DelClipCfg(const std::shared_ptr<Erase::ClipBase>& clip);
    void DelObstacleCfg(const std::shared_ptr<CutVx::DObstacleBase>& record);
    void CreateClipRender(const std::shared_ptr<Erase::ClipBase>& clip);
    // "<description of the tag>_<hash code>".
    static std::string MarkerName(const Erase::ClipBase& clip);
    static std::string MarkerName(const CutVx::DObstacleBase& record);

    std::optional<EraseEditorConfig> mSelectCfg;
    std::shared_ptr<Erase::EraseContainer> eraseContainer;
    std::shared_ptr<Erase::ClipBase> mClickClipCfg;
    std::shared_ptr<CutVx::DObstacleBase> mClickObstacleCfg;
    std::int32_t IsClickType = 0;
    std::vector<const CutVxBuilding*> buildingsData;

private:
    static inline engine::Ref<EraseEditorTool> s_inst;
    void DestroyMarker(const std::string& name);
};

}  // namespace EraseEditor
