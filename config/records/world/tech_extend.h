#pragma once
// Parse-once companions of the technology rows: the separated texts of a tech or techUpgrade row
// turned into values the first time they are asked for, kept per row Id for the life of the
// process. The scripts call the accessors as operations of the row. A row whose text does not
// parse fails its accessor on every call and leaves nothing behind.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/generated/records/tech.h"
#include "config/generated/records/techUpgrade.h"
#include "platform/math/vector2_int.h"
#include "util/dictionary_extend.h"
#include "util/pair.h"

class tech_extend {
public:
    tech_extend() = delete;

    // The parsed values of one tech row.
    class extend : public IInitTable<tech> {
    public:
        engine::Vector2Int Pos;                               // from layer "x|y"
        std::optional<std::vector<std::int32_t>> ConnectArr;  // absent until GetConnectArr

        void InitTable(const tech& row) override;
    };

    // layer "3|5" as (3, 5); an empty or malformed layer fails (for GetConnectArr too).
    static engine::Vector2Int GetPos(const tech& row);
    // connect "101|102" as 101, 102; empty gives an empty list. The same list on every call.
    static std::vector<std::int32_t>& GetConnectArr(const tech& row);

    // tech Id to its companion; entries are only ever added.
    static inline std::unordered_map<std::int32_t, extend> m_dic;
};

class techUpgrade_extend {
public:
    techUpgrade_extend() = delete;

    // The parsed values of one techUpgrade row.
    class extend : public IInitTable<techUpgrade> {
    public:
        std::optional<std::vector<Pair>> costPair;
        std::optional<std::vector<Pair>> buildinglimitPair;
        std::optional<std::vector<Pair>> preconditionPair;
        Pair HeroModelUp;
        Pair HeroSkillUp;
        std::optional<std::vector<std::string>> Dscr;

        void InitTable(const techUpgrade& row) override;
    };

    static Pair GetHeroModelUp(const techUpgrade& row);
    static Pair GetHeroSkillUp(const techUpgrade& row);
    // cost "1_100;2_50" as (1, 100), (2, 50); an empty piece is (0, 0).
    static std::vector<Pair>& GeCostPair(const techUpgrade& row);
    // dscr cut at ';', empty pieces kept.
    static std::vector<std::string>& GetDscr(const techUpgrade& row);
    static std::vector<Pair>& GetBuildinglimitPair(const techUpgrade& row);
    static std::vector<Pair>& GetPreconditionPair(const techUpgrade& row);

    // techUpgrade Id to its companion; entries are only ever added.
    static inline std::unordered_map<std::int32_t, extend> m_dic;
};
