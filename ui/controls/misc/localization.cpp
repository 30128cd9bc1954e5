/*
 * Turns text keys into 64-bit codes, looks the codes up in a text table and hands the text found
 * to a strategy chosen by the component's exact type. The table and the strategies live in one
 * process-wide LocalizationState. State() builds the strategies on first use, while Raw() reaches
 * the same object without doing so, for registration and for Reset. LocalizationMono joins the two
 * lookups for each of its entries.
 */
#include "ui/controls/misc/localization.h"

#include <map>
#include <optional>
#include <typeinfo>

#include "platform/base/no_destructor.h"
#include "platform/base/settings.h"
#include "ui/controls/misc/text_hash.h"

namespace Rw::Localization {
namespace {

struct LocalizationState {
    std::vector<std::pair<std::string, LocalizationUtility::StrategyMaker>> known;  // in registration order
    bool initialised = false;
    std::unordered_map<std::type_index, std::shared_ptr<ILocalizationComponent>> strategy;
    std::unordered_map<std::uint64_t, std::string> dic;
};

LocalizationState& Raw() {
    static NoDestructor<LocalizationState> state;
    return state.get();
}

// Initialised on first use: one instance of every known strategy, registered by its type.
LocalizationState& State() {
    LocalizationState& s = Raw();
    if (!s.initialised) {
        // Set before the makers run, so that a maker which itself reaches State() does not start
        // this loop again.
        s.initialised = true;
        // Makers run in registration order, so of two strategies with the same ComponentType the
        // later one stays. An empty maker or a null result is skipped.
        for (const auto& [name, make] : s.known)
            if (std::shared_ptr<ILocalizationComponent> made = make ? make() : nullptr)
                s.strategy[made->ComponentType()] = std::move(made);
    }
    return s;
}

const std::string& LocalizationEmpty() {
    static const std::string empty;
    return empty;
}

}  // namespace

// Works on Raw(), so registering starts no initialisation. A maker added after the first use runs
// only after a Reset.
void LocalizationUtility::RegisterKnownStrategy(const std::string& className, StrategyMaker make) {
    for (auto& entry : Raw().known)
        if (entry.first == className) {
            entry.second = std::move(make);
            return;
        }
    Raw().known.emplace_back(className, std::move(make));
}

// State() runs the known makers first, so func replaces a known strategy instead of being
// overwritten by it later.
void LocalizationUtility::Regist(std::type_index type, std::shared_ptr<ILocalizationComponent> func) {
    State().strategy[type] = std::move(func);
}

ILocalizationComponent* LocalizationUtility::GetLC(std::type_index type) {
    auto& strategies = State().strategy;
    const auto it = strategies.find(type);
    return it == strategies.end() ? nullptr : it->second.get();
}

std::uint64_t LocalizationUtility::TransCode(std::string_view key) {
    const std::vector<char16_t> units = TextHashing::Utf16Units(key);
    const std::uint32_t h = TextHashing::TextHash(units);
    // For "ab" n is 2 and the lower half is 2 | 0x61 << 3 | 0x62 << 4 = 0x72A. An empty key, or
    // one of exactly 256 units, leaves it 0; a key of 300 units mixes in its first 44.
    const std::uint32_t n = static_cast<std::uint32_t>(units.size()) & 0xFFu;
    std::uint32_t l = 0;
    if (n != 0) {
        l = n;
        for (std::uint32_t i = 0; i < n; ++i)
            l |= static_cast<std::uint32_t>(units[i]) << ((i + 3) % 32);
    }
    return (std::uint64_t{h} << 32) | l;
}

const std::string& LocalizationUtility::Get(std::string_view key) {
    return Get(TransCode(key));
}

const std::string& LocalizationUtility::Get(std::uint64_t code) {
    const auto& table = State().dic;
    const auto it = table.find(code);
    return it == table.end() ? LocalizationEmpty() : it->second;
}

std::unordered_map<std::uint64_t, std::string>& LocalizationUtility::dic() {
    return State().dic;
}

std::string LocalizationUtility::ZipPassword() {
    return engine::Settings::Get("localization.zipPassword");
}

void LocalizationUtility::Reset() {
    LocalizationState& s = Raw();
    s.initialised = false;
    s.strategy.clear();
    s.dic.clear();
}

// A key without a text still reaches the strategy, as an empty string, so such a label is set to
// empty rather than skipped.
void LocalizationMono::UpdateLabel(bool /*reset*/) {
    for (const Data& data : datas) {
        engine::Component* label = data.label.Get();
        if (!label) continue;
        if (ILocalizationComponent* lc = LocalizationUtility::GetLC(std::type_index(typeid(*label))))
            lc->Set(label, LocalizationUtility::Get(data.key));
    }
}

}  // namespace Rw::Localization
