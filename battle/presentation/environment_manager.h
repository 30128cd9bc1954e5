#pragma once
// The scene hazards of a stage scene: the roadblocks under "BarrierSpawn" and the hazard objects
// under the seven spawns of "Environment", collected by name, hidden, and this round's roadblock
// and hazard shown. A plain singleton that lives for the process; its transforms point into the
// current stage scene and are found again after each scene load. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
}
template <class T>
class NoDestructor;

class EnvironmentManager {
public:
    using TransformList = std::vector<engine::Ref<engine::Transform>>;

    static EnvironmentManager& GetInstance();

    // Finds and hides the scene's roadblocks and hazards.
    void InitEnvironment();
    // Hides the roadblocks and the hazards (the mud swamps stay as they are).
    void hideSceneThings();
    // Shows this round's roadblock and hazard; a roadblock, hazard spawn or index the scene lacks
    // is reported once (when a round asks for it) and shows nothing.
    void genSceneThings();

    // ---- fields, in declaration order
    TransformList barrierList;
    TransformList quicksandList;
    TransformList brambleList;
    TransformList tornadoList;
    TransformList spiderList;
    TransformList blizzardList;
    TransformList poisonList;
    TransformList mudList;
    engine::Ref<engine::Transform> quicksandSpawn;
    engine::Ref<engine::Transform> brambleSpawn;
    engine::Ref<engine::Transform> tornadoSpawn;
    engine::Ref<engine::Transform> spiderSpawn;
    engine::Ref<engine::Transform> blizzardSpawn;
    engine::Ref<engine::Transform> poisonSpawn;
    engine::Ref<engine::Transform> mudSpawn;
    engine::Ref<engine::Transform> barrierSpawn;
    engine::Ref<engine::Transform> environmentTrans;

    // Tests: forgets every transform and report.
    void Reset();

private:
    friend class NoDestructor<EnvironmentManager>;
    EnvironmentManager() = default;
    // The list of a hazard kind 1..6, or null.
    TransformList* ListOf(std::int32_t kind);
    // The spawn of a hazard kind 1..6 and its name in the scene, or null.
    engine::Transform* SpawnOf(std::int32_t kind);
    static const char* SpawnNameOf(std::int32_t kind);
    // Reports a missing child or an index outside a list once (by its text).
    void ReportOnce(const std::string& text);

    std::set<std::string> m_reported;
};
