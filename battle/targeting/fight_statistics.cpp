/*
 * Measures both sides of a battle in two ways. Unit snapshots go into start and end lists that
 * point into one shared record pool, and comparing the lists gives the losses per id and the HP
 * lost in percent. Separately, damage and healing totals build up in one collection per side, with
 * an entry per converted model id made on first request. Init opens a battle, the start lists are
 * filled, the end lists are taken, and the results are derived from both; the history holds
 * copies, so Init leaves it intact. Since the pool reuses its records, the lists must be dropped
 * whenever it is reset or cleared.
 */
#include "battle/targeting/fight_statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// The game's config ids fit an int; a piece that is not one reads 0, as the table's parse does.
std::int32_t ParseId(std::string_view text) {
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars stops at the first character that is no digit and still
    // reports success, so "12a" gives 12 with ptr short of the end. Empty text and numbers beyond
    // 32 bits come back as an error in ec.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return 0;
    return value;
}

// The pieces of text between separators, empty pieces dropped.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The pieces are views into text, so the caller has to keep the underlying string alive while
    // it uses them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // With "7|9" start runs through 0, 2 and 4, and 4 is past the size of 3, which ends the loop.
    // When start equals the size, find returns npos and the empty last piece is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::int32_t WornSkin(ICharacter& c) {
    const HeroSkinCollection* skins = c.Heroskins();
    return skins ? skins->GetWearID() : 0;
}

}  // namespace

// ---- FightData, FightDataInfo

void FightData::Rest() {
    RW_PATCH(FightData, Rest);
    Damage = 0.0f;
    Treatment = 0.0f;
    TakeDamage = 0.0f;
    InvulnerDamage = 0.0f;
    FullTreatment = 0.0f;
}

// The parameters take the skin before the camp, while the fields are declared the other way round.
// All six are plain ints, so the compiler does not notice two swapped arguments.
FightDataInfo::FightDataInfo(std::int32_t entityid, std::int32_t degree, std::int32_t qualityLv,
                             std::int32_t skinshowid, std::int32_t campId, std::int32_t showType)
    : EntityId(entityid),
      Degree(degree),
      QualityLv(qualityLv),
      CampId(campId),
      SkinShowId(skinshowid),
      ShowType(showType) {
    RW_PATCH_CTOR(FightDataInfo, entityid, degree, qualityLv, skinshowid, campId, showType);
}

void FightDataInfo::AddDamage(float value) {
    RW_PATCH(FightDataInfo, AddDamage, value);
    Data.Damage += value;
}
void FightDataInfo::AddDamageByWuShen(float value) {
    RW_PATCH(FightDataInfo, AddDamageByWuShen, value);
    Data.WuShenDamage += value;
}
void FightDataInfo::AddTreatment(float value) {
    RW_PATCH(FightDataInfo, AddTreatment, value);
    Data.Treatment += value;
}
void FightDataInfo::AddTakeDamage(float value) {
    RW_PATCH(FightDataInfo, AddTakeDamage, value);
    Data.TakeDamage += value;
}
void FightDataInfo::AddInvulnerDamage(float value) {
    RW_PATCH(FightDataInfo, AddInvulnerDamage, value);
    Data.InvulnerDamage += value;
}
void FightDataInfo::AddFullTreatment(float value) {
    RW_PATCH(FightDataInfo, AddFullTreatment, value);
    Data.FullTreatment += value;
}
void FightDataInfo::Rest() {
    RW_PATCH(FightDataInfo, Rest);
    Data.Rest();
}

// ---- FightDataCollection

FightDataCollection::FightDataCollection(const FightDataCollection& other) {
    *this = other;
}

// The table owns its entries through unique_ptr, which cannot be copied, so new FightDataInfo
// objects are made. They are built in a local table and moved in at the end, so an exception on
// the way leaves the old content as it was. References to the old entries of this collection are
// invalid afterwards.
FightDataCollection& FightDataCollection::operator=(const FightDataCollection& other) {
    if (this == &other) return *this;
    Table copy;
    copy.reserve(other.m_table.size());
    for (const auto& [key, info] : other.m_table)
        copy.emplace(key, std::make_unique<FightDataInfo>(*info));
    m_table = std::move(copy);
    return *this;
}

