/*
 * Keeps one line control per line id and hands each path request on to that control's line object.
 * A request picks a colour class, finds or creates the control and is stored in the control's
 * fields; UpdateStyle then passes it to the CityPath. If the line object is still loading, the
 * stored request waits and OnLineLoaded applies it. Hiding a line releases its control, which
 * keeps the hidden line object for its next use.
 */
#include "worldmap/core/map/city_path_controller.h"

#include <vector>

#include "assets/class_obj_pool.h"
#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/world_map_links.h"

void CityPathControl::OnInit() {
    RW_PATCH(CityPathControl, OnInit);
    colorType = CityPathColorType::Oneself;
    IsRelease = false;
    // Until a path is set, style -1 makes UpdateStyle do nothing, so a line that loads early does
    // not show old data.
    style = -1;
    // IsFirstLoader prevents a second request when the control is taken again while its first load
    // is still running.
    if (cityPath.Get() || !IsFirstLoader) return;
    IsFirstLoader = false;
    auto* loader = ::SceneEntityBase::CurAssetLoader();
    if (!loader) return;
    // Captured by the callback, which needs the path to give the object back when the control that
    // knows it is gone.
    const std::string url = CurResUrl();
    loader->LoadPrefab(
        url,
        [self = engine::Watched<CityPathControl>(this, m_life), url](engine::Object* obj) {
            if (CityPathControl* control = self.Get()) {
                control->OnLineLoaded(obj);
                return;
            }
            // The control went with its pool: the object goes back to the loader.
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            auto* current = ::SceneEntityBase::CurAssetLoader();
            if (go && current) current->Recive(url, go, false, {});
        },
        eResCachePolicy::SceneCache);
}

void CityPathControl::OnLineLoaded(engine::Object* obj) {
    RW_PATCH(CityPathControl, OnLineLoaded, obj);
    auto* go = dynamic_cast<engine::GameObject*>(obj);
    if (!go) return;
    // A second line object or one that comes after Dispose has no owner here, so it goes back to
    // the loader.
    if (cityPath.Get() || IsDispose) {
        if (auto* loader = ::SceneEntityBase::CurAssetLoader()) loader->Recive(CurResUrl(), go, false, {});
        return;
    }
    cityPath = go->GetComponent<CityPath>();
    if (!cityPath.Get()) {
        if (auto* loader = ::SceneEntityBase::CurAssetLoader()) loader->Recive(CurResUrl(), go, true, {});
        return;
    }
    // The control was released during the load. It keeps the object hidden, and the next OnInit
    // finds cityPath set and loads nothing. If the control was taken again before the load ended,
    // OnInit has cleared IsRelease and the line goes to the new request.
    if (IsRelease) {
        go->SetActive(false);
        return;
    }
    go->GetTransform()->SetParent(nullptr, true);
    // Applies the path that was set while the object was loading; with style still -1 nothing
    // happens.
    UpdateStyle();
}

// The request is stored before it is applied, so a call made before the line has loaded is not
// lost. endTarget may keep an old value, as style 1 does not read it.
void CityPathControl::SetEndPath(ICityPathPosTarget* start, engine::Vector3 end, float speed,
                                 CityPathColorType color) {
    RW_PATCH(CityPathControl, SetEndPath, start, end, speed, color);
    startTarget = start;
    entPos = end;
    Speed = speed;
    colorType = color;
    style = 1;
    UpdateStyle();
}

void CityPathControl::SetTargetPath(ICityPathPosTarget* start, ICityPathPosTarget* end, float speed,
                                    CityPathColorType color) {
    RW_PATCH(CityPathControl, SetTargetPath, start, end, speed, color);
    startTarget = start;
    endTarget = end;
    Speed = speed;
    colorType = color;
    style = 2;
    UpdateStyle();
}

// Can be called at any time: it needs both a path and a loaded line, and whichever comes last
// triggers the real update.
void CityPathControl::UpdateStyle() {
    RW_PATCH(CityPathControl, UpdateStyle);
    CityPath* line = cityPath.Get();
    if (style == -1 || !line) return;
    if (style == 2)
        line->SetTargetPath(startTarget.Get(), endTarget.Get(), Speed, colorType);
    else if (style == 1)
        line->SetEndPath(startTarget.Get(), entPos, Speed, colorType);
    // A line that loaded after the last Resize call still has its own mSize, so the stored Size is
    // passed on here.
    line->Resize(Size);
    // OnRelease and a load that ended in the released state leave the object inactive.
    if (!line->GetGameObject()->ActiveSelf()) line->GetGameObject()->SetActive(true);
}

// Size is remembered even without a line, for UpdateStyle to apply after the load.
void CityPathControl::Resize(float delta) {
    RW_PATCH(CityPathControl, Resize, delta);
    Size = delta;
    if (CityPath* line = cityPath.Get()) line->Resize(delta);
}

// The line object is hidden and not given back, so the next use needs no load. IsRelease tells a
// load still running to keep its object hidden.
void CityPathControl::OnRelease() {
    RW_PATCH(CityPathControl, OnRelease);
    if (CityPath* line = cityPath.Get()) {
        line->Reset();
        line->GetGameObject()->SetActive(false);
    }
    startTarget = nullptr;
    endTarget = nullptr;
    IsRelease = true;
}

