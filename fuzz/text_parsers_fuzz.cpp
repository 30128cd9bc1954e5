// The text parsers of config cells and versions: version comparison, number cells, integer list
// cells, pair cells, cell splitting, UTF-16 counting and cutting, the action mode's shake table,
// and the city's resource ids and grid cell numbers. Only their documented errors may come out;
// each result is checked against what it must be.
#include <algorithm>
#include <string>
#include <vector>

#include "city/city_text_parse.h"
#include "config/table_deserialization_help.h"
#include "foundation/base/argument_exception.h"
#include "foundation/base/format_exception.h"
#include "foundation/base/text_parse.h"
#include "fuzz/fuzz_common.h"
#include "modes/action/act_game_config.h"
#include "util/game_utility.h"
#include "util/pair.h"
#include "util/splite_extend.h"
#include "util/unicode_text.h"

namespace {

using H = TableDeserializationHelp;

// Each input's selector modulo kModes picks the parser group that Run applies to the rest of the
// bytes. Branches with more work to do after a refusal catch it themselves; the others let the
// documented errors travel to the entry point, which ends the input. The seeds store these values
// as selector bytes, so reordering them changes what a saved input tests, and kModes has to stay
// last as the count.
enum Mode : std::uint8_t { Versions, Numbers, IntList, PairCell, Split, Utf16, ShakeList, CityCells, kModes };

// Applies one parser group to the text and checks its results. It may leave by one of the
// documented exceptions, which the caller absorbs.
void Run(Mode mode, std::string_view text) {
    switch (mode) {
        case Versions: {
            // Two versions, split at the first line break.
            const auto cut = text.find('\n');
            // Without a line break, cut is npos: the first version is then the whole text and the
            // second is empty, so a comparison with an empty version is covered too.
            const std::string_view a = text.substr(0, cut);
            const std::string_view b =
                cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
            // The result must be -1, 0 or 1, swapping the versions must flip its sign, and a
            // version must equal itself. If a against b gives 1, b against a has to give -1.
            const int ab = GameUtility::CompareVersion(a, b, '.');
            if (ab < -1 || ab > 1 || GameUtility::CompareVersion(b, a, '.') != -ab ||
                GameUtility::CompareVersion(a, a, '.') != 0)
                fuzz::Fail("CompareVersion is not an order");
            break;
        }
        case Numbers: {
            const auto maybe = Rw::Tool::TryParseInt32(text);
            try {
                const std::int32_t v = Rw::Tool::ParseInt32(text);
                // An empty optional never equals a value, so this also catches a text that
                // ParseInt32 accepts and TryParseInt32 refuses.
                if (maybe != v) fuzz::Fail("TryParseInt32 and ParseInt32 disagree");
                // Should the rewritten number be refused, the exception lands in the handlers
                // below, where maybe is set and the failure is still reported.
                if (Rw::Tool::ParseInt32(std::to_string(v)) != v) fuzz::Fail("an int32 does not read back");
            } catch (const Rw::FormatException&) {
                if (maybe) fuzz::Fail("TryParseInt32 read what ParseInt32 refuses");
            } catch (const Rw::OverflowException&) {
                if (maybe) fuzz::Fail("TryParseInt32 read what ParseInt32 refuses");
            }
            // Each remaining parser has its own try block, so a refusal by one does not keep the
            // next from seeing the text.
            try {
                (void)Rw::Tool::ParseInt64(text);
            } catch (const Rw::FormatException&) {
            } catch (const Rw::OverflowException&) {
            }
            try {
                (void)Rw::Tool::ParseBoolean(text);
            } catch (const Rw::FormatException&) {
            }
            try {
                (void)Rw::Tool::ParseDouble(text);
            } catch (const Rw::FormatException&) {
            } catch (const Rw::OverflowException&) {
            }
            (void)Rw::Tool::ParseSingle(text);
            break;
        }
        case IntList: {
            // A refusal here leaves Run at once. An accepted list is rewritten with plain numbers
            // and ";" between them, so spelling may differ from the input but the values may not.
            const auto values = H::ParseInt32Array(text);
            std::string joined;
            for (std::size_t i = 0; i < values.size(); ++i)
                joined += (i ? ";" : "") + std::to_string(values[i]);
            if (H::ParseInt32Array(joined) != values) fuzz::Fail("an int32 list cell does not read back");
            (void)H::ParseVector2Int(text, ';');
            break;
        }
        case PairCell: {
            // The errors are caught here, not at the entry point, so that KeyAndValue::Parse below
            // also gets the texts that are no valid pair, such as the seed "2&1001&50".
            try {
                const Pair p = Pair::Parse(text);
                const Pair back = Pair::Parse(std::to_string(p.Key) + "_" + std::to_string(p.Value));
                if (back.Key != p.Key || back.Value != p.Value) fuzz::Fail("a pair cell does not read back");
            } catch (const std::out_of_range&) {
            } catch (const std::invalid_argument&) {
            }
            (void)KeyAndValue::Parse(text);
            break;
        }
        case Split: {
            // Empty parts have to be kept: "a;;b;c|d" must give "a", "", "b" and "c|d". Dropping
            // the empty one would join back to "a;b;c|d" and fail.
            const auto parts = H::SplitArray(text, ';');
            std::string joined;
            for (std::size_t i = 0; i < parts.size(); ++i)
                joined += (i ? ";" : "") + parts[i];
            if (joined != text) fuzz::Fail("the parts of a cell do not join back to it");
            // A named copy lives through the whole loop, so views into it stay valid; a temporary
            // in the range expression could be destroyed before the first part is read.
            const std::string owned(text);
            // Unlike SplitArray, this split must leave out empty parts, so "a||b" may not yield an
            // empty one between the bars.
            for (std::string_view part : SpliteExtend::SpliteVerticalLine(owned))
                if (part.empty() || part.find('|') != std::string_view::npos)
                    fuzz::Fail("a bad part of a '|' split");
            (void)SpliteExtend::CityBuildLine(owned);
            break;
        }
        case ShakeList: {
            // The action mode's shake table: at most one pair an entry, each of two numbers.
            ActGameConfig::ParseShakeList(std::string(text));
            // One more than the number of bars: "1000#50|5000#100|x#1" has two bars, hence three
            // entries and at most three pairs. The list is static, so pairs left over from an
            // earlier input could also break this bound.
            const std::size_t entries =
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1;
            if (ActGameConfig::arpg_shake_list.size() > entries) fuzz::Fail("more shake pairs than entries");
            for (const auto& pair : ActGameConfig::arpg_shake_list)
                if (pair.size() != 2) fuzz::Fail("a shake pair without two numbers");
            break;
        }
        case CityCells: {
            // A building's resource id and a grid cell's number read back from their own texts.
            if (const auto id = CityTextParse::ResourceId(text))
                if (CityTextParse::ResourceId(std::to_string(*id)) != id)
                    fuzz::Fail("a resource id does not read back");
            // The number is written back behind the prefix "grid" and has to parse to itself; a
            // text that gives no number is simply accepted as refused.
            if (const auto n = CityTextParse::GridNumber(text)) {
                if (!CityTextParse::IsGridName(text)) fuzz::Fail("a grid number from a name without grid");
                if (CityTextParse::GridNumber("grid" + std::to_string(*n)) != n)
                    fuzz::Fail("a grid number does not read back");
            }
            break;
        }
        case Utf16:
        default: {
            // Repairing a text that is already valid must change nothing; the checks below rely on
            // this form.
            const std::string valid = UnicodeText::ToValidUtf8(text);
            if (UnicodeText::ToValidUtf8(valid) != valid) fuzz::Fail("ToValidUtf8 is not idempotent");
            const std::size_t units = UnicodeText::Utf16Length(valid);
            // Counting raw bytes has to treat broken sequences just as the repair does, or lengths
            // would depend on whether a text was repaired first.
            if (UnicodeText::Utf16Length(text) != units)
                fuzz::Fail("a text and its valid form count differently");
            if (UnicodeText::Utf16Prefix(valid, units) != valid)
                fuzz::Fail("the whole-length prefix is not the text");
            // Tries each length from 0 up to the full one, but no more than 64 of them, so long
            // inputs stay fast.
            for (std::size_t n = 0; n <= units && n < 64; ++n) {
                const std::string_view prefix = UnicodeText::Utf16Prefix(valid, n);
                // A prefix may be shorter than asked. In "勇者😀" the last character takes two units,
                // so the total is 4, and a limit of 3 has to give only the first two characters
                // instead of half a pair.
                if (UnicodeText::Utf16Length(prefix) > n || UnicodeText::ToValidUtf8(prefix) != prefix)
                    fuzz::Fail("a UTF-16 prefix cuts a character or is too long");
            }
        }
    }
}

void Seeds(const fuzz::AddSeed& add) {
    // Every mode is below kModes, so the modulo at the entry point leaves the stored byte
    // unchanged.
    auto seed = [&](const char* name, std::uint8_t mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("versions", Versions, "1.2.10\n1.2.9.0");
    seed("numbers", Numbers, " -2147483648 ");
    seed("int_list", IntList, "1;-2;2147483647");
    seed("pair", PairCell, "3_7");
    seed("key_value", PairCell, "2&1001&50");
    seed("split", Split, "a;;b;c|d");
    // Joins characters of one and two UTF-16 units with two bytes that are never valid in UTF-8.
    seed("utf16", Utf16, "勇者😀é\xff\xfe");
    seed("arpg_shake_list", ShakeList, "1000#50|5000#100|x#1");
    seed("city_grid", CityCells, "grid12");
    seed("city_grid_wide", CityCells, "grid70000");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    // Absorbs the documented errors of all modes; an exception of another type escapes and ends
    // the run as a finding.
    try {
        Run(static_cast<Mode>(selector % kModes), fuzz::AsText(rest));
    } catch (const Rw::FormatException&) {
    } catch (const Rw::OverflowException&) {
    } catch (const Rw::ArgumentException&) {
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
