/*
 * Edits a tower-defence map as a list of nodes, one to a grid cell, and checks and exports it as a
 * TDefenseMapConfig. Inst finds or builds the tool and has Init fill the titles and colours by
 * node type. A point becomes a cell through GetGridIndex, CreateNodeCfg builds the data for that
 * cell, and AddNodeCfg puts the wrapped node into Nodes, which CreateCfg later reads. The map size
 * and grid in mSelectCfg are shared by these steps.
 */
#include "simulation/tdefense_editor_tool.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "util/fast_layer_mask.h"
#include "util/p.h"

namespace TDefenseEditor {

namespace {

// Init walks this list, so a node type left out of it gets neither title nor colour.
constexpr TDefenseNodeType kTdEditorTypes[] = {TDefenseNodeType::Born, TDefenseNodeType::AreaPoint,
                                               TDefenseNodeType::Obstruct, TDefenseNodeType::EndPoint};

// A copy of the node in its own class, for the config that owns its nodes.
std::unique_ptr<TDefenseBaseNodeConfig> TdEditorCopy(const TDefenseBaseNodeConfig& node) {
    // Each derived class needs its own branch. A node of a class not tested here would reach the
    // last line and be copied as a plain base node, losing its extra fields.
    if (const auto* n = dynamic_cast<const TDefenseBornNodeConfig*>(&node))
        return std::make_unique<TDefenseBornNodeConfig>(*n);
    if (const auto* n = dynamic_cast<const TDefenseAreaNodeConfig*>(&node))
        return std::make_unique<TDefenseAreaNodeConfig>(*n);
    if (const auto* n = dynamic_cast<const TDefenseObstructNodeConfig*>(&node))
        return std::make_unique<TDefenseObstructNodeConfig>(*n);
    if (const auto* n = dynamic_cast<const TDefenseEndNodeConfig*>(&node))
        return std::make_unique<TDefenseEndNodeConfig>(*n);
    return std::make_unique<TDefenseBaseNodeConfig>(node);
}

}  // namespace

std::optional<std::string> EnumHelper::GetDescription(TDefenseNodeType value) {
    const std::string_view text = Description(value);
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

TowerdefenseEditorTool* TowerdefenseEditorTool::Inst() {
    TowerdefenseEditorTool* tool = s_inst.Get();
    if (!tool) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        tool = go->AddComponent<TowerdefenseEditorTool>();
        s_inst = tool;
        // A negative layer value means there is none to set, and the object keeps its default
        // layer.
        if (const int layer = FastLayerMask::WorldObj_LayerValue(); layer >= 0) go->SetLayer(layer);
        go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        go->GetTransform()->SetLocalPosition({0.0f, 0.11f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->SetSize({80.0f, 0.01f, 100.0f});
    }
    Init();
    return tool;
}

void TowerdefenseEditorTool::Awake() {
    // The first tool to wake becomes the instance, so one placed in the scene is used by Inst
    // instead of a new one; later tools do not replace it.
    if (!s_inst.Get()) s_inst = this;
}

void TowerdefenseEditorTool::Init() {
    // A filled colour table marks the work as done, which keeps the Init call in every Inst cheap.
    if (!NodeTypeColors.empty()) return;
    NodeTypeColors.clear();
    NodeTypeTitles.clear();
    for (TDefenseNodeType type : kTdEditorTypes) {
        NodeTypeTitles[type] = EnumHelper::GetDescription(type).value_or("");
        const TDefenseNodeTypeAttribute* attr =
            EnumHelper::GetCustomAttribute<TDefenseNodeTypeAttribute>(type);
        NodeTypeColors[type] = attr ? attr->AttrColor() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// Success is told by the return value, with the reason for a failure in error. A valid map has
// exactly one end point and at least one born point, and every born point must name an end.
bool TowerdefenseEditorTool::CreateCfg(std::unique_ptr<TDefenseMapConfig>& cfg, std::string& error) {
    RW_PATCH(TowerdefenseEditorTool, CreateCfg, cfg, error);
    cfg = std::make_unique<TDefenseMapConfig>();
    const float grid = mSelectCfg ? mSelectCfg->GridSize : TdefenseEditorConfig{}.GridSize;
    if (mSelectCfg) {
        cfg->MapWidth = mSelectCfg->MapWidth;
        cfg->MapHeight = mSelectCfg->MapHeight;
        cfg->GridSize = grid;
    }
    error.clear();
    bool born = false;
    bool end = false;
    for (const auto& node : Nodes) {
        const TDefenseBaseNodeConfig* data = node ? node->data.get() : nullptr;
        if (!data) continue;
        if (data->nodeType == TDefenseNodeType::Born) {
            const auto* b = dynamic_cast<const TDefenseBornNodeConfig*>(data);
            // An end id of 0 counts as unset; any other id must decode to a cell that holds a
            // node. One born point failing this fails the whole map.
            if (b && b->endNodeId != 0 && GetNodeCfg(NodeCell(b->endNodeId))) {
                born = true;
            } else {
                cfg = nullptr;
                error = fmt::format("出生点：{0} 未指定结束点ID", data->nodeId);
                return false;
            }
        } else if (data->nodeType == TDefenseNodeType::EndPoint) {
            if (end) {
                cfg = nullptr;
                error = "配置多个结束点";
                return false;
            }
            end = true;
        }
    }
    if (!end) {
        error = "未配置结束点";
        return false;
    }
    if (!born) {
        error = "未配置出生点";
        return false;
    }
    for (const auto& node : Nodes) {
        if (!node || !node->data) continue;
        // Runs only after all checks, so a refused map leaves the nodes' positions alone. Cell (3,
        // -2) with a grid of 2 lies at (6, -4).
        node->data->nodePosition = {static_cast<float>(node->Key.x) * grid,
                                    static_cast<float>(node->Key.y) * grid};
        // The config gets copies, so later edits in the tool do not reach a map already made.
        cfg->AddNodeConfig(TdEditorCopy(*node->data));
    }
    return true;
}

void TowerdefenseEditorTool::SetMapSize(float width, float height, float GridSize, bool isSet) {
    RW_PATCH(TowerdefenseEditorTool, SetMapSize, width, height, GridSize, isSet);
    if (!mSelectCfg) mSelectCfg = std::make_shared<TdefenseEditorConfig>();
    TdefenseEditorConfig& c = *mSelectCfg;
    // Unchanged values are skipped unless isSet forces them through, which also fits the collider
    // again.
    if (!isSet && c.MapWidth == width && c.MapHeight == height && c.GridSize == GridSize) return;
    // Cells are counted in double: a size of 0 or a huge map cannot reach an undefined conversion.
    const double a = std::ceil(static_cast<double>(width) / GridSize * 0.5);
    const double b = std::ceil(static_cast<double>(height) / GridSize * 0.5);
    // The comparisons are negated so that a NaN fails them and is refused too. Nothing has been
    // stored yet, so a refused size leaves the earlier values in force.
    if (!(GridSize > 0.0f) || !std::isfinite(GridSize) || !(width >= 0.0f) || !(height >= 0.0f) ||
        !(a <= kMaxCells) || !(b <= kMaxCells)) {
        P::LogError(
            fmt::format("tower-defence editor: map size refused, width {0} height {1} GridSize {2} "
                        "(a grid above 0, at most {3} cells from the centre)",
                        width, height, GridSize, kMaxCells));
        return;
    }
    c.MapWidth = width;
    c.MapHeight = height;
    c.GridSize = GridSize;
    if (engine::BoxCollider* box = GetGameObject()->GetComponent<engine::BoxCollider>())
        box->SetSize({width, 0.01f, height});
    // The range is symmetric and rounded outwards: width 9 with grid 2 gives 2.25, rounded up to
    // 3, so x runs from -3 to 3.
    xMin = -static_cast<std::int32_t>(a);
    xMax = static_cast<std::int32_t>(a);
    yMin = -static_cast<std::int32_t>(b);
    yMax = static_cast<std::int32_t>(b);
}

// Cells are centred on multiples of the grid, matching the positions CreateCfg writes. With a grid
// of 2, cell 1 takes values from 1 up to but not including 3: 2.9 gives floor(1.95) = 1.
engine::Vector2Int TowerdefenseEditorTool::GetGridIndex(engine::Vector2 p) const {
    float grid = mSelectCfg ? mSelectCfg->GridSize : TdefenseEditorConfig{}.GridSize;
    if (!(grid > 0.0f) || !std::isfinite(grid)) grid = TdefenseEditorConfig{}.GridSize;  // an edited 0
    // Cells past the node ids' range (or of a point that is no number) are held at its edge.
    const auto cell = [grid](float v) {
        const double c = std::floor(static_cast<double>(v) / grid + 0.5);
        // Written as a negated test so that a NaN lands here, at the lower edge, before the
        // conversion to an integer.
        if (!(c >= -kMaxCells)) return -kMaxCells;
        return c > kMaxCells ? kMaxCells : static_cast<std::int32_t>(c);
    };
    return {cell(p.x), cell(p.y)};
}

std::shared_ptr<TowerdefenseEditorTool::TdefenseEditorNodeConfig> TowerdefenseEditorTool::GetNodeCfg(
    engine::Vector2Int cell) const {
    for (const auto& node : Nodes)
        if (node && node->Key == cell) return node;
    return nullptr;
}

// Only builds the node and does not add it to Nodes. The type's attribute supplies the factory for
// the matching class; without one a plain base node is made. The id follows from the cell alone,
// so the same cell gives the same id.
std::unique_ptr<TDefenseBaseNodeConfig> TowerdefenseEditorTool::CreateNodeCfg(engine::Vector2Int cell,
                                                                              TDefenseNodeType type) {
    const TDefenseNodeTypeAttribute* attr = EnumHelper::GetCustomAttribute<TDefenseNodeTypeAttribute>(type);
    std::unique_ptr<TDefenseBaseNodeConfig> node =
        attr && attr->NodeType() ? attr->NodeType()() : std::make_unique<TDefenseBaseNodeConfig>();
    node->nodeType = type;
    node->nodeId = NodeId(cell);
    return node;
}

void TowerdefenseEditorTool::AddNodeCfg(std::shared_ptr<TdefenseEditorNodeConfig> node) {
    RW_PATCH(TowerdefenseEditorTool, AddNodeCfg, node);
    // A node for an occupied cell is dropped silently. Lookup and deletion go by cell and take the
    // first match, so they depend on this.
    if (!node || GetNodeCfg(node->Key)) return;
    Nodes.push_back(std::move(node));
}

void TowerdefenseEditorTool::DelNodeCfg(const TdefenseEditorNodeConfig& node) {
    RW_PATCH(TowerdefenseEditorTool, DelNodeCfg, node);
    const engine::Vector2Int key = node.Key;
    // Matched by cell, not by address, so any config with the same Key will do.
    const auto it =
        std::find_if(Nodes.begin(), Nodes.end(), [key](const auto& n) { return n && n->Key == key; });
    if (it == Nodes.end()) return;
    // Compared before the erase, which invalidates the iterator; otherwise the selection would
    // keep a removed node alive.
    if (mSelectNodeCfg == *it) mSelectNodeCfg = nullptr;
    Nodes.erase(it);
}

// Empties the nodes only; the chosen map size, grid and cell range stay.
void TowerdefenseEditorTool::Clear() {
    RW_PATCH(TowerdefenseEditorTool, Clear);
    Nodes.clear();
    mSelectNodeCfg = nullptr;
}

// Ids are made and decoded by TDefenseMapConfig itself, so the editor and the exported map agree
// on them.
std::int32_t TowerdefenseEditorTool::NodeId(engine::Vector2Int cell) {
    return TDefenseMapConfig::GridToNodeId({cell.x, cell.y});
}

engine::Vector2Int TowerdefenseEditorTool::NodeCell(std::int32_t nodeId) {
    const TDefenseGridCell cell = TDefenseMapConfig::NodeIdToGrid(nodeId);
    return {cell.x, cell.y};
}

}  // namespace TDefenseEditor
