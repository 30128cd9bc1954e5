#pragma once
// The registry of every shown element that scales with the camera height, and the place where the
// scale for a height is computed: a per-zoom-level table chosen by the element's zoom-scale type,
// interpolated linearly between the camera heights of the levels. The camera tells it each new
// height (every element is rescaled) and each new zoom level (every element hears it). Tables
// come from the map camera's zoom levels; a manager made before the camera has levels builds them
// once they exist, answering scale 1 until then. Elements are keyed by identity. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "util/iter_dictionary.h"
#include "worldmap/core/i_world_map_resize.h"

class MapWorldResizeMgr : public GameWorldSingle<MapWorldResizeMgr> {
public:
    using Registry = IterDictionary<IWorldMapResize*, IWorldMapResize*>;
    using AngleOfView = std::map<std::int32_t, float>;
    static constexpr int kLevelCount = 9;

    MapWorldResizeMgr();

    float CurSize() const { return curSize; }
    float CurrentCameraSize() const { return m_currentCameraSize; }
    void SetCurrentCameraSize(float value) { m_currentCameraSize = value; }
    Registry& GetElements() { return list; }

    void AddElement(IWorldMapResize* element);
    void RemoveElement(IWorldMapResize* element);
    void resize(float cameraY);
    void resize(IWorldMapResize* mapResize);
    void resize(float cameraY, IWorldMapResize* mapResize);
    void OnForeachResize(IWorldMapResize* hashCode, IWorldMapResize* mapResize);
    void CameraZoomChange(std::int32_t zoomType);
    void OnForeachCameraZoomChange(IWorldMapResize* hashCode, IWorldMapResize* mapResize);
    // worldMapAngleOfView: the element's own table, or none.
    float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type, const AngleOfView* worldMapAngleOfView);
    void GetRangeByCameraY(float cameraY, const std::vector<float>& ZoomScaleList, float& rangeStart,
                           float& rangeEnd, float& scaleStart, float& scaleEnd) const;
    float InitCurSize(float cameraY, ZoomScaleType type);
    void SetZoomScaleListDictionary(ZoomScaleType type, std::vector<float> arr);
    void Release();
    void Reset() override;
    void OnInit() override;

    // What tests read.
    const std::map<ZoomScaleType, std::vector<float>>& ZoomScaleListDictionary() const { return m_tables; }
    const std::vector<float>& ZoomList() const { return m_ZoomList; }
    bool HasLevels() const { return m_levelsRead; }

private:
    // Reads the camera's levels once they exist; false (logged once) while they do not.
    bool InitZoomList();

    std::map<ZoomScaleType, std::vector<float>> m_tables;
    std::vector<float> m_ZoomList;
    std::vector<float> m_levelZoomScale;  // m_ZoomScale of each level, for tables built later
    float minCameraY = 0.0f;
    float maxCameraY = 0.0f;
    float curSize = 0.0f;
    float m_currentCameraSize = 0.0f;
    Registry list{64};
    float cameraY = 0.0f;
    std::int32_t zoomType = 0;
    std::vector<float> ZoomScaleList = std::vector<float>(kLevelCount);
    bool m_levelsRead = false;
    bool m_missingLogged = false;
};
