/*
 * Sets up process-wide state for map element tests and takes it down again. The constructor writes
 * the model and settings to the fixture's directory, swaps in a resource table with one more row,
 * and installs a recording city link and a routine host. Tests then build a camera rig or a shown
 * element through the helpers and read the results from the counters, the Lua parts list and the
 * renderers' property blocks. The helpers run frames themselves, because the rig and the model
 * take effect a frame later.
 */
#pragma once
// The map entities' fixture with a tinted model template ("Tinted": renderers A and B), its
// worldMapRes row, the element renderer settings asset, a parts manager that also writes down
// resizes and zoom levels, a city link that writes down the interaction window, a root component
// for routines, and a map camera rig whose nine levels stand at heights 380, 500, 600 .. 1200
// (scales 1.0, 1.1 .. 1.8; field scales 2.0 .. 2.8).

#include <memory>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/io/text_asset.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "util/game_utility_content_links.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/tests/map_fixture.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/world_map_elements_links.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace chain_test {

inline constexpr const char* kTinted = "Assets/Art/Prefab/Map/Tinted.prefab";
// Ties the pieces together: the added row carries this id and the model path, and Shown gives the
// same id to the element's data.
inline constexpr std::int32_t kTintedRes = 300;

// Each call appends one line to the Lua list "parts", such as "zoom 7 2" for hash id 7 and zoom 2.
// The chunk adds functions to ElementPartsMgr, so that table and the list must exist in the Lua
// state.
inline const char* const kResizeParts = R"(
function ElementPartsMgr:ResizeCtrl(hashId, size) parts[#parts + 1] = "resize " .. hashId .. " " .. size end
function ElementPartsMgr:CameraZoomChangeCtrl(hashId, zoom) parts[#parts + 1] = "zoom " .. hashId .. " " .. zoom end
)";

class WindowCity : public IWorldMapCityLinks {
public:
    void CloseInteractionWindow() override { ++closes; }
    // Always answers true with the same position, so a test can compare against (100, 0, -200) and
    // use the counter to see whether it was asked at all.
    bool InteractionWindowPosition(engine::Vector3& position) override {
        ++positionAsks;
        position = {100.0f, 0.0f, -200.0f};
        return true;
    }
    int closes = 0;
    int positionAsks = 0;
};

// Adds nothing of its own; it is a concrete component whose object can run routines.
class RoutineHost : public engine::MonoBehaviour {};

class EntryHost : public IGameEntryHost {
public:
    // Keeps an engine reference to the component, not ownership.
    explicit EntryHost(engine::MonoBehaviour* host) : m_host(host) {}
    engine::MonoBehaviour* Instance() const override { return m_host.Get(); }

private:
    engine::Ref<engine::MonoBehaviour> m_host;
};

// The using declaration makes AlphaTween callable from a test; the base must be named with its
// template argument because it depends on T.
template <class T>
class TintedElement : public WorldMapResizeElement<T> {
public:
    explicit TintedElement(std::shared_ptr<const IMapPosTramsform> t)
        : WorldMapResizeElement<T>(std::move(t)) {}
    using DynamicChangeElement<T>::AlphaTween;
};

// The base fixture is constructed first, so its directory, resource table and Lua state are there
// for this constructor to extend.
class ChainFixture : public map_test::MapFixture {
protected:
    ChainFixture() {
        dir.Write(kTinted, R"({"name": "Tinted", "children": [{"name": "A", "components": ["MeshRenderer"]},
                                                             {"name": "B", "components": ["MeshRenderer"]}]})");
        auto row = std::make_unique<::worldMapRes>();
        row->Id = kTintedRes;
        row->buildModel = kTinted;
        row->width = 1;
        row->height = 1;
        // A new list is filled with copies, since the present one owns its rows through unique
        // pointers. Whoever still holds the old list sees it unchanged.
        auto rows = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        for (const auto& kept : *DataManager::Instance().worldMapResData)
            rows->push_back(std::make_unique<::worldMapRes>(*kept));
        rows->push_back(std::move(row));
        DataManager::Instance().worldMapResData = rows;
        // Emptied together with the swap, so that no lookup entry refers to the former rows.
        DataManager::Instance().worldMapResDict = {};
        engine::ContentRoot::SetPath(dir.Path());
        dir.Write("Resources/Setting/Element Renderer Setting.json", Setting().ToJson());
        // Comes after the file is written and the content root is set, so a setting loaded from
        // here on can be read from this directory.
        ElementRendererSetting::ResetCurrent();
        ZluaMgr::Instance().LuaEnv()->DoString(kResizeParts, "resize parts");
        // The fixture keeps its own shared pointer to read the counters after the link has been
        // used.
        city = std::make_shared<WindowCity>();
        WorldMapLinks::SetCity(city);
        WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
        host = engine::GameObject::Create("GameEntry")->AddComponent<RoutineHost>();
        GameUtilityContentLinks::SetGameEntry(std::make_shared<EntryHost>(host));
    }
    // Runs before the base fixture's destructor. The managers are released while the links are
    // still set; then the links, the current setting and the content root are reset, so they don't
    // carry over to the next test.
    ~ChainFixture() override {
        MapWorldResizeMgr::Instance().Release();
        SeasonMgr::Instance().Release();
        DayNightMgr::Instance().Release();
        GameUtilityContentLinks::SetGameEntry(nullptr);
        WorldMapLinks::SetCity(nullptr);
        ElementRendererSetting::ResetCurrent();
        engine::ContentRoot::Reset();
    }

    static engine::Color Rgba(float r, float g, float b, float a) { return engine::Color{r, g, b, a}; }
    // All four groups get the same colours. The fractions are sums of powers of two, such as
    // 0.875, so a float holds them exactly.
    static ElementRendererSetting Setting() {
        ElementRendererSetting s;
        ElementRendererCfg* cfgs[] = {&s.InternalCity, &s.MapGrid, &s.FogColor, &s.WaterColor};
        for (ElementRendererCfg* c : cfgs) {
            c->Spring = {Rgba(0.5f, 1.0f, 0.5f, 1.0f), Rgba(0.25f, 0.5f, 0.25f, 1.0f)};
            c->Summer = {Rgba(1.0f, 1.0f, 0.0f, 1.0f), Rgba(0.5f, 0.5f, 0.0f, 1.0f)};
            c->Autumn = {Rgba(1.0f, 0.5f, 0.0f, 1.0f), Rgba(0.5f, 0.25f, 0.0f, 1.0f)};
            c->Winter = {Rgba(1.0f, 1.0f, 1.0f, 1.0f), Rgba(0.5f, 0.5f, 1.0f, 1.0f)};
            c->Snow = 0.75f;
            c->Lamplight = Rgba(1.0f, 0.875f, 0.5f, 1.0f);
        }
        s.CampColor.CampColorCfg = {Rgba(1, 1, 1, 1), Rgba(0, 1, 0, 1), Rgba(1, 0, 0, 1), Rgba(0, 0, 1, 1)};
        return s;
    }

    // The rig with its nine levels; it takes its place as the map camera in the next frame.
    MapCameraController* Rig(const std::vector<float>& heights = {380, 500, 600, 700, 800, 900, 1000, 1100,
                                                                  1200}) {
        engine::GameObject* go = engine::GameObject::Create("MapCameraRoot");
        MapCameraController* rig = go->AddComponent<MapCameraController>();
        // Heights are stored negated, and the scales come from the index: level 4 is "L4" at -800
        // with scale 1.4 and field scale 2.4. A shorter list gives fewer levels with the same
        // scales from the start.
        for (std::size_t i = 0; i < heights.size(); ++i)
            rig->m_CameraAngleOfView.push_back({"L" + std::to_string(i), -heights[i],
                                                1.0f + 0.1f * static_cast<float>(i),
                                                2.0f + 0.1f * static_cast<float>(i), ""});
        player.RunFrame();
        return rig;
    }

    // A shown element of the data class T on the tinted model, its model arrived.
    template <class T>
    std::unique_ptr<TintedElement<T>> Shown(std::int32_t id) {
        // The order matters: ids and grid position are filled in before InitData, the element is
        // shown after that, and the frame at the end lets the model arrive. The caller owns the
        // element.
        auto e = std::make_unique<TintedElement<T>>(transform);
        e->Data()->SetId(id);
        e->Data()->SetWorldMapResId(kTintedRes);
        e->SetGridPos({3, 4});
        e->InitData(false);
        e->OnShow(root.Get());
        Frames(1);
        return e;
    }

    // Empty when no model is held or it has no renderer list, so a test should check the size
    // before indexing. A renderer that is gone can appear as null.
    static std::vector<engine::Renderer*> Renderers(WorldMapSystem::SceneEntityBase& e) {
        std::vector<engine::Renderer*> out;
        if (IGameAsset* held = e.Entity())
            if (const IGameAsset::RendererList* list = held->renderers())
                for (const auto& r : *list)
                    out.push_back(r.Get());
        return out;
    }
    // Returns a copy of the renderer's block as it is now; later changes don't reach it. The
    // renderer must not be null.
    static engine::MaterialPropertyBlock BlockOf(engine::Renderer* r) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block;
    }

    std::shared_ptr<WindowCity> city;
    // Not owned here: the component belongs to its game object.
    RoutineHost* host = nullptr;
};

}  // namespace chain_test
