// Copies of a full skill row (DepthClone against a hand-written copy) and the parse of every
// parameter cell of a synthetic 5k-row skill and buff set (against a plain split of the same cells).

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "config/records/battle/projectile_attachments.h"
#include "config/records/battle/skill_cells.h"
#include "config/table_json.h"
#include "util/splite_extend.h"

namespace {

// Times two jobs on skill and buff rows held in memory: deep copies of one row and the reading of
// text cells. The copy pair builds a single row from JSON and clones it, once through the record's
// own DepthClone and once through a column-by-column copy that uses the small helpers below for
// owned pointers. The cell pair shares one static set of rows, built before timing starts, so the
// parser and the plain splitter see the same text. The results are counted and handed to the
// benchmark library, which keeps the compiler from dropping the work.
template <class T>
std::unique_ptr<T> CopyOne(const std::unique_ptr<T>& p) {
    return p ? std::make_unique<T>(*p) : nullptr;
}

// Each element becomes a new object, and a null element stays null at the same index. Reserving
// first means the output vector allocates once.
template <class T>
std::vector<std::unique_ptr<T>> CopyAll(const std::vector<std::unique_ptr<T>>& from) {
    std::vector<std::unique_ptr<T>> out;
    out.reserve(from.size());
    for (const auto& p : from)
        out.push_back(CopyOne(p));
    return out;
}

// The copy a programmer would write for this one class, column by column.
std::unique_ptr<skill> HandCopy(const skill& s) {
    // Strings, numbers and plain lists copy by assignment, while columns holding unique_ptr go
    // through CopyOne or CopyAll, since a unique_ptr can't be copied. The list is kept by hand: a
    // column added to the record must be added here too, or this baseline does less work than
    // DepthClone.
    auto c = std::make_unique<skill>();
    c->Id = s.Id;
    c->name = s.name;
    c->level = s.level;
    c->UnlockLevel = s.UnlockLevel;
    c->sign = s.sign;
    c->desc = s.desc;
    c->color = s.color;
    c->skillType = s.skillType;
    c->kind = s.kind;
    c->icon = s.icon;
    c->icon2 = s.icon2;
    c->PassiveType = s.PassiveType;
    c->priority = s.priority;
    c->Range = s.Range;
    c->HitDamagePer = s.HitDamagePer;
    c->CoolTime = s.CoolTime;
    // A null pointer column stays null in the copy, so optional columns need no check here.
    c->FirstTarget = CopyOne(s.FirstTarget);
    c->AbsFirstTarget = CopyOne(s.AbsFirstTarget);
    c->FindTarget = s.FindTarget;
    c->FindTargetRange = CopyOne(s.FindTargetRange);
    c->AbsFindTargetRange = CopyOne(s.AbsFindTargetRange);
    c->AttackType = s.AttackType;
    c->CenterPoint = CopyOne(s.CenterPoint);
    c->Form = CopyOne(s.Form);
    c->distance = s.distance;
    c->RepeatAttack = s.RepeatAttack;
    c->CritAnim = s.CritAnim;
    c->CritMusic = s.CritMusic;
    c->LastAnimation = s.LastAnimation;
    c->HitDamageTime = CopyAll(s.HitDamageTime);
    c->projectileTime = CopyAll(s.projectileTime);
    c->RandomProjectileTime = CopyAll(s.RandomProjectileTime);
    c->musicTime = CopyAll(s.musicTime);
    c->effTime = CopyAll(s.effTime);
    c->buffTime = CopyAll(s.buffTime);
    c->RandomBuffTime = CopyAll(s.RandomBuffTime);
    c->shakeTime = CopyAll(s.shakeTime);
    c->vibratorTime = CopyAll(s.vibratorTime);
    c->blendFunTime = CopyAll(s.blendFunTime);
    c->failCleanBuff = s.failCleanBuff;
    c->failCleanTargetBuff = s.failCleanTargetBuff;
    c->failCleanEffect = s.failCleanEffect;
    c->restoreMorale = s.restoreMorale;
    c->addMorale = s.addMorale;
    c->addProb1 = s.addProb1;
    c->addType1 = s.addType1;
    c->addPar1 = s.addPar1;
    c->addProb2 = s.addProb2;
    c->addType2 = s.addType2;
    c->addPar2 = s.addPar2;
    c->battleIndex = s.battleIndex;
    c->heroID = s.heroID;
    c->skillGainData = s.skillGainData;
    c->skillEffect = s.skillEffect;
    c->skillGain = s.skillGain;
    c->cityWarSkillDesc = s.cityWarSkillDesc;
    c->IsChanting = s.IsChanting;
    c->broadCast = s.broadCast;
    c->bdcResource = s.bdcResource;
    c->internalCd = s.internalCd;
    c->broadDelay = s.broadDelay;
    c->skillStablePower = s.skillStablePower;
    c->addFriendGodMorale = s.addFriendGodMorale;
    c->addRivalryGodMorale = s.addRivalryGodMorale;
    return c;
}

std::unique_ptr<skill> FullSkill() {
    nlohmann::json frames = nlohmann::json::array();
    // Three frames with times of about 0.1, 0.2 and 0.3 and args "1000" to "1002". The frame
    // columns below reuse them, so each such column costs three allocated elements to copy.
    for (int i = 0; i < 3; ++i)
        frames.push_back({{"time", 0.1 * (i + 1)}, {"args", std::to_string(1000 + i)}});
    const nlohmann::json range = {
        {"_targetCampType", 1}, {"_targetTypes", {0, 1, 2}}, {"_targetSoldierKind", {1, 3}}};
    // In this JSON notation a braced list whose items are all pairs starting with a string becomes
    // an object, and other lists become arrays. So {2, 1} is an array of two numbers, while
    // {"centerAngle", 30} beside another such pair makes an object. The 120- and 80-character
    // texts are too long for a string's inline buffer, so each copy has to allocate for them.
    nlohmann::json row = {
        {"Id", 100101},
        {"name", "Thunder Strike"},
        {"level", 1},
        {"desc", std::string(120, 'd')},
        {"color", "#ffcc00"},
        {"skillType", 2},
        {"icon", "skill_icon_1001"},
        {"PassiveType", "9|0@1.5&1&1@2&3&2&5001@5002&5&0.4"},
        {"FindTarget", "6|1001|2"},
        {"FirstTarget", range},
        {"AbsFirstTarget", range},
        {"FindTargetRange", range},
        {"AbsFindTargetRange", range},
        {"AttackType", 13},
        {"CenterPoint", {{"centerAngle", 30}, {"centerRange", 2}}},
        {"Form", {{"formAgrs1", 4}, {"rows", {1, 2, 3}}, {"columns", {1, 2}}}},
        {"distance", "0.2|0|5001|1|1&0.4|2|3:4|0|0|1"},
        {"RepeatAttack", {2, 1}},
        {"LastAnimation", "skill01"},
        {"HitDamageTime", frames},
        {"projectileTime", frames},
        {"musicTime", frames},
        {"effTime", frames},
        {"buffTime", {{{"time", 0.3}, {"id", 50}}, {{"time", 0.6}, {"id", 51}}}},
        {"shakeTime", {{{"time", 0.5}, {"shakePower", 1}, {"shakerDuration", 0.2}, {"waitTime_args", "0"}}}},
        {"failCleanBuff", {50, 51}},
        {"failCleanEffect", {3001, -1}},
        {"addPar1", "attBase|0.1"},
        {"cityWarSkillDesc", std::string(80, 'w')},
        {"bdcResource", "label_1001"}};
    auto s = std::make_unique<skill>();
    // The row is filled through the table code's own JSON setter, not field by field, so the keys
    // above must match the names that setter expects.
    TableJson::SetRecordFromJson(*s, row);
    return s;
}

void BM_SkillDepthClone(benchmark::State& state) {
    const auto row = FullSkill();
    for (auto _ : state)
        benchmark::DoNotOptimize(row->DepthClone());
}
BENCHMARK(BM_SkillDepthClone);

// The copy is a temporary that dies within the same pass, so the time includes freeing the row as
// well as building it.
void BM_SkillHandCopy(benchmark::State& state) {
    const auto row = FullSkill();
    for (auto _ : state)
        benchmark::DoNotOptimize(HandCopy(*row));
}
BENCHMARK(BM_SkillHandCopy);

// 5000 skill rows and 5000 buff rows with cells of the forms the battle reads.
struct CellSet {
    std::vector<std::unique_ptr<skill>> skills;
    std::vector<std::unique_ptr<buff>> buffs;
};

// Built once on first use and then only read. Both cell benchmarks call this before their loops,
// so building the 10,000 rows is not timed.
const CellSet& Cells() {
    static const CellSet set = [] {
        static const char* passives[] = {"5|0.3",
                                         "2|4",
                                         "9|0@1.5&1&1@2&3&2&5001@5002&5&0.4",
                                         "11|0@2&hpBase&3&1@0.25&60",
                                         "15|2&0&3&0.5&7001-7002",
                                         "9|-1",
                                         "0"};
        static const char* targets[] = {"3", "6|1001", "2:5", "6|1001|2"};
        // The rows mix single numbers, names, lists split by | and groups split by &. The names
        // make the parser go past its number attempt, which cells of numbers alone would not do.
        static const char* attrs[][8] = {
            {"0.5", "1", "3", "0.02", "1", "0.3", "1", ""},
            {"attBase", "1", "0.15", "2", "", "", "-1", ""},
            {"OngoingDamage|Frozen|12", "0.2|0.3|0.4", "", "", "", "", "", ""},
            {"2&1|30|2|0&0|90|2|0", "1001", "8", "4001", "1&100|20|30", "", "", ""}};
        CellSet s;
        for (int i = 0; i < 5000; ++i) {
            auto k = std::make_unique<skill>();
            k->Id = 100000 + i;
            // Seven passive forms against four target forms share no common factor, so the pairs
            // repeat only every 28 rows. Row 9, for example, gets passive form 2 and target form
            // 1.
            k->PassiveType = passives[i % 7];
            k->FindTarget = targets[i % 4];
            s.skills.push_back(std::move(k));
            auto b = std::make_unique<buff>();
            b->Id = 500000 + i;
            const auto& a = attrs[i % 4];
            b->Attr1 = a[0], b->Attr2 = a[1], b->Attr3 = a[2], b->Attr4 = a[3];
            b->Attr5 = a[4], b->Attr6 = a[5], b->Attr7 = a[6], b->Attr8 = a[7];
            s.buffs.push_back(std::move(b));
        }
        return s;
    }();
    return set;
}

// A buff cell read the way the buff classes read theirs: pieces as numbers or buff types.
std::size_t ParseBuffCell(const std::string& text) {
    // Counts the pieces that read as a number or a buff type. The type lookup runs only when the
    // number fails, so in "OngoingDamage|Frozen|12" it is tried for the two names and skipped for
    // 12. In "2&1|30|2|0&0|90|2|0" the three groups hold 1, 4 and 4 pieces, giving 9.
    std::size_t n = 0;
    for (std::string_view group : BattleCells::Pieces(text, '&'))
        for (std::string_view piece : BattleCells::Pieces(group, '|'))
            n += BattleCells::Float(piece).has_value() ||
                 BattleCells::EnumByNameOrValue<BuffTypeEnum>(piece).has_value();
    return n;
}

void BM_ParseEveryCell(benchmark::State& state) {
    const CellSet& set = Cells();
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& k : set.skills) {
            const BattleCells::CellSource source{"skill", k->Id, "PassiveType"};
            // A parse adds 1 when it yields a value and 0 when it does not, so a cell that gives
            // nothing lowers the count without stopping the run.
            n += BattleCells::ParsePassiveType(k->PassiveType, source).has_value();
            n += BattleCells::ParseFindTarget(k->FindTarget, source).has_value();
        }
        for (const auto& b : set.buffs)
            for (const std::string* cell :
                 {&b->Attr1, &b->Attr2, &b->Attr3, &b->Attr4, &b->Attr5, &b->Attr6, &b->Attr7, &b->Attr8})
                n += ParseBuffCell(*cell);
        benchmark::DoNotOptimize(n);
    }
    // Items are rows, not cells: 5000 skills with two cells and 5000 buffs with eight make 50,000
    // cells a pass.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ParseEveryCell)->Unit(benchmark::kMillisecond);

// The floor for the parse: it cuts at | only, so groups joined by & or @ stay whole and no piece
// is converted. "6|1001|2" counts as 3 parts, and the long passive form starting with 9 as 2.
void BM_SplitEveryCell(benchmark::State& state) {
    const CellSet& set = Cells();
    for (auto _ : state) {
        std::size_t n = 0;
        auto count = [&n](std::string_view) { ++n; };
        for (const auto& k : set.skills) {
            SpliteExtend::VisitParts(k->PassiveType, '|', count);
            SpliteExtend::VisitParts(k->FindTarget, '|', count);
        }
        for (const auto& b : set.buffs)
            for (const std::string* cell :
                 {&b->Attr1, &b->Attr2, &b->Attr3, &b->Attr4, &b->Attr5, &b->Attr6, &b->Attr7, &b->Attr8})
                SpliteExtend::VisitParts(*cell, '|', count);
        benchmark::DoNotOptimize(n);
    }
    // The same 10,000 rows a pass as the parse reports, so the two rates can be set side by side.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SplitEveryCell)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
