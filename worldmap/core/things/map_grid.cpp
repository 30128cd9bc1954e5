/*
 * Runs two independent jobs for a terrain tile. Showing it starts a one-shot timer on the shared
 * update manager that ends in fetching the block's data and entering the block, and hiding it
 * undoes as much of that as has happened. The model's arrival works out seven shader values for
 * six cells and puts them on the renderers by list position. m_registered and isGetData mark the
 * stages of the first job, so they must change together with the registration and the entry they
 * stand for.
 */
#include "worldmap/core/things/map_grid.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/base/element_renderer_setting.h"

namespace GameMap::Things {

int MapGrid::MaskIndex1_Id = engine::Shader::PropertyToID("_MaskIndex1");
int MapGrid::Rotate1_Id = engine::Shader::PropertyToID("_Rotate1");
int MapGrid::MaskIndex2_Id = engine::Shader::PropertyToID("_MaskIndex2");
int MapGrid::Rotate2_Id = engine::Shader::PropertyToID("_Rotate2");
int MapGrid::ElementIndex1_Id = engine::Shader::PropertyToID("_ElementIndex1");
int MapGrid::ElementIndex2_Id = engine::Shader::PropertyToID("_ElementIndex2");
int MapGrid::ElementIndex3_Id = engine::Shader::PropertyToID("_ElementIndex3");

MapGrid::MapGrid(std::shared_ptr<IMapNetData> netData, std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)), CurMapNetData(std::move(netData)) {
    RW_PATCH_CTOR(MapGrid, netData, tramsform);
}

MapGrid::~MapGrid() {
    // The update manager holds a plain pointer to this tile, so a tile destroyed while waiting has
    // to withdraw it.
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
}

bool MapGrid::OnShow(engine::Transform* parent) {
    RW_PATCH(MapGrid, OnShow, parent);
    Base::OnShow(parent);
    if (DelayGetTimer > 0.0f) {
        isGetData = false;
        CurDelayGetTimer = 0.0f;
        // A second show during the wait restarts the timer but does not register the tile twice.
        if (!m_registered) MapCsUpdateMgr::RegisterUpdate(this);
        m_registered = true;
    } else {
        OnGetData();
    }
    return true;
}

void MapGrid::OnHide() {
    RW_PATCH(MapGrid, OnHide);
    Base::OnHide();
    if (DelayGetTimer > 0.0f) {
        // With a delay, isGetData tells whether the block was entered and so has to be left; a
        // tile still waiting only gives up its timer. Without a delay the entry happened in
        // OnShow, so the other branch leaves at once.
        if (isGetData) {
            if (CurMapNetData) CurMapNetData->LeaveMapBlock();
        } else if (m_registered) {
            MapCsUpdateMgr::UnregisterUpdate(this);
            m_registered = false;
        }
        isGetData = false;
    } else if (CurMapNetData) {
        CurMapNetData->LeaveMapBlock();
    }
}

void MapGrid::Update(float dt) {
    RW_PATCH(MapGrid, Update, dt);
    CurDelayGetTimer += dt;
    // The sum must exceed the delay, not just reach it: at 0.15 s a frame, the second frame fires
    // with 0.30. Unregistering then makes it fire once per show.
    if (CurDelayGetTimer <= DelayGetTimer) return;
    MapCsUpdateMgr::UnregisterUpdate(this);
    m_registered = false;
    OnGetData();
}

void MapGrid::OnGetData() {
    RW_PATCH(MapGrid, OnGetData);
    if (!IsShow()) return;
    // Set even without a net data object, since it records that the wait is over; OnHide checks
    // the object again before leaving.
    isGetData = true;
    if (!CurMapNetData) return;
    CurMapNetData->GetData();
    CurMapNetData->EnterMapBlock();
}

void MapGrid::TryCheckDisconnection() {
    RW_PATCH(MapGrid, TryCheckDisconnection);
    if (!CurMapNetData) return;
    CurMapNetData->EnterMapBlock();
    CurMapNetData->SendMessage(true);
}

void MapGrid::CameraZoomChange(std::int32_t zoomType) {
    RW_PATCH(MapGrid, CameraZoomChange, zoomType);
    Base::CameraZoomChange(zoomType);
    if (CurMapNetData) CurMapNetData->SendMessage(false);
}

bool MapGrid::OnChangedVision() {
    RW_PATCH(MapGrid, OnChangedVision);
    return true;
}

// Does not call the base, so the base's resize handling does not run for a terrain tile.
void MapGrid::Resize(float cameraY, float size) {
    RW_PATCH(MapGrid, Resize, cameraY, size);
}

void MapGrid::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(MapGrid, OnEntityLoaded, isLoaded);
    // Without a camera controller the tile takes the second form, the one with plain element
    // indices. The load result is not tested here because Fill returns by itself when there is no
    // model or renderer list.
    if (!GlobalSetting::IsUseComputeShader) {
        const MapCameraController* camera = MapCameraController::Instance();
        if (camera && camera->sceneType == 1)
            OnEntityMap1();
        else
            OnEntityMap2();
    }
    RefreshChange(false);
}

