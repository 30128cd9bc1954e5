#pragma once
// The erase map editor of the cutting mini-game's levels: clip shapes numbered from 1001 and
// obstacle records from 2001 in the level being edited, added once and removed with their marker
// objects ("<description>_<hash code>", children of the tool). The editing scene drives it; the
// designer's windows select the level. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "minigames/clip_shapes.h"
#include "minigames/erase_map_config.h"
#include "platform/core/mono_behaviour.h"

namespace EraseEditor {

// The marker component of a clip shape.
class EraseClipShape : public engine::MonoBehaviour {
public:
    void SetCfg(std::shared_ptr<Erase::ClipBase> clip) { cfg = std::move(clip); }
    std::shared_ptr<Erase::ClipBase> cfg;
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
    std::int32_t IsClickType = 0;

private:
    void DestroyMarker(const std::string& name);
};

}  // namespace EraseEditor