// Units that convert to the same id share one entry, and their numbers add up there. Degree,
// quality, skin, camp and show type come from whichever unit asked first and are not updated
// later. The entry lives on the heap, so the reference survives growth of the table, but not Rest
// or an assignment to the collection.
FightDataInfo& FightDataCollection::GetDataInfo(ICharacter& charater) {
    RW_PATCH(FightDataCollection, GetDataInfo, charater);
    ICharacter* source = charater.GetOriginalICharacter();
    if (!source) source = &charater;
    const std::int32_t key =
        FightStatistics::Instance().ConvertCharacterConfigId(source->OnDeformersOwenModelId());
    if (auto it = m_table.find(key); it != m_table.end()) return *it->second;
    // Every id gets its entry: an entry handed out unstored would lose what is added to it.
    auto info = std::make_unique<FightDataInfo>(key, source->Degree(), source->QualityLv(), WornSkin(*source),
                                                source->CampId(), source->ShowType());
    FightDataInfo& ref = *info;
    m_table.emplace(key, std::move(info));
    return ref;
}

void FightDataCollection::Rest() {
    RW_PATCH(FightDataCollection, Rest);
    m_table.clear();
}

// The pointers refer to the table's own entries and are valid only until those are cleared or
// replaced. The sort works on this list, so the table keeps its order.
std::vector<const FightDataInfo*> FightDataCollection::GetAll() const {
    RW_PATCH(FightDataCollection, GetAll);
    std::vector<const FightDataInfo*> all;
    all.reserve(m_table.size());
    for (const auto& [key, info] : m_table)
        all.push_back(info.get());
    std::stable_sort(all.begin(), all.end(), [](const FightDataInfo* a, const FightDataInfo* b) {
        return b->Data.Damage < a->Data.Damage;
    });
    return all;
}

// ---- the Soldier pool

FightStatistics::Soldier* FightStatistics::Soldier::GetInstance(std::int32_t id, std::int32_t type,
                                                                std::int32_t quality, std::int32_t degree,
                                                                std::int32_t hp, std::int32_t skinShowId,
                                                                std::int32_t campId, std::int32_t showType) {
    RW_PATCH_STATIC(FightStatistics::Soldier, GetInstance, id, type, quality, degree, hp, skinShowId, campId,
                    showType);
    Soldier* s = nullptr;
    // index is the number of records in use and stays between 0 and pools.size(). With three
    // records and index 2, the next call overwrites the third and moves index to 3; the call after
    // that appends a fourth. Records are held by unique_ptr, so growth of the vector does not move
    // those the team lists point to.
    if (index < static_cast<std::int32_t>(pools.size())) {
        s = pools[static_cast<std::size_t>(index)].get();
    } else {
        pools.push_back(std::make_unique<Soldier>());
        s = pools.back().get();
    }
    // A reused record still holds its previous unit, so every field has to be written here; one
    // added to Soldier needs its own line.
    s->id = id;
    s->type = type;
    s->quality = quality;
    s->degree = degree;
    s->hp = hp;
    s->skinShowId = skinShowId;
    s->CampId = campId;
    s->ShowType = showType;
    ++index;
    return s;
}

void FightStatistics::Soldier::Reset() {
    RW_PATCH_STATIC(FightStatistics::Soldier, Reset);
    index = 0;
}

// Works by count, not by record: with index 5, a call with 3 leaves 2, and a call with 7 stops at
// 0. The records stay allocated and are overwritten by the next GetInstance calls.
void FightStatistics::Soldier::Reduce(std::int32_t r) {
    RW_PATCH_STATIC(FightStatistics::Soldier, Reduce, r);
    index = std::max(index - r, 0);
}

// Destroys the records, so pointers still held in the team lists dangle until those lists are
// cleared.
void FightStatistics::Soldier::Clear() {
    RW_PATCH_STATIC(FightStatistics::Soldier, Clear);
    index = 0;
    pools.clear();
}

// ---- FightStatistics

void FightStatistics::Init() {
    RW_PATCH(FightStatistics, Init);
    // From here the records behind the four lists may be handed out again, so the lists are
    // emptied before the god heroes take the first ones.
    Soldier::Reset();
    ownTeamStart.clear();
    ownTeamEnd.clear();
    enemyTeamStart.clear();
    enemyTeamEnd.clear();
    for (auto& collection : Dic_FightCollection)
        collection.reset();
    ownTeamLose.clear();
    enemyTeamLose.clear();
    // The god heroes of both sides, own first.
    for (bool own : {true, false}) {
        auto god = BattleLinks::Flow().GetGodCharacter(own);
        if (!god) continue;
        // The type 20 matches neither of the two types DamagePercent sums, so these records do not
        // affect the HP percentages.
        Soldier* s = Soldier::GetInstance(god->heroId, 20, god->heroQuality, 1, 0, 0, god->campId, 1);
        (own ? ownTeamStart : enemyTeamStart).push_back(s);
    }
    engine::Debug::Log("FightStatistics Init");
}

