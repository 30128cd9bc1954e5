#pragma once
// How the asset loader keeps a loaded asset (the policy cache's reasons for keeping it). Values other than
// these are passed through as they come (the sound loaders hand theirs on unchanged).

#include <cstdint>

enum class eResCachePolicy : std::int32_t {
    NoCache = 0,
    // Kept for the life of the process.
    PermanentCache = 1,
    // Taken off when a battle is cleared and on a scene change.
    SceneCache = 2,
    // Taken off by every reference sweep (about once a minute, and on a scene change).
    ReferenceCache = 3,
    // Kept while windows that use the asset are open.
    UIWindow = 4,
    // No meaning to the cache; taken off only by a sweep of the same value.
    None = 5,
};
