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
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>
#include <nlohmann/json_fwd.hpp>

#include "config/area_data.h"
#include "config/data_index.h"
#include "config/data_manager_links.h"
#include "config/dm_neighbours.h"
#include "config/guide_cfg_maker.h"
#include "config/i_data_manager.h"
#include "config/table_convert.h"
#include "foundation/mono/singleton_cs.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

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
    const DataIndex::IndexMap<std::int32_t, const ::heroshow_level*>& heroshowLevDic();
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

    // ==== world map, city and seasons (data_manager_world.cpp) ====
    // A neutral city defender row with the city ware element of its fill type (or null).
    struct NeutralEmbattleInfo {
        const ::neutralEmbattle* data = nullptr;
        const ::cityWareElement* soldierCfg = nullptr;
    };
    using NeutralEmbattleMap = std::unordered_map<std::int32_t, std::vector<NeutralEmbattleInfo>>;
    using TacticsByLevel = std::unordered_map<std::int32_t, const ::mapTactics*>;
    struct CommonUnlockKey {
        std::int32_t type = 0, conditiontType = 0, subtype = 0, level = 0;
        friend bool operator==(const CommonUnlockKey&, const CommonUnlockKey&) = default;
        struct Hash {
            std::size_t operator()(const CommonUnlockKey& k) const noexcept {
                return std::hash<IntKey3>{}(IntKey3{k.type, k.conditiontType, k.subtype}) * 31u +
                       static_cast<std::uint32_t>(k.level);
            }
        };
    };
    // Reports a miss: "map_innerarea表没有id={0}的数据".
    const ::map_innerarea* GetInnerArea(std::int32_t key);
    const ::event_random_wm* GetRandomEventById(std::int32_t id);
    const ::event_mapBuff_wm* GetRandomEventBuffById(std::int32_t id);
    const ::cityWareElement* GetcityWareElementByType(std::int32_t type);
    const ::cityWareElement* GetcityWareElementByHeroId(std::int32_t heroId);
    // Null on the first call while neutralEmbattle is not bound (the empty map afterwards).
    const NeutralEmbattleMap* GetCityneutralEmbattle();
    // By buildingLevel, not Id.
    const ::wonder* GetWonderByConfig(std::int32_t wonderId);
    const ::wonder* GetWonderByIdAndLevel(std::int32_t Id, std::int32_t level);
    const DataIndex::IndexMap<std::int32_t, const ::migrate_building*>& GetMigrateBuildingList();
    // Of rows sharing type and subtype the last answers.
    const ::transmit* GetTransmit(std::int32_t type, std::int32_t subtype);
    const TacticsByLevel* GetMapTacticsById(std::int32_t heroId);
    const ::worldBoss_monster* GetWorldBossMonsterById(std::int32_t id);
    const ::season* GetSeasonsById(std::int32_t id);
    // "名字" for an id without a season.
    std::string TestSeasonsName(std::int32_t id);
    // The last row of the type whose number is at most level, cached per argument key.
    const ::common_set* GetCommonSet(std::int32_t type, std::int32_t level);
    std::int32_t GetCommonSetValue(std::int32_t type, std::int32_t level);
    const ::common_unlock* GetCommonUnlock(std::int32_t type, std::int32_t conditiontType,
                                           std::int32_t subtype, std::int32_t level);
    std::int32_t GetCommonUnlockValue(std::int32_t type, std::int32_t conditiontType, std::int32_t subtype,
                                      std::int32_t level);

    std::unique_ptr<NeutralEmbattleMap> _CityneutralEmbattle;
    DataIndex::OnceIndex<std::int32_t, ::wonder> wonderDic;
    DataIndex::OnceIndex<std::int32_t, ::wonder> wonderIdAndLevelDic;
    DataIndex::OnceIndex<std::int32_t, ::migrate_building> migrateBuildingDIC;
    DataIndex::OnceIndex<std::uint64_t, ::transmit> transmitsDic;
    DataIndex::OnceIndex<std::uint64_t, ::mapTactics> mapTacticsDic;  // (heroId, level)
    std::unique_ptr<std::unordered_map<std::int32_t, TacticsByLevel>> mapTacticsByHero;
    DataIndex::OnceIndex<std::int32_t, ::worldBoss_monster> worldBossMonstersDic;
    std::unordered_map<std::int32_t, const ::common_set*> common_setsDic;
    std::unordered_map<CommonUnlockKey, const ::common_unlock*, CommonUnlockKey::Hash> commonUnlocksDic;
    // ==== end of world map, city and seasons ====

    // ==== world-map guides, troops, camps and economy (data_manager_economy.cpp) ====
    using TrialcityMap = DataIndex::PerKeyMap<std::int32_t, std::int32_t, ::trialcity>::Map;
    using TrialcityBoxMap = DataIndex::PerKeyMap<std::int32_t, std::int32_t, ::trialcity_box>::Map;
    template <class T>
    using Groups = std::unordered_map<std::int32_t, Rows<T>>;
    // The last row, in table order, whose Id is at most lv; null also while the table is empty.
    const ::vision_wm* GetVisonByLevel(std::int32_t lv);
    // The titleShow of the first row with fight below its powerMax; 1 without one.
    float GeMapFightSize(std::int64_t fight);
    // One step config per guide row, in table order, in a new array each call (empty until the
    // guide sets its maker).
    std::vector<std::shared_ptr<Game::Guide::GuideCfg>> GetCuideCfg();
    void SetGuideCfgMaker(GuideCfgMaker maker);
    const ::worldMapGuide* GetWorldMapGuideById(std::int32_t id);
    const ::monstersiege_ward_wm* Getmonstersiege_ward_wmById(std::int32_t id);
    // Reports a miss: "troopWave_wm表没有指定的数据 name=" + id.
    const ::troopWave_wm* GettroopWave_wmById(std::int32_t id);
    // Reports a miss: "troopBoss_wm表没有指定的数据 name=" + id.
    const ::troopBoss_wm* GettroopBoss_wmById(std::int32_t id);
    // The difficulty's rows by layer; the same (possibly empty) map again on later calls.
    const TrialcityMap& GetNewTrialcityByDifficulty(std::int32_t difficulty);
    const ::trialcity* GetNewTrialcity(std::int32_t difficulty, std::int32_t layer);
    // The difficulty's boxes by boxId; the same (possibly empty) map again on later calls.
    const TrialcityBoxMap& GetNewTrialcity_boxs(std::int32_t difficulty);

    // Keyed subType × 1000 + level.
    const DataIndex::IndexMap<std::int32_t, const ::type_city_station*>& cityStationDic();
    // Reports a miss: "no find CityStation cfg by type and lv : {0},{1}".
    const ::type_city_station* GetCityStationByTypeAndLv(std::int32_t type, std::int32_t lv);
    const Groups<::type_sp_city>& sp_cityDic();
    // The building's rows in table order, or null.
    const Rows<::type_sp_city>* GetSp_CityById(std::int32_t id);
    // Keyed campType × 10000 + rankMin.
    const DataIndex::IndexMap<std::int32_t, const ::camp_reward*>& campTypeAndRankDic();
    // Reports a miss: "no find camp_reward cfg by type and rank : {0},{1}".
    const ::camp_reward* GetCampRewardByTypeAndRank(std::int32_t type, std::int32_t rank);
    // Keyed mapID × 100000 + ID.
    const DataIndex::IndexMap<std::int32_t, const ::camp_city*>& campCityDic();
    // Reports a miss: "no find camp_city cfg by mapId and legionId : {0},{1}".
    const ::camp_city* GetCampCityCfgByMapIdAndlegion(std::int32_t mapId, std::int32_t legionId);
    const Groups<::camp_contribution_rank>& campRankRewards();
    // The type's rows in table order, or null.
    const Rows<::camp_contribution_rank>* GetCampContributionRankByType(std::int32_t type);
    // Built again while it holds no row.
    const DataIndex::IndexMap<std::string, const ::emperor_grade*>& emperor_gradeDic();
    // Null for a null key, or one without a row.
    const ::emperor_grade* GetEmperorGradeByKey(const std::optional<std::string>& k);
    // Keyed itemId.
    const DataIndex::IndexMap<std::int32_t, const ::food_spend_wm*>& food_spendDic();
    const ::food_spend_wm* GetFoodSpendByHeroId(std::int32_t id);
    // Keyed techId × 1000 + level.
    const DataIndex::IndexMap<std::int32_t, const ::techUpgrade*>& techupgradeDic();
    // Reports a miss: "no find techUpgrade cfg by id and lv : {0},{1}".
    const ::techUpgrade* GetUpCfgByLv(std::int32_t id, std::int32_t lv);
    // The hero's first row, in table order, with levelStart <= level <= levelEnd, or null.
    const ::lord_res_add* GetHeroResAdd(std::int32_t heroId, std::int32_t level);
    // The type's rows in table order, or null.
    const Rows<::resdiscount>* GetResdiscountsList(std::int32_t type);
    const Rows<::worldBoss_rank>* GetWMBossRanksListByType(std::int32_t type);
    // Keyed type × 10000000 + subType; built again while it holds no row.
    const Groups<::resource_shop_wm>& WMShopDic();
    // Reports a miss: "no find resource_shop_wm cfg by type and itemId : {0},{1}".
    const Rows<::resource_shop_wm>* GetWMShopListByTypeAndId(std::int32_t type, std::int32_t itemId);

    GuideCfgMaker guideCfgMaker;
    DataIndex::OnceIndex<std::int32_t, ::worldMapGuide> worldMapGuideDic;
    ById<::monstersiege_ward_wm> monstersiege_ward_wmMaping;
    ById<::troopWave_wm> troopWave_wmMaping;
    ById<::troopBoss_wm> troopBoss_wmMaping;
    DataIndex::PerKeyMap<std::int32_t, std::int32_t, ::trialcity> mtype_trialcityMaping;
    DataIndex::PerKeyMap<std::int32_t, std::int32_t, ::trialcity_box> mtype_trialcity_boxMaping;
    DataIndex::OnceIndex<std::int32_t, ::type_city_station> m_cityStationDic;
    DataIndex::OnceGroups<std::int32_t, ::type_sp_city> _sp_cityDic;
    DataIndex::OnceIndex<std::int32_t, ::camp_reward> m_campTypeAndRankDic;
    DataIndex::OnceIndex<std::int32_t, ::camp_city> m_campCityDic;
    DataIndex::OnceGroups<std::int32_t, ::camp_contribution_rank> _campRankRewards;
    DataIndex::OnceIndex<std::string, ::emperor_grade> _emperor_gradeDic;
    DataIndex::OnceIndex<std::int32_t, ::food_spend_wm> _food_spendDic;
    DataIndex::OnceIndex<std::int32_t, ::techUpgrade> m_techupgradeDic;
    DataIndex::OnceGroups<std::int32_t, ::lord_res_add> heroResAddMap;
    DataIndex::OnceGroups<std::int32_t, ::resdiscount> m_resDiscountDic;
    DataIndex::OnceGroups<std::int32_t, ::worldBoss_rank> m_worldBoss_Ranks_List;
    DataIndex::OnceGroups<std::int32_t, ::resource_shop_wm> m_WMShopDic;
    // ==== end of world-map guides, troops, camps and economy ====

    // ==== tasks and camps (data_manager_task.cpp) ====
    const ::mainTask* GetMainTaskById(std::int32_t id);
    // In table order; the empty list for a type no row has.
    const Rows<::mainTask>& GetMainTasksByIncidentType(std::int32_t type);
    const ::emperor_task* GetEmperorTaskById(std::int32_t id);
    const ::emperor_season_quiz_task* GetQuizTaskById(std::int32_t id);
    const ::camp_task* GetCampTaskById(std::int32_t id);
    const ::miniCamp_task* GetMiniCampTaskById(std::int32_t id);
    // Keyed rank × 10000 + position.
    const DataIndex::IndexMap<std::int32_t, const ::miniCamp_level*>& GetMiniCampLevelList();
    const ::miniCamp_level* GetMiniCampLevelByRankWithPosition(std::int32_t rank, std::int32_t position);
    const ::miniCamp_level* GetMiniCampLevelById(std::int32_t id);
    // The last row, in table order, before the first whose integral exceeds the points.
    const ::miniCamp_level* GetMiniCampLevelByIntegral(std::int32_t integral);
    const DataIndex::IndexMap<std::int32_t, const ::miniCamp_integral_index*>& miniCampFixRatioDic();
    // Reports a miss: "no find miniCamp_integral_index cfg by id : {0}".
    const ::miniCamp_integral_index* GetfixRatioCfgByID(std::int32_t id);

    DataIndex::OnceGroups<std::int32_t, ::mainTask> taskTypeDict;
    DataIndex::OnceIndex<std::int32_t, ::miniCamp_level> miniCampLevelDIC;
    DataIndex::OnceIndex<std::int32_t, ::miniCamp_integral_index> m_miniCampFixRatioDic;
    Rows<::mainTask> m_noMainTasks;
    // ==== end of tasks and camps ====

    // ==== action mode and formations (data_manager_action.cpp) ====
    // Keyed SkillId × 100 + SkillLevel.
    const DataIndex::IndexMap<std::int32_t, const ::Arpg_Skill*>& arpgSkillDic();
    // Reports a miss: "no find Arpg_Skill cfg by id and lv : {0},{1}".
    const ::Arpg_Skill* GetArpgSkillByLv(std::int32_t skillId, std::int32_t lv);
    const ::Arpg_Skill* GetArpgSkill(std::int32_t skillId);
    const ::Arpg_SkillBuff* GetArpgBuffer(std::int32_t bufferId);
    const ::arpg_camera* GetArpgCamera(std::int32_t bossId);
    const ::Arpghero* GetArpgHero(std::int32_t bufferId);
    const ::Arpg_fb* GetArpgFb(std::int32_t bufferId);
    const ::Arpg_gather* GetArpgGather(std::int32_t gatherId);
    const ::Arpg_boss_constant* GetArpgBossConstant(std::int32_t seasonType, std::int32_t difficultType,
                                                    std::int32_t bossLayer);
    const ::arpg_soldier_buy_ratio* GetaapgSoldierBuyRatioByNum(std::int32_t num);
    // The first row of heroNum, in table order, whose maxsoldiernumber exceeds soldierNum.
    const ::formationsoldier_num* GetFormationSoldierNum(std::int32_t heroNum, std::int32_t soldierNum);

    DataIndex::OnceIndex<std::int32_t, ::Arpg_Skill> m_arpgSkillDic;
    DataIndex::OnceIndex<std::int32_t, ::Arpg_Skill> arpg_SkillsDic;
    DataIndex::OnceIndex<std::int32_t, ::Arpg_SkillBuff> arpg_SkillsBuffDic;
    DataIndex::OnceIndex<std::int32_t, ::arpg_camera> arpg_CamerasDic;
    DataIndex::OnceIndex<std::int32_t, ::Arpghero> arpg_HerosDic;
    DataIndex::OnceIndex<std::int32_t, ::Arpg_fb> arpg_FbsDic;
    DataIndex::OnceIndex<std::int32_t, ::Arpg_gather> arpg_GathersDic;
    DataIndex::OnceIndex<IntKey3, ::Arpg_boss_constant> arpgBossConstantDic;
    DataIndex::OnceIndex<std::int32_t, ::arpg_soldier_buy_ratio> arpgSoldierBuyRatioDic;
    DataIndex::OnceGroups<std::int32_t, ::formationsoldier_num> formationsoldier_NumsDic;
    // ==== end of action mode and formations ====

    // ==== items, shop and meta (data_manager_item.cpp) ====
    const ::item* GetItemById(std::int32_t id);
    // The type's items by Id, or null.
    const std::unordered_map<std::int32_t, const ::item*>* GetItemsByType(std::int32_t _type);
    // The type's items in table order, or null.
    const Rows<::item>* GetTypeItem(std::int32_t type);
    const ::itemPackage* GetItemPackageById(std::int32_t id);
    const ::item_wm* GetWMItemById(std::int32_t id);
    const ::buff_wm* GetBuffWMsDataById(std::int32_t id);
    // An id above the row count or below 0 gives the last row, 0 the first.
    const ::arena_high* GetArenaById(std::int32_t id);
    const ::noble* GetNobleById(std::int32_t id);
    const ::jumpTo* GetJumpToById(std::int32_t id);
    const ::sale* GetSaleById(std::int32_t id);
    const ::dispatchtask* GetDispatchTaskById(std::int32_t id);
    const ::dispatchlv* GetDispatchLvById(std::int32_t id);
    const ::losehero* GetLoseheroById(std::int32_t id);
    const ::gift_bag* GetGiftBagById(std::int32_t id);

    ById<::item> mitemMaping;
    std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, const ::item*>> itemTypeDic;
    DataIndex::OnceGroups<std::int32_t, ::item> typeItemDict;
    ById<::itemPackage> mitemPackageMaping;
    DataIndex::OnceIndex<std::int32_t, ::item_wm> wmItemDic;
    std::int32_t WMItemMaxLv = 0;
    DataIndex::OnceIndex<std::int32_t, ::buff_wm> buffDic;
    ById<::arena_high> marenaMaping;
    ById<::noble> mnobleMaping;
    ById<::jumpTo> mjumpToMaping;
    ById<::sale> msaleMaping;
    ById<::dispatchtask> mdispatchtaskMaping;
    ById<::dispatchlv> mdispatchlvMaping;
    ById<::losehero> mloseheroMaping;
    ById<::gift_bag> mgift_bagMaping;
    // ==== end of items, shop and meta ====

    // ==== cities, buildings and map battles (data_manager_city.cpp) ====
    void SetWorldMapModelIds(std::shared_ptr<IWorldMapModelIds> ids);
    const ::cityconfig* GetCityById(std::int32_t id);
    const ::buildings* GetBuildingById(std::int32_t id);
    const ::map_MultiKill* GetMultiKillByCount(std::int32_t id);
    // Reports a miss with the packed key id × 10000 + level.
    const ::cityBuilding* GetCityBuild(std::int32_t id, std::int32_t level);
    const ::cityBuilding* GetCityBuildByID(std::int32_t id, std::int32_t level);
    const ::wildBuilding* GetWildBuild(std::int32_t _id, std::int32_t level);
    const ::camp_monster* GetCampMonster(std::int32_t mapId, std::int32_t type, std::int32_t subtype,
                                         std::int32_t level);
    const ::camp_monster* GetCampMonsterById(std::int32_t id);
    // The first row of the skin and building, in table order, of at least that level.
    const ::citySkin* GetCitySkin(std::int32_t skinId, std::int32_t buildingId, std::int32_t level);
    // Skin ids below 2: the building's own model; -1 without a skin row.
    std::int32_t GetCitySkinModelId(std::int32_t skinId, std::int32_t buildingId, std::int32_t level,
                                    std::int32_t resIdx);
    std::int32_t GetBuildingResId(std::int32_t buildingId, std::int32_t level, std::int32_t resIdx);
    const Rows<::cityCos>& GetCitySkinList();
    const ::cityCos* GetCityCosBySkinId(std::int32_t skinId);
    // Keyed (wallType × 10000 + heroId, level); a later row replaces an earlier.
    const DataIndex::IndexMap<std::uint64_t, const ::wall_power*>& mcityBattleIndexOfIdDict();
    const ::wall_power* GetCityHpByID(std::int32_t wallType, std::int32_t heroId, std::int32_t level);
    const ::map_effect* GetMapEffect(std::int32_t Id);
    const ::map_skill* GetMapSkill(std::int32_t Id);
    const ::map_skill_buff* GetMapSkillBuff(std::int32_t Id);
    // The first row whose range holds the number, else the last row; null only for an empty table.
    const ::map_forceformation* GetMapForceformation(std::int32_t soldiernumber);

    ById<::cityconfig> mcityconfigMaping;
    ById<::buildings> mbuildingDict;
    DataIndex::OnceIndex<std::int32_t, ::map_MultiKill> multiKillsDict;
    DataIndex::CountIndex<std::uint64_t, ::cityBuilding> mcityBuildDict;  // (buildingId, Level)
    ById<::wildBuilding> wildBuildsDict;
    DataIndex::OnceIndex<std::string, ::camp_monster> mCampMonsterDict;  // "mapId_type_subtype_level"
    DataIndex::OnceIndex<std::int32_t, ::camp_monster> mCampMonsterIdDict;
    DataIndex::OnceGroups<std::int32_t, ::citySkin> m_citySkinDict;           // skinId
    DataIndex::OnceGroups<std::uint64_t, ::citySkin> m_citySkinBuildingDict;  // (skinId, buildingId)
    Rows<::cityCos> showCitySkinList;
    ById<::cityCos> cityCosDic;
    DataIndex::OnceIndex<std::uint64_t, ::wall_power> m_mcityBattleIndexOfIdDict;
    ById<::map_effect> map_EffectDict;
    ById<::map_skill> map_skillDict;
    ById<::map_skill_buff> map_skillbuffDict;
    // ==== end of cities, buildings and map battles ====

    // ==== villages, city levels, walls, texts and meta (data_manager_meta.cpp) ====
    // Reports a miss: "map_village表没有id={0}的数据".
    const ::map_village* GetVillageById(std::int32_t id);
    // (cx + x, 0, cy + |y|) of village idx + 1; nothing when it has no row.
    std::optional<engine::Vector3> GetVillagPos(std::int32_t x, std::int32_t y, std::int32_t idx);
    void InitWallWeaponInfoList();
    // Null for an unknown type (reported) or a level the type lacks.
    const ::wall_weapon_upgrade* GetWallWeaponInfoByTypeLevel(std::int32_t type, std::int32_t level);
    // The number of levels of the type; 1 for an unknown type (reported).
    std::int32_t GetMaxLevel(std::int32_t type);
    // Keyed type × 1000 + level.
    const DataIndex::IndexMap<std::int32_t, const ::cityLevel*>& cityLevelDic();
    // The type's row of that level, else city type 2's, else null (reported).
    const ::cityLevel* GetCityLvById(std::int32_t type, std::int32_t lv);
    // The text of the row's langId; empty for a key without a row.
    std::string GetMapPlayName(std::int32_t mapId, std::int32_t legionIndex, std::int32_t legionType,
                               std::int32_t quality);
    // Of two rows with one name the later answers; empty without a row.
    std::string GetValueByKey(const std::string& key);
    // "n_" + id without a row (reported).
    std::string GetLanguageByID(std::int32_t id);
    // The first row of the type with min <= price <= max (max -1: no upper bound).
    const ::auction_house* GetAuctionByPrice(std::int32_t type, std::int32_t price);
    // The first row with power below its powerMax: its titleShow and bgColor (white when the text
    // does not parse); size 1 and white without one.
    void GePowerTitleShow(std::int64_t power, float& size, engine::Color& bgColor);

    using WallUpgradeMap =
        std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, const ::wall_weapon_upgrade*>>;
    DataIndex::OnceIndex<std::int32_t, ::map_village> map_VillagesDict;
    std::unique_ptr<WallUpgradeMap> wallWeaponInfoList;
    DataIndex::OnceIndex<std::uint64_t, ::wall_weapon_upgrade> m_wallUpgradeIndex;  // (type, level)
    DataIndex::OnceIndex<std::int32_t, ::cityLevel> m_cityLevelDic;
    DataIndex::OnceIndex<std::int32_t, ::map_nameinfo> nameInfoDic;
    DataIndex::OnceIndex<std::string, ::key_value> dictKeyValue;
    ById<::languageTable> languageMap;
    DataIndex::OnceGroups<std::int32_t, ::auction_house> auctionDic;
    std::unordered_map<std::int32_t, engine::Color> powerColors;
    // ==== end of villages, city levels, walls, texts and meta ====

    // ==== walls, alliance and rewards (data_manager_alliance.cpp) ====
    // The rows of the wall type in reverse table order; the empty list for a type without rows.
    const Rows<::wall_weapon>& GetwallType(std::int32_t wallType);
    // Of the wall type's rows with that site, the first in table order.
    const ::wall_weapon* GetWallWeaponBySite(std::int32_t site, std::int32_t wallType);
    // The last row with the id.
    const ::wall_weapon* GetWallWeaponById(std::int32_t id);
    // The unlock level of the first row whose heroId is the building; 0 without one.
    std::int32_t GetWallUnLockLv(std::int32_t buildId);
    // The last row with the id.
    const ::wall_weapon_upgrade* GetWallWeaponInfoById(std::int32_t id);
    // Keyed heroid × 1000 + type; reports a miss: "era_hero表没有id={0},{1}的数据".
    const ::era_hero* GetEraHeroByHeroIdAndType(std::int32_t heroId, std::int32_t type);
    const ::union_* GetAllianceUnionById(std::int32_t id);
    // The type's rows in table order, or null (reported).
    const Rows<::Contribute>* GetContributeListByTyped(std::int32_t type);
    const BoundList<::type_union_skill>& GetAllianceSkillTableList() const;
    // Keyed line "_" level; the two texts are joined as given.
    const ::type_union_skillLevel* GetAllianceSkillLevelById(const std::string& skillId,
                                                             const std::string& levelId);
    // The rows of each gift id in table order; built again while it holds nothing.
    const std::unordered_map<std::int32_t, Rows<::type_config_reward>>& config_rewardDic();
    const Rows<::type_config_reward>* GetConfigRewardById(std::int32_t id);
    // The first row whose Limits hold the limit id; the activity id takes no part.
    const ::activity_limit* GetActivityLimit(std::int32_t activityId, std::int32_t limitId);

    DataIndex::OnceGroups<std::int32_t, ::wall_weapon> wallTypeDic;
    Rows<::wall_weapon> m_noWallWeapons;  // the answer for a wall type without rows
    DataIndex::CountIndex<std::int32_t, ::era_hero> map_eraDictByHeroIdAndType;
    ById<::union_> munionMap;
    DataIndex::OnceGroups<std::int32_t, ::Contribute> mContributeLsitMap;
    DataIndex::CountIndex<std::string, ::type_union_skillLevel> munionSkillLevelMap;
    DataIndex::OnceGroups<std::int32_t, ::type_config_reward> _config_rewardDic;
    // ==== end of walls, alliance and rewards ====

    // ==== army skills, soldiers and the row export (data_manager_skill.cpp) ====
    // Keyed skillId × 100 + level.
    const DataIndex::IndexMap<std::int32_t, const ::armySkill*>& armySkillDic();
    // Reports a miss: "no find armySkill cfg by id and lv : {0},{1}".
    const ::armySkill* GetArmySkillByLv(std::int32_t skillId, std::int32_t lv);
    // The hero rows of type 2, in a new list.
    Rows<::hero> GetSoldiers();
    // The rows of "hero", "skill" or "item" as JSON objects of their columns in record order, float32
    // values as their general text and vector3 values as "x|y|z": all rows for an empty id or one
    // below 1, else the row whose Id reads exactly as `id` (null without one); null for another
    // table or an unbound list. Throws Rw::FormatException for an id that is not a decimal integer.
    nlohmann::ordered_json GetConfigByTableNameAndId(const std::string& table, const std::string& id);

    DataIndex::OnceIndex<std::int32_t, ::armySkill> m_armySkillDic;
    // ==== end of army skills, soldiers and the row export ====

    // ==== breakthrough, hero extras, equipment sets and skill trees (data_manager_breach.cpp) ====
    // True when a hero or summoner row has the id.
    bool ContainsHeroID(std::int32_t heroID);
    // Keyed "quality_level"; null without a report.
    const ::breachDetail* GetBreachDetail(std::int32_t quality, std::int32_t bLev);
    // Keyed "heroId_level", the later of two rows winning; a miss is reported with both arguments.
    const ::breachAttribute* GetBreachAttribute(std::int32_t heroId, std::int32_t breachLev);
    // The highest level above 0 of the quality's rows; 0 without one.
    std::int32_t GetBreachMaxLevByQuality(std::int32_t quality);
    // The hero's row of the highest level, the earliest of equal ones.
    const ::breachAttribute* GetBreachAttMaxLevByHeroId(std::int32_t heroId);
    const DataIndex::IndexMap<std::int32_t, const ::heroSoldierNum*>& heroSoldierNumDic();
    const ::heroSoldierNum* GetHeroSoldierNumByLv(std::int32_t id);
    // Keyed (heroId << 32) + skinId, filled by the first miss.
    const ::type_HeroEasterEgg* GetHeroEgg(std::int32_t heroId, std::int32_t skinId);
    // Keyed heroId × 1000 + campID; a miss is reported.
    const ::transfer_hero* GetTransferHero(std::int32_t id, std::int32_t campId);
    // The first row of the model, in table order.
    const ::model_texture* GetModelTex(const std::string& modelName);
    // A new level index (level × 100000 + herotype × 100), the later of two rows winning.
    void OnReadExclusive_LevelDic();
    const ::exclusive_level* GetExclusiveLevel(std::int32_t herotype, std::int32_t level);
    // Keyed quality × 1000000 + shareArtifactId.
    const ::share_artifact* GetShareArtifact(std::int32_t eqpId, std::int32_t quality);
    // Keyed "shareArtifactId_quality_refinedLevel".
    const ::share_artifact_refined* GetShareArtifactRefined(std::int32_t eqpId, std::int32_t quality,
                                                            std::int32_t refinedLevel);
    // Keyed "suitType_quality_level".
    const ::share_artifact_suit* GetShareArtifactSuit(std::int32_t type, std::int32_t quality,
                                                      std::int32_t lv);
    // Keyed itemId × 1000 + level.
    const ::soldierEquipment* GetSoldierEquip(std::int32_t eqpId, std::int32_t level);
    // The rows of each job, in table order.
    const std::unordered_map<std::int32_t, Rows<::armySkillTree>>& armySkillTreeJobDic();
    // Null (reported) for a job without rows.
    const Rows<::armySkillTree>* GetArmySkillTreeByJob(std::int32_t job);
    const ::armySkillTree* GetArmySkillTreeById(std::int32_t id);
    // Reports a miss.
    const ::exclusive_skill_amendment* GetExclusiveSkillAmendmentConfig(std::int32_t configId);
    // Keyed "runeId_equipmentId_skillLevel".
    const ::runeskill_show* GetRuneskillShow(std::int32_t runeId, std::int32_t eqpId,
                                             std::int32_t skillLevel);
    const DataIndex::IndexMap<std::int32_t, const ::fight_log_text*>& fight_log_text();
    const ::fight_log_text* GetBattleLogById(std::int32_t id);

    DataIndex::CountIndex<std::string, ::breachDetail> breachDMap;
    DataIndex::CountIndex<std::string, ::breachAttribute> breachAttsMap;
    std::unordered_map<std::int32_t, std::int32_t> breachMaxLevMap;
    std::unordered_map<std::int32_t, const ::breachAttribute*> breachAttMaxLevMap;
    DataIndex::OnceIndex<std::int32_t, ::heroSoldierNum> _heroSoldierNumDic;
    DataIndex::FirstMissIndex<std::uint64_t, ::type_HeroEasterEgg> mtype_HeroEasterEggMaping;
    ById<::transfer_hero> transferMaping;
    DataIndex::OnceGroups<std::string, ::model_texture> modelDic;
    DataIndex::OnceIndex<std::int32_t, ::exclusive_level> mExclusive_LevelDic;
    ById<::share_artifact> mShare_ArtifactsDic;
    DataIndex::CountIndex<std::string, ::share_artifact_refined> mShare_Artifact_RefinedsDic;
    DataIndex::CountIndex<std::string, ::share_artifact_suit> mShare_Artifact_SuitsDic;
    ById<::soldierEquipment> mSoldierEquip;
    DataIndex::OnceGroups<std::int32_t, ::armySkillTree> m_armySkillTreeJobDic;
    DataIndex::OnceIndex<std::int32_t, ::armySkillTree> m_armySkillTreeDic;
    ById<::exclusive_skill_amendment> mTempExclusiveSkillAmendments;
    DataIndex::CountIndex<std::string, ::runeskill_show> m_runeskill_show;
    DataIndex::OnceIndex<std::int32_t, ::fight_log_text> _fight_log_text;
    // ==== end of breakthrough, hero extras, equipment sets and skill trees ====

    // ==== battle modes, tower climb and the cut game (data_manager_mode.cpp) ====
    using CutVxGame = std::unordered_map<std::int32_t, const ::CutVxLevel*>;
    // All rows of the id, in table order; the same (possibly empty) list again on later calls.
    const Rows<::type_fb_TroopFlow>& GetType_fb_TroopFlowById(std::int32_t id);
    // Keyed (gameType << 32) + page, filled by the first miss.
    const ::type_soldierBagConfig_Attr* GetSoldierBagConfig_Attr(std::int32_t gameType,
                                                                 std::int32_t gameTypePage);
    // A miss goes to the engine's error log.
    const ::formation_level* GetFormationByLevel(std::int32_t type, std::int32_t lv);
    std::int32_t GetFormationMaxLevel(std::int32_t type);
    // type -> level -> row, built on the first read (and again for a newly bound list).
    const std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, const ::formation_level*>>&
    formationLevel();
    // Its fill also sets the seats' unlock layers and the highest layer.
    const ::tower_fb* GetTownFbByLayer(std::int32_t layer);
    // -1 while the table is empty (the fill is tried again on every call).
    std::int32_t GetTowerFbMaxLayer();
    // 9999 for a seat the tower fill has not met.
    std::int32_t GetTownFbSeatUnLockLayer(std::int32_t seatNum);
    const ::TowerDefenseLingPai* GetTowerDefenseLingPai(std::int32_t id);
    const ::TowerDefenseLingPaiLevel1* GetTowerDefenseLingPaiLv1(std::int32_t tokenid, std::int32_t lv);
    const ::TowerDefenseLingPaiLevel2* GetTowerDefenseLingPaiLv2(std::int32_t tokenid, std::int32_t lv);
    const ::TowerDefenseLingPaiSkill* GetTowerDefenseLingPaiSkill(std::int32_t skillid);
    const ::arpg_reward* GetArpgReward(std::int32_t season, std::int32_t degress, std::int32_t layer);
    // seasonType * 1000000 + difficultType * 10000 + bossLayer -> row, built on the first read.
    const DataIndex::IndexMap<std::int32_t, const ::arpg_reward*>& arpgReward_Dict();
    const Rows<::arpg_reward>* GetArpgRewardBySeason(std::int32_t seasonType);
    const ::CutVxBuilding* GetCutVxBuildingById(std::int32_t id);
    const ::CutVxLevel* GetCutVxLevelById(std::int32_t id);
    // The game's levels by num, or null.
    const CutVxGame* GetCutVxGameById(std::int32_t gameId);
    // Null for a game or level without a row.
    const ::CutVxLevel* GetCutVxGameByIdWithLevel(std::int32_t gameId, std::int32_t level);
    // Keyed by type.
    const DataIndex::IndexMap<std::int32_t, const ::formation_num*>& formation_numDic();
    const ::formation_num* GetFormationNumByType(std::int32_t type);
    // The rows of the rank type in table order, in a new list on every call.
    Rows<::TD_rank> GetTowerRankRewards(std::int32_t type);
    // Keyed itemID "_" level.
    const ::Arpg_soldier_soul* GetSoldierSoul(std::int32_t itemId, std::int32_t lv);

    DataIndex::PerKeyIndex<std::int32_t, ::type_fb_TroopFlow> mType_fb_TroopFlowMaping;
    DataIndex::FirstMissIndex<std::uint64_t, ::type_soldierBagConfig_Attr> mtype_soldierBagConfig_AttrMaping;
    DataIndex::OnceIndex<std::uint64_t, ::formation_level> _formationLevel;  // (type, level)
    DataIndex::OnceGroups<std::int32_t, ::formation_level> formationLevelsByType;
    std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, const ::formation_level*>>
        m_formationLevel;
    const void* m_formationLevelFrom = nullptr;  // the list m_formationLevel was built from
    ById<::tower_fb> mTownFbs;
    std::unordered_map<std::int32_t, std::int32_t> mSeatLockTownFbs;
    std::int32_t towerFbMaxLayer = -1;
    ById<::TowerDefenseLingPai> mTowerDefenseLingPaiDic;
    DataIndex::CountIndex<std::string, ::TowerDefenseLingPaiLevel1> mTowerDefenseLingPaiLv1Dic;
    DataIndex::CountIndex<std::string, ::TowerDefenseLingPaiLevel2> mTowerDefenseLingPaiLv2Dic;
    ById<::TowerDefenseLingPaiSkill> mTowerDefenseLingPaiSkillDic;
    DataIndex::OnceIndex<std::int32_t, ::arpg_reward> m_arpgReward_Dict;
    DataIndex::OnceGroups<std::int32_t, ::arpg_reward> arpgRewardSeason_Dict;
    DataIndex::OnceIndex<std::int32_t, ::CutVxBuilding> mCutVxBuildingDict;
    DataIndex::OnceIndex<std::int32_t, ::CutVxLevel> mCutVxLevelDict;
    DataIndex::OnceIndex<std::uint64_t, ::CutVxLevel> m_cutVxGameNumIndex;  // (gameId, num)
    std::unique_ptr<std::unordered_map<std::int32_t, CutVxGame>> mCutVxGameDict;
    DataIndex::OnceIndex<std::int32_t, ::formation_num> _formation_numDic;
    DataIndex::CountIndex<std::string, ::Arpg_soldier_soul> m_sodier_soul_dic;
    // ==== end of battle modes, tower climb and the cut game ====

    // ==== id probes of the world map, alliance, meta, eras and towers (data_manager_probe.cpp) ====
    const ::worldMapRes* GetWorldMapResById(std::int32_t id);
    const ::map_innerarea* GetMapInnerareaById(std::int32_t id);
    const ::map* GetMapInfo(std::int32_t id);
    const ::emperor_map* GetMapCfgByMapId(std::int32_t id);
    const ::pvp_map* GetPvpMapCfgByMapId(std::int32_t id);
    const ::type_union_Authority* GetAllianceRankInfoByRankId(std::int32_t id);
    const ::Contribute* GetAllContributeById(std::int32_t id);
    const ::type_union_badge* GetAllianceUnionBadgeById(std::int32_t id);
    const ::type_union_skill* GetAllianceSkillById(std::int32_t id);
    const ::point* GetPointById(std::int32_t id);
    const ::vip_subscribe* GetVipSubscribeDataById(std::int32_t id);
    const ::vip_previlege* GetVipPrevilegeDataById(std::int32_t id);
    const ::salepng* GetSalepngById(std::int32_t id);
    const ::yindao* GetYindaoByID(std::int32_t id);
    const ::homePage_task* GetHomePageTaskById(std::int32_t id);
    const ::era* GetEra(std::int32_t id);
    const ::era_hero* GetEraHero(std::int32_t id);
    const ::era_popularity* GetPopularity(std::int32_t id);
    const ::Monstersiege_soldier* GetMonstersiege_soldierById(std::int32_t id);
    const ::tower_buff* GetTownBuffBySkillId(std::int32_t id);
    const ::monster_tower* GetMonsterTowerById(std::int32_t id);
    const ::TDSkill* GetTDSkillById(std::int32_t id);

    ById<::worldMapRes> worldMapResDict;
    DataIndex::OnceIndex<std::int32_t, ::map_innerarea> dictMapInnerarea;
    DataIndex::OnceIndex<std::int32_t, ::map> mapsDict;
    ById<::emperor_map> m_emperorMapDic;
    ById<::pvp_map> m_pvpMapDic;
    ById<::type_union_Authority> munion_Authority;
    ById<::Contribute> mContributeMap;
    ById<::type_union_badge> munionBadgeMap;
    ById<::type_union_skill> munionSkillMap;
    ById<::point> mpointMaping;
    ById<::vip_subscribe> mvip_subscribeMaping;
    ById<::vip_previlege> mvip_previlegeMaping;
    ById<::salepng> salepngMaping;
    ById<::yindao> yindaoMap;
    ById<::homePage_task> mhomePageTask;
    ById<::era> map_eraDict;
    ById<::era_hero> map_eraHeroDict;
    ById<::era_popularity> map_popularityDict;
    ById<::Monstersiege_soldier> Monstersiege_soldierMaping;
    ById<::tower_buff> mTowerBuffs;
    ById<::monster_tower> mmonsterTowerMaping;
    ById<::TDSkill> tdskillMaping;
    // artifacts and exclusive equipment and skills
    const ::artifact* GetArtifactByHeroId(std::int32_t id);
    const ::artifact_cultivate* GetArtifactCultivateById(std::int32_t id);
    const ::artifact_entry* GetArtifactEntryById(std::int32_t id);
    const ::exclusive_equipment* GetExclusiveEquip(std::int32_t id);
    const ::exclusive_equipment* GetExclusiveEquipWithEqpId(std::int32_t id);
    const ::share_artifact_level* GetShareArtifactLevel(std::int32_t id);
    const ::type_exclusive_skill* GetExclusiveSkill(std::int32_t id);
    const ::runeWords_skill* GetRuneWordsSkill(std::int32_t id);
    ById<::artifact> martifactMaping;
    ById<::artifact_cultivate> martifact_cultivateMaping;
    ById<::artifact_entry> martifact_entryMaping;
    ById<::exclusive_equipment> mExclusive_EquipmentsDic;
    ById<::exclusive_equipment> mExclusive_EquipmentsDic_eqpid;
    ById<::share_artifact_level> mShare_Artifact_LevelsDic;
    ById<::type_exclusive_skill> mExclusive_SkillsDic;
    ById<::runeWords_skill> mRuneWords_SkillsDic;
    // ==== end of id probes ====

