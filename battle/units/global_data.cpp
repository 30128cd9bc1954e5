/*
 * Defines the elemental attribute lists, the ratio and boss attack formulas, and the parser that
 * sums config pairs into an attribute table. The formulas depend on their arguments alone.
 * ParseAttrStr instead refills the one table behind attrDic(), so a returned reference shows the
 * latest parse, and a caller that needs an earlier result must copy it first.
 */
#include "battle/units/global_data.h"

#include <cmath>

#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/attribute.h"
#include "config/generated/table_enums.h"
#include "foundation/patch/patch_hook.h"

namespace GlobalData {

// The free operations' hooks are found under the class name "GlobalData".
using Scope = Rw::Patch::Scope<"GlobalData">;

const std::array<AttrEnum, 5> FiveElementAtkArr{AttrEnum::iceAtk, AttrEnum::rayAtk, AttrEnum::fireAtk,
                                                AttrEnum::soilAtk, AttrEnum::baneAtk};
const std::array<AttrEnum, 5> FiveElementDefArr{AttrEnum::iceDef, AttrEnum::rayDef, AttrEnum::fireDef,
                                                AttrEnum::soilDef, AttrEnum::baneDef};
const std::array<AttrEnum, 5> FiveElementShieldArr{AttrEnum::iceShield, AttrEnum::rayShield,
                                                   AttrEnum::fireShield, AttrEnum::soilShield,
                                                   AttrEnum::baneShield};

AttrTable& attrDic() {
    static AttrTable table;
    return table;
}

float GetHarmTenacityRatioValue(float oldValue, float newValue) {
    RW_PATCH_STATIC_OVERLOAD(Scope, GetHarmTenacityRatioValue, 0, oldValue, newValue);
    // An old value of 100 with a new value of 0.2 gives 80.
    return (1.0f - newValue) * oldValue;
}

float GetHarmReduceRatioValue(float oldValue, float newValue) {
    RW_PATCH_STATIC_OVERLOAD(Scope, GetHarmReduceRatioValue, 0, oldValue, newValue);
    // The ratio raises the value here: 100 with 0.2 gives 120.
    return (newValue + 1.0f) * oldValue;
}

float GetHarmReduceRatioValue(float oldValue, float newValue1, float newValue2) {
    RW_PATCH_STATIC_OVERLOAD(Scope, GetHarmReduceRatioValue, 1, oldValue, newValue1, newValue2);
    if (newValue1 == 0.0f && newValue2 == 0.0f) return oldValue;
    return (oldValue + 1.0f) * (newValue1 + 1.0f) * (newValue2 + 1.0f);
}

float GetAttackByBoss(float level, float lowLevel, float atkBase, float heightAttAdd, float lowAttAdd) {
    RW_PATCH_STATIC(Scope, GetAttackByBoss, level, lowLevel, atkBase, heightAttAdd, lowAttAdd);
    // A level equal to lowLevel still takes lowAttAdd. Level 3 with lowLevel 5, atkBase 100 and
    // lowAttAdd 1.1 gives about 121, and level 1 gives atkBase itself, as the exponent is 0.
    const float g = level > lowLevel ? heightAttAdd : lowAttAdd;
    // The power in double rounded to float, as the engine's Pow does.
    const auto power =
        static_cast<float>(std::pow(static_cast<double>(g), static_cast<double>(level - 1.0f)));
    return atkBase * power;
}

AttrTable& ParseAttrStr(const std::vector<std::unique_ptr<TDIF>>* str) {
    RW_PATCH_STATIC(Scope, ParseAttrStr, str);
    AttrTable& table = attrDic();
    // Cleared before the input is checked, so an empty or null list cannot return the previous
    // call's sums.
    table.clear();
    // A null first entry does not end the parse; the loop skips it and goes on with the rest.
    if (!str || str->empty() || (str->front() && str->front()->Length == 0)) return table;
    DataManager& dm = DataManager::Instance();
    for (const auto& pair : *str) {
        if (!pair || pair->Length != 2) continue;
        const ::attribute* row = dm.GetAttrCfgById(pair->arg0);
        if (!row) continue;
        // A key not yet present starts at 0, so values of 10 and 5 under the same cskey end as 15,
        // even when they come from different ids.
        table[row->cskey] += pair->arg1;
    }
    return table;
}

}  // namespace GlobalData
