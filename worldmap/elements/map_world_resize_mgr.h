#pragma once
// The registry of every shown element that scales with the camera height, and the place where the
// scale for a height is computed: a per-zoom-level table chosen by the element's zoom-scale type,
// interpolated linearly between the camera heights of the levels. The camera tells it each new
// height (every element is rescaled) and each new zoom level (every element hears it). Tables
// come from the map camera's zoom levels; a manager made before the camera has levels builds them
// once they exist, answering scale 1 until then. Elements are keyed by identity. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "worldmap/core/angle_of_view_table.h"
#include "worldmap/core/i_world_map_resize.h"

namespace WorldMapSystem {
class SceneEntityBase;
}

// The registered elements in the order they came. A removal leaves a hole, closed at the start of
// the next walk, so hiding many elements costs each one lookup. A walk visits those registered
// when it began and still registered when their turn comes; elements added during a walk wait for
// the next one.
class MapResizeRegistry {
public:
    void Add(IWorldMapResize* element);  // one already in keeps its place
    void Remove(IWorldMapResize* element);
    void Clear();
    std::int32_t Count() const { return static_cast<std::int32_t>(m_index.size()); }
    bool Contains(IWorldMapResize* element) const { return m_index.count(element) != 0; }
    std::size_t Holes() const { return m_holes; }

    template <class F>
    void Foreach(F&& visit) {
        if (m_walking == 0) Compact();
        ++m_walking;
        struct Done {
            int& walking;
            ~Done() { --walking; }
        } done{m_walking};
        const std::size_t end = m_order.size();
        for (std::size_t i = 0; i < end; ++i)
            if (IWorldMapResize* element = m_order[i]) visit(element);
    }

private:
    void Compact();

    std::vector<IWorldMapResize*> m_order;  // null: removed
    std::unordered_map<IWorldMapResize*, std::size_t> m_index;
    std::size_t m_holes = 0;
    int m_walking = 0;
};

class MapWorldResizeMgr : public GameWorldSingle<MapWorldResizeMgr> {
public:
    using Registry = MapResizeRegistry;
    using AngleOfView = std::map<std::int32_t, float>;
    static constexpr int kLevelCount = 9;

    MapWorldResizeMgr();

    float CurSize() const { return curSize; }
    float CurrentCameraSize() const { return m_currentCameraSize; }
    void SetCurrentCameraSize(float value) { m_currentCameraSize = value; }
    Registry& GetElements() { return list; }

    void AddElement(IWorldMapResize* element);
    void RemoveElement(IWorldMapResize* element);
    // An element freed while still registered (shown) leaves the registry and the streaming
    // position table; one already gone from the registry costs one lookup.
    void ForgetElement(IWorldMapResize* element, const WorldMapSystem::SceneEntityBase* entity);
    void resize(float cameraY);
    void resize(IWorldMapResize* mapResize);
    void resize(float cameraY, IWorldMapResize* mapResize);
    void OnForeachResize(IWorldMapResize* hashCode, IWorldMapResize* mapResize);
    void CameraZoomChange(std::int32_t zoomType);
    void OnForeachCameraZoomChange(IWorldMapResize* hashCode, IWorldMapResize* mapResize);
    // worldMapAngleOfView: the element's own table, or none.
    float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type, const AngleOfView* worldMapAngleOfView);
    float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type,
                                const AngleOfViewTable* worldMapAngleOfView);
    float GetScaleSizeByCameraY(float cameraY, ZoomScaleType type, std::nullptr_t) {
        return GetScaleSizeByCameraY(cameraY, type, static_cast<const AngleOfViewTable*>(nullptr));
    }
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
    // own(level): the element's scale of a level, or null.
    template <class Own>
    float ScaleByCameraY(float cameraY, ZoomScaleType type, bool hasOwn, const Own& own);

    std::map<ZoomScaleType, std::vector<float>> m_tables;
    std::vector<float> m_ZoomList;
    std::vector<float> m_levelZoomScale;  // m_ZoomScale of each level, for tables built later
    float minCameraY = 0.0f;
    float maxCameraY = 0.0f;
    float curSize = 0.0f;
    float m_currentCameraSize = 0.0f;
    Registry list;
    AngleOfViewTable m_scratch;  // the table of an element that keeps none
    float cameraY = 0.0f;
    std::int32_t zoomType = 0;
    std::vector<float> ZoomScaleList = std::vector<float>(kLevelCount);
    bool m_levelsRead = false;
    bool m_missingLogged = false;
};
