#pragma once
// DataManager's start-up binding until the real DataManager with its lookups takes over: it keeps
// the row lists it is handed — the must-wait tables when they are all in, 228 other tables as they
// arrive — and the map formation table. The lists are the loader's own (shared, not copied).

#include <memory>
#include <unordered_map>

#include "config/i_data_manager.h"
#include "config/map_formation.h"
#include "config/table_data.h"

class DataManagerLists final : public IDataManager {
public:
    // From TableMgr::Instance().GetTableData.
    void InitData() override;
    bool InitTableData(TableID table) override;
    void SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb> table) override;

    // False for nine of the must-wait tables (all but vip_subscribe) and for the 27 tables only the
    // loader keeps.
    static bool TakesTable(TableID table);

    // The table whose rows it holds; null when it holds none.
    std::shared_ptr<TableDataBase> Table(TableID table) const;
    std::size_t TableCount() const { return m_tables.size(); }
    const std::shared_ptr<const Game::DB::map_formation_tb>& mapFormationData() const {
        return m_mapFormationData;
    }
    // InitData has run.
    bool IsReady() const { return m_ready; }

private:
    std::unordered_map<TableID, std::shared_ptr<TableDataBase>> m_tables;
    std::shared_ptr<const Game::DB::map_formation_tb> m_mapFormationData;
    bool m_ready = false;
};
