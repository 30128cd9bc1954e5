// The action mode's settings, shared model and tick.

#include "modes/action/act_game_config.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/io/player_prefs.h"
#include "util/p.h"

namespace {

// One number of the shake table: the whole text must be a decimal number.
bool ActParseShakeNumber(std::string_view text, float& out) {
    // An empty text is refused before its data pointer is used, so "#50" or "1000#" counts as a
    // malformed entry.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what refuses a text such as "12a".
    return ec == std::errc() && ptr == end;
}

}  // namespace

void ActGameConfig::Init() {
    RW_PATCH_STATIC(ActGameConfig, Init);
    // Any stored text other than "1" turns the vibration off; a missing preference reads as "1"
    // and leaves it on.
    IsOpenShake = engine::PlayerPrefs::GetString("shake", "1") == "1";
    arpg_shake_list.clear();
    ParseShakeList(DataManager::Instance().GetValueByKey("arpg_shake_list"));
}

// With c2sUnitScale at 100, "1000#50|3000#100" becomes {0.1, 0.5} and {0.3, 1.0}. Pairs read
// before a malformed entry stay in the table, and an empty text gives an empty table without an
// error.
void ActGameConfig::ParseShakeList(const std::string& text) {
    RW_PATCH_STATIC(ActGameConfig, ParseShakeList, text);
    arpg_shake_list.clear();
    if (text.empty()) return;
    std::string_view rest = text;
    while (true) {
        const std::size_t bar = rest.find('|');
        // For the last entry bar is npos, and substr then takes all that is left.
        const std::string_view entry = rest.substr(0, bar);
        const std::size_t hash = entry.find('#');
        float threshold = 0.0f;
        float value = 0.0f;
        // Exactly one '#' is accepted. The npos test must come first, because the later tests
        // compute positions from hash.
        if (hash == std::string_view::npos || entry.find('#', hash + 1) != std::string_view::npos ||
            !ActParseShakeNumber(entry.substr(0, hash), threshold) ||
            !ActParseShakeNumber(entry.substr(hash + 1), value)) {
            P::LogError(kShakeListError);
            return;
        }
        arpg_shake_list.push_back({threshold / 10000.0f, value / c2sUnitScale});
        if (bar == std::string_view::npos) return;
        rest.remove_prefix(bar + 1);
    }
}

// The table is expected in rising thresholds, since the scan runs from the back and takes the
// first match. With {0.1, 0.5} and {0.3, 1.0}, a loss of 0.35 gives strength 2 and 1.0, 0.2 gives
// strength 1 and 0.5, and 0.05 gives 0 and 0.
float ActGameConfig::GetShake(double lossPerc, std::int32_t& strength) {
    RW_PATCH_STATIC(ActGameConfig, GetShake, lossPerc, strength);
    for (std::size_t i = arpg_shake_list.size(); i-- > 0;) {
        const auto& pair = arpg_shake_list[i];
        // Scripts can replace the table, so a row may be short; it is skipped but still counts
        // towards the places of the rows after it.
        if (pair.size() < 2) continue;
        if (pair[0] < lossPerc) {
            strength = static_cast<std::int32_t>(i + 1);
            return pair[1];
        }
    }
    strength = 0;
    return 0.0f;
}

// Digits shrink as the number grows: 99999 stays as it is, 123456 gives "12.35万", 1234567 gives
// "123.5万", 123456789 gives "1.23亿" and 12345678901 gives "123.5亿". Negative numbers fall under
// the 100000 limit and are written in full.
std::string ActGameConfig::ConvertText(std::int64_t txt, bool isSuffix) {
    RW_PATCH_STATIC(ActGameConfig, ConvertText, txt, isSuffix);
    if ((!IsFloatingSuffix && !isSuffix) || txt < 100000) return std::to_string(txt);
    const float value = static_cast<float>(txt);
    if (txt >= 10000000000LL) return fmt::format("{:.1f}亿", static_cast<double>(value / 100000000.0f));
    if (txt >= 100000000LL) return fmt::format("{:.2f}亿", static_cast<double>(value / 100000000.0f));
    // Integer division cuts the rest off instead of rounding: 12345678 gives "1234万".
    if (txt >= 10000000LL) return std::to_string(txt / 10000) + "万";
    if (txt >= 1000000LL) return fmt::format("{:.1f}万", static_cast<double>(value / 10000.0f));
    return fmt::format("{:.2f}万", static_cast<double>(value / 10000.0f));
}

void ActGameModel::OnRelease() {
    RW_PATCH(ActGameModel, OnRelease);
    MyRole = nullptr;
    LockBossRole = nullptr;
    // The indices and the team id are static and would outlive this model if they were not reset
    // here.
    LockBossIndex = 0;
    MyRoleIndex = 0;
    MyTeamId = 0;
}

ActGameTick::ActGameTick(Callback callback, Callback overCallback, float delay, float interval,
                         std::int32_t num) {
    SetTick(std::move(callback), std::move(overCallback), delay, interval, num);
}

// Restarts the tick from zero whatever state it was in; the first firing is due after delay, the
// later ones after interval.
void ActGameTick::SetTick(Callback callback_, Callback overCallback_, float delay_, float interval_,
                          std::int32_t num_) {
    RW_PATCH(ActGameTick, SetTick, callback_, overCallback_, delay_, interval_, num_);
    callback = std::move(callback_);
    overCallback = std::move(overCallback_);
    delay = delay_;
    interval = interval_;
    num = num_;
    runTime = 0.0f;
    nextTime = delay_;
    // A count of 0 or less means no end.
    isInfinite = num_ < 1;
    IsTickOver = false;
}

void ActGameTick::SetTick(Callback callback_, float delay_, float interval_, std::int32_t num_) {
    RW_PATCH_OVERLOAD(ActGameTick, SetTick, 1, callback_, delay_, interval_, num_);
    SetTick(std::move(callback_), nullptr, delay_, interval_, num_);
}

// With delay 1, interval 0.5 and num 3 the callback is due at 1.0, 1.5 and 2.0 seconds, and the
// third firing sets IsTickOver. An endless tick lets num fall below zero, so isInfinite has to be
// tested beside it.
void ActGameTick::Update(float dt) {
    RW_PATCH(ActGameTick, Update, dt);
    if (IsTickOver) return;
    runTime += dt;
    if (runTime < nextTime) return;
    num -= 1;
    if (callback) callback();
    if (num > 0 || isInfinite)
        nextTime += interval;
    else
        IsTickOver = true;
}
