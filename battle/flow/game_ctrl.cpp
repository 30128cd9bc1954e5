/*
 * Keeps the single battle controller alive and turns a battle mode and page into a slot grid that
 * the rest of the battle code queries. SetGameType stores the pair and passes through
 * ExtendSlotNum, which picks the grid size, to OnExtendSlotNum, which stores that size and places
 * the slot templates. The slot queries read the stored size, which is 0 x 0 until that chain has
 * run. In the size pair h counts rows and v counts slots in a row, despite the field names
 * horizontalSlotNum and verticalSlotNum.
 */
#include "battle/flow/game_ctrl.h"

#include <algorithm>

#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_caster.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/records/battle/formation_rules.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"

GameCtrl::GameCtrl() {
    RW_PATCH_CTOR(GameCtrl);
}

GameCtrl::~GameCtrl() = default;

RW_PATCH_BASE_DEFINE(GameCtrl, AbsComMono, Awake, void());
RW_PATCH_BASE_DEFINE(GameCtrl, AbsComMono, Start, void());

const std::vector<GameCtrl::GameType>& GameCtrl::AllGameTypes() {
    using T = GameType;
    // Built on the first call and shared afterwards. The list is written by hand, so a new
    // GameType value has to be added here as well.
    static const std::vector<GameType> all{T::None,
                                           T::PVE,
                                           T::PVP,
                                           T::Boss,
                                           T::AtkCity,
                                           T::RobCity,
                                           T::GridCity,
                                           T::SecretArea,
                                           T::TroopFlow,
                                           T::WorldMap_RobCity,
                                           T::WorldMap_PVE,
                                           T::NeutralCity_PVE,
                                           T::NeutralCity_PVP,
                                           T::NeutralCityBattle,
                                           T::MainCityBattle,
                                           T::SuperPVP,
                                           T::Babel,
                                           T::PeakPVP,
                                           T::Replay,
                                           T::Record,
                                           T::TowerDefense,
                                           T::Snake};
    return all;
}

void GameCtrl::Awake() {
    RW_PATCH(GameCtrl, Awake);
    if (!instance) instance = this;
    // A second controller that wakes leaves instance alone and does not subscribe, so scene events
    // are handled once.
    if (instance.Get() == this) SubscribeSceneEvents();
}