void FightStatistics::ClearAll() {
    RW_PATCH(FightStatistics, ClearAll);
    // The pool goes first: it owns the records Init takes for the god heroes.
    Soldier::Clear();
    Init();
}

void FightStatistics::ClearEndData() {
    RW_PATCH(FightStatistics, ClearEndData);
    // The count has to be read before the lists are cleared. Giving back by count relies on the
    // end records being the newest in the pool: with 10 start and 6 end records, index drops from
    // 16 to 10. A start record taken after them would be given back in their place and later
    // overwritten.
    Soldier::Reduce(static_cast<std::int32_t>(ownTeamEnd.size() + enemyTeamEnd.size()));
    ownTeamEnd.clear();
    enemyTeamEnd.clear();
}

// Creates the side's collection on first request, so callers get an empty one rather than null.
// The reference is valid until Init or SetCampFightDataCollection replaces the object.
FightDataCollection& FightStatistics::GetCampFightDataCollection(bool camp) {
    RW_PATCH(FightStatistics, GetCampFightDataCollection, camp);
    auto& slot = Dic_FightCollection[camp ? 0 : 1];
    if (!slot) slot = std::make_unique<FightDataCollection>();
    return *slot;
}

void FightStatistics::SetCampFightDataCollection(FightDataCollection dataCollection, bool camp) {
    RW_PATCH(FightStatistics, SetCampFightDataCollection, dataCollection, camp);
    Dic_FightCollection[camp ? 0 : 1] = std::make_unique<FightDataCollection>(std::move(dataCollection));
}

FightDataInfo& FightStatistics::GetFightDataInfo(bool camp, ICharacter& character) {
    RW_PATCH(FightStatistics, GetFightDataInfo, camp, character);
    return GetCampFightDataCollection(camp).GetDataInfo(character);
}

// Unlike Init, this keeps the collection objects and only empties them, so references to a
// collection stay valid while those to its entries do not.
void FightStatistics::RestFightCollection() {
    RW_PATCH(FightStatistics, RestFightCollection);
    for (auto& collection : Dic_FightCollection)
        if (collection) collection->Rest();
    engine::Debug::Log("FightStatistics RestFightCollection");
}

void FightStatistics::InitRecordData(bool bHero, ICharacter* character) {
    RW_PATCH(FightStatistics, InitRecordData, bHero, character);
    if (BattleLinks::Flow().gameType() != BattleModes::Record || !character) return;
    ICharacter* owner = character->Owner();
    if (!owner || owner->IsHangUpMode()) return;
    // Called for its side effect: it makes the unit's entry, so a unit that deals and takes
    // nothing is still listed with zeros.
    GetFightDataInfo(bHero, *character);
}

// The four lists grow together, so one number addresses the same battle in each, with 0 the
// oldest. The loss tables are computed at this moment from the start and end lists, which
// therefore have to be complete before the call. A side without a collection is stored as an empty
// one.
void FightStatistics::AddHeightFightData() {
    RW_PATCH(FightStatistics, AddHeightFightData);
    // Copies: the history must not change when the next battle resets the current objects.
    ownerhighfightdatas.push_back(GetCampFightDataCollection(true));
    enemyhighfightdatas.push_back(GetCampFightDataCollection(false));
    ownerhighfightlose.push_back(GetOwnTeamLose());
    enemyhighfightlose.push_back(GetEnemyTeamLose());
}

void FightStatistics::ClearHeightFightData() {
    RW_PATCH(FightStatistics, ClearHeightFightData);
    ownerhighfightdatas.clear();
    enemyhighfightdatas.clear();
    ownerhighfightlose.clear();
    enemyhighfightlose.clear();
}

// The pointer leads into the history vector, so it is valid only until the next AddHeightFightData
// or ClearHeightFightData.
const FightDataCollection* FightStatistics::GetCampHeightFightDataCollection(bool camp,
                                                                             std::int32_t number) const {
    RW_PATCH(FightStatistics, GetCampHeightFightDataCollection, camp, number);
    const auto& list = camp ? ownerhighfightdatas : enemyhighfightdatas;
    if (number < 0 || number >= static_cast<std::int32_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(number)];
}

const FightStatistics::LoseTable* FightStatistics::GetHeightFightOwnTeamLose(bool camp,
                                                                             std::int32_t number) const {
    RW_PATCH(FightStatistics, GetHeightFightOwnTeamLose, camp, number);
    const auto& list = camp ? ownerhighfightlose : enemyhighfightlose;
    if (number < 0 || number >= static_cast<std::int32_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(number)];
}

