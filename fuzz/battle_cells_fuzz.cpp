// The parsers of battle and world parameter cells: skill.FindTarget and skill.PassiveType (with
// its trigger, observer and tolerance rules), projectile.attachmentTargets through its cache,
// worldMapRes.AngleOfView, the stage cells (round dialogues, enemy groups in text form, wall weapons, minimum
// card level) and the tower-climb spawn lists. None may throw; a malformed cell is reported and gives the
// stated default. Each result is checked against what the cell's format says it must be.
#include <algorithm>
#include <string>
#include <variant>

#include "config/generated/records/worldMapRes.h"
#include "config/records/battle/projectile_attachments.h"
#include "config/records/battle/skill_cells.h"
#include "config/records/battle/stage_cells.h"
#include "config/records/battle/tower_climb.h"
#include "fuzz/fuzz_common.h"

namespace {

using namespace BattleCells;

// The first input byte modulo kModes picks one of these, so kModes stays last to be the count, 9
// here. Inserting a mode in the middle changes what saved inputs mean, because their selector byte
// then lands on another parser.
enum Mode : std::uint8_t {
    FindTarget,
    Passive,
    Attachments,
    Angle,
    Dialogues,
    WallWeapons,
    CardLevel,
    TowerSpawns,
    StageRules,
    kModes
};

const CellSource kSource{"fuzz", 1, "cell"};

// How many items the text splits into at `separator`, empty ones too: no parse gives more.
std::size_t ItemCount(std::string_view text, char separator) {
    // n separators make n + 1 pieces: "1|2|3" has two bars and gives 3, and an empty text gives 1.
    // It is an upper bound, so callers test with '>' and a parser stays free to drop pieces.
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), separator));
}

// Checks the two forms of the cell differently: the ':' form must leave both special values empty,
// the '|' form must survive being written out and parsed again.
void RunFindTarget(std::string_view text) {
    const auto cell = ParseFindTarget(text, kSource);
    // A refused cell has nothing to compare; for it the run only shows that the parse returned.
    if (!cell) return;
    if (text.find(':') != std::string_view::npos) {
        if (!cell->specialValue1.empty() || !cell->specialValue2.empty())
            fuzz::Fail("the ':' form of FindTarget set a special value");
        // The text rebuilt below uses '|', so a ':' cell has no round trip here.
        return;
    }
    // The '|' form written back from what was read reads the same.
    std::string again = std::to_string(static_cast<std::int32_t>(cell->rule));
    // The second value is written only behind a first one, as it has no place of its own without
    // it. Rule 3 with values 12 and 0 gives "3|12|0"; rule 3 with an empty first value gives just
    // "3".
    if (!cell->specialValue1.empty()) again += "|" + cell->specialValue1 + "|" + cell->specialValue2;
    const auto back = ParseFindTarget(again, kSource);
    // specialValue2 is compared only when the first value was set, since otherwise it was left out
    // of the rebuilt text and could not come back.
    if (!back || back->rule != cell->rule || back->specialValue1 != cell->specialValue1 ||
        (!cell->specialValue1.empty() && back->specialValue2 != cell->specialValue2))
        fuzz::Fail("a FindTarget cell does not read back");
}

void RunPassive(std::string_view text) {
    const auto cell = ParsePassiveType(text, kSource);
    // The param is a variant whose monostate means nothing was read, and that is the one
    // alternative allowed beside None.
    if (cell && cell->type == PassiveTypeEnum::None && !std::holds_alternative<std::monostate>(cell->param))
        fuzz::Fail("PassiveType None read a param");
    // The rules alone, on the whole text too.
    (void)ParseTriggerRule(text, kSource, text);
    (void)ParseValueObserverRule(text, kSource);
    (void)ParseToleranceRule(text, kSource);
}

