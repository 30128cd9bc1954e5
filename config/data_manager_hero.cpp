// Heroes, their skins (shows) and show levels: the hero id indexes, the merge of a show into a
// hero row, and the show, skin and show-effect lookups.

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/heroshow.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/skin.h"
#include "config/generated/records/summoner.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

using DataIndex::Insert;

// Text for a repeated id that GetHeroTowerById hands to its index.
constexpr std::string_view kRepeatedId = "monster表存在重复id id= {0}";

// Columns a merged row leaves at the empty record's values (the show supplies the last three).
constexpr std::string_view kNotMerged[] = {
    "mapskills",           "bodySize",         "speed",
    "showSound",           "dieSound",         "sortid",
    "mapTactics",          "mapTacticsskill",  "hot",
    "transferLevelUnlock", "formula",          "compoundCard",
    "compoundType",        "equipmentMin",     "equipmentMax",
    "unlockItem",          "unlockItem1",      "unlockType",
    "addGodMorale",        "noUnlockEffects",  "unlockEffects",
    "winEffect",           "videoPriority",    "videoAddress",
    "troopsVolume",        "Castingdistance",  "AttackDistance",
    "arpgspeed",           "lockrange",        "arpgSkill",
    "arpgSkill1",          "arpgDeathSound",   "arpgSize",
    "ArpgSkillCd",         "ArpgActionSpeed",  "pifubeijingimage",
    "tombstoneEffect1",    "tombstoneEffect2",
};
// Columns the show decides. Apart from the three that are also in kNotMerged, the hero's value is
// already in place and stays if the show cannot supply the column.
constexpr std::string_view kFromShow[] = {
    "icon",
    "model",
    "scale",
    "scaleUi",
    "pifubeijingimage",
    "numMax",
    "Addsuccess",
    "originScale",
    "sound",
    "effectime",
    "showScale",
    "showScaleQYD",
    "showOffset",
    "showOffsetQYD",
    "ui_effect",
    "LiePath",
    "skillcardtimes",
    "tombstoneEffect1",
    "tombstoneEffect2",
};
// Columns taken from the show's level row, applied last. None of them is in kNotMerged, so without
// a level row the hero's own values remain.
constexpr std::string_view kFromLevel[] = {
    "moraleRise", "moraleStart", "criDamProp",      "defcriProp",   "harmReduceProp", "skills", "skills1",
    "skillTimes", "battleIndex", "skillInjuryfree", "AngularSpeed", "Acceleration",   "radius", "mass",
};

bool Listed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The same-named columns of `from`'s row onto `target` (names both records have with one type).
void CopyNamed(const TableData& source, std::span<const std::string_view> names, TableData& target,
               std::vector<std::uint8_t>& scratch) {
    // A name missing from either record, or present with two different types, is skipped without a
    // report, and the target keeps what it had. A renamed table column would therefore drop out of
    // the merge quietly.
    const TableRecordInfo& from = source.GetRecordInfo();
    const TableRecordInfo& to = target.GetRecordInfo();
    for (std::string_view name : names) {
        const TableColumnInfo* a = from.FindColumn(name);
        const TableColumnInfo* b = to.FindColumn(name);
        if (a && b && a->type == b->type) TableConvert::CopyColumn(*a, source, *b, target, scratch, false);
    }
}

}  // namespace

const DataManager::BoundList<::hero>& DataManager::GetHeroConfigsByList() const {
    RW_PATCH(DataManager, GetHeroConfigsByList);
    return heroData;
}

void DataManager::LoadHeroConfigs() {
    RW_PATCH(DataManager, LoadHeroConfigs);
    mHeroMaping.Sync(GetHeroConfigsByList(), Insert::Strict, "hero", [](const ::hero& r) { return r.Id; });
}

