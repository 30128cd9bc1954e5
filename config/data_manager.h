#pragma once
// The game layer's one access point to config rows. The table loader hands it each table's row
// list (the loader's own list, shared, never copied); it keeps the lists in fields named for the
// scripts and answers lookups by id, composite key or rule through the index forms of
// config/data_index.h. A lookup returns the table's own rows (the merged hero rows of a skin are
// the one exception: new rows shared through their cache); a miss returns null or the stated
// default. The lookups live in one source file per domain (data_manager_<domain>.cpp).
//
// Not the foundation's Rw::Tool::DataManager (named global data sets). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "config/area_data.h"
#include "config/data_index.h"
#include "config/data_manager_links.h"
#include "config/i_data_manager.h"
#include "config/table_convert.h"
#include "foundation/mono/singleton_cs.h"

// The record classes of the bound tables (config/generated/records/).
#define RW_DM_BIND(id, rec, name, field) class rec;
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
class constant;
class fb;
class level;
class hero;
class summoner;
class skill;
class buff;
class item;
class exclusive_skill_amendment;
class buff_add;

namespace Game::DB {
class map_formation_tb;
}  // namespace Game::DB

// The morale rule of a hero or monster for one game type.
class HeroConfig_Skill {
public:
    std::int32_t heroid = 0;
    std::int32_t Type = 0;
    const std::vector<std::int32_t>* MangageRange = nullptr;  // in the row it came from; null: no range
    float AddManage = 0;
};

class DataManager : public SingletonCS<DataManager>, public IDataManager {
public:
    template <class T>
    using BoundList = DataIndex::BoundList<T>;
    template <class T>
    using Rows = std::vector<const T*>;

    // What became of one of InitData's three data files.
    struct DataFileOutcome {
        enum class State { Pending, Loaded, Failed };
        std::string path;
        State state = State::Pending;
        std::string detail;  // what was read, or why it failed
    };

    // A plain record for the scripts; the system itself never makes or reads one.
    struct mapSkillInfo {
        bool isOpen = false;
        const ::map_attribute* mapSkill = nullptr;
        std::int32_t maxLevel = 0;
        std::int32_t attribute = 0;
    };

    static constexpr std::int32_t DefaultBuildingConfig = 0;
    static constexpr std::int32_t CityBuildingConfig = 1;
    static constexpr std::int32_t WildBuildingConfig = 2;

    static constexpr std::string_view kBoundaryPointFile = "Assets/Configs/boundaryPointJson.area";
    static constexpr std::string_view kBoundaryPointV3File = "Assets/Configs/boundaryPointJson_v3.area";
    static constexpr std::string_view kIntersectFile = "Assets/Configs/intersectJson.txt";

    using IntersectMap = tsl::ordered_map<std::int32_t, std::vector<std::int32_t>>;
    // Reads the intersection file into `into`: members named by decimal int32s, each an array of
    // int32s. A member that is not (or repeats a key already read, such as "03" after "3") is told
    // to `refuse` with why, and skipped. False (and `into` untouched) when the text is not a JSON
    // object.
    static bool ReadIntersections(std::string_view text, IntersectMap& into,
                                  const std::function<void(const std::string&)>& refuse);

    DataManager();
    ~DataManager() override;

