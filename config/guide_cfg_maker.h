#pragma once
// The tutorial guide's step config of one worldMapGuide row (its GuideCfg constructor), for the data
// access below the guide: the guide sets the maker at start-up; until then there are no steps.

#include <functional>
#include <memory>

class worldMapGuide;

namespace Game::Guide {
class GuideCfg;
}  // namespace Game::Guide

using GuideCfgMaker = std::function<std::shared_ptr<Game::Guide::GuideCfg>(const worldMapGuide& row)>;