void DataManager::LoadSummonerConfigs() {
    RW_PATCH(DataManager, LoadSummonerConfigs);
    const std::size_t rows = DataIndex::Rows(_summonerData);
    // The size test alone is not enough, because null rows and repeated ids leave the map smaller
    // than the list: 50 rows with one repeated id give 49 entries. The remembered list and row
    // count stop such a table from being walked and reported again at each call.
    if (mSummonerMaping.size() == rows ||
        (m_summonerSyncedList == _summonerData && m_summonerSyncedRows == rows))
        return;
    m_summonerSyncedList = _summonerData;
    m_summonerSyncedRows = rows;
    for (std::size_t i = 0; i < rows; ++i) {
        const ::summoner* row = (*_summonerData)[i].get();
        if (!row) continue;
        if (mSummonerMaping.count(row->Id)) {
            // This search serves the report only: it finds the earlier row with the same id, so
            // that ids repeated at rows 2 and 7 are reported with both positions. The earlier row
            // stays in the map.
            std::size_t first = 0;
            while (first < i && (!(*_summonerData)[first] || (*_summonerData)[first]->Id != row->Id))
                ++first;
            DataIndex::ReportRepeat("summoner", DataIndex::KeyText(row->Id), first, i);
            continue;
        }
        // A summoner is converted to a hero row once and kept by the map, so that
        // GetOriginHeroById can hand out both kinds as ::hero.
        mSummonerMaping.emplace(row->Id, ConvertTableType<::hero, ::summoner>(*row));
    }
}

const ::hero* DataManager::GetOriginHeroById(std::int32_t id) {
    RW_PATCH(DataManager, GetOriginHeroById, id);
    // Both maps are brought up to date before either is searched. The hero map is asked first, so
    // a hero wins over a summoner with the same id.
    LoadHeroConfigs();
    LoadSummonerConfigs();
    if (auto it = mHeroMaping.Map().find(id); it != mHeroMaping.Map().end()) return it->second;
    if (auto it = mSummonerMaping.find(id); it != mSummonerMaping.end()) return it->second.get();
    return nullptr;
}

::hero* DataManager::AddSkinToHero(const ::hero& hero1, std::int32_t defaultShowid, std::int32_t skinShowId,
                                   bool isEnemy, std::int32_t skinLev) {
    // Picks a show and a level, then returns the hero row merged with them. Null means that no
    // skin applies and the caller keeps its plain row, as GetSkinHeroById does. The merged row is
    // shared through the cache, so a write through the returned pointer reaches each holder of it.
    RW_PATCH(DataManager, AddSkinToHero, hero1, defaultShowid, skinShowId, isEnemy, skinLev);
    const std::int32_t id = hero1.Id;
    const ::heroshow* show = nullptr;
    std::int32_t showId = 0;
    std::int32_t level = skinLev;
    // An enemy brings its show id and level in skinShowId and skinLev, and defaultShowid is not
    // looked at. Otherwise defaultShowid decides: 0 is no skin, -1 is the worn skin, and another
    // value is the show id itself.
    if (isEnemy) {
        if (skinShowId < 1) return nullptr;
        showId = skinShowId;
    } else if (defaultShowid == 0) {
        return nullptr;
    } else if (defaultShowid == -1) {
        const HeroSkin& worn = GetShowIdByHeroId(id).GetWear();
        if (worn.skinId < 1) return nullptr;
        showId = worn.skinId;
        // The worn skin's own level replaces the skinLev argument, so the cache key and the level
        // lookup below must use the local level.
        level = worn.skinLev;
    } else {
        showId = defaultShowid;
    }
    show = GetHeroShowByShowIdHeroId(showId, id);
    if (!show) return nullptr;

    // One merged row per hero, show and show level: a level-up is a row of its own.
    const IntKey3 key{id, showId, level};
    // The key holds hero1's Id and not its contents, so two hero rows with one Id share whichever
    // merge came first.
    if (auto it = cacheHeroSkinMaping.find(key); it != cacheHeroSkinMaping.end()) return it->second.get();

    const ::heroshow_level* lev = GetHeroShowLevByparams(show->showid, id, level);
    auto merged = std::make_unique<::hero>();
    std::vector<std::uint8_t> scratch;
    // The merge goes in layers: hero columns, then the show's, then the level's, each overwriting
    // the one before. Copying the hero columns later would put the plain values back over the
    // skin's.
    for (const TableColumnInfo& column : ::hero::RecordInfo().columns)
        if (!Listed(kNotMerged, column.name))
            TableConvert::CopyColumn(column, hero1, column, *merged, scratch, false);
    CopyNamed(*show, kFromShow, *merged, scratch);
    if (lev) {
        CopyNamed(*lev, kFromLevel, *merged, scratch);
        // The level's spe adds to the hero's instead of replacing it, which is why it is not in
        // kFromLevel: 100 and 5 give 105.
        merged->spe = hero1.spe + lev->spe;
    } else {
        // A missing level row is reported but does not stop the merge. The result keeps the hero's
        // own level columns and is cached like the others, so the message comes once for a key
        // until the cache is reset.
        P::PrintError("--新皮肤数据合并有问题---------------heroid-" + std::to_string(id) + "--dShowId-" +
                      std::to_string(defaultShowid) + "----skinShowId-" + std::to_string(showId) +
                      "-----skinLev-" + std::to_string(skinLev));
    }
    return cacheHeroSkinMaping.emplace(key, std::move(merged)).first->second.get();
}

