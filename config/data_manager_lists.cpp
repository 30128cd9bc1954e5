/*
 * Keeps shared handles to loaded tables, fetched from TableMgr and stored by table id. InitData
 * fetches a fixed group in one pass and then marks the object ready, while InitTableData takes one
 * table at a time if TakesTable accepts it. Both routes write the same map, which Table reads.
 */
#include "config/data_manager_lists.h"

#include <algorithm>
#include <iterator>

#include "config/table_mgr.h"

namespace {

// InitData walks this list, and TakesTable refuses its members except vip_subscribe, which can
// come by either route.
constexpr TableID kBoundAtInitData[] = {
    TableID::constant,      TableID::fb,
    TableID::level,         TableID::hero,
    TableID::summoner,      TableID::skill,
    TableID::buff,          TableID::item,
    TableID::vip_subscribe, TableID::exclusive_skill_amendment,
};

// Read by the scripts through TableMgr only.
constexpr TableID kLeftWithTheLoader[] = {
    TableID::SnakerAttr,
    TableID::SnakerFood,
    TableID::SnakerFuben,
    TableID::SnakerMap,
    TableID::TDLimited,
    TableID::TDSynthesis,
    TableID::armySkillRecommend,
    TableID::city_battleindex,
    TableID::diaglo_text,
    TableID::equipment_jishi,
    TableID::headFrame,
    TableID::headIcon_new,
    TableID::jishi,
    TableID::king_battle_rank,
    TableID::king_integral_rank,
    TableID::map_path,
    TableID::rank,
    TableID::saleactivities,
    TableID::salesPack,
    TableID::share_artifact_weight_ratio,
    TableID::shop,
    TableID::sign_in,
    TableID::tips,
    TableID::tower_rank,
    TableID::type_union_shop,
    TableID::type_update_mail,
    TableID::worldMapEvent,
};

template <std::size_t N>
bool Contains(const TableID (&list)[N], TableID table) {
    return std::find(std::begin(list), std::end(list), table) != std::end(list);
}

}  // namespace

bool DataManagerLists::TakesTable(TableID table) {
    // Has to precede the exclusion test, because vip_subscribe is also in kBoundAtInitData and
    // would be refused there.
    if (table == TableID::vip_subscribe) return true;
    return !Contains(kBoundAtInitData, table) && !Contains(kLeftWithTheLoader, table);
}

void DataManagerLists::InitData() {
    // A null handle is not stored, so an entry held earlier survives. The ready flag is set even
    // if some tables were absent.
    for (TableID table : kBoundAtInitData)
        if (auto held = TableMgr::Instance().GetTableData(table)) m_tables[table] = std::move(held);
    m_ready = true;
}

// True means the table belongs here, not that rows were found: it is returned even when TableMgr
// gives null.
bool DataManagerLists::InitTableData(TableID table) {
    if (!TakesTable(table)) return false;
    if (auto held = TableMgr::Instance().GetTableData(table)) m_tables[table] = std::move(held);
    return true;
}

void DataManagerLists::SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb> table) {
    m_mapFormationData = std::move(table);
}

std::shared_ptr<TableDataBase> DataManagerLists::Table(TableID table) const {
    auto it = m_tables.find(table);
    return it == m_tables.end() ? nullptr : it->second;
}
