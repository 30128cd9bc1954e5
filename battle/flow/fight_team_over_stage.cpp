// The stage queries of a running fight (the roadblock and the environment of the current wave,
// the lone-unit tests), the step to the next stage with its reset of the automatic-merge level,
// and the slot models shown again after a lost battle.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "script/zlua_mgr.h"

namespace {

using GT = GameCtrl::GameType;

// Without a GameCtrl this reads false, so a caller that gets true may use the instance without a
// null check of its own.
bool StageMode() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && (ctrl->gameType() == GT::PVE || ctrl->gameType() == GT::WorldMap_PVE);
}

// The only child of the side's root, or null when it holds none or more than one.
engine::Transform* OnlyChild(engine::Transform* root) {
    return root && root->ChildCount() == 1 ? root->GetChild(0) : nullptr;
}

}  // namespace

// The stage number is raised first because the endless flag and the merge reset below both read
// the new value. With endlessOpenGuan at 50, the step from 49 to 50 already turns endless on.
void FightTeam::NextGuan() {
    RW_PATCH(FightTeam, NextGuan);
    ++curGuan;
    bEndless = curGuan >= endlessOpenGuan;
    SetCompoundGuan(curGuan);
    ZluaMgr::Instance().FirLuaMsg("UpdateGuanKaAlert", std::span<const lua::LuaRef>{});
    ClearTombstonsEffect(true);
    ClearTombstonsEffect(false);
}

void FightTeam::SetCompoundGuan(std::int32_t _guan) {
    RW_PATCH(FightTeam, SetCompoundGuan, _guan);
    const std::string lastKey = mAutoCompoundLastGuanKey();
    const std::int32_t stored = engine::PlayerPrefs::GetInt(lastKey, _guan);
    // A missing key reads as _guan itself, so with an interval of zero or more nothing is written.
    // The reset needs a stage more than the interval below the stored one: with 20 stored and an
    // interval of 5, stage 15 returns here (20 <= 20), while stage 14 stores 14 and the
    // recommended level.
    if (stored <= _guan + mResetPlayerAutoCompoundMaxLevelGuanInterval) return;
    engine::PlayerPrefs::SetInt(lastKey, _guan);
    engine::PlayerPrefs::SetInt(mAutoCompoundPlayerSettingMaxLevelKey(),
                                RecommendAutoCompoundSoldierMaxLevel());
}

std::int32_t FightTeam::GetRoadblockName() {
    RW_PATCH(FightTeam, GetRoadblockName);
    if (!StageMode()) return 0;
    if (bEndless) {
        // Endless stages go by their last digit instead of a table row: stage 57 draws a number
        // from 1 to 3, stage 58 gives 0. The draw is repeated on each call, so two calls for one
        // stage can differ.
        const char last = std::to_string(curGuan).back();
        return last == '2' || last == '4' || last == '7' || last == '9' ? engine::Random::Range(1, 4) : 0;
    }
    const ::fb* row = GameCtrl::Instance()->StageRow(curGuan);
    // Rounds count from 1 and the row's list from 0, so round 1 reads entry 0. A round outside the
    // list has no roadblock.
    const std::int32_t wave = curRound() - 1;
    if (!row || wave < 0 || static_cast<std::size_t>(wave) >= row->roadblock.size()) return 0;
    return row->roadblock[static_cast<std::size_t>(wave)];
}

std::int32_t FightTeam::GetEnvironmentalInfo(std::int32_t& EnvironmentalIndex) {
    RW_PATCH(FightTeam, GetEnvironmentalInfo, EnvironmentalIndex);
    // Cleared before the first return, so the caller finds 0 here whenever no environment is
    // reported.
    EnvironmentalIndex = 0;
    if (!StageMode()) return 0;
    GameCtrl* ctrl = GameCtrl::Instance();
    const ::fb* row = ctrl->StageRow(bEndless ? randomGuan : curGuan);
    if (!row) return 0;
    // The controller receives a copy of the whole table before a plan is drawn, so it is replaced
    // even when this wave turns out to have no environment.
    ctrl->environmentalRule =
        std::make_unique<std::vector<std::vector<std::vector<std::int32_t>>>>(row->environmentRule);
    const auto& plans = row->environmentRule;
    // A stage without plans, or a plan without this wave's row, has no environment.
    if (plans.empty()) return 0;
    // The upper bound of the draw is exclusive, which keeps the index inside the list. Each call
    // draws anew, so successive waves of a stage may come from different plans.
    const auto& plan =
        plans[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(plans.size())))];
    const std::int32_t wave = curRound() - 1;
    if (wave < 0 || static_cast<std::size_t>(wave) >= plan.size()) return 0;
    const std::vector<std::int32_t>& waveRow = plan[static_cast<std::size_t>(wave)];
    // A leading 0 or -1 marks a wave without environment. A row {3, 2, 10} returns 3 with index 2,
    // and {3} returns 3 with index 0.
    if (waveRow.empty() || waveRow[0] == 0 || waveRow[0] == -1) return 0;
    EnvironmentalIndex = waveRow.size() > 1 ? waveRow[1] : 0;
    mapBuffSkillId = waveRow;
    return waveRow[0];
}

bool FightTeam::IsLeftOnlyJinKe(bool isFriend) {
    RW_PATCH(FightTeam, IsLeftOnlyJinKe, isFriend);
    const GameCtrl* ctrl = GameCtrl::Instance();
    // True looks at the units under the enemy root, false at those under the player's root.
    engine::Transform* root = isFriend ? (ctrl ? ctrl->enemySpawn.Get() : nullptr) : playerSpawn.Get();
    const engine::Transform* only = OnlyChild(root);
    return only && only->GetGameObject()->Name().find("JingKe") != std::string::npos;
}

bool FightTeam::IsHavJingKeOne() {
    RW_PATCH(FightTeam, IsHavJingKeOne);
    const engine::Transform* only = OnlyChild(playerSpawn.Get());
    if (!only) return false;
    // Unlike the test above, this one reads the model name of the Hero component, so a lone object
    // without a Hero gives false.
    Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(only->GetGameObject());
    return hero && hero->ModelName().find("JingKeModel") != std::string::npos;
}

void FightTeam::FaileBattle() {
    RW_PATCH(FightTeam, FaileBattle);
    // A negative slot number is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned count.
    const std::size_t count =
        std::min(slotTemplate.size(), static_cast<std::size_t>(std::max(mPlayerTeamSlotNum, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const GridTemplate* grid = slotTemplate[i].get();
        const ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        engine::Transform* parent = slot ? slot->GetTransform()->Parent() : nullptr;
        engine::Transform* root = parent ? parent->Parent() : nullptr;
        // The model node hangs two levels above the slot object, beside the branch that holds the
        // slot, hence the climb through both parents.
        engine::Transform* model = root ? root->Find("model") : nullptr;
        // A node without children has no model to show and stays as it is.
        if (model && model->ChildCount() > 0 && !model->GetGameObject()->ActiveInHierarchy())
            model->GetGameObject()->SetActive(true);
    }
}