void MapGrid::OnEntityMap1() {
    RW_PATCH(MapGrid, OnEntityMap1);
    Fill(true);
}

void MapGrid::OnEntityMap2() {
    RW_PATCH(MapGrid, OnEntityMap2);
    Fill(false);
}

engine::Vector2Int MapGrid::CellOf(engine::Vector2Int tile, std::int32_t c, std::int32_t r) {
    // Columns grow with the tile's x while rows fall with its y: tile (3, 2) with c = 1 and r = 2
    // gives column 7 and row 2 - 6 = -4.
    return {SIZE_X * tile.x + c, r - SIZE_Y * tile.y};
}

std::array<MapGrid::CellValues, 6> MapGrid::CellValuesOf(const Game::DB::gridInfo_tb& table,
                                                         engine::Vector2Int tile, bool sceneTypeOne) {
    std::array<CellValues, 6> out{};
    std::size_t k = 0;
    for (std::int32_t r = 0; r < SIZE_Y; ++r) {
        // k runs along with the loops, so entry 3 is c = 1, r = 1. Fill relies on this order to
        // match cells with renderers.
        for (std::int32_t c = 0; c < SIZE_X; ++c, ++k) {
            const engine::Vector2Int cell = CellOf(tile, c, r);
            const Game::DB::gridInfo info = table.Item(cell.x, cell.y);
            auto element = [&info](std::size_t i) -> float {
                return i < info.elementType.size() ? static_cast<float>(info.elementType[i]) : 0.0f;
            };
            CellValues& v = out[k];
            v.maskIndex1 = info.maskId1;
            // Rotations are stored as quarter steps and written as a fraction of a turn: 3 becomes
            // 0.75.
            v.rotate1 = static_cast<float>(info.rotation1) * 0.25f;
            v.maskIndex2 = info.maskId2;
            v.rotate2 = static_cast<float>(info.rotation2) * 0.25f;
            const float e0 = element(0), e1 = element(1), e2 = element(2);
            if (!sceneTypeOne) {
                v.element1 = e0, v.element2 = e1, v.element3 = e2;
            } else if (e0 == e1) {
                v.element1 = 2 * e0, v.element2 = 2 * e0 + 1, v.element3 = 2 * e0;
            } else {
                v.element1 = 2 * e0 + 1, v.element2 = 2 * e1 + 1, v.element3 = 2 * e2 + 1;
            }
        }
    }
    return out;
}

void MapGrid::Fill(bool sceneTypeOne) {
    IGameAsset* held = Entity();
    const IGameAsset::RendererList* list = held ? held->renderers() : nullptr;
    const auto& table = MapConfigMgr::Instance().gridInfoData;
    if (!list || !table) return;
    const std::array<CellValues, 6> cells = CellValuesOf(*table, GridPos(), sceneTypeOne);
    engine::MaterialPropertyBlock& block = SharedBlock();
    // Stops at the shorter of the two lists. A null renderer is skipped but still uses up its
    // index, so the cells after it keep their own renderers.
    for (std::size_t k = 0; k < cells.size() && k < list->size(); ++k) {
        engine::MeshRenderer* renderer = (*list)[k].Get();
        if (!renderer) continue;
        const CellValues& v = cells[k];
        // The block is shared between renderers, so all seven values are set each time; one left
        // out would carry over from the cell before.
        block.SetFloat(MaskIndex1_Id, v.maskIndex1);
        block.SetFloat(Rotate1_Id, v.rotate1);
        block.SetFloat(MaskIndex2_Id, v.maskIndex2);
        block.SetFloat(Rotate2_Id, v.rotate2);
        block.SetFloat(ElementIndex1_Id, v.element1);
        block.SetFloat(ElementIndex2_Id, v.element2);
        block.SetFloat(ElementIndex3_Id, v.element3);
        renderer->SetPropertyBlock(block);
    }
}

engine::Color MapGrid::GetColor(SeasonEnum season, float ratio) {
    RW_PATCH(MapGrid, GetColor, season, ratio);
    const ElementRendererSetting* s = ElementRendererSetting::CurrentCfg();
    // White is the neutral result without a setting or a season.
    if (!s || season == SeasonEnum::None) return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return s->MapGrid.GetColor(season, ratio);
}

float MapGrid::GetSnowValue() {
    RW_PATCH(MapGrid, GetSnowValue);
    const ElementRendererSetting* s = ElementRendererSetting::CurrentCfg();
    return s ? s->MapGrid.Snow : 0.0f;
}

engine::Color MapGrid::GetlightColor() {
    RW_PATCH(MapGrid, GetlightColor);
    const ElementRendererSetting* s = ElementRendererSetting::CurrentCfg();
    return s ? s->MapGrid.Lamplight : engine::Color{};
}

}  // namespace GameMap::Things
