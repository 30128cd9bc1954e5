#pragma once
// The id lookups of the snake mini-game's tables, filled by the table loader right after each
// table is read; the scripts ask them with GetByID. Each keys its rows by the row's Id.

#include <memory>

#include "config/data_manager_adv.h"
#include "config/generated/records/SnakerAttr.h"
#include "config/generated/records/SnakerFood.h"
#include "config/generated/records/SnakerFuben.h"
#include "config/generated/records/SnakerMap.h"

class DMSnakerAttr : public DataManagerAdv<SnakerAttr> {
public:
    static void Load(std::shared_ptr<const Rows> rows);
};

class DMSnakerFood : public DataManagerAdv<SnakerFood> {
public:
    static void Load(std::shared_ptr<const Rows> rows);
};

class DMSnakerFuben : public DataManagerAdv<SnakerFuben> {
public:
    static void Load(std::shared_ptr<const Rows> rows);
};

class DMSnakerMap : public DataManagerAdv<SnakerMap> {
public:
    static void Load(std::shared_ptr<const Rows> rows);
};