// The cache is local, so each input starts with an empty one: the first Get has to fill it and the
// second has to find the entry.
void RunAttachments(std::string_view text) {
    AttachmentTargetsCache cache;
    const ProjectileAttachments& first = cache.Get(text, kSource);
    // Addresses are compared, not contents: an equal list in another place would mean that the
    // second Get stored the text again.
    if (&cache.Get(text, kSource) != &first) fuzz::Fail("the cache gave another list for the same text");
    // Parses past the cache to have something to hold the cached list against. Only the sizes are
    // compared, not the attachments themselves.
    const ProjectileAttachments direct = ParseAttachmentTargets(text, kSource);
    if (direct.size() != first.size()) fuzz::Fail("the cached list differs from the parsed one");
    if (first.size() > ItemCount(text, '|')) fuzz::Fail("more attachments than '|'-separated pieces");
}

void RunAngle(std::string_view text) {
    worldMapRes row;
    // The raw text has to be in place before the first AngleOfView() call, because the row is
    // expected to keep what that call parsed. A fresh row per input keeps earlier results out.
    row.angleOfView = std::string(text);
    const auto& scales = row.AngleOfView();
    // The same address from a second call shows that the kept result was handed out instead of a
    // new parse.
    if (&row.AngleOfView() != &scales) fuzz::Fail("AngleOfView parsed twice");
    if (scales.size() > ItemCount(text, ';')) fuzz::Fail("more AngleOfView levels than items");
}

// Feeds one text to two parsers, since both cells separate their groups with '&'. Only the enemy
// groups are also written back and read again.
void RunDialogues(std::string_view text) {
    const auto list = ParseRoundDialogues(text, kSource);
    if (list.size() > ItemCount(text, '&')) fuzz::Fail("more monsters than '&'-separated groups");
    // The same text as enemy groups in text form: what was read, written back, reads the same.
    const auto groups = ParseEnemyGroups(text, kSource);
    if (groups.size() > ItemCount(text, '&')) fuzz::Fail("more enemy groups than '&'-separated items");
    std::string again;
    for (const auto& group : groups) {
        // A group without numbers has no text form, so it is left out here and also removed from
        // the expected list below.
        if (group.empty()) continue;
        // Testing the text and not the group index avoids a leading '&' when the first groups were
        // empty: {}, {1, 2}, {}, {3} becomes "1|2&3".
        if (!again.empty()) again += '&';
        for (std::size_t i = 0; i < group.size(); ++i)
            again += (i ? "|" : "") + std::to_string(group[i]);
    }
    // When no group held a number the text is empty, and parsing it must then give an empty list.
    auto back = ParseEnemyGroups(again, kSource);
    auto kept = groups;
    // Drops the same empty groups that the writer skipped, so that both sides hold the same groups
    // in the same order.
    std::erase_if(kept, [](const auto& g) { return g.empty(); });
    if (back != kept) fuzz::Fail("enemy groups in text form do not read back");
}

void RunWallWeapons(std::string_view text) {
    const auto list = ParseWallWeapons(text, kSource);
    if (list.size() > ItemCount(text, ';')) fuzz::Fail("more wall weapons than ';'-separated items");
    // Positions run from 1 to 6; an item outside that range has to be dropped by the parser, not
    // clamped or passed on.
    for (const auto& w : list)
        if (w.position < 1 || w.position > 6) fuzz::Fail("a wall weapon off the wall");
}

void RunTowerSpawns(std::string_view text) {
    const auto spawns = BattleRules::ParseTowerSpawnList(text, kSource);
    if (spawns.size() > ItemCount(text, '&')) fuzz::Fail("more spawns than '&'-separated entries");
    // The level is optional: a spawn without one passes, but a level that is present must be
    // positive.
    for (const auto& s : spawns)
        if (s.level && *s.level <= 0) fuzz::Fail("a spawn kept a level of 0 or below");
    // Takes the start time from the first byte, giving 0 to 15: '3' is 51, and 51 % 16 is 3. The
    // cast to an unsigned byte keeps characters above 127 from giving a negative start. The byte
    // is also part of the parsed text.
    float start = 0;
    if (!text.empty()) start = static_cast<float>(static_cast<std::uint8_t>(text[0]) % 16);
    // Whatever the spawns hold, the times must match them one to one, so that a caller can walk
    // both lists by one index.
    const auto times = BattleRules::TowerSpawnTimes(spawns, start);
    if (times.size() != spawns.size()) fuzz::Fail("a spawn time per spawn");
}

