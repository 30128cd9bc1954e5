#pragma once
// The cache of sprites made from downloaded images (player heads and other remote pictures): a
// URL is downloaded once, and its sprite stays in memory while it is used. Every request sweeps
// the cache, so an entry goes once four sweeps in a row each came more than 200 game seconds
// after its last touch. Nothing is written to disk. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "assets/m_sprite_info.h"
#include "util/game_utility_content_links.h"

class SpriteMerizer : public ISpriteMerizer {
public:
    SpriteMerizer();
    SpriteMerizer(const SpriteMerizer&) = delete;
    SpriteMerizer& operator=(const SpriteMerizer&) = delete;

    // True when the URL is cached: callback has then run with its sprite. Otherwise false and a
    // download starts (on the boot entry; nothing without one), whose sprite is cached and handed
    // to callback on success only. Either way the cache is swept afterwards.
    bool TryGetValue(std::string_view url, SpriteCallback callback) override;
    // Downloads the URL; on success caches the sprite, then calls callback with it. Two requests
    // of one URL make two downloads; the entry keeps the sprite of the one that ends last.
    void LoadSprite(std::string_view url, SpriteCallback callback);
    // A new entry for the URL, replacing any it had.
    void OnSaveSpriteInfo(std::string_view url, std::shared_ptr<engine::Sprite> sp);
    // The sweep: asks every entry whether it may go and removes those that may.
    void Clear();

    struct UrlHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view url) const { return std::hash<std::string_view>{}(url); }
    };
    using Entry = std::pair<std::string, MSpriteInfo>;
    // Keyed by the URL itself, so two URLs never share an entry. The entries lie in one vector, so
    // the sweep that every request makes is a straight pass over memory.
    tsl::ordered_map<std::string, MSpriteInfo, UrlHash, std::equal_to<>, std::allocator<Entry>,
                     std::vector<Entry>>
        DicSpriteMerizer;
    std::vector<std::string> clearData;  // the URLs a sweep condemned, while it removes them

private:
    // Read by downloads still running: whether the cache they would store into is still there.
    std::shared_ptr<SpriteMerizer*> m_self;
};