const ::hero* DataManager::GetSkinHeroById(std::int32_t id, std::int32_t showid) {
    RW_PATCH(DataManager, GetSkinHeroById, id, showid);
    const ::hero* row = GetOriginHeroById(id);
    if (!row || showid < 1) return row;
    // showid goes in as defaultShowid, at level 1. The test above has already turned away 0 and
    // -1, so this call never picks the worn skin. A null merge falls back to the origin row.
    const ::hero* merged = AddSkinToHero(*row, showid, 0, false, 1);
    return merged ? merged : row;
}

void DataManager::ResetCacheHeroSkinMaping() {
    RW_PATCH(DataManager, ResetCacheHeroSkinMaping);
    // Units may still hold merged rows: they stay alive, only the cache forgets them.
    for (auto& [key, row] : cacheHeroSkinMaping)
        m_retiredSkinRows.push_back(std::move(row));
    // After a reset the same key is merged anew, so a unit that kept its pointer and a later
    // caller hold different rows.
    cacheHeroSkinMaping.clear();
}

const HeroSkinCollection& DataManager::GetShowIdByHeroId(std::int32_t heroId) const {
    RW_PATCH(DataManager, GetShowIdByHeroId, heroId);
    // The result refers into the controller's list, or to a shared default collection when the
    // hero is not there. Use it only while that list stays unchanged.
    if (const auto* skins = m_gameCtrl->newSkinInfo())
        for (const HeroSkinCollection& c : *skins)
            if (c.heroId == heroId) return c;
    return HeroSkinCollection::Value0();
}

HeroSkinCollection DataManager::GetSelfHeroShowInfoListById(std::int32_t heroId) const {
    RW_PATCH(DataManager, GetSelfHeroShowInfoListById, heroId);
    if (const auto* skins = m_gameCtrl->newSkinInfo())
        for (const HeroSkinCollection& c : *skins)
            if (c.heroId == heroId) return c;
    // Unlike GetShowIdByHeroId, this returns a copy, and the empty collection carries the hero id
    // that was asked for.
    HeroSkinCollection empty;
    empty.heroId = heroId;
    return empty;
}

std::string DataManager::GetHeroSkinIcon(std::int32_t heroId, const std::string& originIcon,
                                         std::int32_t skinShowId) {
    RW_PATCH(DataManager, GetHeroSkinIcon, heroId, originIcon, skinShowId);
    // An id below 1 asks for the worn skin. With nothing worn, or no show row for the id, the
    // caller's originIcon comes back.
    if (skinShowId < 1) skinShowId = GetShowIdByHeroId(heroId).GetWearID();
    if (skinShowId < 1) return originIcon;
    const ::heroshow* show = GetHeroShowByShowIdHeroId(skinShowId, heroId);
    return show ? show->icon : originIcon;
}

bool DataManager::HeroIsHaveSkinById(std::int32_t heroId) {
    RW_PATCH(DataManager, HeroIsHaveSkinById, heroId);
    const auto* group = heroshowMaping.Find(
        heroshows, heroId, [](const ::heroshow& r) { return r.Heroid; }, true);
    return group && !group->empty();
}

const DataManager::Rows<::heroshow>& DataManager::GetHeroSkinListById(std::int32_t heroId) {
    RW_PATCH(DataManager, GetHeroSkinListById, heroId);
    if (!HeroIsHaveSkinById(heroId)) return m_noShows;
    // The check above has just found a non-empty group for this hero, which is why this Find is
    // dereferenced without a null test. Both calls need the same key function and flag.
    return *heroshowMaping.Find(
        heroshows, heroId, [](const ::heroshow& r) { return r.Heroid; }, true);
}

const ::heroshow* DataManager::GetHeroShowByShowIdHeroId(std::int32_t showid, std::int32_t heroId) {
    RW_PATCH(DataManager, GetHeroShowByShowIdHeroId, showid, heroId);
    for (const ::heroshow* row : GetHeroSkinListById(heroId))
        if (row->showid == showid && row->Heroid == heroId) return row;
    return nullptr;
}

