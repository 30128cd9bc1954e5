#pragma once
// Names of battle notifications (util's ObserveManager). No battle code raises these yet.

#include <string_view>

namespace Notify {

struct CONST_OBSERVE {
    static constexpr std::string_view Notify_UnitDeath = "Notify_UnitDeath";
};

}  // namespace Notify