// The lists of a stage row as its table gives them (int32 lists nested three deep), read from the
// bytes: the first byte is a count of lists, each list starts with its length byte.
struct ListReader {
    // A view of the input, not a copy: the bytes must outlive the reader.
    std::span<const std::uint8_t> bytes;
    // Next byte to read; it stops at the size and does not run beyond it.
    std::size_t at = 0;
    // Past the end it gives 0 without moving on. A short input therefore still yields complete
    // values: counts become 0, lists come out empty and numbers are 0.
    std::uint8_t Byte() { return at < bytes.size() ? bytes[at++] : 0; }
    // Small numbers cost one byte, so that short inputs reach useful cells and rounds: 0x05 is 5
    // and 0xFF is -1. The byte 0x80 instead announces four more, so 0x80 0 0 1 44 is 300; -128
    // itself needs this long form.
    std::int32_t Int() {
        const std::int8_t small = static_cast<std::int8_t>(Byte());
        if (small != -128) return small;
        // Unsigned, because shifting set bits through the top of a signed int is a trap that older
        // C++ standards leave undefined.
        std::uint32_t wide = 0;  // -128 leads a full int32, big-endian
        for (int i = 0; i < 4; ++i)
            wide = wide << 8 | Byte();
        return static_cast<std::int32_t>(wide);
    }
    std::vector<std::int32_t> Ints() {
        // The modulo caps the length at 7, so a length byte of 9 gives one number. Without the cap
        // one byte could ask for 255 numbers at each level of nesting.
        std::vector<std::int32_t> out(Byte() % 8);
        for (auto& v : out)
            v = Int();
        return out;
    }
    std::vector<std::vector<std::int32_t>> Lists() {
        // Up to 7 lists; each reads its own length byte when its turn comes, so the order of the
        // loop is the layout of the bytes.
        std::vector<std::vector<std::int32_t>> out(Byte() % 8);
        for (auto& v : out)
            v = Ints();
        return out;
    }
    std::vector<std::vector<std::vector<std::int32_t>>> Nested() {
        // Up to 5 here, which bounds a whole nested value at 5 * 7 * 7 = 245 numbers.
        std::vector<std::vector<std::vector<std::int32_t>>> out(Byte() % 6);
        for (auto& v : out)
            v = Lists();
        return out;
    }
};

// Runs the stage rules on values read from the bytes in a fixed order: random seed, groups, round,
// hazard rule, rate, two skill lists, team kinds and a flag. Moving a read shifts all that follow
// and changes what saved inputs mean.
void RunStageRules(std::span<const std::uint8_t> bytes) {
    ListReader in{bytes};
    // Seeding from the input makes the random choices repeat when the same input is run again.
    engine::RandomGenerator random(in.Int());
    const auto groups = in.Lists();
    // Any int32, so the rules below also meet rounds of zero, negative rounds and rounds far
    // beyond their lists.
    const std::int32_t round = in.Int();
    const auto placed = PlaceEnemyGroups(groups, kSource);
    // Cells, columns and rows count from 1. The column also has an upper limit, the row has none
    // here.
    for (const auto& p : placed)
        if (p.cell < 1 || p.at.column < 1 || p.at.column > kEnemyGridColumns || p.at.row < 1)
            fuzz::Fail("a unit placed off the enemy grid");
    // The dialogue text is all that is left after the round, taken without moving the reader, so
    // the same bytes serve again as the lists below. The min keeps the subspan's offset within the
    // input.
    const std::string dialogueText(fuzz::AsText(bytes.subspan(std::min(in.at, bytes.size()))));
    const auto dialogues = ParseRoundDialogues(dialogueText, kSource);
    (void)AttachRoundDialogues(groups, dialogues, random);
    const auto rule = in.Nested();
    // No hazard for the round is a valid answer; one that is chosen must have a type from 1 to 6.
    if (const auto hazard = ChooseRoundHazard(rule, round, random, kSource))
        if (hazard->type < 1 || hazard->type > 6) fuzz::Fail("a hazard of no known type");
    (void)EnvironmentRuleText(rule);
    // Each value is read in a statement of its own: C++ does not fix the order in which call
    // arguments are evaluated, so reads inside the call could swap places. The flag can stay there
    // as the single read among the arguments.
    const auto rate = in.Ints();
    const auto skill1 = in.Nested();
    const auto skill2 = in.Nested();
    const auto kinds = in.Ints();
    const auto offered = OfferInspireSkills(rate, skill1, skill2, round, kinds, in.Byte() & 1, random);
    if (offered.size() > 3) fuzz::Fail("more than three inspire skills offered");
}