    // ---- binding (data_manager.cpp) ----
    void Init() override;
    // Binds the ten must-wait tables, requests the three data files and is ready at once.
    void InitData() override;
    void InitHeroData();
    // True for the 228 tables it takes; throws (naming the table) when the loader does not hold a
    // table it takes, so the loader reports it.
    bool InitTableData(TableID key) override;
    void SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb> table) override;
    bool IsReady() const;
    const BoundList<::prestige>& PrestigesList() const;
    const BoundList<::mini_map>& GetMiniMapList() const;
    const BoundList<::ImperialWarReward>& GetImperialWarRewards() const;
    const BoundList<::static_guide>& GetStaticGuide() const;
    // <0, 0, >0: by sortID, then Id.
    static int iconSort(const ::activity_sorting& a, const ::activity_sorting& b);

    // The services of the layers above; plain defaults until set at start-up.
    void SetGameCtrl(std::shared_ptr<const IGameCtrlState> gameCtrl);
    void SetBuffAddManagr(std::shared_ptr<IBuffAddManagr> buffAdd);
    const IGameCtrlState& GameCtrl() const { return *m_gameCtrl; }

    // The table keys it takes (228): false for the must-wait tables but vip_subscribe and for the
    // 27 the loader keeps.
    static bool TakesTable(TableID key);
    // Tables InitTableData took, and the three data files.
    std::size_t TablesTaken() const { return m_tablesTaken; }
    // The table object a bound list came from (the scripts read tables by name); null when not taken.
    std::shared_ptr<TableDataBase> Table(TableID key) const;
    const std::vector<DataFileOutcome>& DataFiles() const { return m_dataFiles; }

    template <class T, class T1>
    static std::unique_ptr<T> ConvertTableType(const T1& row) {
        return ::ConvertTableType<T, T1>(row);
    }
    template <class T>
    static void CopyTo(const T* source, T& target) {
        ::CopyTo<T>(source, target);
    }

    // ---- heroes, skins and shows (data_manager_hero.cpp) ----
    const BoundList<::hero>& GetHeroConfigsByList() const;
    void LoadHeroConfigs();
    void LoadSummonerConfigs();
    const ::hero* GetOriginHeroById(std::int32_t id);
    const ::hero* GetSkinHeroById(std::int32_t id, std::int32_t showid);
    void ResetCacheHeroSkinMaping();
    const HeroSkinCollection& GetShowIdByHeroId(std::int32_t heroId) const;
    HeroSkinCollection GetSelfHeroShowInfoListById(std::int32_t heroId) const;
    std::string GetHeroSkinIcon(std::int32_t heroId, const std::string& originIcon,
                                std::int32_t skinShowId = 0);
    bool HeroIsHaveSkinById(std::int32_t heroId);
    const Rows<::heroshow>& GetHeroSkinListById(std::int32_t heroId);
    const ::heroshow* GetHeroShowByShowIdHeroId(std::int32_t showid, std::int32_t heroId);
    const ::heroshow* GetCurWearSkin(std::int32_t skinId, std::int32_t heroId);
    // Throws std::invalid_argument for a part of skinIds that is not a number.
    Rows<::heroshow> GetEmenyHeroShowListById(std::int32_t heroId, const std::string& skinIds);
    Rows<::heroshow> GetDetaultWearSkinList();
    std::int32_t GetHeroIdByHeroshowTbItemId(std::int32_t itemId) const;
    const ::heroshow* GetHeroShowById(std::int32_t id);
    const ::heroshow_level* GetHeroShowLevByparams(std::int32_t heroShowId, std::int32_t heroId,
                                                   std::int32_t level);
    const std::unordered_map<std::int32_t, const ::heroshow_level*>& heroshowLevDic();
    const ::heroshow_level* GetHeroShowLvById(std::int32_t id);
    const std::vector<std::string>* GetHeroSkinEffList(std::int32_t heroId);
    std::int32_t GetHeroBattleEft(std::int32_t showid, std::int32_t heroId, std::int32_t breachLevel);
    std::int32_t GetHeroShowEft(std::int32_t showid, std::int32_t heroId, std::int32_t breachLevel);
    const ::skin* GetSkinById(std::int32_t id);
    const ::skin* GetNewSkinToOldSkin(const ::skin* skin1);
    const ::skin* GetGodModelNameById(std::int32_t heroId);
    std::string GetGodIconById(std::int32_t heroId, const std::string& icon);
    std::int32_t GetHeroCountByType(std::int32_t type) const;
    const ::hero_tower* GetHeroTowerById(std::int32_t id);

    // ---- hero, monster and morale lookups (data_manager_morale.cpp) ----
    const ::hero* GetHeroById(std::int32_t id, std::int32_t enemySkinId, bool isEnemy);
    const ::hero* SelfGetHeroById(std::int32_t id);
    const ::hero* EmenyGetHeroById(std::int32_t id);
    // Null when the hero (or, in a tower-defence fight, its tower row) has no row.
    const std::vector<std::int32_t>* GetHeroSkill1ById(std::int32_t id, std::int32_t enemySkinId = 0,
                                                       bool isEnemy = false);
    const ::monster* GetMonsterById(std::int32_t id);
    const HeroConfig_Skill& GetHeroSkillMorale(std::int32_t heroid, std::int32_t type);
    const HeroConfig_Skill& GetMonsterSkillMorale(std::int32_t monsterid, std::int32_t type);
    using MoraleMap = std::unordered_map<std::int32_t, std::shared_ptr<HeroConfig_Skill>>;
    static MoraleMap OnFindHeroConfig_Skill(const ::hero& date);
    static MoraleMap OnFindMonsterConfig_Skill(const ::monster& date);
    std::int32_t GetHeromoraleRise(const ::hero& her);
    std::int32_t GetMonstermoraleRise(const ::monster& mo);

    // ---- hero growth (data_manager_growth.cpp) ----
    float GetAttrByName(std::int32_t heroId, std::string_view attrName, std::int32_t level) const;
    const ::heroStarup* GetHeroStarUpData(std::int32_t starLv, std::int32_t quality);
    const ::soldierOrder* GetSoldierOrderData(std::int32_t degree, std::int32_t quality);
    const ::attribute* GetAttrCfgById(std::int32_t id);
    const ::map_attribute* GetMapAttrCfgById(std::int32_t id);
    const ::heroCommander* GetHeroCommander(std::int32_t quality, std::int32_t lv);
    const ::heroCommander* GetHeroCommanderByQuaAndLv(std::int32_t quality, std::int32_t lv);
    std::int32_t GetHeroCommanderMaxLv(std::int32_t quality) const;
    std::int32_t GetHeroCommanderSumExp(std::int32_t quality, std::int32_t lv);
    const ::heroTable* GetHeroTable(std::int32_t lv);
    std::int32_t GetHeroTableMaxLv() const;
    const ::heroTableUnlock* GetHeroTableUnlock(std::int32_t id);

    // ---- battle configs (data_manager_battle.cpp) ----
    const ::exploreCopy* GetExploreById(std::int32_t id);
    const ::projectile* GetProjectileById(std::int32_t id);
    const ::skill* GetSkillById(std::int32_t id);
    const ::effect* GetEffectById(std::int32_t id);
    const ::buff* GetBuffById(std::int32_t id);
    const ::fightItem* GetFightItemById(std::int32_t id);
    const ::wushenskill* GetTeamSkillById(std::int32_t id);
    const ::wushenskillTemplate* GetTeamSkillTemplateById(std::int32_t id);
    const ::role_type* GetRoleTypeById(std::int32_t id);
    const ::wushenactive* GetWushenActiveByBondId(std::int32_t bondid, std::int32_t level);
    const ::wushenpassive* GetWushenPassiveCfgByBondId(std::int32_t bondid, std::int32_t grade,
                                                       std::int32_t position);
    const Rows<::wushenpassive>* GetWushenPassiveListByBondId(std::int32_t bondid, std::int32_t grade);
    const ::fettersRestraint* GetFettersRestraintByBondId(std::int32_t bondid, std::int32_t type = 1) const;

    // ---- stages, constants and battle support (data_manager_stage.cpp) ----
    const ::soldier_purchase* GetSoldierPurchaseById(std::int32_t id);
    const ::soldier_purchase* GetSoldierPurchaseByIdAndLv(std::int32_t id, std::int32_t lv);
    std::string GetConstantByName(const std::string& name);
    std::string GetTroopConstantByName(const std::string& name);
    const ::fb* GetFbById(std::int32_t id);
    using ChapterMap = tsl::ordered_map<std::int32_t, Rows<::fb>>;
    const ChapterMap& GetLevelListByChapter();
    const Rows<::fb>* GetCurrentChapterLevels(std::int32_t curLevel);
    const ::denseanswer* GetDenseanswerById(std::int32_t id);
    const ::densefoglevel* GetDensefoglevelById(std::int32_t id);
    const ::troop_bullet* GetBulletCfg(std::int32_t id);
    const ::environmental* GetEnvironmentalById(std::int32_t id);
    const ::soldierBagConfig* GetSoldierBagById(std::int32_t _gameType, std::int32_t page);
    const ::progressTips* GetProgressTipByGuan(std::int32_t guan);

    // ---- equipment, gems and hero gods (data_manager_equipment.cpp) ----
    const ::equipment_level* GetEquipment_level(std::int32_t _quality, std::int32_t _level);
    void OnReadEquipment_levelDic();
    const ::equipment_star* GetEquipment_Star(std::int32_t _starUpType, std::int32_t _starLevel);
    void OnReadEquipment_StarDic();
    const ::equipment* GetEquipment(std::int32_t equipId);
    void OnReadEquipment();
    const ::jewel_attribute_index* GetGemFixAttrCfg(std::int32_t id);
    const ::jewel_level_attribute* GetGemLevBaseAttrCfg(std::int32_t level) const;
    const ::hero_god_equipment_level* GetHeroGodEquipmentLevel(std::int32_t _id, std::int32_t _level);
    void OnReadHeroGodEquipmentLevelDic();
    const ::hero_god_state* GetHeroGodStateById(std::int32_t _state, std::int32_t _layer);
    const ::hero_god_state* GetHeroGodStateBySiteNum(std::int32_t _siteNum);
    void OnReadHeroGodStateDic();
    std::int32_t GetHeroGodLayerNumByState(std::int32_t _state) const;
    std::int32_t GetHeroGodMaxState();
    std::int32_t GetHeroGodMaxLayer();

    // ---- bound lists: one field per table of the binding table ----
