/*
 * Keeps track of the roadblocks and hazards in a stage scene and switches them on and off.
 * InitEnvironment has to run first for a scene: it looks the spawns up by name and fills one list
 * per kind, with object number n at entry n - 1. genSceneThings then asks the battle flow for this
 * round's numbers and activates the matching entries. It hides nothing itself, so hideSceneThings
 * must run between rounds or earlier objects stay visible. Missing objects stay in the lists as
 * null, which keeps the numbering intact.
 */
#include "battle/presentation/environment_manager.h"

#include <array>
#include <string_view>

#include "battle/flow/game_ctrl.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

// Accepts null, so callers can pass the result of a failed lookup straight in.
void SetActive(engine::Transform* t, bool active) {
    if (t) t->GetGameObject()->SetActive(active);
}

}  // namespace

EnvironmentManager& EnvironmentManager::GetInstance() {
    // Created on first use; NoDestructor keeps it from being destroyed at process exit.
    static NoDestructor<EnvironmentManager> instance;
    return instance.get();
}

// Assigning a fresh instance also empties the set of reported texts, so a fault already logged can
// be logged again.
void EnvironmentManager::Reset() {
    *this = EnvironmentManager();
}

void EnvironmentManager::ReportOnce(const std::string& text) {
    // insert tells whether the text was new. The wording is therefore the key: the same fault with
    // another number in its text is logged separately.
    if (m_reported.insert(text).second) P::LogError(text);
}

// Kinds 1 to 6 must stay in the same order here, in SpawnNameOf and in SpawnOf. Mud has a list but
// no kind number, so a round cannot pick it; kind 0 gives null, as does any other value.
EnvironmentManager::TransformList* EnvironmentManager::ListOf(std::int32_t kind) {
    switch (kind) {
        case 1:
            return &quicksandList;
        case 2:
            return &brambleList;
        case 3:
            return &tornadoList;
        case 4:
            return &spiderList;
        case 5:
            return &blizzardList;
        case 6:
            return &poisonList;
        default:
            return nullptr;
    }
}

const char* EnvironmentManager::SpawnNameOf(std::int32_t kind) {
    static constexpr std::array<const char*, 6> kNames{"QuicksandSpawn", "BrambleSpawn",  "TornadoSpawn",
                                                       "SpiderSpawn",    "BlizzardSpawn", "PoisonSwamp"};
    // The range check comes before the subtraction, so an unknown kind never indexes the array.
    // Kind 4 reads entry 3, "SpiderSpawn".
    return kind >= 1 && kind <= 6 ? kNames[static_cast<std::size_t>(kind - 1)] : nullptr;
}

// Null can mean an unknown kind or a spawn the scene does not hold; genSceneThings rules out the
// first through ListOf before it calls this.
engine::Transform* EnvironmentManager::SpawnOf(std::int32_t kind) {
    switch (kind) {
        case 1:
            return quicksandSpawn.Get();
        case 2:
            return brambleSpawn.Get();
        case 3:
            return tornadoSpawn.Get();
        case 4:
            return spiderSpawn.Get();
        case 5:
            return blizzardSpawn.Get();
        case 6:
            return poisonSpawn.Get();
        default:
            return nullptr;
    }
}

