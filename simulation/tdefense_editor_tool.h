#pragma once
// The scene half of the tower-defence map editor: the edited nodes keyed by grid cell, the
// conversions between positions, cells and node ids, and the map config the tower-defence mode
// loads, built only when its spawn and end points are complete. The editor windows (picking
// cells, saving the map under DataUrl) drive it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/tower/td_map_config.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector2_int.h"

namespace TDefenseEditor {

// The description and the per-value attributes of the node types.
class EnumHelper {
public:
    EnumHelper() = delete;
    // The value's description, or none.
    static std::optional<std::string> GetDescription(TDefenseNodeType value);
    // The first attribute of kind T of the value, or null.
    template <class T>
    static const T* GetCustomAttribute(TDefenseNodeType value);
};

template <>
inline const TDefenseNodeTypeAttribute* EnumHelper::GetCustomAttribute<TDefenseNodeTypeAttribute>(
    TDefenseNodeType value) {
    return AttributeOf(value);
}

class TowerdefenseEditorTool : public engine::MonoBehaviour {
public:
    // One map being edited.
    struct TdefenseEditorConfig {
        std::string Name;
        std::string Url;
        bool IsNewly = false;
        float MapWidth = 80.0f;
        float MapHeight = 100.0f;
        float GridSize = 2.06f;
        bool IsLoad = false;
    };

    // One edited node.
    struct TdefenseEditorNodeConfig {
        engine::Vector2Int Key{};
        bool IsNewly = false;
        std::shared_ptr<TDefenseBaseNodeConfig> data;
        // `data` as a T, or null when it is of another class.
        template <class T>
        T* Data() const {
            return dynamic_cast<T*>(data.get());
        }
    };

    static constexpr const char* DataUrl = "Assets/Art/Art_Towerdefense/Data/";
    static constexpr const char* kObjectName = "TowerdefenseEditorTool";
    static constexpr engine::Color SelectColor{0.0f, 1.0f, 1.0f, 0.5f};
    static inline std::map<TDefenseNodeType, engine::Color> NodeTypeColors;
    static inline std::map<TDefenseNodeType, std::string> NodeTypeTitles;

    // The tool of the scene, made (with its pick surface) when missing; Init on every read.
    static TowerdefenseEditorTool* Inst();
    // The node-type titles and colours, once.
    static void Init();

    void Awake() override;

    // A new config with the sizes of the edited map and its nodes filed by type; false with the
    // reason when a spawn point names no node, when there are two end points, or when the spawn or
    // the end point is missing (cfg then holds the sizes alone, or is null for the first two).
    bool CreateCfg(std::unique_ptr<TDefenseMapConfig>& cfg, std::string& error);
    // Cells from the centre a node id can name (ids carry x and y + 1000).
    static constexpr std::int32_t kMaxCells = 999;
    // The map size and the cell range; nothing when unchanged and not forced. A grid size that is
    // not above 0, a size that is no number or below 0, or more than kMaxCells cells from the
    // centre is refused (logged), the map kept.
    void SetMapSize(float width, float height, float GridSize, bool isSet);
    // The cell whose centre lies closest, held within kMaxCells of the centre (an edited grid
    // size that is not above 0 counts as the default).
    engine::Vector2Int GetGridIndex(engine::Vector2 position) const;
    std::shared_ptr<TdefenseEditorNodeConfig> GetNodeCfg(engine::Vector2Int cell) const;
    // A node of the type's config class with its type and the cell's node id.
    static std::unique_ptr<TDefenseBaseNodeConfig> CreateNodeCfg(engine::Vector2Int cell,
                                                                 TDefenseNodeType type);
    // Files the node under its cell unless the cell is taken.
    void AddNodeCfg(std::shared_ptr<TdefenseEditorNodeConfig> node);
    void DelNodeCfg(const TdefenseEditorNodeConfig& node);
    void Clear();

    static std::int32_t NodeId(engine::Vector2Int cell);
    static engine::Vector2Int NodeCell(std::int32_t nodeId);

    std::shared_ptr<TdefenseEditorConfig> mSelectCfg;
    std::shared_ptr<TdefenseEditorNodeConfig> mSelectNodeCfg;
    std::int32_t xMin = 0;
    std::int32_t xMax = 0;
    std::int32_t yMin = 0;
    std::int32_t yMax = 0;
    // In insertion order.
    std::vector<std::shared_ptr<TdefenseEditorNodeConfig>> Nodes;

private:
    static inline engine::Ref<TowerdefenseEditorTool> s_inst;
};

}  // namespace TDefenseEditor