private:
    // The rest of the lookups inlined in config/data_manager_inline.h, out of line: the same work
    // as a whole lookup, for when the index must be filled first or the key is not looked up.
    template <class T>
    static const T* FillById(ById<T>& index, const BoundList<T>& list, std::int32_t id,
                             std::string_view table);
    const ::skill* FillSkillById(std::int32_t id);
    const ::TowerDefenseLingPaiLevel1* FillTowerDefenseLingPaiLv1(std::string_view key);
    const ::TowerDefenseLingPaiLevel2* FillTowerDefenseLingPaiLv2(std::string_view key);
    const ::type_soldierBagConfig_Attr* FillSoldierBagConfig_Attr(std::uint64_t key);
    const ::miniCamp_level* FillMiniCampLevel(std::int32_t rank, std::int32_t position);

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
    DataIndex::BoundList<::summoner> m_summonerSyncedList;  // held, so a new list is never taken for it
    std::size_t m_summonerSyncedRows = 0;
    // Brings mitemMaping and itemTypeDic up to date with itemData.
    void parseItemCfg();
    std::size_t itemTypeDicRows = 0;  // the item row count itemTypeDic was filled from
    std::shared_ptr<IWorldMapModelIds> m_modelIds = std::make_shared<WorldMapModelStatic>();
    // Callbacks of the data files hold this; it goes out with the manager.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

#include "config/data_manager_inline.h"