const ::heroshow* DataManager::GetCurWearSkin(std::int32_t skinId, std::int32_t heroId) {
    RW_PATCH(DataManager, GetCurWearSkin, skinId, heroId);
    for (const ::heroshow* row : GetHeroSkinListById(heroId))
        if (row->showid == skinId) return row;
    return nullptr;
}

DataManager::Rows<::heroshow> DataManager::GetEmenyHeroShowListById(std::int32_t heroId,
                                                                    const std::string& skinIds) {
    RW_PATCH(DataManager, GetEmenyHeroShowListById, heroId, skinIds);
    Rows<::heroshow> out;
    for (std::string_view part : SpliteExtend::SpliteVerticalLine(skinIds)) {
        std::int32_t showid = 0;
        // The whole piece has to be a number: from_chars skips no spaces, so "7 " leaves a
        // character over and throws, as do "x" and an empty piece. One bad piece loses the whole
        // list, while a well-formed id without a show row is only left out.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), showid);
        if (ec != std::errc() || end != part.data() + part.size())
            throw std::invalid_argument("GetEmenyHeroShowListById: \"" + std::string(part) +
                                        "\" is not a show id");
        if (const ::heroshow* row = GetHeroShowByShowIdHeroId(showid, heroId)) out.push_back(row);
    }
    return out;
}

DataManager::Rows<::heroshow> DataManager::GetDetaultWearSkinList() {
    RW_PATCH(DataManager, GetDetaultWearSkinList);
    P::PrintError("heroshowsheroshowsheroshows-----" + std::to_string(DataIndex::Rows(heroshows)));
    Rows<::heroshow> out;
    std::unordered_set<std::int32_t> heroes;
    // Only rows with showid 0 count, one for each hero; when a hero has two, the first one met
    // stays.
    for (const ::heroshow* row :
         DataIndex::ScanAll(heroshows, [](const ::heroshow& r) { return r.showid == 0; }))
        if (heroes.insert(row->Heroid).second) out.push_back(row);
    return out;
}

std::int32_t DataManager::GetHeroIdByHeroshowTbItemId(std::int32_t itemId) const {
    RW_PATCH(DataManager, GetHeroIdByHeroshowTbItemId, itemId);
    const ::heroshow* row =
        DataIndex::ScanStart(heroshows, [itemId](const ::heroshow& r) { return r.cradID == itemId; });
    return row ? row->Heroid : 0;
}

const ::heroshow* DataManager::GetHeroShowById(std::int32_t id) {
    RW_PATCH(DataManager, GetHeroShowById, id);
    return mheroshowDict.Find(heroshows, id, Insert::Strict, "heroshow",
                              [](const ::heroshow& r) { return r.Id; });
}

// Keyed by hero, show and level together: a show id or level of 16 and more stays its own row.
const ::heroshow_level* DataManager::GetHeroShowLevByparams(std::int32_t heroShowId, std::int32_t heroId,
                                                            std::int32_t level) {
    RW_PATCH(DataManager, GetHeroShowLevByparams, heroShowId, heroId, level);
    // The show id comes first among the parameters but second in the key: show 3 of hero 12 at
    // level 5 is {12, 3, 5}.
    return mheroshowLevDict.Find(heroshowLevs, IntKey3{heroId, heroShowId, level}, Insert::Strict,
                                 "heroshow_level", [this](const ::heroshow_level& r) {
                                     // The key function also raises max_skin_lev as it visits
                                     // rows, so that maximum depends on this index having been
                                     // filled. Moving the key function elsewhere without this line
                                     // would leave it behind.
                                     max_skin_lev = std::max(max_skin_lev, r.level);
                                     return IntKey3{r.Heroid, r.showid, r.level};
                                 });
}

const DataIndex::IndexMap<std::int32_t, const ::heroshow_level*>& DataManager::heroshowLevDic() {
    RW_PATCH(DataManager, heroshowLevDic);
    return m_heroshowLevDic.Get(heroshowLevs, Insert::Strict, "heroshow_level",
                                [](const ::heroshow_level& r) { return r.Id; });
}

const ::heroshow_level* DataManager::GetHeroShowLvById(std::int32_t id) {
    RW_PATCH(DataManager, GetHeroShowLvById, id);
    const auto& dic = heroshowLevDic();
    if (auto it = dic.find(id); it != dic.end()) return it->second;
    P::PrintError("no find heroshow_level cfg by id : " + std::to_string(id));
    return nullptr;
}