// Puts the start records into the table by id, then strikes out one record for each end record of
// the same id. What remains is a count, not the identity of the fallen: three start records of id
// 7 and one end record leave two, and the earliest is the one removed. An id without losses keeps
// its key with an empty list, and an end record whose id is absent changes nothing. The table is
// rebuilt on each call, so a returned reference shows the newest result.
const FightStatistics::LoseTable& FightStatistics::TeamLose(const std::vector<Soldier*>& start,
                                                            const std::vector<Soldier*>& end,
                                                            LoseTable& lose) {
    lose.clear();
    for (const Soldier* s : start)
        lose[s->id].push_back(*s);
    const bool hasTeam = BattleLinks::Flow().HasFightTeam();
    for (Soldier* s : end) {
        // Both id changes are written into the end record itself, so later readers of the end list
        // see the new id. The replacement comes first, so conversion looks up 250 instead of 501.
        if (s->id == 501) s->id = 250;
        if (hasTeam) s->id = ConvertCharacterConfigId(s->id);
        auto it = lose.find(s->id);
        if (it != lose.end() && !it->second.empty()) it->second.erase(it->second.begin());
    }
    return lose;
}

const FightStatistics::LoseTable& FightStatistics::GetOwnTeamLose() {
    RW_PATCH(FightStatistics, GetOwnTeamLose);
    return TeamLose(ownTeamStart, ownTeamEnd, ownTeamLose);
}

const FightStatistics::LoseTable& FightStatistics::GetEnemyTeamLose() {
    RW_PATCH(FightStatistics, GetEnemyTeamLose);
    return TeamLose(enemyTeamStart, enemyTeamEnd, enemyTeamLose);
}

std::array<float, 2> FightStatistics::DamagePercent(const std::vector<Soldier*>& start,
                                                    const std::vector<Soldier*>& end) {
    constexpr std::int32_t kHero = 1;
    constexpr std::int32_t kSoldier = 2;
    auto sum = [](const std::vector<Soldier*>& list, std::int32_t type) {
        float total = 0.0f;
        for (const Soldier* s : list)
            if (s->type == type) total += static_cast<float>(s->hp);
        return total;
    };
    auto lost = [&](std::int32_t type) {
        const float from = sum(start, type);
        // A start sum below 1 counts as no loss, which also avoids dividing by zero. For 1000 HP
        // at the start and 250 at the end the ratio is 0.25 and the result 75.
        float ratio = from < 1.0f ? 1.0f : sum(end, type) / from;
        // Healing or late arrivals can lift the end sum above the start sum; the cap turns that
        // into 0 percent instead of a negative loss.
        ratio = std::min(1.0f, ratio);
        return (1.0f - ratio) * 100.0f;
    };
    return {lost(kHero), lost(kSoldier)};
}

std::array<float, 2> FightStatistics::GetOwnDamagePercent() const {
    RW_PATCH(FightStatistics, GetOwnDamagePercent);
    return DamagePercent(ownTeamStart, ownTeamEnd);
}

std::array<float, 2> FightStatistics::GetEnemyDamagePercent() const {
    RW_PATCH(FightStatistics, GetEnemyDamagePercent);
    return DamagePercent(enemyTeamStart, enemyTeamEnd);
}

// Null means that no pool record was taken, so callers add nothing to their list.
FightStatistics::Soldier* FightStatistics::TakeSoldier(ICharacter& c) {
    if (c.IsHangUpMode()) return nullptr;
    return Soldier::GetInstance(c.ModelId(), c.CharacterType(), c.QualityLv(), c.Degree(),
                                static_cast<std::int32_t>(std::trunc(c.Hp())), WornSkin(c), c.CampId(),
                                c.ShowType());
}

void FightStatistics::AddFightStartStatistics(ICharacter& c) {
    RW_PATCH(FightStatistics, AddFightStartStatistics, c);
    const bool hero = dynamic_cast<Hero*>(&c) != nullptr;
    if (!hero && !dynamic_cast<Enemy*>(&c)) return;
    if (Soldier* s = TakeSoldier(c)) (hero ? ownTeamStart : enemyTeamStart).push_back(s);
}

// Lets a caller offer units of either side and have only the enemies recorded.
void FightStatistics::AddFightStartStatisticsOfEnemy(ICharacter& c) {
    RW_PATCH(FightStatistics, AddFightStartStatisticsOfEnemy, c);
    if (!dynamic_cast<Enemy*>(&c)) return;
    if (Soldier* s = TakeSoldier(c)) enemyTeamStart.push_back(s);
}

