#pragma once
// The colours that tinted map elements, the map grid, fog and water mix by season, day and night
// and camp, read from the built-in settings asset "Setting/Element Renderer Setting".
//
// Asset form (JSON, under the content root as "Resources/Setting/Element Renderer Setting.json"):
//   { "InternalCity": CFG, "MapGrid": CFG, "FogColor": CFG, "WaterColor": CFG,
//     "CampColor": { "CampColorCfg": { "Neutral": C, "Friend": C, "Enemy": C, "My": C } } }
//   CFG = { "Spring": G, "Summer": G, "Autumn": G, "Winter": G, "Snow": number, "Lamplight": C }
//   G = { "Day": C, "Night": C }, C = [r, g, b, a] (finite numbers)
// Every entry is required; unknown keys are refused.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "worldmap/elements/base/camp_enum.h"
#include "worldmap/elements/base/environment_enums.h"

class ElementRendererSettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DayNightColorGroup {
    engine::Color Day{};
    engine::Color Night{};

    // Day blended towards Night; lerp clamped to [0, 1].
    engine::Color Item(float lerp) const { return engine::Color::Lerp(Day, Night, lerp); }
};

struct ElementRendererCfg {
    DayNightColorGroup Spring{};
    DayNightColorGroup Summer{};
    DayNightColorGroup Autumn{};
    DayNightColorGroup Winter{};
    float Snow = 0.0f;  // the snow amount while winter takes part in a blend
    engine::Color Lamplight{};

    // The four seasons; any other value throws std::invalid_argument naming "key".
    const DayNightColorGroup& Item(SeasonEnum season) const;
    engine::Color GetColor(SeasonEnum season, float dayNight) const { return Item(season).Item(dayNight); }
};

struct CampColorGroup {
    engine::Color Neutral{};
    engine::Color Friend{};
    engine::Color Enemy{};
    engine::Color My{};
};

struct ElementCampRendererCfg {
    CampColorGroup CampColorCfg{};

    // The four camps; any other value throws std::invalid_argument naming "camp".
    engine::Color Item(CampEnum camp) const;
};

class ElementRendererSetting {
public:
    static constexpr std::string_view kResourcePath = "Setting/Element Renderer Setting";

    ElementRendererCfg InternalCity{};
    ElementRendererCfg MapGrid{};
    ElementRendererCfg FogColor{};
    ElementRendererCfg WaterColor{};
    ElementCampRendererCfg CampColor{};

    // Throws ElementRendererSettingError naming the entry that is missing or wrong.
    static ElementRendererSetting FromJson(std::string_view text);
    std::string ToJson() const;

    // The cached asset, loaded on first use; null when it cannot be read. A failure is logged
    // once and remembered until ResetCurrent or another content root (every shown element asks
    // on every blend step).
    static const ElementRendererSetting* CurrentCfg();
    // Drops the cache and a remembered failure (tests, a content change).
    static void ResetCurrent();

private:
    static std::unique_ptr<ElementRendererSetting>& m_currentCfg();
};
