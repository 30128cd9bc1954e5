#pragma once
// The ground areas of the world map: alliance areas (per token the outline of the union of its
// slots' polygons, merged on the thread pool and drawn as pooled Area rings) and the resource area
// colours (fixed coloured meshes, one per row of the map's area colour table).
//
// An update cancels the token's pending merge and starts a new one; a merge that has not started
// when cancelled is dropped, one that has runs to its end. When its merge is done, an update whose
// source was cancelled or replaced meanwhile (a newer update, Hide) lays out nothing, so two
// layouts never share one group; a merge that throws is logged and its update draws nothing.
// Everything but the merge runs on the main thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/game_object_pool.h"
#include "platform/base/cancellation.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/material_property_block.h"

class AreaData;
class ScriptBinder;

enum class AreaType : std::uint8_t { None = 0, Alliance = 1, Resource = 2 };

class AreaManager : public engine::MonoBehaviour {
public:
    using Ring = std::vector<engine::Vector3>;

    static constexpr const char* resourcePrefabPath = "Assets/Art/Prefab/WorldMap/resourceArea.prefab";
    static constexpr const char* areaPrefabPath = "Assets/Art/Prefab/WorldMap/Area.prefab";
    static constexpr const char* meshPathFormat = "Assets/Art/Art_WorldMap/Mesh/{0}.txt";

    struct AreaGroup {
        engine::Ref<engine::GameObject> go;
        std::shared_ptr<engine::CancellationTokenSource> cts;
        std::vector<GameObjectPool::Handle> asyncs;  // in ring order
    };

    // The live manager, null without one.
    static AreaManager* Instance();
    // The scripts' surface: the updates by token, the groups, the types and the resource colours.
    static void BindScript(ScriptBinder& b);

    // Registers as Instance (a second manager throws "重复注册！"), makes the pool and shows the
    // alliance root.
    void Awake() override;
    // Disposes the pool and clears Instance.
    void OnDestroy() override;

    // The outlines of the union of the slots' polygons (the 50000-square intersected with them,
    // even-odd for both), outer rings and holes alike, at (X / 10, 0, -Y / 10). An unknown slot is
    // logged and left out; a failed clip throws "Area Composite failure !".
    std::vector<Ring> Composite(const std::vector<std::int32_t>& slots) const;
    // The merge alone, for the worker: no hook and no log, the unknown slots are added to unknown
    // (when given) for the main thread to report.
    static std::vector<Ring> Composite(const AreaData* data, const std::vector<std::int32_t>& slots,
                                       std::vector<std::int32_t>* unknown = nullptr);
    // Logs each slot the merge did not know.
    static void LogUnknownSlots(const std::vector<std::int32_t>& unknown);

    void AreaUpdate(std::int32_t token, std::vector<std::int32_t> slots, engine::Color color);
    AreaGroup& GetObj(std::int32_t token);
    void Show(std::int32_t token);
    void Hide(std::int32_t token);
    void HideList(const std::vector<std::int32_t>& tokens);
    void Delete(std::int32_t token);
    void DeleteAll();

    // 0xRRGGBBAA.
    static engine::Color UintToColor(std::uint32_t value);
    void SetAreaType(AreaType type);
    void SetAreaActive(AreaType type, bool active);
    // Nothing without an area colour table; the first call makes the colour meshes.
    void OpenAreaColor(bool active);
    void LoadAllAreaColor();
    void LoadResourceArea(const std::string& meshPath, engine::Color color);
    engine::MaterialPropertyBlock& mpblock();
    void OnActive();

    static int COLORKEY();

    std::unique_ptr<GameObjectPool> Pool;
    engine::Ref<engine::Transform> allianceRoot;
    engine::Ref<engine::Transform> resourceRoot;
    AreaType areaType = AreaType::None;
    bool initColor = false;
    std::unordered_map<std::int32_t, std::shared_ptr<AreaGroup>> dic;

    // The merge results by token, written by the workers.
    struct Results {
        std::mutex lock;
        std::unordered_map<std::int32_t, std::vector<Ring>> byToken;
    };
    std::shared_ptr<Results> result = std::make_shared<Results>();

    // Layouts finished (or stopped) since the manager was made, for tests and the main job.
    std::int32_t LayoutCount() const { return m_layouts; }

private:
    struct Layout;
    std::shared_ptr<AreaGroup> Group(std::int32_t token);
    void StartLayout(std::int32_t token, const std::shared_ptr<AreaGroup>& group,
                     const std::shared_ptr<engine::CancellationTokenSource>& cts, engine::Color color);
    void ContinueLayout(const std::shared_ptr<Layout>& layout);
    void GiveBackSurplus(const std::shared_ptr<Layout>& layout);
    bool StillCurrent(const Layout& layout) const;

    std::unique_ptr<engine::MaterialPropertyBlock> m_mpblock;
    std::int32_t m_layouts = 0;
};
