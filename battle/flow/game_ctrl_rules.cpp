// GameCtrl's per-mode rules: model scale, the active-skill panel style, god positions, the play
// permission, the attribute correction and the model variant names.
#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "script/script_call.h"
#include "util/observer_dictionary.h"
#include "util/p.h"

namespace {

// Linear search, used for the id lists that exempt a unit from scaling and from attribute
// correction.
bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The script's answer whether it shaped the model itself; false when it cannot answer.
bool ScriptShapesModel(engine::Transform* parent, std::int32_t heroId, engine::Vector3 scale, bool isSelf) {
    // The try covers the query as well as the call: any standard exception is logged and counts as
    // a no, so the caller then sets the scale itself.
    try {
        if (!ScriptCall::Has("HeroTrunkMgr", "SetModelShape")) return false;
        return ScriptCall::Call<bool>("HeroTrunkMgr", "SetModelShape", parent, heroId, scale, isSelf);
    } catch (const std::exception& e) {
        P::LogException(e);
        return false;
    }
}

}  // namespace

// Starts from the configured originScale and sets the result instead of multiplying the present
// scale, so repeated calls don't add up. With originScale 1.2 and a hero factor of 1.5 the model
// gets 1.8.
void GameCtrl::ExtendSlotHeroScale(ICaster& caster, const ::hero* tbHero, bool isHeroWuJiang, GameType type,
                                   std::int32_t page, bool isSelf) {
    RW_PATCH(GameCtrl, ExtendSlotHeroScale, caster, tbHero, isHeroWuJiang, type, page, isSelf);
    if (!tbHero) return;
    float scale = tbHero->originScale;
    const type_soldierBagConfig_Attr* row =
        DataManager::Instance().GetSoldierBagConfig_Attr(static_cast<std::int32_t>(type), page);
    // Units in hang-up mode, units listed in unScaleUnits and modes without a row keep the plain
    // originScale.
    if (row && !caster.IsHangUpMode() && !Contains(row->unScaleUnits, tbHero->Id))
        scale *= isHeroWuJiang ? row->heroScaleFactor : row->otherScaleFactor;
    engine::Animator* animator = caster.Animator();
    if (!animator) return;
    const engine::Vector3 shape{scale, scale, scale};
    engine::Transform* model = animator->GetTransform();
    // The script is asked for heroes only, and is given the model's parent. If it answers true the
    // scale is left to it; otherwise it is set on the model here.
    const bool shaped = isHeroWuJiang && ScriptShapesModel(model->Parent(), tbHero->Id, shape, isSelf);
    if (!shaped) model->SetLocalScale(shape);
    // The replay side is told on both paths, whether the script or this method shaped the model.
    BattleLinks::Replay().UpdateScale(animator->GetGameObject(), true);
}

GameCtrl::enFireSkillPanelStyle GameCtrl::GetFireSkillPanelStyle() {
    RW_PATCH(GameCtrl, GetFireSkillPanelStyle);
    // A long skill list overrides the configured style. With a limit of 5, five skills still use
    // the row below and six switch to Progress.
    if (FightTeam* team = FightTeam::Instance();
        team && static_cast<std::int32_t>(team->activeSkillList.size()) > team->ShowFireSkillPanelStyleCount)
        return enFireSkillPanelStyle::Progress;
    const soldierBagConfig* row =
        DataManager::Instance().GetSoldierBagById(static_cast<std::int32_t>(mGameType), gameTypePage);
    return row ? static_cast<enFireSkillPanelStyle>(row->fireSkillPanelStyle) : enFireSkillPanelStyle::Normal;
}

// Adds at most one position for index i and nothing for other indices, so the order in godPos_
// follows the order in which the caller passes them. With minX 0, minZ 0 and spacing 2, index 10
// gives x -2, index 14 gives x 2, both at z 0, and index 22 gives x 0, z -2.
void GameCtrl::_InitGodPosData(std::vector<engine::Vector3>& godPos_, std::int32_t i, float minX, float minY,
                               float minZ, float xySpace) {
    RW_PATCH(GameCtrl, _InitGodPosData, godPos_, i, minX, minY, minZ, xySpace);
    const float a = minX - xySpace;
    const float b = minX + xySpace;
    // Babel uses its own indices and half steps. With the same numbers, 4 gives x -2, z -1; 7
    // gives x 2, z -1; 13 gives x 1, z -2. The return keeps the general indices from applying as
    // well.
    if (mGameType == GameType::Babel) {
        const float z = minZ - 0.5f * xySpace;
        if (i == 4)
            godPos_.push_back({a, minY, z});
        else if (i == 7)
            godPos_.push_back({b, minY, z});
        else if (i == 13)
            godPos_.push_back({minX + 0.5f * xySpace, minY, minZ - xySpace});
        return;
    }
    if (i == 10)
        godPos_.push_back({a, minY, minZ});
    else if (i == 14)
        godPos_.push_back({b, minY, minZ});
    else if (i == 22)
        godPos_.push_back({minX, minY, minZ - xySpace});
}

