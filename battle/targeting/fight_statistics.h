#pragma once
// What a battle's result screens and reports read: the units of each side at the start and at
// the end (losses per unit id, HP lost in percent), the damage, healing and damage taken of every
// unit, and a history of the battles ended since it was last cleared. One per process, reset per
// battle. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/mono/singleton_cs.h"

class ICharacter;

// The numbers of one unit, under the names they are written out with.
struct FightData {
    float Damage = 0.0f;
    float WuShenDamage = 0.0f;  // damage of team skills
    float Treatment = 0.0f;
    float TakeDamage = 0.0f;
    float InvulnerDamage = 0.0f;  // damage beyond the target's remaining HP
    float FullTreatment = 0.0f;

    // Everything back to 0 but WuShenDamage.
    void Rest();
};

struct FightDataInfo {
    FightDataInfo() = default;
    FightDataInfo(std::int32_t entityid, std::int32_t degree, std::int32_t qualityLv, std::int32_t skinshowid,
                  std::int32_t campId, std::int32_t showType);

    void AddDamage(float value);
    void AddDamageByWuShen(float value);
    void AddTreatment(float value);
    void AddTakeDamage(float value);
    void AddInvulnerDamage(float value);
    void AddFullTreatment(float value);
    void Rest();

    FightData Data;
    std::int32_t EntityId = 0;  // the statistics id
    std::int32_t Degree = 0;
    std::int32_t QualityLv = 0;
    std::int32_t CampId = 0;
    std::int32_t SkinShowId = 0;
    std::int32_t ShowType = 0;
};

// One camp's entries by statistics id, in the order they were made. Copies are deep.
class FightDataCollection {
public:
    using Table = tsl::ordered_map<std::int32_t, std::unique_ptr<FightDataInfo>>;

    FightDataCollection() = default;
    FightDataCollection(const FightDataCollection& other);
    FightDataCollection& operator=(const FightDataCollection& other);
    FightDataCollection(FightDataCollection&&) noexcept = default;
    FightDataCollection& operator=(FightDataCollection&&) noexcept = default;

    // The entry of the unit a clone was made from, under its converted model id (before any
    // transformation); made and stored when missing, whatever the id.
    FightDataInfo& GetDataInfo(ICharacter& charater);
    void Rest();
    // The entries by descending Damage; equal damage keeps the table's order.
    std::vector<const FightDataInfo*> GetAll() const;

    const Table& Dic_FightTargetColletcion() const { return m_table; }
    Table& Dic_FightTargetColletcion() { return m_table; }

private:
    Table m_table;
};

class FightStatistics : public SingletonCS<FightStatistics> {
public:
    // A unit as recorded at the start or the end of a battle (pooled).
    struct Soldier {
        std::int32_t id = 0;  // the unit's model id
        std::int32_t hp = 0;  // truncated toward zero
        std::int32_t type = 0;
        std::int32_t quality = 0;
        std::int32_t degree = 0;
        std::int32_t skinShowId = 0;
        std::int32_t CampId = 0;
        std::int32_t ShowType = 0;

        // The next record of the pool (reused from the start after Reset), filled.
        static Soldier* GetInstance(std::int32_t id, std::int32_t type, std::int32_t quality,
                                    std::int32_t degree, std::int32_t hp, std::int32_t skinShowId,
                                    std::int32_t campId, std::int32_t showType);
        static void Reset();
        // Gives back the r records taken last (never below the first).
        static void Reduce(std::int32_t r);
        static void Clear();

        static inline std::vector<std::unique_ptr<Soldier>> pools;
        static inline std::int32_t index = 0;
    };
    // Losses by unit id, ascending. The records are copies: they outlive the pool's next round.
    using LoseTable = std::map<std::int32_t, std::vector<Soldier>>;

    FightStatistics() = default;

    void Init() override;
    void ClearAll();
    void ClearEndData();
    FightDataCollection& GetCampFightDataCollection(bool camp);
    void SetCampFightDataCollection(FightDataCollection dataCollection, bool camp);
    FightDataInfo& GetFightDataInfo(bool camp, ICharacter& character);
    void RestFightCollection();
    void InitRecordData(bool bHero, ICharacter* character);
    // Appends copies of both current collections and both loss tables to the history.
    void AddHeightFightData();
    void ClearHeightFightData();
    // Null for a number at or beyond the history's count.
    const FightDataCollection* GetCampHeightFightDataCollection(bool camp, std::int32_t number) const;
    const LoseTable* GetHeightFightOwnTeamLose(bool camp, std::int32_t number) const;
    const LoseTable& GetOwnTeamLose();
    const LoseTable& GetEnemyTeamLose();
    // The HP lost in percent: heroes, then soldiers.
    std::array<float, 2> GetOwnDamagePercent() const;
    std::array<float, 2> GetEnemyDamagePercent() const;

    // ---- the start and end records the battle team takes
    // An own unit into ownTeamStart, an enemy into enemyTeamStart (by the unit's class).
    void AddFightStartStatistics(ICharacter& c);
    void AddFightStartStatisticsOfEnemy(ICharacter& c);
    void AddFightEndStatistics(ICharacter& c);
    // Both end lists again from the units now under the two spawn points.
    void AddAllFightEndStatistics();
    void GetFightResultStatistics();
    void ClearEndTeamStatistics();
    // The unit id the statistics count a model under ("character_statistics_convert_id").
    std::int32_t ConvertCharacterConfigId(std::int32_t characterConfigId);
    bool ConvertCharacterConfigExist(std::int32_t characterConfigId);
    void LoadConvertCharacterConfigIds();
    // The conversion table is read again at its next use (a new battle team).
    void ResetConvertCharacterConfigIds();

    // ---- fields, in order
    std::vector<Soldier*> ownTeamStart;
    std::vector<Soldier*> ownTeamEnd;
    std::vector<Soldier*> enemyTeamStart;
    std::vector<Soldier*> enemyTeamEnd;
    LoseTable ownTeamLose;
    LoseTable enemyTeamLose;
    std::vector<LoseTable> ownerhighfightlose;
    std::vector<LoseTable> enemyhighfightlose;
    std::vector<FightDataCollection> ownerhighfightdatas;
    std::vector<FightDataCollection> enemyhighfightdatas;
    std::string settlement;
    // Keyed by the negated camp flag: [0] the player's side, [1] the enemy's.
    std::array<std::unique_ptr<FightDataCollection>, 2> Dic_FightCollection;
    std::unique_ptr<std::map<std::int32_t, std::int32_t>> mConvertCharacterConfigIds;

private:
    // A record of the unit as it is now; none for a unit in hang-up mode.
    static Soldier* TakeSoldier(ICharacter& c);
    const LoseTable& TeamLose(const std::vector<Soldier*>& start, const std::vector<Soldier*>& end,
                              LoseTable& lose);
    static std::array<float, 2> DamagePercent(const std::vector<Soldier*>& start,
                                              const std::vector<Soldier*>& end);
};
