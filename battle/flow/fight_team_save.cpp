// FightTeam's saved team: the game-start load, the writes of the stored form "teamData", the
// queries over the saved slots and their order.
#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/resource_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/stored_team_form.h"
#include "battle/flow/stored_team_text.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/level.h"
#include "platform/io/player_prefs.h"
#include "platform/render/texture.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"
#include "util/e_res_cache_policy.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"
#include "util/loading_bar.h"
#include "util/p.h"

namespace {

// Keeps the team's slots in memory in step with one text in the player preferences. InitSaveData
// builds a first-start team and only then loads, because ReadStoredTeam falls back to that team
// when no usable text is stored. A save changes one slot of teamData, goes through _saveTeamData,
// which may skip or postpone the write, and then sends Lua a message. While a TeamSavePass lives,
// writes are only marked as pending; the last pass to end, or a read in between, does the one
// write.
std::shared_ptr<ILoadingBar>& LoadingBar() {
    static std::shared_ptr<ILoadingBar> bar;
    return bar;
}

// An exception from a listener is logged and ends here, so a failing script cannot break off the
// save that sent the message.
void FireTeamDataSaved() {
    try {
        ZluaMgr::Instance().FirLuaMsg(FightTeam::kTeamDataSavedMsg, std::span<const lua::LuaRef>{});
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

}  // namespace

// The bar is one static shared by all teams. The texture callbacks look it up when they run, so a
// bar set after the load began still gets its progress, and a null one turns progress off.
void FightTeam::SetLoadingBar(std::shared_ptr<ILoadingBar> bar) {
    LoadingBar() = std::move(bar);
}

namespace {

// The slots of a text in the stored form, from the one tree the form is checked on (what
// GameUtility::ListFromJson reads of it when unpatched); nothing for any other text.
std::optional<std::vector<FightTeam::SlotData>> StoredFormSlots(std::string_view text) {
    // The text as the saves write it needs no tree.
    if (std::vector<FightTeam::SlotData> slots; ReadStoredTeamText(text, slots)) return slots;
    // With exceptions off, malformed text gives a discarded value instead of a throw. The text []
    // then stops at the object check and {"target":5} at the array check, while {"target":[]}
    // passes both.
    const auto tree = nlohmann::ordered_json::parse(text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) return std::nullopt;
    const auto it = tree.find("target");
    if (it == tree.end() || !it->is_array()) return std::nullopt;
    return detail_game_utility_content::ListField<FightTeam::SlotData>(tree, "target");
}

}  // namespace

// An empty optional means the text is no saved team, which differs from a team without slots: only
// the former makes ReadStoredTeam use the first-start team.
std::optional<std::vector<FightTeam::SlotData>> FightTeam::ParseStoredTeam(std::string_view text) {
    using ListFromJsonSite = Rw::Patch::Site<GameUtility, "ListFromJson", 0, Rw::Patch::Kind::Operation,
                                             nlohmann::ordered_json(GameUtility*, std::string_view)>;
    try {
        if (!ListFromJsonSite::Hook()) return StoredFormSlots(text);
        // A patched ListFromJson is asked only about a text in the stored form.
        if (!IsStoredTeamForm(text)) return std::nullopt;
        return GameUtility::ListFromJson<SlotData>(text);
    } catch (const std::exception&) {
        // Failing to turn the text into slots counts the same as a wrong form, so the caller needs
        // one fallback only.
        return std::nullopt;
    }
}

std::vector<FightTeam::SlotData> FightTeam::ReadStoredTeam() {
    // Inside a save pass the stored text can be older than teamData. Writing first keeps the read
    // from bringing back values from before the pass.
    if (m_teamSavePending) WriteStoredTeam();
    const std::string key(kStoredTeamKey);
    // No key is the normal first start and logs nothing; a key whose text cannot be read is logged
    // below.
    if (!engine::PlayerPrefs::HasKey(key)) return defaultTeamData;
    if (auto stored = ParseStoredTeam(engine::PlayerPrefs::GetString(key))) return std::move(*stored);
    // The stored text stays until the next write replaces it; the game starts with the
    // first-start team.
    P::LogError("stored preference \"" + key + "\" is not a saved team; the first-start team is used");
    return defaultTeamData;
}

void FightTeam::InitSaveData() {
    RW_PATCH(FightTeam, InitSaveData);
    chapingOpenGuan = ConstantInt("Advertising_fb");
    chapingInitCD = ConstantInt("Advertising_cd1");
    chapingCD = ConstantInt("Advertising_cd2");
    bossAtkAddLow = ConstantFloat("bossfb_attAdd1");
    bossAtkAdd = ConstantFloat("bossfb_attAdd");
    bossAtkLevel = ConstantInt("bossfb_level");
    bossHpAdd = ConstantFloat("bossfb_hpAdd");
    bossDefAdd = ConstantFloat("bossfb_defAdd");
    bossAtkAddRate = ConstantFloat("bossAttAdd");
    sege_enemy_up = ConstantFloat("sege_enemy_up");
    sege_enemy_up_constanct_value = ConstantFloat("sege_enemy_up_constanct_value");

    // The first-start team.
    DataManager& dm = DataManager::Instance();
    std::vector<std::int32_t> seats;
    // Without a first row, seats stays empty and each slot except the new player's hero slot keeps
    // status 1.
    if (dm.levelData && !dm.levelData->empty() && (*dm.levelData)[0]) {
        seats = (*dm.levelData)[0]->seatNum;
    } else {
        P::LogError("table level has no first row: the first-start team opens no seat");
    }
    const std::int32_t heroId = ConstantInt("newPlayer_heroId");
    const std::int32_t heroPosition = ConstantInt("newPlayer_heroPosition");
    // Clearing first lets this method run again without doubling the slots.
    defaultTeamData.clear();
    defaultTeamData.reserve(static_cast<std::size_t>(mPlayerTeamSlotNum));
    // Ids start at 1 and rise without gaps, so slot n sits at index n - 1. The saves below find
    // their slot by that rule.
    for (std::int32_t id = 1; id <= mPlayerTeamSlotNum; ++id) {
        SlotData e;
        e.id = id;
        e.slotType = 1;
        e._soldierStarLv = 1;
        e.soldierDegree = 1;
        e.status = 1;
        if (std::find(seats.begin(), seats.end(), id) != seats.end()) e.status = 3;
        // Tested after the seats so that the hero's slot wins. With seats 1, 2, 3 and hero
        // position 2, slots 1 and 3 end with status 3, slot 2 goes from 3 to 2 and slot 4 stays at
        // 1. A position outside the slot range puts no hero in the team.
        if (id == heroPosition) {
            e.status = 2;
            e._soldierId = heroId;
            e._soldierLv = 1;
        }
        defaultTeamData.push_back(e);
    }

    // Must come after the default team is complete, since that team is what gets loaded when
    // nothing is stored.
    RevertToSavedTeamData();

    // The shared textures of petrified and frozen units.
    engine::Ref<FightTeam> self(this);
    // The texture may arrive after the team is gone. The callback therefore holds a Ref and tests
    // it, and the bar still advances when only the team is missing. The member pointer lets one
    // lambda fill either field.
    const auto load = [self](const char* name, engine::Ref<engine::Texture2D> FightTeam::*field,
                             const char* tip) {
        ResourceManager::Load<engine::Texture2D>(
            AssetUtility::GetModelTextrueAsset(name),
            engine::Unowned([self, field, tip](engine::Texture2D* texture) {
                if (FightTeam* team = self.Get()) team->*field = texture;
                if (const auto& bar = LoadingBar()) bar->fSetLoadPro(0.01f, tip, true);
            }),
            eResCachePolicy::PermanentCache);
    };
    load("Landification", &FightTeam::LandificationTexture, "加载游戏场景...");
    load("Frozen", &FightTeam::FrozenTexture, "加载地图资源...");

    mEff_hecheng_on_1Maping.clear();
}

// Replaces teamData as a whole. Changes made in special team mode are dropped, because they were
// never marked for writing, while a pending save is written first and so survives.
void FightTeam::RevertToSavedTeamData() {
    RW_PATCH(FightTeam, RevertToSavedTeamData);
    teamData = ReadStoredTeam();
    // Only a longer list is cut: ten stored slots with room for eight keep the first eight. A
    // shorter list is not padded, and the saves refuse ids past its end.
    if (teamData.size() > static_cast<std::size_t>(mPlayerTeamSlotNum))
        teamData.resize(static_cast<std::size_t>(mPlayerTeamSlotNum));
}

void FightTeam::_saveTeamData() {
    RW_PATCH(FightTeam, _saveTeamData);
    // The change stays in memory and is not marked as pending, so leaving a save pass does not
    // write it either.
    if (bSpecialTeamMode) return;
    // Five saves inside one pass set the flag five times but cost a single write when the pass
    // ends.
    if (m_teamSavePasses > 0) {
        m_teamSavePending = true;
        return;
    }
    WriteStoredTeam();
}

void FightTeam::WriteStoredTeam() {
    // Cleared here for every path, so a pass that ends after a read has already flushed the
    // changes does not write them again.
    m_teamSavePending = false;
    // A patched ListToJson may write anything: then it writes every save.
    using ListToJsonSite = Rw::Patch::Site<GameUtility, "ListToJson", 0, Rw::Patch::Kind::Operation,
                                           std::string(GameUtility*, const nlohmann::ordered_json&)>;
    engine::PlayerPrefs::SetString(kStoredTeamKey, ListToJsonSite::Hook() ? GameUtility::ListToJson(teamData)
                                                                          : StoredTeamText(teamData));
}

// Passes nest by counting. The pass keeps a reference, so the team must outlive it.
FightTeam::TeamSavePass::TeamSavePass(FightTeam& team) : m_team(team) {
    ++team.m_teamSavePasses;
}

FightTeam::TeamSavePass::~TeamSavePass() {
    // With two nested passes the inner end lowers the count from 2 to 1 and returns; the outer end
    // reaches 0 and writes, if anything is pending.
    if (--m_team.m_teamSavePasses > 0 || !m_team.m_teamSavePending) return;
    // An exception leaving a destructor would end the program, so it is logged instead.
    try {
        m_team.WriteStoredTeam();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

namespace {

// The saves skip the drag slot and the tower climb.
bool SkipsSave(std::int32_t slotId) {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return slotId == FightTeam::kDragSlotId || (ctrl && ctrl->gameType() == GameCtrl::GameType::Babel);
}

}  // namespace

void FightTeam::SaveSlotData(std::int32_t slotId, std::int32_t status) {
    RW_PATCH(FightTeam, SaveSlotData, slotId, status);
    if (SkipsSave(slotId)) return;
    // Guards the index slotId - 1 below: with eight slots, ids 1 to 8 pass, and 0 or 9 is logged
    // and changes nothing.
    if (slotId < 1 || static_cast<std::size_t>(slotId) > teamData.size()) {
        P::LogError("SaveSlotData: slot " + std::to_string(slotId) + " is not in the saved team (" +
                    std::to_string(teamData.size()) + " slots)");
        return;
    }
    teamData[static_cast<std::size_t>(slotId - 1)].status = status;
    _saveTeamData();
    // Sent even when the write was postponed or skipped, so listeners learn of a change in
    // teamData, not of a finished write.
    FireTeamDataSaved();
}

// Replaces what stands in the slot but leaves its status alone; a caller that fills or empties a
// slot sets the status through SaveSlotData.
void FightTeam::SaveSlotModelData(std::int32_t slotId, std::int32_t modelId, std::int32_t modelLv,
                                  std::int32_t modelDegree, std::int32_t modelQuality,
                                  std::int32_t modelStarLv, std::int32_t modelBreachLv) {
    RW_PATCH(FightTeam, SaveSlotModelData, slotId, modelId, modelLv, modelDegree, modelQuality, modelStarLv,
             modelBreachLv);
    if (SkipsSave(slotId)) return;
    if (slotId < 1 || static_cast<std::size_t>(slotId) > teamData.size()) {
        P::LogError("SaveSlotModelData: slot " + std::to_string(slotId) + " is not in the saved team (" +
                    std::to_string(teamData.size()) + " slots)");
        return;
    }
    SlotData& e = teamData[static_cast<std::size_t>(slotId - 1)];
    e._soldierId = modelId;
    e._soldierLv = modelLv;
    e.soldierDegree = modelDegree;
    e._soldierQualityLv = modelQuality;
    e._soldierStarLv = modelStarLv;
    e._soldierBreachLv = modelBreachLv;
    _saveTeamData();
    FireTeamDataSaved();
}

bool FightTeam::HasHero(std::int32_t id) const {
    RW_PATCH(FightTeam, HasHero, id);
    return std::any_of(teamData.begin(), teamData.end(),
                       [id](const SlotData& e) { return e._soldierId == id; });
}

// Gives the position in the list plus one, not the slot's id field. The first match wins when a
// hero stands twice, and 0 means not found.
std::int32_t FightTeam::GetHeroSeat(std::int32_t id) const {
    RW_PATCH(FightTeam, GetHeroSeat, id);
    for (std::size_t i = 0; i < teamData.size(); ++i)
        if (teamData[i]._soldierId == id) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

bool FightTeam::HasSoldier() const {
    RW_PATCH(FightTeam, HasSoldier);
    return std::any_of(teamData.begin(), teamData.end(), [](const SlotData& e) { return e._soldierId >= 1; });
}

// Works from the stored team, keeps the entries whose hero row has type 1, and orders them best
// first. The sorted slots stay in readyHeroData after the call; each call rebuilds them.
std::vector<std::int32_t> FightTeam::getAllHeroIds() {
    RW_PATCH(FightTeam, getAllHeroIds);
    if (!readyHeroData) readyHeroData = std::make_unique<std::vector<SlotData>>();
    readyHeroData->clear();
    // The stored list goes into the work list only: the team in memory keeps changes not yet
    // written (special team mode).
    DataManager& dm = DataManager::Instance();
    for (const SlotData& e : ReadStoredTeam()) {
        if (e._soldierId <= 0) continue;
        const ::hero* row = dm.GetHeroById(e._soldierId, 0, false);
        if (row && row->type == 1) readyHeroData->push_back(e);
    }
    // Order only compares fields and looks nothing up, so missing qualities must be filled in
    // before the sort, or those heroes would rank as quality 0.
    for (SlotData& e : *readyHeroData)
        e.GetHeroQualityLv();
    std::stable_sort(readyHeroData->begin(), readyHeroData->end(),
                     [](const SlotData& a, const SlotData& b) { return SlotData::Order(a, b) < 0; });
    std::vector<std::int32_t> ids;
    ids.reserve(readyHeroData->size());
    for (const SlotData& e : *readyHeroData)
        ids.push_back(e._soldierId);
    return ids;
}

std::int32_t FightTeam::SlotData::GetHeroQualityLv() {
    RW_PATCH(FightTeam::SlotData, GetHeroQualityLv);
    // Zero stands for "not looked up yet". The result is kept in the slot; a hero without a row
    // stays at 0 and is looked up again next time.
    if (_soldierQualityLv == 0) {
        if (const ::hero* row = DataManager::Instance().GetHeroById(_soldierId, 0, false))
            _soldierQualityLv = row->heroQuality;
    }
    return _soldierQualityLv;
}

// Takes the other slot as non-const because both may get their quality filled in before the
// comparison.
std::int32_t FightTeam::SlotData::CompareTo(SlotData& other) {
    RW_PATCH(FightTeam::SlotData, CompareTo, other);
    GetHeroQualityLv();
    other.GetHeroQualityLv();
    return Order(*this, other);
}

// Negative puts a first. Quality decides, then star, then level, each higher first, and last the
// lower id: quality 5 with star 1 comes before quality 4 with star 9.
std::int32_t FightTeam::SlotData::Order(const SlotData& a, const SlotData& b) {
    const auto order = [](std::int32_t mine, std::int32_t theirs, bool higherFirst) {
        if (mine == theirs) return 0;
        // For 3 against 2 this gives -1 with higherFirst and 1 without. Comparing instead of
        // subtracting avoids overflow.
        return (mine > theirs) == higherFirst ? -1 : 1;
    };
    if (const std::int32_t q = order(a._soldierQualityLv, b._soldierQualityLv, true)) return q;
    if (const std::int32_t s = order(a._soldierStarLv, b._soldierStarLv, true)) return s;
    if (const std::int32_t l = order(a._soldierLv, b._soldierLv, true)) return l;
    return order(a._soldierId, b._soldierId, false);
}
