/*
 * Holds the small state of the scene markers and turns it into what is shown. The entrance switch
 * is driven by scripts through the bindings made here, which read and replace its effect objects.
 * A map cell fetches its renderer on waking, and a change of its status then picks one of its
 * materials. The born-point classes only keep a position, and the map fills itself with cells when
 * it starts.
 */
#include "modes/troopflow/troop_flow_markers.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "script/lua/script_binder.h"

namespace {

// The scripts read and write an effect stage as the object itself (nil when unset or gone).
template <engine::Ref<engine::GameObject> TroopFlowEnterAnim::*Effect>
auto EnterEffectGetter() {
    return [](TroopFlowEnterAnim& self) { return (self.*Effect).Get(); };
}
template <engine::Ref<engine::GameObject> TroopFlowEnterAnim::*Effect>
auto EnterEffectSetter() {
    return [](TroopFlowEnterAnim& self, engine::GameObject* go) { self.*Effect = go; };
}

}  // namespace

void TroopFlowEnterAnim::BindScript(ScriptBinder& b) {
    b.Class<TroopFlowEnterAnim>()
        .Base<engine::Component>()
        .Method("ShowAnim", &TroopFlowEnterAnim::ShowAnim)
        .Property("effect1", EnterEffectGetter<&TroopFlowEnterAnim::effect1>(),
                  EnterEffectSetter<&TroopFlowEnterAnim::effect1>())
        .Property("effect2", EnterEffectGetter<&TroopFlowEnterAnim::effect2>(),
                  EnterEffectSetter<&TroopFlowEnterAnim::effect2>())
        .Property("effect3", EnterEffectGetter<&TroopFlowEnterAnim::effect3>(),
                  EnterEffectSetter<&TroopFlowEnterAnim::effect3>());
}

void TroopFlowEnterAnim::ShowAnim(std::int32_t idx) {
    RW_PATCH(TroopFlowEnterAnim, ShowAnim, idx);
    if (idx < 1 || idx > 3) return;
    // Stage idx sits at entry idx - 1, so idx 2 switches effect2 on and the other two off.
    const engine::Ref<engine::GameObject>* effects[] = {&effect1, &effect2, &effect3};
    for (std::int32_t i = 0; i < 3; ++i)
        if (engine::GameObject* go = effects[i]->Get()) go->SetActive(i + 1 == idx);
}

// Pure virtual, yet it needs a body because the derived destructors call it.
AbsTroopFlowBorn::~AbsTroopFlowBorn() = default;

void AbsTroopFlowBorn::SetBornCenterPoint(engine::Vector3 _bornCenterPoint) {
    RW_PATCH(AbsTroopFlowBorn, SetBornCenterPoint, _bornCenterPoint);
    bornCenterPoint(_bornCenterPoint);
}

void TroopFlowSlotMap::Awake() {
    RW_PATCH(TroopFlowSlotMap, Awake);
    mMeshRenderer = engine::Ref<engine::MeshRenderer>(GetGameObject()->GetComponent<engine::MeshRenderer>());
    // Runs after the renderer is fetched, so an override can already set a style.
    OnAwake();
}

void TroopFlowSlotMap::SetSlotStyle(enTroopFlowSlotStyle _style) {
    RW_PATCH(TroopFlowSlotMap, SetSlotStyle, _style);
    engine::MeshRenderer* renderer = mMeshRenderer.Get();
    // A negative style becomes a huge index here, so the one upper bound check covers both ends.
    const auto at = static_cast<std::size_t>(_style);
    if (!renderer || at >= mSlotStyles.size()) return;  // the cell keeps its look
    renderer->SetSharedMaterial(mSlotStyles[at]);
}

void TroopFlowSlotMap::SetStatus(bool _status) {
    RW_PATCH(TroopFlowSlotMap, SetStatus, _status);
    // Stored first, so getStatus answers rightly even when the cell has no renderer or material to
    // show it.
    status = _status;
    SetSlotStyle(_status ? enTroopFlowSlotStyle::Plus : enTroopFlowSlotStyle::Empty);
}

void TroopFlowMap::Start() {
    RW_PATCH(TroopFlowMap, Start);
    // Appends 15 rows of 10, 150 cells, after any rows already in the map.
    for (std::size_t r = 0; r < kRows; ++r) {
        std::vector<std::shared_ptr<TroopFlowSlotMap>> row;
        row.reserve(kCells);
        for (std::size_t c = 0; c < kCells; ++c)
            row.push_back(std::make_shared<TroopFlowSlotMap>());
        mSlotMap.push_back(std::move(row));
    }
}
