#include "worldmap/elements/base/element_numbers.h"

#include <mutex>
#include <set>
#include <string_view>

#include "util/p.h"

namespace ElementNumbers {

namespace {

// Each site says it once; the fog worker converts too, hence the lock (taken on bad values only).
void NumbersReportOnce(const char* site, double v, std::int32_t used) {
    static std::mutex lock;
    static std::set<std::string_view> said;
    {
        std::lock_guard guard(lock);
        if (!said.insert(site).second) return;
    }
    P::LogErrorFormat("{0}: {1} is no int32, {2} used", site, v, used);
}

std::int32_t NumbersChecked(double v, double rounded, const char* site) {
    const std::int32_t used = TruncInt32(rounded);
    if (!FitsInt32(rounded)) NumbersReportOnce(site, v, used);
    return used;
}

}  // namespace

std::int32_t CheckedTrunc(double v, const char* site) {
    return NumbersChecked(v, v, site);
}

std::int32_t CheckedCeil(double v, const char* site) {
    return NumbersChecked(v, std::ceil(v), site);
}

std::int32_t CheckedFloor(double v, const char* site) {
    return NumbersChecked(v, std::floor(v), site);
}

}  // namespace ElementNumbers
