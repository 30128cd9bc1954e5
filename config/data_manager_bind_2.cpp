// The second half of DataManager's binding table, in a source file of its own: each case
// instantiates the taking of one record class.
#include "config/data_manager_take.h"

bool DataManagerTake::BindSecondHalf(DataManager& dm, TableID key) {
    switch (key) {
#define RW_DM_BIND RW_DM_BIND_CASE
#include "config/data_manager_bindings_2.inc"
#undef RW_DM_BIND
        default:
            return false;
    }
}
