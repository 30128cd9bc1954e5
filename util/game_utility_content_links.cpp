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

void GameUtilityContentLinks::SetGameEntry(std::shared_ptr<IGameEntryHost> entry) {
    Slot<IGameEntryHost>() = std::move(entry);
}

void GameUtilityContentLinks::SetFightTeam(std::shared_ptr<IFightTeam> team) {
    Slot<IFightTeam>() = std::move(team);
}

std::shared_ptr<IGameEntryHost> GameUtilityContentLinks::GameEntry() {
    return Installed<IGameEntryHost>();
}

std::shared_ptr<IFightTeam> GameUtilityContentLinks::FightTeam() {
    return Installed<IFightTeam>();
}

void GameUtilityContentLinks::Reset() {
    Slot<IGameEntryHost>().reset();
    Slot<IFightTeam>().reset();
}