const std::vector<std::string>* DataManager::GetHeroSkinEffList(std::int32_t heroId) {
    RW_PATCH(DataManager, GetHeroSkinEffList, heroId);
    // The map is made once, at the first call, from the level rows present then. A list that
    // arrives or changes later does not alter it.
    if (!m_heroSkinEffDic) {
        m_heroSkinEffDic = std::make_unique<std::unordered_map<std::int32_t, std::vector<std::string>>>();
        if (heroshowLevs) {
            for (const auto& row : *heroshowLevs) {
                if (!row || row->boneHang.empty()) continue;
                // This creates the hero's entry before its names are checked, so a hero whose
                // entries are all too short gets an empty list and not null.
                auto& names = (*m_heroSkinEffDic)[row->Heroid];
                // The name is the second element of an entry, and each is kept once in order of
                // appearance: {a, fx1}, {b, fx2}, {c, fx1} and {d} give fx1, fx2.
                for (const auto& entry : row->boneHang)
                    if (entry.size() >= 2 && std::find(names.begin(), names.end(), entry[1]) == names.end())
                        names.push_back(entry[1]);
            }
        }
    }
    if (auto it = m_heroSkinEffDic->find(heroId); it != m_heroSkinEffDic->end()) return &it->second;
    P::PrintError("no find HeroSkinEffList by heroid : " + std::to_string(heroId));
    return nullptr;
}

namespace {

std::int32_t Element(const std::vector<std::int32_t>& list, std::int32_t breachLevel) {
    // Breach levels count from 1: in {10, 20, 30} level 3 gives 30, while level 0 and level 4 give
    // 0.
    if (breachLevel <= 0 || static_cast<std::size_t>(breachLevel) > list.size()) return 0;
    return list[static_cast<std::size_t>(breachLevel) - 1];
}

}  // namespace

std::int32_t DataManager::GetHeroBattleEft(std::int32_t showid, std::int32_t heroId,
                                           std::int32_t breachLevel) {
    RW_PATCH(DataManager, GetHeroBattleEft, showid, heroId, breachLevel);
    if (breachLevel <= 0) return 0;
    const ::heroshow* show = GetHeroShowByShowIdHeroId(showid, heroId);
    return show ? Element(show->eff12battle, breachLevel) : 0;
}

std::int32_t DataManager::GetHeroShowEft(std::int32_t showid, std::int32_t heroId, std::int32_t breachLevel) {
    RW_PATCH(DataManager, GetHeroShowEft, showid, heroId, breachLevel);
    if (breachLevel <= 0) return 0;
    const ::heroshow* show = GetHeroShowByShowIdHeroId(showid, heroId);
    return show ? Element(show->eff12show, breachLevel) : 0;
}

const ::skin* DataManager::GetSkinById(std::int32_t id) {
    RW_PATCH(DataManager, GetSkinById, id);
    return mskinMaping.Find(skinData, id, Insert::Strict, "skin", [](const ::skin& r) { return r.Id; });
}

const ::skin* DataManager::GetNewSkinToOldSkin(const ::skin* skin1) {
    RW_PATCH(DataManager, GetNewSkinToOldSkin, skin1);
    return skin1;
}

const ::skin* DataManager::GetGodModelNameById(std::int32_t heroId) {
    RW_PATCH(DataManager, GetGodModelNameById, heroId);
    return nullptr;
}

std::string DataManager::GetGodIconById(std::int32_t heroId, const std::string& icon) {
    RW_PATCH(DataManager, GetGodIconById, heroId, icon);
    return icon;
}

std::int32_t DataManager::GetHeroCountByType(std::int32_t type) const {
    RW_PATCH(DataManager, GetHeroCountByType, type);
    std::int32_t n = 0;
    // Counts what the hero index holds at this moment and does not load it, so the answer is 0
    // until LoadHeroConfigs has run. Summoners are in their own map and are not counted.
    for (const auto& [id, row] : mHeroMaping.Map())
        n += row->type == type;
    return n;
}

const ::hero_tower* DataManager::GetHeroTowerById(std::int32_t id) {
    RW_PATCH(DataManager, GetHeroTowerById, id);
    return heroTowerMaping.Find(
        heroTowerData, id, Insert::Guarded, "hero_tower", [](const ::hero_tower& r) { return r.Id; },
        kRepeatedId);
}
