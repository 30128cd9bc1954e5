#pragma once
// The world map's environment: season, day or night, and weather.

#include <cstdint>

enum class SeasonEnum : std::int32_t { None = 0, Winter = 1, Spring = 2, Summer = 3, Autumn = 4 };

enum class DayNightEnum : std::int32_t { Null = 0, Day = 1, Night = 2 };

enum class WeatherEnum : std::int32_t { Null = 0, Sunny = 1, Rain = 2, Thunderstorm = 3, Snow = 4, Wind = 5 };
