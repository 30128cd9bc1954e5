/*
 * Keeps one replaceable implementation per interface and hands out a default when none is
 * installed. Setters write the slot of their interface and getters read it on each call, so a link
 * installed later takes effect at the next getter call.
 */
#include "util/game_utility_content_links.h"

#include <utility>

namespace {

// The link a module installed for the interface; null until one is.
template <class I>
std::shared_ptr<I>& NullableSlot() {
    // Being local to the function, the slot is created at first use, one per interface type,
    // whatever the order in which modules start.
    static std::shared_ptr<I> installed;
    return installed;
}

template <class I>
std::shared_ptr<I> Installed() {
    static const std::shared_ptr<I> standIn = std::make_shared<I>();
    const std::shared_ptr<I>& installed = NullableSlot<I>();
    // Returned by value: the caller's copy keeps the link alive even if a setter or Reset replaces
    // it meanwhile.
    return installed ? installed : standIn;
}

}  // namespace

engine::MonoBehaviour* IGameEntryHost::Instance() const {
    return nullptr;
}

std::vector<FightTeamSlotData> IFightTeam::TeamData() const {
    return {};
}

bool IPreLoadIcon::TryGetModelIcon(std::string_view, std::shared_ptr<engine::Sprite>& sprite) const {
    // Clears the output, so a sprite the caller held before does not pass for a hit.
    sprite = nullptr;
    return false;
}

void GameUtilityContentLinks::SetGameEntry(std::shared_ptr<IGameEntryHost> entry) {
    NullableSlot<IGameEntryHost>() = std::move(entry);
}

void GameUtilityContentLinks::SetFightTeam(std::shared_ptr<IFightTeam> team) {
    NullableSlot<IFightTeam>() = std::move(team);
}

void GameUtilityContentLinks::SetSpMerizer(std::shared_ptr<ISpriteMerizer> cache) {
    NullableSlot<ISpriteMerizer>() = std::move(cache);
}

void GameUtilityContentLinks::SetPreLoadIcon(std::shared_ptr<IPreLoadIcon> icons) {
    NullableSlot<IPreLoadIcon>() = std::move(icons);
}

std::shared_ptr<IGameEntryHost> GameUtilityContentLinks::GameEntry() {
    return Installed<IGameEntryHost>();
}

std::shared_ptr<IFightTeam> GameUtilityContentLinks::FightTeam() {
    return Installed<IFightTeam>();
}

std::shared_ptr<ISpriteMerizer> GameUtilityContentLinks::SpMerizer() {
    return Installed<ISpriteMerizer>();
}

std::shared_ptr<IPreLoadIcon> GameUtilityContentLinks::PreLoadIcon() {
    return Installed<IPreLoadIcon>();
}

void GameUtilityContentLinks::Reset() {
    NullableSlot<IGameEntryHost>().reset();
    NullableSlot<IFightTeam>().reset();
    NullableSlot<ISpriteMerizer>().reset();
    NullableSlot<IPreLoadIcon>().reset();
}
