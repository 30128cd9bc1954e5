#pragma once
// How the asset loader keeps a loaded asset. Values other than these are passed through as they
// come (the sound loaders hand theirs on unchanged).

#include <cstdint>

enum class eResCachePolicy : std::int32_t {
    NoCache = 0,
    // Kept for the life of the process.
    PermanentCache = 1,
};
