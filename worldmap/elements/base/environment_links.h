#pragma once
// The map camera's weather-update callback, which the season, day-night and weather managers run
// after each change. The camera sits above this library: it sets the slot while it exists (its
// UpdateWeatherCallback) and clears it when it goes.

#include <functional>

class EnvironmentLinks {
public:
    EnvironmentLinks() = delete;

    static const std::function<void()>& UpdateWeatherCallback();
    static void SetUpdateWeatherCallback(std::function<void()> callback);
    // Runs the callback when one is set; one that throws is logged.
    static void RunUpdateWeather();
};
