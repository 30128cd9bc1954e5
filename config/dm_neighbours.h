#pragma once
// Services of the layers above DataManager that its world-map lookups use, set at start-up: the
// world map's model resource ids of a building row (the default reads the rows' own resource id
// lists). The script runtime's chunk runner is util's ScriptChunkLinks.

#include <cstdint>
#include <string_view>

class citySkin;
class cityBuilding;
class wildBuilding;

// WorldMapModelStatic: the model resource id at `resIdx` of a row's resource id list.
class IWorldMapModelIds {
public:
    virtual ~IWorldMapModelIds() = default;
    virtual std::int32_t GetCitySkinModelResId(const citySkin* cfg, std::int32_t resIdx) = 0;
    virtual std::int32_t GetCityBuildingModelResId(const cityBuilding* cfg, std::int32_t resIdx) = 0;
    virtual std::int32_t GetWildBuildingModelResId(const wildBuilding* cfg, std::int32_t resIdx) = 0;
};

// Element `resIdx` of the list; without a row, a list or that element it posts an exception
// report through ReportLinks::ErrorReporter() and answers kDefaultModelResId.
class WorldMapModelStatic final : public IWorldMapModelIds {
public:
    static constexpr std::int32_t kDefaultModelResId = 2900;
    std::int32_t GetCitySkinModelResId(const citySkin* cfg, std::int32_t resIdx) override;
    std::int32_t GetCityBuildingModelResId(const cityBuilding* cfg, std::int32_t resIdx) override;
    std::int32_t GetWildBuildingModelResId(const wildBuilding* cfg, std::int32_t resIdx) override;
};