void Seeds(const fuzz::AddSeed& add) {
    // Puts the mode's selector in front of the text, so each seed goes straight to the parser it
    // was written for.
    auto seed = [&](const char* name, Mode mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("find_target", FindTarget, "3|12|0");
    // The ':' form, which takes the early return in RunFindTarget.
    seed("find_target_keyed", FindTarget, "5:hp:30");
    seed("passive_hp", Passive, "4|0.3");
    seed("passive_sequence", Passive, "2|3");
    seed("passive_trigger", Passive, "9|1@0.5&1&1@2&0&2&1001@1002&1&0.5");
    seed("passive_observer", Passive, "11|0@0&1&0&1@30&50");
    seed("passive_tolerance", Passive, "15|1&0&2.5&0.8&3001-3002");
    seed("attachments", Attachments, "1&3&eff_shield&1&2|2");
    // The last item has a letter where the others have a number, to reach the path for a malformed
    // item beside good ones.
    seed("angle", Angle, "0_1.5;2_0.8;x_1");
    seed("dialogues", Dialogues, "1001@1|2|3&1002@4");
    // Mixes good parts with broken ones: a letter among the numbers, a group without '@' and one
    // with nothing before it.
    seed("dialogues_lenient", Dialogues, "5001@7|x&6001@9&5002&@3");
    // Shares the Dialogues mode, because RunDialogues hands its text to the enemy group parser
    // too.
    seed("enemy_groups", Dialogues, "30001|3|1|2|3&30002|3|8");
    seed("wall_weapons", WallWeapons, "2001-1;2002-6");
    seed("card_level", CardLevel, "1|2|3");
    seed("tower_spawns", TowerSpawns, "3001|5|1.5|0&3002|0|0.5|2");
    // Seed 7; two groups of monster 5 over cells 1, 16 and 30; round 1; hazards [[[2, 1]]];
    // rate [1]; addSkill1 with three choices of [kind, skill]; team kinds [1].
    const fuzz::Bytes stage{7, 2, 4, 5, 1, 1, 16,  3, 5, 2, 30,  1, 1, 1, 1,   2, 2, 1, 1,
                            1, 3, 1, 1, 2, 1, 101, 1, 2, 2, 102, 1, 2, 3, 103, 0, 1, 1, 0};
    add("stage_rules", fuzz::WithSelector(StageRules, stage));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    // The modulo gives every selector byte a mode: 13 % 9 is 4, Dialogues.
    switch (static_cast<Mode>(selector % kModes)) {
        case FindTarget:
            RunFindTarget(text);
            break;
        case Passive:
            RunPassive(text);
            break;
        case Attachments:
            RunAttachments(text);
            break;
        case Angle:
            RunAngle(text);
            break;
        case Dialogues:
            RunDialogues(text);
            break;
        case WallWeapons:
            RunWallWeapons(text);
            break;
        case CardLevel:
            (void)MinimumCardLevel(text, kSource);
            break;
        case TowerSpawns:
            RunTowerSpawns(text);
            break;
        // Stands for StageRules, the one mode that takes raw bytes instead of text. A new mode
        // without a case of its own would end up here.
        default:
            RunStageRules(rest);
    }
    return 0;
}