void GameCtrl::Start() {
    RW_PATCH(GameCtrl, Start);
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void GameCtrl::SetisHavWall(bool value) {
    RW_PATCH(GameCtrl, SetisHavWall, value);
    m_isHavWall = value;
    if (!value) {
        // Turning the wall off drops what belonged to it; turning it on sets only the flag, and
        // WallEnemy has to be assigned separately.
        WallEnemy = nullptr;
        isHavWallApparatus = false;
    }
}

void GameCtrl::SetGameType(GameType type, std::int32_t page) {
    RW_PATCH(GameCtrl, SetGameType, type, page);
    mGameType = type;
    gameTypePage = page;
    // No template list is passed, so templates are laid out only when a FightTeam exists; the size
    // is stored either way.
    ExtendSlotNum(nullptr, nullptr, type, page);
}

void GameCtrl::ExtendSlotNum(std::vector<std::shared_ptr<GridTemplate>>* grids,
                             const std::vector<std::int32_t>* godSlotIds, GameType type, std::int32_t page) {
    RW_PATCH(GameCtrl, ExtendSlotNum, grids, godSlotIds, type, page);
    // The defaults stand when the config has no row for this type and page.
    std::int32_t h = defaultHorizontalSlotNum;
    std::int32_t v = defaultVerticalSlotNum;
    if (const soldierBagConfig* row =
            DataManager::Instance().GetSoldierBagById(static_cast<std::int32_t>(type), page)) {
        const BattleRules::DeployGrid grid = BattleRules::DeployGridOf(*row);
        h = grid.rows;
        v = grid.slotsPerRow;
    }
    OnExtendSlotNum(grids, godSlotIds, h, v);
}

void GameCtrl::OnExtendSlotNum(std::vector<std::shared_ptr<GridTemplate>>* grids,
                               const std::vector<std::int32_t>* godSlotIds, std::int32_t h, std::int32_t v) {
    RW_PATCH(GameCtrl, OnExtendSlotNum, grids, godSlotIds, h, v);
    horizontalSlotNum = h;
    verticalSlotNum = v;
    godPos.clear();
    enmeygodPos.clear();
    const float s = mXYSpace;
    // Centres a row on x = 0. With spacing 4.2, five slots start at -2 * 4.2 = -8.4 and four start
    // at -(2 - 0.5) * 4.2 = -6.3.
    const float x0 =
        (v % 2 != 0) ? -static_cast<float>((v - 1) / 2) * s : -(static_cast<float>(v) / 2.0f - 0.5f) * s;
    std::vector<std::shared_ptr<GridTemplate>>* list = grids;
    // The team's own templates take precedence over the list the caller passed.
    if (FightTeam* team = FightTeam::Instance()) list = &team->slotTemplate;
    // By now the size is stored and both god position lists are cleared, so leaving here skips
    // only the layout. The test on v also protects the division and remainder below.
    if (!list || list->empty() || v <= 0) return;
    const std::int32_t shown = h * v;
    for (std::size_t d = 0; d < list->size(); ++d) {
        GridTemplate* grid = (*list)[d].get();
        // A null entry still uses up its index, so the templates after it keep their places.
        if (!grid) continue;
        const auto di = static_cast<std::int32_t>(d);
        // Templates past the grid's capacity are hidden but still positioned.
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(di < shown);
        // Index 7 in rows of five is column 2 of row 1, giving x = -8.4 + 2 * 4.2 = 0 and z =
        // -4.2.
        if (engine::Transform* t = grid->transform.Get())
            t->SetLocalPosition({x0 + static_cast<float>(di % v) * s, 0.0f, -static_cast<float>(di / v) * s});
    }
}

std::int32_t GameCtrl::CanUseSlotNum() const {
    RW_PATCH(GameCtrl, CanUseSlotNum);
    return horizontalSlotNum * verticalSlotNum;
}

bool GameCtrl::IsValiateSlotIndex(std::int32_t index) const {
    RW_PATCH(GameCtrl, IsValiateSlotIndex, index);
    // Indices are 0-based: in a 5 x 5 grid 24 passes and 25 does not.
    return index < horizontalSlotNum * verticalSlotNum;
}

std::int32_t GameCtrl::SlotMaxUnitNum() {
    RW_PATCH(GameCtrl, SlotMaxUnitNum);
    // Reads the current mode and page, so the answer changes with SetGameType.
    return BattleRules::SlotMaxUnitNum(
        DataManager::Instance().GetSoldierBagConfig_Attr(static_cast<std::int32_t>(mGameType), gameTypePage));
}

// Takes a 1-based slot id but returns a 0-based index, mirroring the row and keeping the column.
// In a 5 x 5 grid slot 1 is row 0, which becomes row 4, so the result is 20; slot 13 lies in the
// middle row and gives 12.
std::int32_t GameCtrl::GetSlotIdPlayerToEnemy(std::int32_t soltId, float& offset) const {
    RW_PATCH(GameCtrl, GetSlotIdPlayerToEnemy, soltId, offset);
    const std::int32_t h = horizontalSlotNum;
    const std::int32_t v = verticalSlotNum;
    const std::int32_t half = h / 2;
    // Half the grid's depth plus 0.4: five rows at spacing 4.2 give 2 * 4.2 + 0.4 = 8.8. It is set
    // before the early return, so the caller gets a value even when the grid has no columns.
    offset = ((h % 2 != 0) ? static_cast<float>(half) : static_cast<float>(half) - 0.5f) * mXYSpace + 0.4f;
    if (v <= 0) return soltId - 1;
    const std::int32_t i = soltId - 1;
    std::int32_t row = i / v;
    const std::int32_t column = i % v;
    if (row != half) row = h - 1 - row;
    return row * v + column;
}

std::int32_t GameCtrl::GetSlotIdRowIndex(std::int32_t soltId) const {
    RW_PATCH(GameCtrl, GetSlotIdRowIndex, soltId);
    // The column count is 0 until the grid is sized, hence the guard against dividing by zero.
    return verticalSlotNum == 0 ? 0 : soltId / verticalSlotNum;
}

bool GameCtrl::IsWorldMapFight(GameType type) {
    RW_PATCH_STATIC(GameCtrl, IsWorldMapFight, type);
    const auto n = static_cast<std::int32_t>(type);
    // Relies on the enum's numbering: any type given a value from 9 to 14 counts as a world map
    // fight.
    return n >= static_cast<std::int32_t>(GameType::WorldMap_RobCity) &&
           n <= static_cast<std::int32_t>(GameType::MainCityBattle);
}

std::int32_t GameCtrl::GetGameTypeToInt(GameType type) {
    RW_PATCH_STATIC(GameCtrl, GetGameTypeToInt, type);
    return static_cast<std::int32_t>(type);
}

bool GameCtrl::IsPveOpenSlot(std::int32_t slotId) const {
    RW_PATCH(GameCtrl, IsPveOpenSlot, slotId);
    // Measured against the default grid size, not the size the current mode selected.
    return slotId >= 1 && slotId < defaultHorizontalSlotNum * defaultVerticalSlotNum;
}

bool GameCtrl::CanPostOnlineReward() const {
    RW_PATCH(GameCtrl, CanPostOnlineReward);
    // The menu and both end states allow posting; only a running fight blocks it.
    return curGameStatus != GameStatus::Fighting;
}

engine::Transform* GameCtrl::getEnemySpawn() const {
    RW_PATCH(GameCtrl, getEnemySpawn);
    // Null while no spawn anchor is set, so callers must check the result.
    return enemySpawn.Get();
}
