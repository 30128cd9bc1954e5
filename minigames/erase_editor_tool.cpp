#include "minigames/erase_editor_tool.h"

#include <algorithm>
#include <cstdint>

#include "minigames/cutvx_enums.h"
#include "minigames/obstacle_records.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace EraseEditor {

namespace {

std::string EditorHashCode(const void* object) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

template <class List, class T>
bool EditorHolds(const List& list, const std::shared_ptr<T>& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

EraseEditorTool::EraseEditorConfig::EraseEditorConfig() = default;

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
    clip->clipId = GetClipMaxCfgId();
    return clip;
}

std::int32_t EraseEditorTool::GetClipMaxCfgId() const {
    if (!mSelectCfg || !mSelectCfg->Config) return 0;
    std::int32_t max = 1000;
    for (const auto& clip : mSelectCfg->Config->Clips())
        if (clip) max = std::max(max, clip->clipId);
    return max + 1;
}

std::int32_t EraseEditorTool::GetObstacleMaxCfgId() const {
    if (!mSelectCfg || !mSelectCfg->Config) return 0;
    std::int32_t max = 2000;
    for (const auto& record : mSelectCfg->Config->Obstacles())
        if (record) max = std::max(max, record->obstacleId);
    return max + 1;
}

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
}

void EraseEditorTool::DelClipCfg(const std::shared_ptr<Erase::ClipBase>& clip) {
    if (!clip || !mSelectCfg || !mSelectCfg->Config) return;
    auto& clips = mSelectCfg->Config->Clips();
    const auto it = std::find(clips.begin(), clips.end(), clip);
    if (it == clips.end()) return;
    DestroyMarker(MarkerName(*clip));
    clips.erase(it);
}

void EraseEditorTool::DelObstacleCfg(const std::shared_ptr<CutVx::DObstacleBase>& record) {
    if (!record || !mSelectCfg || !mSelectCfg->Config) return;
    auto& records = mSelectCfg->Config->Obstacles();
    const auto it = std::find(records.begin(), records.end(), record);
    if (it == records.end()) return;
    DestroyMarker(MarkerName(*record));
    records.erase(it);
}

void EraseEditorTool::CreateClipRender(const std::shared_ptr<Erase::ClipBase>& clip) {
    if (!clip) return;
    engine::GameObject* marker = engine::GameObject::Create(MarkerName(*clip));
    marker->GetTransform()->SetParent(GetTransform(), false);
    marker->GetTransform()->SetPosition(clip->Position());
    marker->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    marker->AddComponent<EraseClipShape>()->SetCfg(clip);
}

std::string EraseEditorTool::MarkerName(const Erase::ClipBase& clip) {
    return std::string(CutVx::DescriptionOf(clip.clipType)) + "_" + EditorHashCode(&clip);
}

std::string EraseEditorTool::MarkerName(const CutVx::DObstacleBase& record) {
    return std::string(CutVx::DescriptionOf(record.obstacleType)) + "_" + EditorHashCode(&record);
}

void EraseEditorTool::DestroyMarker(const std::string& name) {
    if (engine::Transform* child = GetTransform()->Find(name))
        engine::DestroyImmediate(child->GetGameObject());
}

}  // namespace EraseEditor
