/*
 * Prepares the formation's team for a test session and exports a stored team as CSV. InitRunData
 * is the full path: battle constants go to the controller, defaultTeamData is rebuilt from the
 * tables, and teamData becomes a copy of it with the session's own rows laid on top. GetTeamData
 * and getLocalTeamData read defaultTeamData, so initDefaultTeamData has to run before them.
 * Methods that change the controller return early once it is gone, while the CSV export works
 * without it.
 */
#include "simulation/test_run_team.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "assets/resource_manager.h"
#include "battle/presentation/hud_manager.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "config/data_manager.h"
#include "config/generated/records/level.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/io/player_prefs.h"
#include "platform/render/texture.h"
#include "util/asset_utility.h"
#include "util/e_res_cache_policy.h"

namespace {

std::string TestRunConstant(const char* name) {
    return DataManager::Instance().GetConstantByName(name);
}

// The parser is chosen at compile time from the field's type: float takes the decimal one, and
// every other type goes through ParseInt32. Parsing throws before the assignment happens, so a
// field holding 5 still holds 5 after a text such as "abc", and the remaining constants are still
// read.
template <class T>
void ReadTestRunConstant(const char* name, T& field) {
    const std::string text = TestRunConstant(name);
    try {
        if constexpr (std::is_same_v<T, float>)
            field = Rw::Tool::ParseSingle(text);
        else
            field = Rw::Tool::ParseInt32(text);
    } catch (const std::exception&) {
        engine::Debug::LogError(fmt::format("test run: constant \"{}\" is not a number: \"{}\"", name, text));
    }
}

}  // namespace

// A configuration set before the first call is used as it is, without Init. Setting null makes the
// next call build a fresh one. The returned reference ends with the configuration it points to, so
// do not hold it across SetGameRunTeamConfig.
GameRunTeamConfig& TestRunTeam::CurGameRunTeamConfig() {
    RW_PATCH(TestRunTeam, CurGameRunTeamConfig);
    if (!m_config) {
        m_config = std::make_unique<GameRunTeamConfig>();
        m_config->Init();
    }
    return *m_config;
}

const gamerunroleinfo* TestRunTeam::getroleinfo(std::int32_t session, std::int32_t slotId) {
    RW_PATCH(TestRunTeam, getroleinfo, session, slotId);
    return CurGameRunTeamConfig().GetInfo(session, GameRunTeamConfig::kOwnTeam, slotId);
}

void TestRunTeam::InitRunData(std::int32_t session) {
    RW_PATCH(TestRunTeam, InitRunData, session);
    initNode();
    InitFightData(session);
}

void TestRunTeam::initNode() {
    RW_PATCH(TestRunTeam, initNode);
    FightTeam* team = m_team.Get();
    if (!team) return;
    FightTeam& t = *team;
    ReadTestRunConstant("Advertising_fb", t.chapingOpenGuan);
    ReadTestRunConstant("Advertising_cd1", t.chapingInitCD);
    ReadTestRunConstant("Advertising_cd2", t.chapingCD);
    ReadTestRunConstant("bossfb_attAdd1", t.bossAtkAddLow);
    ReadTestRunConstant("bossfb_attAdd", t.bossAtkAdd);
    ReadTestRunConstant("bossfb_level", t.bossAtkLevel);
    ReadTestRunConstant("bossfb_hpAdd", t.bossHpAdd);
    ReadTestRunConstant("bossfb_defAdd", t.bossDefAdd);
    ReadTestRunConstant("bossAttAdd", t.bossAtkAddRate);
    ReadTestRunConstant("sege_enemy_up", t.sege_enemy_up);
    ReadTestRunConstant("sege_enemy_up_constanct_value", t.sege_enemy_up_constanct_value);
}

// The order matters: GetTeamData starts from defaultTeamData, and run first it would lay the
// session's rows over an outdated or empty default.
void TestRunTeam::InitFightData(std::int32_t session) {
    RW_PATCH(TestRunTeam, InitFightData, session);
    initDefaultTeamData();
    GetTeamData(session);
}

void TestRunTeam::initDefaultTeamData() {
    RW_PATCH(TestRunTeam, initDefaultTeamData);
    FightTeam* team = m_team.Get();
    if (!team) return;
    team->defaultTeamData.clear();
    std::vector<std::int32_t> open;
    const auto& levels = DataManager::Instance().levelData;
    // The open seats come from the first level row. Without a usable row the list stays empty, and
    // each slot but the hero's gets status 1.
    if (levels && !levels->empty() && levels->front()) open = levels->front()->seatNum;
    // Slot ids start at 1, so if the position constant cannot be read, the 0 left here matches no
    // slot and the team has no hero.
    std::int32_t heroSlot = 0;
    std::int32_t heroId = 0;
    ReadTestRunConstant("newPlayer_heroPosition", heroSlot);
    ReadTestRunConstant("newPlayer_heroId", heroId);
    for (std::int32_t id = 1; id <= team->mPlayerTeamSlotNum; ++id)
        team->defaultTeamData.push_back(initSlot(id, open, heroSlot, heroId));
}

// The hero's slot is tested before the open ones, so it gets status 2 even when it is also listed
// as open. With open slots 1 and 2, hero slot 2 and unit 10, slot 1 gets status 3 and no soldier,
// slot 2 gets status 2 and unit 10 at level 1, and slot 5 gets status 1.
FightTeam::SlotData TestRunTeam::initSlot(std::int32_t slotId, const std::vector<std::int32_t>& openSlotIds,
                                          std::int32_t heroSlotId, std::int32_t heroUnitId) {
    FightTeam::SlotData slot;
    const bool hero = slotId == heroSlotId;
    slot.id = slotId;
    slot.status = hero                                                                             ? 2
                  : std::find(openSlotIds.begin(), openSlotIds.end(), slotId) != openSlotIds.end() ? 3
                                                                                                   : 1;
    slot.SetsoldierId(hero ? heroUnitId : 0);
    slot.SetsoldierLv(hero ? 1 : 0);
    slot.soldierDegree = 1;
    slot.SetsoldierQualityLv(0);
    slot.SetsoldierStarLv(1);
    return slot;
}

