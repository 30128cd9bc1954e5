#pragma once
// Declarations the hand-written members of cityBuilding need.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The parsed model resource ids of a cityBuilding row. A caller may keep the list it was given;
// a copied row starts without one and parses its own, as a row copied through its bytes does.
class cityBuildingResIds {
public:
    cityBuildingResIds() = default;
    cityBuildingResIds(const cityBuildingResIds&) noexcept {}
    cityBuildingResIds& operator=(const cityBuildingResIds&) noexcept {
        list.reset();
        return *this;
    }
    cityBuildingResIds(cityBuildingResIds&&) noexcept = default;
    cityBuildingResIds& operator=(cityBuildingResIds&&) noexcept = default;

    std::shared_ptr<std::vector<std::int32_t>> list;  // null: absent
};
