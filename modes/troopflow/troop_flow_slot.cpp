/*
 * Carries the shared behaviour of a stage slot: placing it from its layout record, showing its
 * status through a material, and taking build orders for its units. A build order comes either as
 * separate values or as text, which is parsed first and then joins the same path. That path stores
 * the model values and calls a hook, which builds nothing unless a subclass supplies it. Waking
 * has to come before styling, since the renderer is fetched there.
 */
#include "modes/troopflow/troop_flow_slot.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

// Takes exactly five whole numbers joined by '&', such as "1001&20&3&4&5", and gives nothing for
// any other text, so a half-read unit never reaches a build.
std::optional<TroopUnitInfo> AbsTroopFlowSlot::ParseUnitInfo(const std::string& heroinfo) {
    std::int32_t values[5] = {};
    std::string_view rest = heroinfo;
    for (int i = 0; i < 5; ++i) {
        const std::size_t amp = rest.find('&');
        // A separator must follow each of the first four parts and must not follow the fifth.
        // "1&2&3" fails at the third part, and a sixth number fails at the fifth.
        if ((amp == std::string_view::npos) != (i == 4)) return std::nullopt;
        const std::string_view part = rest.substr(0, amp);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // "12x"; the error code catches text without a number and values too large for 32 bits,
        // such as 3000000000.
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        if (amp != std::string_view::npos) rest.remove_prefix(amp + 1);
    }
    return TroopUnitInfo{values[0], values[1], values[2], values[3], values[4]};
}

void AbsTroopFlowSlot::Awake() {
    mMeshRenderer = engine::Ref<engine::MeshRenderer>(GetGameObject()->GetComponent<engine::MeshRenderer>());
    // Comes after the renderer is fetched, so an override can already set a style.
    OnAwake();
}

// The default hooks build nothing and return no units.
std::vector<ICharacter*> AbsTroopFlowSlot::OnBuildUnit(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                       std::int32_t, std::int32_t, bool) {
    return {};
}

std::vector<ICharacter*> AbsTroopFlowSlot::OnTroopBuildUnit(std::int32_t, std::int32_t, std::int32_t,
                                                            std::int32_t, std::int32_t, std::int32_t, bool,
                                                            std::int32_t, float, std::int32_t) {
    return {};
}

void AbsTroopFlowSlot::SetData(std::shared_ptr<SlotBattleUnit> _slotData) {
    RW_PATCH(AbsTroopFlowSlot, SetData, _slotData);
    slotData = std::move(_slotData);
    // A null record still replaces the old one, but the object keeps its place, name and active
    // state.
    if (!slotData) return;
    index = slotData->index;
    engine::Transform* t = GetTransform();
    t->SetPosition(slotData->center);
    t->SetLocalScale(engine::Vector3{4.0f, 4.0f, 4.0f});
    engine::GameObject* go = GetGameObject();
    go->SetActive(true);
    // A pooled slot is named again from its template's name, not from the last layout's name.
    if (!m_baseName) m_baseName = go->Name();
    // Any kind other than Enemey is named Hero. A base name "Slot" with index 3 gives
    // "Slot_3_Hero", and reusing it for index 5 gives "Slot_5_Hero" instead of a growing name.
    const char* kind = slotType() == enTroopFlowSlotClassify::Enemey ? "Enemey" : "Hero";
    go->SetName(fmt::format("{}_{}_{}", *m_baseName, index, kind));
}

void AbsTroopFlowSlot::SetStatus(std::int32_t _status) {
    RW_PATCH(AbsTroopFlowSlot, SetStatus, _status);
    status = _status;
    engine::Transform* t = GetTransform();
    // Reset for every status, so a slot leaving kLock loses the half turn given below. A status
    // that matches no branch is stored and keeps the current material.
    t->SetLocalEulerAngles(engine::Vector3{});
    if (_status == kLock) {
        SetSlotStyle(enTroopFlowSlotStyle::GrayTransparent30);
        t->SetLocalEulerAngles(engine::Vector3{0.0f, 180.0f, 0.0f});
    } else if (_status == kHasModel) {
        SetSlotStyle(enTroopFlowSlotStyle::Empty);
    } else if (_status == kNoModel) {
        SetSlotStyle(enTroopFlowSlotStyle::NewKuang);
    }
}