// The permission is stored per account id. A missing entry reads as "false" and refuses play,
// while a stored value other than "false" allows it, so "0" would allow it too.
bool GameCtrl::isAllowPlayGame() {
    RW_PATCH(GameCtrl, isAllowPlayGame);
    const std::string accid = engine::PlayerPrefs::GetString("ACCID", "");
    const std::string allow = engine::PlayerPrefs::GetString("isAllowPlayGame" + accid, "false");
    if (allow.empty()) return true;
    std::string lower = allow;
    // Lowers ASCII letters only, independent of the locale, so "False" and "FALSE" refuse play
    // just like "false".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower != "false";
}

// Multiplies the unit's present values, so it should run once per unit: a factor of 0.2 turns 100
// into 120, and a second run would make it 144. Heroes and the ids in unCorrectUnits are left
// unchanged.
void GameCtrl::UpdateGameTypeAttrCorrect(ICaster* _caster, const ::hero* _tbHero, bool isWuJiang) {
    RW_PATCH(GameCtrl, UpdateGameTypeAttrCorrect, _caster, _tbHero, isWuJiang);
    const type_soldierBagConfig_Attr* row =
        DataManager::Instance().GetSoldierBagConfig_Attr(static_cast<std::int32_t>(mGameType), gameTypePage);
    if (!_caster || !_tbHero || !row || isWuJiang) return;
    if (Contains(row->unCorrectUnits, _tbHero->Id)) return;
    // Pairs each attribute with its column in the row. The array size is fixed at 17, so a new
    // pair needs the size raised with it.
    const std::array<std::pair<AttrEnum, float>, 17> factors{{
        {AttrEnum::attBase, row->atk},
        {AttrEnum::attSpeedBase, row->atkSpeed},
        {AttrEnum::defBase, row->def},
        {AttrEnum::hpBase, row->hp},
        {AttrEnum::spe, row->speed},
        {AttrEnum::criProp, row->crit},
        {AttrEnum::defcriProp, row->defCrit},
        {AttrEnum::hitProp, row->hit},
        {AttrEnum::evaBaseProp, row->miss},
        {AttrEnum::harmReduceProp, row->harmReduce},
        {AttrEnum::criDamProp, row->critHarmProp},
        {AttrEnum::moraleRise, row->moraleAdd},
        {AttrEnum::harmUpProp, row->harmUpProp},
        {AttrEnum::moraleUpProp, row->moraleUpProp},
        {AttrEnum::cureUpProp, row->cureUpProp},
        {AttrEnum::atkSpeedAdd, row->atkSpeedAdd},
        {AttrEnum::atkSpeedBuff, row->atkSpeedBuff},
    }};
    ObserverDictionary& attrs = _caster->DictAttrsData();
    for (const auto& [key, factor] : factors) {
        float value = 0.0f;
        // Factors are fractions added to 1: 0 changes nothing and -0.5 halves the value.
        // Attributes the unit doesn't have are skipped, not created.
        if (attrs.TryGetValue(key, value)) attrs.Set(key, value * (1.0f + factor));
    }
}

// Matches whole names only and returns unknown ones unchanged. The results are not in the lists
// themselves, so "ArcherModel_30" passes through as it is and the mapping can be applied twice.
std::string GameCtrl::ModelVariantName(const std::string& modelName) {
    RW_PATCH_STATIC(GameCtrl, ModelVariantName, modelName);
    static constexpr std::array<std::string_view, 15> k30{
        "ArcherModel",   "ArcherModel2",  "ArcherModel3",   "GiantModel",     "GiantModel2",
        "GiantModel3",   "InfantryModel", "InfantryModel2", "InfantryModel3", "PikemanModel",
        "PikemanModel2", "PikemanModel3", "CavalryModel",   "CavalryModel2",  "CavalryModel3"};
    static constexpr std::array<std::string_view, 6> kTroop{"Catapult", "Catapult2", "Catapult3",
                                                            "Zhongnu",  "Zhongnu2",  "Zhongnu3"};
    auto in = [&](const auto& names) {
        return std::find(names.begin(), names.end(), modelName) != names.end();
    };
    if (in(k30)) return modelName + "_30";
    if (in(kTroop)) {
        // The method is static, so the mode is read from the instance. Without one the name gets
        // "_30", as in modes other than TroopFlow: "Catapult2" becomes "Catapult2_30", or
        // "Catapult2_Troop" in TroopFlow.
        const GameCtrl* ctrl = Instance();
        const bool troop = ctrl && ctrl->gameType() == GameType::TroopFlow;
        return modelName + (troop ? "_Troop" : "_30");
    }
    // The three snakes share one variant, and so do the three elephants below; the number in the
    // name is lost.
    if (modelName == "SnakeModel" || modelName == "SnakeModel2" || modelName == "SnakeModel3")
        return "SnakeModel3_30";
    if (modelName == "Elephant" || modelName == "Elephant2" || modelName == "Elephant3")
        return "ElephantModel";
    if (modelName == "SpiderModelMini") return "SpiderModel2_30";
    return modelName;
}
