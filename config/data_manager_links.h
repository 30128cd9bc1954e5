#pragma once
// What DataManager reads of the layers above it, through interfaces the start-up sequence sets:
// the game controller's battle state and the player's skins, and the chained-buff manager that
// takes the buff_add rows. The defaults answer the state of a game not in battle and take nothing.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "config/data_index.h"

class buff_add;

// One skin the player owns for a hero: a show id and its show level.
struct HeroSkin {
    HeroSkin() = default;
    HeroSkin(std::int32_t skinId, std::int32_t skinLev, bool isWear);

    std::int32_t skinId = 0;
    std::int32_t skinLev = 1;
    bool isWear = false;
};

// The skins of one hero, in the order they were added.
class HeroSkinCollection {
public:
    HeroSkinCollection() = default;
    explicit HeroSkinCollection(std::int32_t heroId);

    // Items "skinId|skinLev" joined by "&" (empty items ignored); the skin heroSkin is worn. An
    // item of fewer than two pieces, or a piece that is not an integer, is a std::invalid_argument.
    static HeroSkinCollection Parse(std::int32_t heroId, std::int32_t heroSkin, std::string_view heroSkinIds);

    std::int32_t heroId = 0;
    std::vector<HeroSkin> skinList;

    // The first worn entry, else the first with skin id 0, else Value0's worn entry.
    const HeroSkin& GetWear() const;
    std::int32_t GetWearID() const { return GetWear().skinId; }

    // The shared defaults: hero 0 with one worn skin of id 0 (Value0) or id 1 (Value1) at level 1.
    static const HeroSkinCollection& Value0();
    static const HeroSkinCollection& Value1();
};

// GameCtrl: the battle mode and state, and the player's skins (null until the scripts supply them).
class IGameCtrlState {
public:
    virtual ~IGameCtrlState() = default;
    virtual std::int32_t gameType() const = 0;
    virtual std::int32_t curGameStatus() const = 0;
    virtual const std::vector<HeroSkinCollection>* newSkinInfo() const = 0;
};

// BuffAddManagr.InitTable: groups the buff_add rows for chained buffs.
class IBuffAddManagr {
public:
    virtual ~IBuffAddManagr() = default;
    virtual void InitTable(DataIndex::BoundList<buff_add> rows) = 0;
};

// GameCtrl's game types and states that the lookups test.
namespace GameCtrlValues {
inline constexpr std::int32_t kFighting = 1;       // curGameStatus
inline constexpr std::int32_t kTowerDefense = 22;  // gameType
}  // namespace GameCtrlValues
