#pragma once
// What the table loader hands to DataManager: the binding of the must-wait tables once they are
// all in, every other table as it arrives, and the map formation table.

#include <memory>

#include "config/table_id.h"

namespace Game::DB {
class map_formation_tb;
}  // namespace Game::DB

class IDataManager {
public:
    virtual ~IDataManager() = default;

    // Takes the must-wait tables' row lists from TableMgr::GetTableData (they stay held there too).
    virtual void InitData() = 0;
    // True when it has taken the table's row list (TableMgr::GetTableData) into its own field; the
    // loader then drops the table. False leaves the table with the loader.
    virtual bool InitTableData(TableID table) = 0;
    // DataManager.mapFormationData.
    virtual void SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb> table) = 0;

protected:
    IDataManager() = default;
    IDataManager(const IDataManager&) = default;
    IDataManager& operator=(const IDataManager&) = default;
};
