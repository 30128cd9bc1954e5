#pragma once
// InnerCityController: the own city's placement controller, a component on the scene object
// "InnerCityController". It knows the usable cells of the city's rhombus grid (a downward ray scan
// against the grid plane "Mc_CityLine"/"City_Plan(Clone)"), drags the selected building of the own
// city over them at the closest zoom level, draws a green or red footprint under it, commits a
// valid drop as a move and snaps an invalid one back when the selection ends. It also finds the
// first free cell for a new building and selects buildings for the scripts. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "platform/math/vector3_int.h"

class InternalCity;
class map_innerarea;
class Scene3DTouchEvent;
class ScriptBinder;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace WorldMapSystem {
class SceneEntityBase;
}

class InnerCityController : public engine::MonoBehaviour {
public:
    using CityList = std::vector<std::unique_ptr<InternalCity>>;
    static constexpr std::int32_t kMoveSound = 200001;
    static constexpr std::size_t kCellCapacity = 512;
    static constexpr std::int32_t kMaxScanRadius = 64;  // the largest area radius scanned

    static inline bool IsNoRecovery = true;

    // Found by name, or made with that name on first use.
    static InnerCityController& Instance();
    static bool Exists();
    void OnDestroy() override;

    bool GetIsObjValid() const { return IsObjValid; }
    bool IsTouchObj() const { return IsStartMove; }

    // The own city's centre, its live building list and its area (the wall level's row id).
    void Init(engine::Vector3 cityPos, const CityList* list, std::int32_t areaId);
    // An area without a usable map_innerarea row (none, radius or width not above 0) keeps the
    // previous area; with none, the grid has no usable cell and a cell size of 1.
    void SetChangedArea(std::int32_t areaId);
    void AddInnerArea();
    void ReduceInnerArea();
    static float GetInnerScale(const map_innerarea& area);

    void SetSelectActive(bool isActive);
    void SetSelectValid(bool isObjValid, engine::Vector3 worldPos);
    void Clear();
    void CancelScreenClick(bool isCancelObj = true);
    bool TryLogicVec(engine::Vector3 hitPoint, engine::Vector3Int& logicVec) const;
    InternalCity* SlotNotUsed(std::int32_t PosX, std::int32_t PosZ, std::int32_t width, std::int32_t height,
                              bool isStartTouch, bool& isValid);
    bool TryNotUsed(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& z);
    bool IsDisableMoveState(const WorldMapSystem::SceneEntityBase* entity) const;
    bool SelectedCityByIndex(std::int32_t cityId, std::int32_t type = 1, bool autoclick = true);
    void SelectedCity(InternalCity* selectCity);
    void FocusEntity(InternalCity* build);
    // A building about to be destroyed: the selection lets go of it.
    void Forget(const InternalCity* city);

    void OnStartTouch(Scene3DTouchEvent* touch);
    void OnMovedTouch(Scene3DTouchEvent* touch);
    void OnEndTouch(Scene3DTouchEvent* touch);

    // Read access for the client's report and tests.
    const map_innerarea* innerarea() const { return m_innerarea; }
    float cellSize() const { return m_cellSize; }
    std::int32_t innerRow() const { return m_innerRow; }
    std::int32_t innerCol() const { return m_innerCol; }
    float innerWidth() const { return m_innerWidth; }
    float innerHeight() const { return m_innerHeight; }
    const std::vector<engine::Vector3Int>& validVecList() const { return m_validVecList; }
    const std::vector<std::int64_t>& validHashList() const { return m_validHashList; }
    InternalCity* TouchCity() const { return m_TouchCity; }
    engine::Vector2Int StartTouchVec() const { return m_StartTouchVec; }
    engine::Transform* SelectArea() const { return m_SelectArea.Get(); }
    engine::GameObject* McCityLine() const { return m_McCityLine.Get(); }
    engine::Vector3 localPosition() const { return CityPos; }
    // Scans done (a scan runs only for a new area).
    std::int32_t scanCount() const { return m_scanCount; }

    std::int32_t GridSizeZ = 50;  // kept; the placement does not read it
    std::int32_t GridSizeX = 50;

    static void BindScript(ScriptBinder& b);

private:
    struct ZoomArrival;  // a selection waiting for the camera's closest zoom level

    bool HasSelected() const;
    void ScanCells();
    void RegisterHandlers(bool on);
    void SelectEntityByIndex(std::int32_t cityId, std::int32_t type, bool autoclick);

    engine::Ref<engine::GameObject> m_McCityLine;
    const CityList* m_mList = nullptr;
    InternalCity* m_TouchCity = nullptr;
    engine::Vector3 touchCityPosition{};
    engine::Ref<engine::Transform> m_SelectArea;
    bool IsObjValid = false;
    engine::Vector2Int m_StartTouchVec{};
    const map_innerarea* m_innerarea = nullptr;
    std::int32_t m_innerRow = 0;
    std::int32_t m_innerCol = 0;
    float m_cellSize = 1.0f;
    float m_innerWidth = 0.0f;
    float m_innerHeight = 0.0f;
    std::vector<engine::Vector3Int> m_validVecList;
    std::vector<std::int64_t> m_validHashList;
    std::unordered_set<std::int64_t> m_validHashSet;  // the same codes, for look-ups
    bool m_scanned = false;
    engine::Vector3 CityPos{};
    bool IsStartMove = false;
    const InternalCity* m_MovedCity = nullptr;
    std::vector<std::int64_t> tempOccupys;
    std::vector<std::int64_t> m_sortedOccupys;
    engine::Ref<Scene3DTouchEvent> m_TouchData;
    std::int32_t m_scanCount = 0;
};
