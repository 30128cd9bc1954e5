/*
 * The coroutine's frame owns the by-value callback through the wait, then calls it.
 */
#include "battle/buffs/buffs_detail.h"

namespace buffs_detail {

engine::Coroutine AfterSeconds(float seconds, std::function<void()> then) {
    co_await engine::WaitForSeconds(seconds);
    then();
}

}  // namespace buffs_detail