void TestRunTeam::GetTeamData(std::int32_t session) {
    RW_PATCH(TestRunTeam, GetTeamData, session);
    FightTeam* team = m_team.Get();
    if (!team) return;
    team->teamData.clear();
    for (const FightTeam::SlotData& def : team->defaultTeamData) {
        // Working on a copy keeps defaultTeamData clean for the next session. A row replaces only
        // id, soldier, star and level; status, degree and quality stay as in the default. A row
        // for a slot the default team lacks is never looked up.
        FightTeam::SlotData copy = def;
        if (const gamerunroleinfo* row = getroleinfo(session, copy.id)) {
            copy.id = row->slotId;
            copy.SetsoldierId(row->soldierId);
            copy.SetsoldierStarLv(row->soldierStarLv);
            copy.SetsoldierLv(row->soldierLv);
        }
        team->teamData.push_back(copy);
    }
}

bool TestRunTeam::GetData() {
    RW_PATCH(TestRunTeam, GetData);
    const std::string key(FightTeam::kStoredTeamKey);
    const std::string text = engine::PlayerPrefs::GetString(key);
    const auto slots = FightTeam::ParseStoredTeam(text);
    if (!slots) {
        engine::Debug::LogError("stored preference \"" + key + "\" is not a saved team; no team CSV written");
        return false;
    }
    engine::Debug::LogError(fmt::format("count:{0}", slots->size()));
    return WriteAllLines(*slots);
}

std::string TestRunTeam::CsvPath() {
    return (std::filesystem::path(engine::Application::DataPath()) / ".." / "type_gamerunroleinfo.csv")
        .string();
}

// The first column is a running number from 1, not the slot id: a first entry with slot 7, soldier
// 12, level 3 and star 2 becomes "1,7,12,3,2". An empty team gives the header lines alone.
std::string TestRunTeam::CsvText(const std::vector<FightTeam::SlotData>& slots) {
    std::string out =
        "ID,位置（槽位）,角色ID,角色等级,角色星级\n"
        "id,slotId,soldierId,soldierLv,soldierStarLv\n"
        "int,int,int,int,int\n";
    std::int32_t n = 0;
    for (const FightTeam::SlotData& s : slots)
        out +=
            fmt::format("{0},{1},{2},{3},{4}\n", ++n, s.id, s.soldierId(), s.soldierLv(), s.soldierStarLv());
    return out;
}

bool TestRunTeam::WriteAllLines(const std::vector<FightTeam::SlotData>& slots) {
    RW_PATCH(TestRunTeam, WriteAllLines, slots);
    const std::string path = CsvPath();
    const std::string text = CsvText(slots);
    // Binary mode keeps each "\n" a single byte on Windows too, so the file holds exactly the text
    // CsvText built.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        engine::Debug::LogError("test run: the team CSV \"" + path + "\" cannot be written");
        return false;
    }
    return true;
}

// Takes the player's stored team and no session rows. A missing key falls back to the default team
// silently, an unreadable value does so with a log entry.
void TestRunTeam::getLocalTeamData() {
    RW_PATCH(TestRunTeam, getLocalTeamData);
    FightTeam* team = m_team.Get();
    if (!team) return;
    const std::string key(FightTeam::kStoredTeamKey);
    if (engine::PlayerPrefs::HasKey(key)) {
        if (auto slots = FightTeam::ParseStoredTeam(engine::PlayerPrefs::GetString(key))) {
            team->teamData = std::move(*slots);
            return;
        }
        engine::Debug::LogError("stored preference \"" + key +
                                "\" is not a saved team; the default team is used");
    }
    team->teamData = team->defaultTeamData;
}

void TestRunTeam::adapterOldData() {
    RW_PATCH(TestRunTeam, adapterOldData);
    FightTeam* team = m_team.Get();
    if (!team) return;
    // The clamp matters because a negative slot number cast to size_t would become huge and
    // nothing would be cut. Entries are dropped from the end by position, not by slot id: with 9
    // slots, 12 entries shrink to the first 9, while 6 stay 6.
    const auto max = static_cast<std::size_t>(std::max(0, team->mPlayerTeamSlotNum));
    if (team->teamData.size() > max) team->teamData.resize(max);
}

void TestRunTeam::initScene() {
    RW_PATCH(TestRunTeam, initScene);
    // The callbacks capture this reference and not the object itself, so they may run after the
    // object is gone. If the controller has gone too, the texture is dropped but the loading bar
    // still moves.
    const engine::Ref<FightTeam> team = m_team;
    const auto load = [team](const char* name, engine::Ref<engine::Texture2D> FightTeam::*field,
                             const char* tip) {
        ResourceManager::Load<engine::Texture2D>(
            AssetUtility::GetModelTextrueAsset(name),
            engine::Unowned([team, field, tip](engine::Texture2D* texture) {
                if (FightTeam* t = team.Get()) t->*field = texture;
                BattleLinks::Boot().fSetLoadPro(0.01f, tip, false);
            }),
            eResCachePolicy::PermanentCache);
    };
    load("Landification", &FightTeam::LandificationTexture, kLandificationTip);
    load("Frozen", &FightTeam::FrozenTexture, kFrozenTip);
    HudManager::Instance();
}
