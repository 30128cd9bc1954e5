#pragma once
// What the value buffs did in a battle, by side (the player's units, the enemy's): damage the
// shields absorbed, damage over time dealt, healing over time given and buffs an immunity blocked,
// all counted on the units of that side. The result line's absorbed=, dot=, healed= and blocked=.

#include <cstdint>
#include <string>

class ICharacter;

struct BuffValueCounts {
    struct Side {
        double absorbed = 0.0;
        double dot = 0.0;
        double healed = 0.0;
        std::int64_t blocked = 0;
    };
    Side own;
    Side enemy;

    static BuffValueCounts Get();
    static void Reset();
    // The side of the unit (the enemy's by its layer); the player's without one.
    static Side& Of(ICharacter* unit);
    // "<own>|<enemy>" in whole points.
    static std::string AbsorbedText();
    static std::string DotText();
    static std::string HealedText();
    static std::string BlockedText();
};