void CityPathControl::Dispose() {
    RW_PATCH(CityPathControl, Dispose);
    // A load that ends after this gives its object back in OnLineLoaded.
    IsDispose = true;
    // The whole line object: a bare object left behind would stay in the scene for good.
    if (CityPath* line = cityPath.Get()) engine::Destroy(line->GetGameObject());
    cityPath = nullptr;
}

void CityPathController::OnInit() {
    RW_PATCH(CityPathController, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

std::map<std::int32_t, float> CityPathController::WorldMapAngleOfView() {
    return {{0, 2.5f}, {1, 2.1f}, {2, 1.9f}, {3, 1.6f}, {4, 1.3f},
            {5, 0.8f}, {6, 0.5f}, {7, 0.5f}, {8, 0.5f}};
}

bool CityPathController::IsHasCityPath(std::int32_t id) const {
    return cityPathsDic.count(id) != 0;
}

// The own role is tested before the legion, so the player's own armies never count as allies. A
// missing entity counts as enemy.
CityPathColorType CityPathController::GetPathColorTypeByLegionPlayer(const ICityPathPosTarget* entity) const {
    if (!entity) return CityPathColorType::Enemy;
    const IWorldMapBattleLinks& battle = WorldMapLinks::Battle();
    if (entity->TragetRoleId() == battle.RoleId()) return CityPathColorType::Oneself;
    const std::int64_t legion = entity->TragetLegionIndex();
    // Legion 0 is excluded; otherwise two players who both report 0 would be shown as allies.
    if (legion != 0 && legion == battle.LegionIndex()) return CityPathColorType::Ally;
    return CityPathColorType::Enemy;
}

void CityPathController::SetChangeLinePath(ICityPathPosTarget* entity, engine::Vector3 endPos,
                                           std::int32_t id, float Speed) {
    RW_PATCH(CityPathController, SetChangeLinePath, entity, endPos, id, Speed);
    const CityPathColorType color = GetPathColorTypeByLegionPlayer(entity);
    GetControl(id, color)->SetEndPath(entity, endPos, Speed, color);
}

void CityPathController::SetChangeLinePathByEntity(ICityPathPosTarget* startEntity,
                                                   ICityPathPosTarget* endEntity, std::int32_t id,
                                                   float Speed) {
    RW_PATCH(CityPathController, SetChangeLinePathByEntity, startEntity, endEntity, id, Speed);
    const CityPathColorType color = GetPathColorTypeByLegionPlayer(startEntity);
    GetControl(id, color)->SetTargetPath(startEntity, endEntity, Speed, color);
}

// The colour class chooses the control class, and with it the template, only when the id is new.
// For a known id a changed colour alters the tint but not the template, until HideLinePath drops
// the id.
CityPathControl* CityPathController::GetControl(std::int32_t id, CityPathColorType colorType) {
    RW_PATCH(CityPathController, GetControl, id, colorType);
    auto found = cityPathsDic.find(id);
    if (found != cityPathsDic.end()) return found->second;
    CityPathControl* control =
        colorType == CityPathColorType::Oneself
            ? static_cast<CityPathControl*>(Pool::ClassObjPool<MyCityPathControl>::Get())
            : Pool::ClassObjPool<CityPathControl>::Get();
    cityPathsDic.emplace(id, control);
    IWorldMapElementsLinks& elements = WorldMapLinks::Elements();
    // Size starts at 0 and CityPath divides by it, so a new control gets its scale here, before
    // the caller sets a path.
    control->Resize(elements.GetScaleSizeByCameraY(elements.CurrentCameraSize(), ZoomScaleType::PathLine,
                                                   WorldMapAngleOfView()));
    return control;
}

void CityPathController::HideLinePath(std::int32_t id, bool isRemoveData) {
    RW_PATCH(CityPathController, HideLinePath, id, isRemoveData);
    auto found = cityPathsDic.find(id);
    if (found == cityPathsDic.end()) return;
    CityPathControl* control = found->second;
    // Erased before the release, so the map never holds a released control.
    cityPathsDic.erase(found);
    control->Release();
}

void CityPathController::Resize(float cameraY, float size) {
    RW_PATCH(CityPathController, Resize, cameraY, size);
    // A size of -1 asks for the scale to be worked out from cameraY; with other sizes cameraY is
    // not used.
    if (size == -1.0f)
        size = WorldMapLinks::Elements().GetScaleSizeByCameraY(cameraY, ZoomScaleType::PathLine,
                                                               WorldMapAngleOfView());
    m_currentScale = {size, size, size};
    for (const auto& entry : cityPathsDic)
        entry.second->Resize(size);
}

void CityPathController::Reset() {
    RW_PATCH(CityPathController, Reset);
    // The controls are copied out and the map emptied first, so nothing that runs during a release
    // can disturb this loop or find an old control by id.
    std::vector<CityPathControl*> controls;
    controls.reserve(cityPathsDic.size());
    for (const auto& entry : cityPathsDic)
        controls.push_back(entry.second);
    cityPathsDic.clear();
    for (CityPathControl* control : controls)
        control->Release();
    // The pools are cleared last, after the controls in use have been released.
    Pool::ClassObjPool<CityPathControl>::Clear();
    Pool::ClassObjPool<MyCityPathControl>::Clear();
}