void EnvironmentManager::InitEnvironment() {
    RW_PATCH(EnvironmentManager, InitEnvironment);
    // The search is skipped while the reference still points to a live object from an earlier
    // call.
    if (!barrierSpawn)
        if (engine::GameObject* go = engine::GameObject::Find("BarrierSpawn"))
            barrierSpawn = go->GetTransform();
    engine::GameObject* environment = engine::GameObject::Find("Environment");
    // Without an "Environment" object the method stops here, and the lists and hazard spawns keep
    // their previous contents.
    if (!environment) return;
    environmentTrans = environment->GetTransform();
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl) ctrl->environmentTrans = environmentTrans;
    environment->SetActive(true);
    struct Spawn {
        engine::Ref<engine::Transform>* field;
        TransformList* list;
        std::string_view spawnName;
        std::string_view prefix;
    };
    // Each row ties a spawn field to its list, its scene name and the prefix of its children, so
    // the loops below handle all seven alike. Prefixes are matched as written: the children of
    // "PoisonSwamp" are "poison1", "poison2" and so on, in lower case.
    const std::array<Spawn, 7> spawns{{
        {&quicksandSpawn, &quicksandList, "QuicksandSpawn", "Quicksand"},
        {&brambleSpawn, &brambleList, "BrambleSpawn", "Bramble"},
        {&tornadoSpawn, &tornadoList, "TornadoSpawn", "Tornado"},
        {&spiderSpawn, &spiderList, "SpiderSpawn", "Spider"},
        {&blizzardSpawn, &blizzardList, "BlizzardSpawn", "Blizzard"},
        {&poisonSpawn, &poisonList, "PoisonSwamp", "poison"},
        {&mudSpawn, &mudList, "MudSwamp", "swamp"},
    }};
    // A scene holds the spawns of the hazards its stages plan; a missing one is reported only
    // when a round asks for its hazard (genSceneThings).
    for (const Spawn& s : spawns)
        *s.field = environmentTrans->Find(s.spawnName);
    if (ctrl) ctrl->barrierSpawn = barrierSpawn;
    // The parents are switched on because a child activated under an inactive parent would still
    // not show. What is visible is then decided by the children alone.
    for (const Spawn& s : spawns)
        SetActive(s.field->Get(), true);
    // The loops below append, so without clearing, a second call would leave old entries in front
    // and shift every number.
    barrierList.clear();
    for (const Spawn& s : spawns)
        s.list->clear();
    if (engine::Transform* barrier = barrierSpawn.Get()) {
        SetActive(barrier, true);
        // Roadblock i stays at entry i - 1 (null when the scene lacks it), so that a round's
        // roadblock number finds its own; a missing one is reported when a round asks for it.
        for (int i = 1; i <= 4; ++i) {
            engine::Transform* child = barrier->Find("Roadblock" + std::to_string(i));
            SetActive(child, false);
            barrierList.emplace_back(child);
        }
    }
    for (const Spawn& s : spawns) {
        engine::Transform* spawn = s.field->Get();
        if (!spawn) continue;
        // The child count sets which names are tried: three children under "TornadoSpawn" mean
        // Tornado1 to Tornado3. A name not found still adds a null entry, so later numbers keep
        // their places.
        const int count = spawn->ChildCount();
        for (int i = 1; i <= count; ++i) {
            const std::string name = std::string(s.prefix) + std::to_string(i);
            engine::Transform* child = spawn->Find(name);
            // A misnamed child of a spawn the scene does hold is its fault: reported at once.
            if (!child) ReportOnce(std::string(s.spawnName) + " has no child named " + name);
            SetActive(child, false);
            s.list->emplace_back(child);
        }
    }
}

void EnvironmentManager::hideSceneThings() {
    RW_PATCH(EnvironmentManager, hideSceneThings);
    // Goes through the actual children, not barrierList, so objects under the barrier with other
    // names are hidden as well.
    if (engine::Transform* barrier = barrierSpawn.Get())
        for (int i = barrier->ChildCount(); i-- > 0;)
            SetActive(barrier->GetChild(i), false);
    for (TransformList* list :
         {&quicksandList, &brambleList, &tornadoList, &spiderList, &blizzardList, &poisonList})
        for (const auto& entry : *list)
            SetActive(entry.Get(), false);
}

void EnvironmentManager::genSceneThings() {
    RW_PATCH(EnvironmentManager, genSceneThings);
    const std::int32_t r = BattleLinks::Flow().GetRoadblockName();
    // A negative number is logged on each call, not just once, and the hazard below is still
    // handled. Zero means no roadblock this round.
    if (r < 0) {
        P::LogError("此处存在数组越界问题！！！！！！roadblock " + std::to_string(r));
    } else if (r != 0) {
        // Roadblock 2 is entry 1. A number past the end, or an empty list because the scene has no
        // barrier spawn, falls through to the report.
        const auto at = static_cast<std::size_t>(r - 1);
        engine::Transform* roadblock = at < barrierList.size() ? barrierList[at].Get() : nullptr;
        if (roadblock)
            SetActive(roadblock, true);
        else
            ReportOnce("BarrierSpawn has no child named Roadblock" + std::to_string(r));
    }
    std::int32_t index = 0;
    // index is handed to the flow along with the request for the kind. If it is still 0
    // afterwards, no hazard matches, because numbering starts at 1.
    const std::int32_t kind = BattleLinks::Flow().GetEnvironmentalInfo(index);
    // Stored before the kind is checked, so the controller also learns of a kind that has no list
    // here.
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->environmentalType = static_cast<GameCtrl::EnvironmentalType>(kind);
    TransformList* list = ListOf(kind);
    if (!list) return;
    // Tested before the index so that a missing spawn is reported as such and not as a bad index.
    // The name cannot be null here, since ListOf has already accepted the kind.
    if (!SpawnOf(kind)) {
        ReportOnce("Environment has no child named " + std::string(SpawnNameOf(kind)));
        return;
    }
    // The lower bound is tested first, because a negative index cast to an unsigned type would
    // become huge. Index 3 reads entry 2; a null entry is reported like an index out of range.
    engine::Transform* hazard = index >= 1 && static_cast<std::size_t>(index) <= list->size()
                                    ? (*list)[static_cast<std::size_t>(index - 1)].Get()
                                    : nullptr;
    if (!hazard) {
        ReportOnce("hazard kind " + std::to_string(kind) + " has no index " + std::to_string(index));
        return;
    }
    SetActive(hazard, true);
}
