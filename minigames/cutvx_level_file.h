#pragma once
// Level files: one EraseMapConfig as JSON. The stored fields by name in declaration order, a list
// per kind, each element with its tag (clipType / obstacleType), vectors as {"x", "y", "z"}, floats
// in their shortest round-trip digits. Files come from downloads, so the reader checks every value
// before use and refuses a bad file with the path of the field at fault; a missing field keeps its
// default, null list entries are dropped and reported.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/erase_map_config.h"

namespace CutVx {

class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CutVxLevelFile {
    CutVxLevelFile() = delete;

    // Limits of a level read from outside.
    static constexpr float kMaxCoordinate = 100000.0f;  // |x|, |y|, |z| of every position
    static constexpr float kMaxRadius = 1000.0f;        // a circle stays under 24,000 corners
    static constexpr int kMaxCorners = 4096;            // |sidelength|, |posNum|
    static constexpr std::size_t kMaxListLength = 4096;
    static constexpr std::size_t kMaxFormationPoints = 10000;
    // What a whole level may ask for, whatever each part stays within: the ground's sides, a
    // gate's number (clones made per fighter at once), the corners and the outline of all clip
    // shapes together (the clipper and the ear clipper work on them, grass lines the outline), and
    // the formation points of all soldier and gem records together.
    static constexpr float kMaxGroundSize = 1000.0f;
    static constexpr std::int32_t kMaxTallyNum = 1000;
    static constexpr std::size_t kMaxTotalCorners = 16384;
    static constexpr double kMaxTotalOutline = 20000.0;
    static constexpr std::size_t kMaxTotalFormationPoints = 10000;

    // Where the levels live among the assets: kLevelFolder + name + ".json".
    static constexpr std::string_view kLevelFolder = "Assets/Art/Art_CutVx/Data/";

    // The stored fields; OnAfterDeserialize is the caller's (it rebuilds the derived lists).
    // Throws LevelFileError "<field path>: <what is wrong>". Each dropped null entry is reported
    // in `dropped` as "<list>[<index>]".
    static EraseMapConfig Read(std::string_view text, std::vector<std::string>& dropped);
    static EraseMapConfig Read(std::string_view text);
    // The stored fields (call OnBeforeSerialize first to spread Clips and Obstacles).
    static std::string Write(const EraseMapConfig& config);
};

}  // namespace CutVx
