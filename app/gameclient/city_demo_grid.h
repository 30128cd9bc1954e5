#pragma once
// The inner city's grid as the client's city step reports it: the occupancy lines and the
// picture from above (see city_demo.h).

#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

class InnerCityController;
class InternalCity;

namespace gameclient {

// A line per logic row of the scanned area, from the top row down; odd rows start half a cell
// (one column) further right. '.' free and usable, '#' unusable, 'A' + index - 1 a placed
// building's cell, '*' the pending building's.
std::vector<std::string> CityOccupancyLines(const InnerCityController& controller,
                                            const std::vector<std::unique_ptr<InternalCity>>& buildings,
                                            const InternalCity* pending);

// The same cells as rhombi seen from above, 8 pixels a cell: usable grey-green, unusable dark,
// a building's cells in its own colour, and the selected building's footprint green when its
// cell is valid, red when not.
engine::Texture2D CityGridPicture(const InnerCityController& controller,
                                  const std::vector<std::unique_ptr<InternalCity>>& buildings,
                                  const InternalCity* pending);

}  // namespace gameclient
