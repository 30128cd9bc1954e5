#pragma once
// The guide's view of the player's city: its buildings' models and its city clicks, answered by
// the own city's build manager.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "guide/guide_links.h"
#include "platform/base/event.h"

class MyCityBuildManager;

namespace Game::Guide {

class GuideCity : public IGuideCity {
public:
    // The loaded model of the first placed building of that id, else the wall's.
    engine::GameObject* FindBuildingEntity(std::int32_t buildId) override;
    // A listener of the own city's clicks; removed again by its id, once the manager that
    // took it still lives.
    std::int64_t AddCityClick(std::function<void()> handler) override;
    void RemoveCityClick(std::int64_t id) override;

private:
    struct Click {
        std::weak_ptr<MyCityBuildManager> manager;
        engine::ListenerId listener = 0;
    };
    std::map<std::int64_t, Click> m_clicks;
    std::int64_t m_nextId = 1;
};

}  // namespace Game::Guide
