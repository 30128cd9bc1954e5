// The synthesis and limit tables of the mode, and the card levels read through them.
#include <memory>
#include <set>

#include "config/generated/records/TDLimited.h"
#include "config/generated/records/TDSynthesis.h"
#include "config/table_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "util/p.h"

namespace {

// The held tables the row pointers point into.
struct HeldTables {
    // Both tables have to stay held here: table_synthesis and table_limited keep raw row pointers,
    // which would dangle once the last reference to a table went away.
    std::shared_ptr<TableDataBase> synthesis;
    std::shared_ptr<TableDataBase> limited;
    std::set<std::int32_t> unknownCards;  // ids already reported by GetCardLevel
};

HeldTables& Held() {
    static HeldTables held;
    return held;
}

}  // namespace

// The tables are stored in Held() first and indexed from there, so the row pointers outlive this
// call.
void TowerDefenseManager::LoadTables() {
    RW_PATCH_STATIC(TowerDefenseManager, LoadTables);
    HeldTables& held = Held();
    held.synthesis = TableMgr::Instance().GetTableData(TableID::TDSynthesis);
    held.limited = TableMgr::Instance().GetTableData(TableID::TDLimited);
    LoadTables(held.synthesis.get(), held.limited.get());
}

// Either table may be null; its map is then left as it was. setUp becomes true in any case.
void TowerDefenseManager::LoadTables(const TableDataBase* synthesis, const TableDataBase* limited) {
    setUp = true;
    if (synthesis)
        for (std::size_t i = 0; i < synthesis->RowCount(); ++i) {
            const auto* row = dynamic_cast<const TDSynthesis*>(synthesis->RowAt(i));
            if (!row) continue;
            // Level and type share one key: level 3 of type 1 is stored under 13 and level 3 of
            // type 2 under 23. Keys of different types stay apart only for levels 0 to 9.
            table_synthesis[row->level + 10 * row->type] = row;
            // The highest merge level comes from the type 1 rows alone and can only rise on a
            // reload.
            if (row->type == 1) Max_Level_Merge = std::max(Max_Level_Merge, row->level);
        }
    if (limited)
        for (std::size_t i = 0; i < limited->RowCount(); ++i)
            if (const auto* row = dynamic_cast<const TDLimited*>(limited->RowAt(i)))
                table_limited[row->id] = row;
}

void TowerDefenseManager::CheckHealth() {
    RW_PATCH_STATIC(TowerDefenseManager, CheckHealth);
    setUp = true;
    // One empty map is enough to load both tables again, so a failed load is retried at the next
    // check.
    if (table_synthesis.empty() || table_limited.empty()) LoadTables();
}

const TDSynthesis* TowerDefenseManager::GetAttr(std::int32_t tower_level) {
    RW_PATCH_STATIC(TowerDefenseManager, GetAttr, tower_level);
    EnsureSetUp();
    // Adding 10 selects the type 1 rows, as the key built in LoadTables requires.
    auto it = table_synthesis.find(tower_level + 10);
    return it == table_synthesis.end() ? nullptr : it->second;
}

const TDSynthesis* TowerDefenseManager::GetAttr2(std::int32_t level) {
    RW_PATCH_STATIC(TowerDefenseManager, GetAttr2, level);
    EnsureSetUp();
    // Adding 20 selects the type 2 rows, the ones the card levels refer to.
    auto it = table_synthesis.find(level + 20);
    return it == table_synthesis.end() ? nullptr : it->second;
}

std::int32_t TowerDefenseManager::GetCardLevel(std::int32_t id) {
    RW_PATCH_STATIC(TowerDefenseManager, GetCardLevel, id);
    auto it = dic_card_id.find(id);
    if (it != dic_card_id.end()) return it->second;
    // insert() reports true only for a new id, so an unknown hero is logged once however often it
    // is asked for; the answer is 0 each time.
    if (Held().unknownCards.insert(id).second)
        P::LogError("TowerDefenseManager.GetCardLevel: no card level of hero " + std::to_string(id));
    return 0;
}

const TDSynthesis* TowerDefenseManager::GetCardAttr(std::int32_t id) {
    RW_PATCH_STATIC(TowerDefenseManager, GetCardAttr, id);
    return GetAttr2(GetCardLevel(id));
}

const TDSynthesis* TowerDefenseManager::GetNextCardAttr(std::int32_t id) {
    RW_PATCH_STATIC(TowerDefenseManager, GetNextCardAttr, id);
    // A hero of unknown level counts as 0 and gets the row of level 1, key 21. Past the last level
    // there is no row and the result is null.
    return GetAttr2(GetCardLevel(id) + 1);
}

const TDLimited* TowerDefenseManager::GetLimited(std::int32_t id) {
    RW_PATCH_STATIC(TowerDefenseManager, GetLimited, id);
    CheckHealth();
    auto it = table_limited.find(id);
    return it == table_limited.end() ? nullptr : it->second;
}