void AbsTroopFlowSlot::SetSlotStyle(enTroopFlowSlotStyle _style) {
    RW_PATCH(AbsTroopFlowSlot, SetSlotStyle, _style);
    // Records the style asked for even when no material can show it, so it may differ from what is
    // on screen.
    shownStyle = _style;
    engine::MeshRenderer* renderer = mMeshRenderer.Get();
    // The style's number is the material index, so NewKuang, which is 8, needs at least nine
    // materials; with fewer the slot keeps its look.
    const auto at = static_cast<std::size_t>(_style);
    if (!renderer || at >= mSlotStyles.size()) return;  // the slot keeps its look
    renderer->SetSharedMaterial(mSlotStyles[at]);
}

void AbsTroopFlowSlot::StoreModel(std::int32_t tid, std::int32_t lv, std::int32_t degree,
                                  std::int32_t quality, std::int32_t star, std::int32_t breach) {
    modelTid = tid;
    modelLv = lv;
    modelDegree = degree;
    modelQualityLv = quality;
    modelStarLv = star;
    modelBreachLv = breach;
}

void AbsTroopFlowSlot::BuildRandUnitByConfig(std::int32_t boCnt, bool _bBornAni,
                                             const std::string* heroinfo) {
    RW_PATCH(AbsTroopFlowSlot, BuildRandUnitByConfig, boCnt, _bBornAni, heroinfo);
    if (!heroinfo) return;
    const auto info = ParseUnitInfo(*heroinfo);
    if (!info) {
        engine::Debug::LogError(fmt::format("BuildRandUnitByConfig: bad unit info \"{}\"", *heroinfo));
        return;
    }
    // The text carries no breach level, so it is passed as 0.
    BuildUnit(info->id, info->level, info->degree, info->quality, info->star, 0, _bBornAni);
}

void AbsTroopFlowSlot::TroopBuildRandUnitByConfig(std::int32_t boCnt, bool _bBornAni,
                                                  const std::string* heroinfo, std::int32_t line,
                                                  float offsetTime, std::int32_t batchNum) {
    RW_PATCH(AbsTroopFlowSlot, TroopBuildRandUnitByConfig, boCnt, _bBornAni, heroinfo, line, offsetTime,
             batchNum);
    if (!heroinfo) return;
    // Same text format and same refusal as BuildRandUnitByConfig; line, offset time and batch go
    // through to the hook unchanged.
    const auto info = ParseUnitInfo(*heroinfo);
    if (!info) {
        engine::Debug::LogError(fmt::format("TroopBuildRandUnitByConfig: bad unit info \"{}\"", *heroinfo));
        return;
    }
    TroopBuildUnit(info->id, info->level, info->degree, info->quality, info->star, 0, _bBornAni, line,
                   offsetTime, batchNum);
}

void AbsTroopFlowSlot::BuildUnit(std::int32_t _modelTid, std::int32_t _modelLv, std::int32_t _modelDegree,
                                 std::int32_t _modelQualityLv, std::int32_t _modelStarLv,
                                 std::int32_t _modeBreachLv, bool _bBornAni) {
    RW_PATCH(AbsTroopFlowSlot, BuildUnit, _modelTid, _modelLv, _modelDegree, _modelQualityLv, _modelStarLv,
             _modeBreachLv, _bBornAni);
    // Stored before the hook runs, so the hook can read the new values from the slot. The units it
    // returns are not kept here.
    StoreModel(_modelTid, _modelLv, _modelDegree, _modelQualityLv, _modelStarLv, _modeBreachLv);
    OnBuildUnit(_modelTid, _modelLv, _modelDegree, _modelQualityLv, _modelStarLv, _modeBreachLv, _bBornAni);
}

void AbsTroopFlowSlot::TroopBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                      std::int32_t _modelDegree, std::int32_t _modelQualityLv,
                                      std::int32_t _modelStarLv, std::int32_t _modeBreachLv, bool _bBornAni,
                                      std::int32_t line, float offsetTime, std::int32_t batchNum) {
    RW_PATCH(AbsTroopFlowSlot, TroopBuildUnit, _modelTid, _modelLv, _modelDegree, _modelQualityLv,
             _modelStarLv, _modeBreachLv, _bBornAni, line, offsetTime, batchNum);
    // Same order as in BuildUnit: the values first, then the troop hook with its extra line, time
    // and batch.
    StoreModel(_modelTid, _modelLv, _modelDegree, _modelQualityLv, _modelStarLv, _modeBreachLv);
    OnTroopBuildUnit(_modelTid, _modelLv, _modelDegree, _modelQualityLv, _modelStarLv, _modeBreachLv,
                     _bBornAni, line, offsetTime, batchNum);
}