#define RW_DM_BIND(id, rec, name, field) BoundList<::rec> field;
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
    // Bound by InitData and InitHeroData (vipSubscribeData is among the fields above).
    BoundList<::constant> constantData;
    BoundList<::fb> fbData;
    BoundList<::level> levelData;
    BoundList<::hero> heroData;
    BoundList<::summoner> _summonerData;
    BoundList<::skill> skillData;
    BoundList<::buff> buffData;
    BoundList<::item> itemData;
    BoundList<::exclusive_skill_amendment> mExclusiveSkillAmendments;

    // ---- start-up data ----
    std::shared_ptr<std::unordered_map<Game::DB::SceneType, std::shared_ptr<const AreaData>>> areaData;
    IntersectMap IntersectData;
    std::vector<std::string> gemAttrNames;
    std::shared_ptr<const Game::DB::map_formation_tb> mapFormationData;

    // ---- indexes ----
    template <class T>
    using ById = DataIndex::CountIndex<std::int32_t, T>;
    // Class-wide in the original; members of the one instance here.
    ById<::exploreCopy> mexploreCopyMaping;
    ById<::monster> mmonsterMaping;
    ById<::projectile> mprojectileMaping;
    ById<::skill> mskillMaping;
    ById<::effect> meffectMaping;
    ById<::buff> mbuffMaping;
    ById<::fightItem> mfightItemMaping;
    ById<::wushenskill> mTeamSkillDic;
    ById<::attribute> attributeDic;
    ById<::map_attribute> mapAttributeDic;
    ById<::wushenskillTemplate> mteamSkillTemplateDic;
    DataIndex::CountIndex<std::string, ::wushenactive> wushenActiveMap;
    DataIndex::CountIndex<std::string, ::wushenpassive> wushenPassiveMap1;
    DataIndex::OnceGroups<std::string, ::wushenpassive> wushenPassiveMap;
    ById<::role_type> mrole_typeMaping;
    DataIndex::OnceGroups<std::int32_t, ::heroshow> heroshowMaping;
    ById<::heroshow> mheroshowDict;
    DataIndex::CountIndex<IntKey3, ::heroshow_level> mheroshowLevDict;
    ById<::skin> mskinMaping;
    DataIndex::CountIndex<std::uint64_t, ::soldierOrder> msoldierOrderMaping;
    DataIndex::CountIndex<std::uint64_t, ::heroStarup> mheroStarupMaping;
    ById<::map_innerarea> innerAreaDict;
    ById<::hero_tower> heroTowerMaping;

    // Created with the manager.
    ById<::soldier_purchase> mSoldierPurchase;
    ById<::soldier_purchase> mSoldierPurchaseByIdAndersonLv;
    DataIndex::CountIndex<std::string, ::constant> mConstantMaping;
    ById<::fb> mFbMaping;
    ById<::denseanswer> mDenseanswerMaping;
    ById<::densefoglevel> mDensefoglevelMaping;
    std::int32_t lastBGuan = -1;
    std::int32_t lastEGuan = -1;
    Rows<::progressTips> randomTipList;
    std::vector<std::int32_t> passTipIds;
    ById<::troop_bullet> mBulletMaping;
    DataIndex::CountIndex<std::string, ::troop_const> mTroopConstantMaping;
    ById<::environmental> mEnvironmentalMaping;
    std::unordered_map<IntKey3, std::unique_ptr<::hero>> cacheHeroSkinMaping;
    std::unordered_map<std::int32_t, std::int32_t> wushenMaxLevMap;
    ById<::heroCommander> mHeroCommander;
    std::unordered_map<std::int32_t, std::unique_ptr<::heroCommander>> heroCommanderByQuaAndLv;
    std::unordered_map<std::int32_t, std::int32_t> mHeroCammanderQuaAndLv2SumExp;
    ById<::heroTable> mHeroTable;
    ById<::heroTableUnlock> mHeroTableUnlock;
    std::unordered_map<std::int32_t, std::unique_ptr<::hero>> mSummonerMaping;
    ById<::hero> mHeroMaping;
    std::int32_t max_skin_lev = 0;

    // Null until first used.
    std::unique_ptr<ChapterMap> mChapterListMap;
    DataIndex::OnceIndex<std::int32_t, ::soldierBagConfig> m_DicSoldier;
    std::unique_ptr<std::unordered_map<std::int32_t, std::vector<std::string>>> m_heroSkinEffDic;
    DataIndex::OnceIndex<std::int32_t, ::heroshow_level> m_heroshowLevDic;
    DataIndex::OnceIndex<std::int32_t, ::equipment_level> Dic_Equipment_Level;
    DataIndex::OnceIndex<std::int32_t, ::equipment_star> Dic_Equipment_Star;
    DataIndex::OnceIndex<std::int32_t, ::equipment> Dic_Equipment;
    DataIndex::OnceIndex<std::int32_t, ::jewel_attribute_index> gemFixAttrDic;
    DataIndex::OnceIndex<std::int32_t, ::hero_god_equipment_level> DicHeroGodEquipmentLevel;
    DataIndex::OnceIndex<std::int32_t, ::hero_god_state> DicHeroGodState;
    DataIndex::OnceIndex<std::int32_t, ::hero_god_state> DicSiteNumHeroGodState;
    std::int32_t _maxHeroGodState = 0;
    std::int32_t _maxHeroGodLayer = 0;

