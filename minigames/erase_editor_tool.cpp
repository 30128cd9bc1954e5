/*
 * Backs a scene tool that edits the clip shapes and obstacle records of one selected level,
 * mSelectCfg->Config. Inst finds or builds the tool object, and Awake gives it a container and two
 * default records. New records stay loose until AddClipCfg or AddObstacleCfg puts them in the
 * level. Clip markers are child objects named after the record's address, so removing one means
 * building the name again while the record is still alive.
 */
#include "minigames/erase_editor_tool.h"

#include <algorithm>
#include <cstdint>

#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_enums.h"
#include "minigames/obstacle_records.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/resource/resources.h"

namespace EraseEditor {

namespace {

// The address as decimal digits: unique among live objects, but not stable between runs, so a name
// built from it must not be saved.
std::string EditorHashCode(const void* object) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

// Compares pointers, not contents: two circles with equal fields count as two items.
template <class List, class T>
bool EditorHolds(const List& list, const std::shared_ptr<T>& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::optional<std::string> EditorDescription(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

}  // namespace

std::optional<std::string> EnumHelper::GetDescription(CutVx::EraseClipType value) {
    return EditorDescription(CutVx::DescriptionOf(value));
}

std::optional<std::string> EnumHelper::GetDescription(CutVx::CutVxObstacleType value) {
    return EditorDescription(CutVx::DescriptionOf(value));
}

// Files the record under the member for its concrete class, picked by clipType. That member and
// cfg then share one object, so an edit through either shows in both. A clipType that does not
// match the class makes the cast give null. A null clip empties cfg and ends there.
void EraseClipShape::SetCfg(std::shared_ptr<Erase::ClipBase> clip) {
    RW_PATCH(EraseClipShape, SetCfg, clip);
    cfg = std::move(clip);
    if (!cfg) return;
    switch (cfg->clipType) {
        case CutVx::EraseClipType::Circle:
            mCircle = std::dynamic_pointer_cast<Erase::ClipCircle>(cfg);
            break;
        case CutVx::EraseClipType::Rectangle:
            mRectangle = std::dynamic_pointer_cast<Erase::ClipRectangle>(cfg);
            break;
        case CutVx::EraseClipType::Sector:
            mSector = std::dynamic_pointer_cast<Erase::ClipSector>(cfg);
            break;
        case CutVx::EraseClipType::Triangle:
            mTriangle = std::dynamic_pointer_cast<Erase::ClipTriangle>(cfg);
            break;
        case CutVx::EraseClipType::Polygon:
            mPolygon = std::dynamic_pointer_cast<Erase::ClipPolygon>(cfg);
            break;
        case CutVx::EraseClipType::SidePolygon:
            mSidePolygon = std::dynamic_pointer_cast<Erase::ClipSidePolygon>(cfg);
            break;
        case CutVx::EraseClipType::PointPolygon:
            mPointPolygon = std::dynamic_pointer_cast<Erase::ClipPointPolygon>(cfg);
            break;
        case CutVx::EraseClipType::GrassTerrain:
            mGrassTerrain = std::dynamic_pointer_cast<Erase::EraseGrassTerrain>(cfg);
            break;
    }
}

// Works like the clip version, on obstacleType. CreateObstacleCfg picks class and obstacleType
// from the same value, so the cast succeeds for its records.
void CutVxObstacleShape::SetCfg(std::shared_ptr<CutVx::DObstacleBase> record) {
    RW_PATCH(CutVxObstacleShape, SetCfg, record);
    cfg = std::move(record);
    if (!cfg) return;
    switch (cfg->obstacleType) {
        case CutVx::CutVxObstacleType::Hero:
            mHero = std::dynamic_pointer_cast<CutVx::DHeroObstacle>(cfg);
            break;
        case CutVx::CutVxObstacleType::Soldier:
            mSoldier = std::dynamic_pointer_cast<CutVx::DSoldierObstacle>(cfg);
            break;
        case CutVx::CutVxObstacleType::Trap:
            mTrap = std::dynamic_pointer_cast<CutVx::DTrapObstacle>(cfg);
            break;
        case CutVx::CutVxObstacleType::Resist:
            mResist = std::dynamic_pointer_cast<CutVx::DResistObstacle>(cfg);
            break;
        case CutVx::CutVxObstacleType::Tally:
            mTally = std::dynamic_pointer_cast<CutVx::DTallyObstacle>(cfg);
            break;
        case CutVx::CutVxObstacleType::Gem:
            mGem = std::dynamic_pointer_cast<CutVx::DGemObstacle>(cfg);
            break;
    }
}

EraseEditorTool::EraseEditorConfig::EraseEditorConfig() = default;

// While IsInit is unset, a registered tool is destroyed and a new one built. After that the
// registered one is returned as long as it lives, and another is built once it is gone.
EraseEditorTool* EraseEditorTool::Inst() {
    if (!IsInit) {
        IsInit = true;
        // A tool left from an earlier session of the editing scene is replaced.
        if (EraseEditorTool* old = s_inst.Get()) engine::DestroyImmediate(old->GetGameObject());
        s_inst = nullptr;
    }
    EraseEditorTool* tool = s_inst.Get();
    if (!tool) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        // A negative number means that no layer has this name, and the object then stays on its
        // default layer.
        if (const int layer = engine::LayerMask::NameToLayer("WorldObj"); layer >= 0) go->SetLayer(layer);
        go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        go->GetTransform()->SetLocalPosition({0.0f, 0.01f, 0.0f});
        // A starting size; Init, which Inst calls before it returns, sets the width to 10.
        go->AddComponent<engine::BoxCollider>()->SetSize({80.0f, 0.01f, 100.0f});
        tool = go->AddComponent<EraseEditorTool>();
        s_inst = tool;
    }
    tool->Init();
    return tool;
}

void EraseEditorTool::Init() {
    RW_PATCH(EraseEditorTool, Init);
    if (engine::BoxCollider* box = GetGameObject()->GetComponent<engine::BoxCollider>())
        box->SetSize({10.0f, 0.01f, 100.0f});
}

void EraseEditorTool::Awake() {
    RW_PATCH(EraseEditorTool, Awake);
    if (!s_inst.Get()) s_inst = this;
    // The null callback is allowed, as the container tests it before each call.
    eraseContainer = std::make_shared<Erase::EraseContainer>(
        engine::Resources::LoadShared<engine::Material>("EraseTerrain"),
        engine::Resources::LoadShared<engine::Material>("EraseHole"),
        engine::Resources::LoadShared<engine::Material>("EraseEdge"), nullptr);
    if (engine::GameObject* holder = engine::GameObject::Find("EraseContainer")) {
        engine::Transform* t = holder->GetTransform();
        // Counting down keeps the remaining indices valid even if a child leaves the list as it is
        // destroyed.
        for (int i = t->ChildCount() - 1; i >= 0; --i)
            engine::Object::Destroy(t->GetChild(i)->GetGameObject());
    }
    mClickClipCfg = CreateClipCfg(CutVx::EraseClipType::Circle);
    mClickObstacleCfg = CreateObstacleCfg(CutVx::CutVxObstacleType::Hero);
}

// Makes a loose record: class, clipType and id are set, but it joins no level and gets no marker
// until AddClipCfg. A clipType outside the cases gives null.
std::shared_ptr<Erase::ClipBase> EraseEditorTool::CreateClipCfg(CutVx::EraseClipType clipType) {
    std::shared_ptr<Erase::ClipBase> clip;
    switch (clipType) {
        case CutVx::EraseClipType::Circle:
            clip = std::make_shared<Erase::ClipCircle>();
            break;
        case CutVx::EraseClipType::Rectangle:
            clip = std::make_shared<Erase::ClipRectangle>();
            break;
        case CutVx::EraseClipType::Sector:
            clip = std::make_shared<Erase::ClipSector>();
            break;
        case CutVx::EraseClipType::Triangle:
            clip = std::make_shared<Erase::ClipTriangle>();
            break;
        case CutVx::EraseClipType::Polygon:
            clip = std::make_shared<Erase::ClipPolygon>();
            break;
        case CutVx::EraseClipType::SidePolygon:
            clip = std::make_shared<Erase::ClipSidePolygon>();
            break;
        case CutVx::EraseClipType::PointPolygon:
            clip = std::make_shared<Erase::ClipPointPolygon>();
            break;
        case CutVx::EraseClipType::GrassTerrain:
            clip = std::make_shared<Erase::EraseGrassTerrain>();
            break;
    }
    if (!clip) return nullptr;
    clip->clipType = clipType;
    // The number comes from the records already in the level, so add one before creating the next,
    // or both get the same id.
    clip->clipId = GetClipMaxCfgId();
    return clip;
}

std::shared_ptr<CutVx::DObstacleBase> EraseEditorTool::CreateObstacleCfg(
    CutVx::CutVxObstacleType obstacleType) {
    RW_PATCH(EraseEditorTool, CreateObstacleCfg, obstacleType);
    std::shared_ptr<CutVx::DObstacleBase> record;
    switch (obstacleType) {
        case CutVx::CutVxObstacleType::Hero:
            record = std::make_shared<CutVx::DHeroObstacle>();
            break;
        case CutVx::CutVxObstacleType::Soldier:
            record = std::make_shared<CutVx::DSoldierObstacle>();
            break;
        case CutVx::CutVxObstacleType::Trap:
            record = std::make_shared<CutVx::DTrapObstacle>();
            break;
        case CutVx::CutVxObstacleType::Resist:
            record = std::make_shared<CutVx::DResistObstacle>();
            break;
        case CutVx::CutVxObstacleType::Tally:
            record = std::make_shared<CutVx::DTallyObstacle>();
            break;
        case CutVx::CutVxObstacleType::Gem:
            record = std::make_shared<CutVx::DGemObstacle>();
            break;
    }
    if (!record) return nullptr;
    record->obstacleType = obstacleType;
    std::vector<std::string> titles;
    std::vector<std::int32_t> ids;
    const auto rows = GetBuildListData(static_cast<std::int32_t>(obstacleType), titles, ids);
    // Records derived from DBuildObstacle start with the first table row of their type; with no
    // such row buildId keeps its initial value.
    if (auto* building = dynamic_cast<CutVx::DBuildObstacle*>(record.get()); building && !rows.empty())
        building->buildId = rows.front()->Id;
    record->obstacleId = GetObstacleMaxCfgId();
    return record;
}

// Fills parallel lists in table order: titles[i] and ids[i] belong to the returned row i. Earlier
// contents of both are dropped. The rows are pointers out of buildingsData, not copies.
std::vector<const CutVxBuilding*> EraseEditorTool::GetBuildListData(std::int32_t type,
                                                                    std::vector<std::string>& titles,
                                                                    std::vector<std::int32_t>& ids) const {
    std::vector<const CutVxBuilding*> rows;
    titles.clear();
    ids.clear();
    for (const CutVxBuilding* row : buildingsData)
        if (row && row->type == type) {
            rows.push_back(row);
            titles.push_back(row->name);
            ids.push_back(row->Id);
        }
    return rows;
}

const CutVxBuilding* EraseEditorTool::GetBuildData(std::int32_t buildId) const {
    for (const CutVxBuilding* row : buildingsData)
        if (row && row->Id == buildId) return row;
    return nullptr;
}

void EraseEditorTool::CreateObstacleRender(const std::shared_ptr<CutVx::DObstacleBase>&) {}

void EraseEditorTool::DelObstacleRender(const std::shared_ptr<CutVx::DObstacleBase>& record) {
    RW_PATCH(EraseEditorTool, DelObstacleRender, record);
    if (record) DestroyMarker(MarkerName(*record));
}

// Does nothing until a level is selected. Each run adds clip markers without looking for existing
// ones.
void EraseEditorTool::LoadMapConfig() {
    RW_PATCH(EraseEditorTool, LoadMapConfig);
    if (!mSelectCfg || !mSelectCfg->Config) return;
    CutVx::EraseMapConfig& level = *mSelectCfg->Config;
    for (const auto& clip : level.Clips())
        CreateClipRender(clip);
    CreateClipRender(level.GrassTerrain);
    for (const auto& record : level.Obstacles())
        CreateObstacleRender(record);
}

// Empties the level itself, not just the view. The terrain loses its marker but stays in the
// level.
void EraseEditorTool::Clear() {
    RW_PATCH(EraseEditorTool, Clear);
    if (!mSelectCfg || !mSelectCfg->Config) return;
    CutVx::EraseMapConfig& level = *mSelectCfg->Config;
    for (const auto& clip : level.Clips())
        if (clip) DestroyMarker(MarkerName(*clip));
    if (level.GrassTerrain) DestroyMarker(MarkerName(*level.GrassTerrain));
    for (const auto& record : level.Obstacles())
        if (record) DestroyMarker(MarkerName(*record));
    // Markers have to go first: their names come from the records' addresses, and clearing the
    // lists may free the records.
    level.Clips().clear();
    level.Obstacles().clear();
}

// One above the highest clip id, counted from 1000: an empty level gives 1001, and ids 1003 and
// 1007 give 1008. Gaps are not filled, but deleting 1007 makes 1004 the next number. Without a
// level the answer is 0.
std::int32_t EraseEditorTool::GetClipMaxCfgId() const {
    if (!mSelectCfg || !mSelectCfg->Config) return 0;
    std::int32_t max = 1000;
    for (const auto& clip : mSelectCfg->Config->Clips())
        if (clip) max = std::max(max, clip->clipId);
    return max + 1;
}

std::int32_t EraseEditorTool::GetObstacleMaxCfgId() const {
    if (!mSelectCfg || !mSelectCfg->Config) return 0;
    // Starting at 2000 gives the first obstacle 2001 and keeps obstacle ids above clip ids while
    // those stay at 2000 or below.
    std::int32_t max = 2000;
    for (const auto& record : mSelectCfg->Config->Obstacles())
        if (record) max = std::max(max, record->obstacleId);
    return max + 1;
}

// A record already in the level is ignored, which keeps it to one entry and one marker. The level
// shares ownership, so later edits to the record change the level directly.
void EraseEditorTool::AddClipCfg(const std::shared_ptr<Erase::ClipBase>& cfg) {
    if (!cfg || !mSelectCfg || !mSelectCfg->Config) return;
    auto& clips = mSelectCfg->Config->Clips();
    if (EditorHolds(clips, cfg)) return;
    clips.push_back(cfg);
    CreateClipRender(cfg);
}

void EraseEditorTool::AddObstacleCfg(const std::shared_ptr<CutVx::DObstacleBase>& cfg) {
    if (!cfg || !mSelectCfg || !mSelectCfg->Config) return;
    auto& records = mSelectCfg->Config->Obstacles();
    if (EditorHolds(records, cfg)) return;
    records.push_back(cfg);
    CreateObstacleRender(cfg);
}

void EraseEditorTool::DelClipCfg(const std::shared_ptr<Erase::ClipBase>& clip) {
    if (!clip || !mSelectCfg || !mSelectCfg->Config) return;
    auto& clips = mSelectCfg->Config->Clips();
    const auto it = std::find(clips.begin(), clips.end(), clip);
    if (it == clips.end()) return;
    // This comes before the erase because clip may refer to the very list entry being removed, and
    // would not name this record afterwards.
    DestroyMarker(MarkerName(*clip));
    clips.erase(it);
}

void EraseEditorTool::DelObstacleCfg(const std::shared_ptr<CutVx::DObstacleBase>& record) {
    if (!record || !mSelectCfg || !mSelectCfg->Config) return;
    auto& records = mSelectCfg->Config->Obstacles();
    const auto it = std::find(records.begin(), records.end(), record);
    if (it == records.end()) return;
    // The same order as in DelClipCfg, as record may be the list entry itself.
    DestroyMarker(MarkerName(*record));
    records.erase(it);
}

void EraseEditorTool::CreateClipRender(const std::shared_ptr<Erase::ClipBase>& clip) {
    if (!clip) return;
    engine::GameObject* marker = engine::GameObject::Create(MarkerName(*clip));
    marker->GetTransform()->SetParent(GetTransform(), false);
    // A world position, set after the parent so that the parent's own offset does not shift it.
    marker->GetTransform()->SetPosition(clip->Position());
    marker->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    marker->AddComponent<EraseClipShape>()->SetCfg(clip);
}

// Two circles share the text before the underscore and differ in the address. clipType is part of
// the name, so it must stay the same while the marker stands, or DestroyMarker looks for a name no
// child has.
std::string EraseEditorTool::MarkerName(const Erase::ClipBase& clip) {
    return std::string(CutVx::DescriptionOf(clip.clipType)) + "_" + EditorHashCode(&clip);
}

std::string EraseEditorTool::MarkerName(const CutVx::DObstacleBase& record) {
    return std::string(CutVx::DescriptionOf(record.obstacleType)) + "_" + EditorHashCode(&record);
}

// Does nothing when no child has the name, so callers need not know whether a marker was made.
void EraseEditorTool::DestroyMarker(const std::string& name) {
    if (engine::Transform* child = GetTransform()->Find(name))
        engine::DestroyImmediate(child->GetGameObject());
}

}  // namespace EraseEditor
