#pragma once
// What the content helpers of GameUtility reach in the layers above the utilities: the boot entry
// component as the host of their routines, the battle team to save, the cache of downloaded
// sprites and the preloaded model icons. Each layer installs its implementation at start-up; until
// then the base classes serve as if that neighbour were absent (no boot entry, an empty team, no
// icons), except the sprite cache, whose stand-in downloads without keeping anything. The asset
// loader is GameUtilityUILinks::ResourceLoader(). Main thread only.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "util/fight_team_data.h"

namespace engine {
class MonoBehaviour;
class Sprite;
}  // namespace engine

// The boot entry component (GameEntry.Instance), on which routines run and end with it.
class IGameEntryHost {
public:
    virtual ~IGameEntryHost() = default;
    // Null while there is none.
    virtual engine::MonoBehaviour* Instance() const;
};

// The battle formation (FightTeam): its current slot list, teamData.
class IFightTeam {
public:
    virtual ~IFightTeam() = default;
    virtual std::vector<FightTeamSlotData> TeamData() const;
};

// The cache of sprites made from downloaded images (SpriteMerizer), shared by every remote image
// request of GameUtility.
class ISpriteMerizer {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    virtual ~ISpriteMerizer() = default;
    // True when the URL's sprite is cached: callback has then run with it. Otherwise false, and
    // callback gets the sprite when the download (a routine on the boot entry, nothing without
    // one) completes with status 200; never on failure.
    // The stand-in keeps nothing: every call downloads (game_utility_content.cpp).
    virtual bool TryGetValue(std::string_view url, SpriteCallback callback);

protected:
    // The download every sprite cache shares: a routine on the boot entry GETs the URL (time-out:
    // setting "content.remoteImageTimeoutSeconds", default 30, real time) and, on status 200 with a
    // body that decodes as a PNG, calls onSprite with a sprite over the whole picture, pivot at its
    // centre. Anything else calls nothing. False, doing nothing, while there is no boot entry.
    static bool DownloadSprite(std::string_view url, SpriteCallback onSprite);
};

// The preloaded model icons (PreLoadIcon's instance and its dicModelIcons).
class IPreLoadIcon {
public:
    virtual ~IPreLoadIcon() = default;
    // True with the icon's sprite when the key is preloaded; false without an instance.
    virtual bool TryGetModelIcon(std::string_view key, std::shared_ptr<engine::Sprite>& sprite) const;
};

class GameUtilityContentLinks {
public:
    GameUtilityContentLinks() = delete;

    // Null puts the stand-in back.
    static void SetGameEntry(std::shared_ptr<IGameEntryHost> entry);
    static void SetFightTeam(std::shared_ptr<IFightTeam> team);
    static void SetSpMerizer(std::shared_ptr<ISpriteMerizer> cache);
    static void SetPreLoadIcon(std::shared_ptr<IPreLoadIcon> icons);

    // Never null.
    static std::shared_ptr<IGameEntryHost> GameEntry();
    static std::shared_ptr<IFightTeam> FightTeam();
    // GameUtility.SpMerizer.
    static std::shared_ptr<ISpriteMerizer> SpMerizer();
    static std::shared_ptr<IPreLoadIcon> PreLoadIcon();

    // Every stand-in back (tests).
    static void Reset();
};
