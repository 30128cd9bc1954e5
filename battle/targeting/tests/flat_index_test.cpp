// The flat hash index of the unit maps: every answer the same as a standard map's through adds,
// finds and removals, with keys crowded into runs and keys that hash to one place.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "battle/targeting/flat_index.h"

namespace {

// Runs adds, removals and finds from a seeded stream against a standard map.
template <class K>
void MatchesTheStandardMap(const std::vector<K>& keys, std::uint32_t seed) {
    FlatIndex<K, int> index;
    std::unordered_map<K, int> model;
    std::mt19937 rng(seed);
    for (int step = 0; step < 20000; ++step) {
        const K key = keys[rng() % keys.size()];
        switch (rng() % 3) {
            case 0: {
                const auto [value, added] = index.Emplace(key, step);
                const bool modelAdded = model.emplace(key, step).second;
                ASSERT_EQ(added, modelAdded) << "step " << step;
                ASSERT_EQ(*value, model.at(key));
                break;
            }
            case 1:
                ASSERT_EQ(index.Erase(key), model.erase(key) == 1) << "step " << step;
                break;
            default:
                index[key] += 1;
                model[key] += 1;
                break;
        }
        ASSERT_EQ(index.size(), model.size());
        if (step % 97 == 0) {
            for (const K& k : keys) {
                const int* found = index.Find(k);
                const auto it = model.find(k);
                ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step;
                if (found) {
                    ASSERT_EQ(*found, it->second);
                }
            }
        }
    }
}

TEST(FlatIndexTest, AnswersAsAStandardMapThroughAddsAndRemovals) {
    // Addresses of neighbouring objects, as the unit maps hold.
    std::vector<std::uint64_t> objects(300);
    std::vector<const void*> addresses;
    for (const std::uint64_t& o : objects)
        addresses.push_back(&o);
    MatchesTheStandardMap(addresses, 1);

    // Keys a table size apart, a power of two apart and in one short run.
    std::vector<std::uint64_t> spread;
    for (std::uint64_t i = 0; i < 200; ++i)
        spread.push_back(i << 20);
    MatchesTheStandardMap(spread, 2);
    std::vector<int> run;
    for (int i = -40; i < 40; ++i)
        run.push_back(i);
    MatchesTheStandardMap(run, 3);
}

// Keys whose multiplicative hashes agree in their top four bits share a home place in the first
// table of 16: removing any of one run (four keys at home 0, three at home 1 behind them) must leave
// every other one reachable.
TEST(FlatIndexTest, RemovalFromARunKeepsTheRestReachable) {
    const auto home = [](std::uint64_t k) { return (k * 0x9E3779B97F4A7C15ull) >> 60; };
    std::vector<std::uint64_t> keys;
    for (std::uint64_t want : {0u, 1u}) {
        for (std::uint64_t k = 1, found = 0; found < (want == 0 ? 4u : 3u); ++k)
            if (home(k) == want) {
                keys.push_back(k);
                ++found;
            }
    }
    FlatIndex<std::uint64_t, int> index;
    for (std::size_t i = 0; i < keys.size(); ++i)
        index.Emplace(keys[i], static_cast<int>(i));
    for (std::size_t gone = 0; gone < keys.size(); ++gone) {
        FlatIndex<std::uint64_t, int> copy = index;
        ASSERT_TRUE(copy.Erase(keys[gone]));
        EXPECT_FALSE(copy.Erase(keys[gone]));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int* found = copy.Find(keys[i]);
            if (i == gone) {
                EXPECT_EQ(found, nullptr);
            } else {
                ASSERT_NE(found, nullptr) << "key " << i << " lost after removing " << gone;
                EXPECT_EQ(*found, static_cast<int>(i));
            }
        }
    }
    index.clear();
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.Find(0), nullptr);
    EXPECT_FALSE(index.Erase(0));
}

}  // namespace