private:
    template <class Row>
    const HeroConfig_Skill& MoraleOf(std::unordered_map<std::int32_t, MoraleMap>& cache, std::int32_t id,
                                     std::int32_t type, const Row* row, std::string_view what);
    std::int32_t CalcHeroCommanderSumExp(std::int32_t quality, std::int32_t lv) const;
    // The merge of a hero row with a show; null when the row stays as it is.
    ::hero* AddSkinToHero(const ::hero& hero1, std::int32_t defaultShowid = -1, std::int32_t skinShowId = 0,
                          bool isEnemy = false, std::int32_t skinLev = 1);
    void RequestAreaFile(std::string_view path, Game::DB::SceneType scene);
    void RequestIntersectFile();
    void ReadIntersect(std::string_view text, DataFileOutcome& outcome);
    DataFileOutcome& Outcome(std::string_view path);

    bool isReady = false;
    std::size_t m_tablesTaken = 0;
    std::unordered_map<TableID, std::shared_ptr<TableDataBase>> m_takenTables;
    std::vector<DataFileOutcome> m_dataFiles;
    std::shared_ptr<const IGameCtrlState> m_gameCtrl;
    std::shared_ptr<IBuffAddManagr> m_buffAdd;
    std::unordered_map<std::int32_t, MoraleMap> m_SkillMoraleDic;
    std::unordered_map<std::int32_t, MoraleMap> m_MonsetrSkillMoraleDic;
    std::unordered_map<std::uint64_t, std::unique_ptr<HeroConfig_Skill>> m_neutralMorale;
    Rows<::heroshow> m_noShows;                              // the answer for a hero without shows
    std::vector<std::unique_ptr<::hero>> m_retiredSkinRows;  // merged rows a cache reset dropped
    // The summoner list the converted rows were last made from.
    const DataIndex::RowList<::summoner>* m_summonerSyncedList = nullptr;
    std::size_t m_summonerSyncedRows = 0;
    // Callbacks of the data files hold this; it goes out with the manager.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
