#pragma once
// The guide's neighbour above it: the player's city (MyCityBuildManager), reached through an
// interface the city registers at start-up. The base, without a city, knows no building and
// raises no clicks.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace Game::Guide {

class IGuideCity {
public:
    virtual ~IGuideCity() = default;
    // The loaded entity's object of the first building of the player's city (its inner cities,
    // then its wall) whose building id is buildId; null when there is none or it is not loaded.
    virtual engine::GameObject* FindBuildingEntity(std::int32_t buildId);
    // Subscribes to the build manager's city click event; the id removes it again (0: none).
    virtual std::int64_t AddCityClick(std::function<void()> handler);
    virtual void RemoveCityClick(std::int64_t id);
};

class GuideLinks {
public:
    GuideLinks() = delete;

    static void SetCity(std::shared_ptr<IGuideCity> city);  // null resets
    static IGuideCity& City();                              // never null
};

}  // namespace Game::Guide
