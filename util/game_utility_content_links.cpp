#include "util/game_utility_content_links.h"

#include <utility>

namespace {

template <class I>
std::shared_ptr<I>& Slot() {
    static std::shared_ptr<I> installed;
    return installed;
}

template <class I>
std::shared_ptr<I> Installed() {
    static const std::shared_ptr<I> standIn = std::make_shared<I>();
    const std::shared_ptr<I>& installed = Slot<I>();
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
    sprite = nullptr;
    return false;
}

void GameUtilityContentLinks::SetGameEntry(std::shared_ptr<IGameEntryHost> entry) {
    Slot<IGameEntryHost>() = std::move(entry);
}

void GameUtilityContentLinks::SetFightTeam(std::shared_ptr<IFightTeam> team) {
    Slot<IFightTeam>() = std::move(team);
}

void GameUtilityContentLinks::SetSpMerizer(std::shared_ptr<ISpriteMerizer> cache) {
    Slot<ISpriteMerizer>() = std::move(cache);
}

void GameUtilityContentLinks::SetPreLoadIcon(std::shared_ptr<IPreLoadIcon> icons) {
    Slot<IPreLoadIcon>() = std::move(icons);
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
    Slot<IGameEntryHost>().reset();
    Slot<IFightTeam>().reset();
    Slot<ISpriteMerizer>().reset();
    Slot<IPreLoadIcon>().reset();
}