void FightStatistics::AddFightEndStatistics(ICharacter& c) {
    RW_PATCH(FightStatistics, AddFightEndStatistics, c);
    const bool hero = dynamic_cast<Hero*>(&c) != nullptr;
    if (!hero && !dynamic_cast<Enemy*>(&c)) return;
    if (Soldier* s = TakeSoldier(c)) (hero ? ownTeamEnd : enemyTeamEnd).push_back(s);
}

// A side is cleared just before it is collected, so repeated calls do not count units twice. If a
// spawn point is missing, that side's end list stays as it was.
void FightStatistics::AddAllFightEndStatistics() {
    RW_PATCH(FightStatistics, AddAllFightEndStatistics);
    auto units = [](engine::Transform* parent, auto&& take) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            if (auto* unit = FakeBehaviourManager::GetComponent<FakeCharacter>(child->GetGameObject()))
                take(*unit, *child->GetGameObject());
        }
    };
    if (engine::Transform* enemies = BattleLinks::Flow().enemySpawn()) {
        enemyTeamEnd.clear();
        units(enemies, [this](FakeCharacter& unit, engine::GameObject& go) {
            // An enemy has to be living, active and no wall to count as a survivor, while own
            // units are chosen by class and active state only.
            if (dynamic_cast<Enemy*>(&unit) && !unit.IsNull() && !unit.BDead() && !unit.IsWall() &&
                go.ActiveSelf())
                AddFightEndStatistics(unit);
        });
    }
    if (engine::Transform* own = BattleLinks::Flow().playerSpawn()) {
        ownTeamEnd.clear();
        units(own, [this](FakeCharacter& unit, engine::GameObject& go) {
            if (dynamic_cast<Hero*>(&unit) && go.ActiveSelf()) AddFightEndStatistics(unit);
        });
    }
}

void FightStatistics::GetFightResultStatistics() {
    RW_PATCH(FightStatistics, GetFightResultStatistics);
    // Has to come first, because both loss tables are computed from the end lists it fills. The
    // two calls after it serve to refresh the stored tables, so their return values are ignored.
    AddAllFightEndStatistics();
    GetOwnTeamLose();
    GetEnemyTeamLose();
}

// Empties the lists without moving the pool index, in contrast to ClearEndData.
void FightStatistics::ClearEndTeamStatistics() {
    RW_PATCH(FightStatistics, ClearEndTeamStatistics);
    ownTeamEnd.clear();
    enemyTeamEnd.clear();
}

// Makes a single lookup and does not follow chains: with 1 to 2 and 2 to 3 in the table, 1 gives
// 2. An id without an entry comes back unchanged.
std::int32_t FightStatistics::ConvertCharacterConfigId(std::int32_t characterConfigId) {
    RW_PATCH(FightStatistics, ConvertCharacterConfigId, characterConfigId);
    LoadConvertCharacterConfigIds();
    auto it = mConvertCharacterConfigIds->find(characterConfigId);
    return it == mConvertCharacterConfigIds->end() ? characterConfigId : it->second;
}

bool FightStatistics::ConvertCharacterConfigExist(std::int32_t characterConfigId) {
    RW_PATCH(FightStatistics, ConvertCharacterConfigExist, characterConfigId);
    LoadConvertCharacterConfigIds();
    return mConvertCharacterConfigIds->contains(characterConfigId);
}

void FightStatistics::LoadConvertCharacterConfigIds() {
    RW_PATCH(FightStatistics, LoadConvertCharacterConfigIds);
    // Presence of the table means it was loaded, even when it is empty, so the constant is read
    // once until ResetConvertCharacterConfigIds drops the table.
    if (mConvertCharacterConfigIds) return;
    mConvertCharacterConfigIds = std::make_unique<std::map<std::int32_t, std::int32_t>>();
    const std::string text = DataManager::Instance().GetConstantByName("character_statistics_convert_id");
    // For "5|8&5|9" the loop writes 9 and then 8, so 5 ends up as 8.
    const auto entries = Split(text, '&');
    // Last to first, each write replacing an earlier one: the first entry of an id wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const auto pair = Split(*it, '|');
        // Split drops empty pieces, so "5|" yields one piece and is skipped, as is an entry
        // without a separator. Pieces after the second are ignored.
        if (pair.size() < 2) continue;
        (*mConvertCharacterConfigIds)[ParseId(pair[0])] = ParseId(pair[1]);
    }
}

void FightStatistics::ResetConvertCharacterConfigIds() {
    RW_PATCH(FightStatistics, ResetConvertCharacterConfigIds);
    mConvertCharacterConfigIds.reset();
}
