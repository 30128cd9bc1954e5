// The text forms of area forms, target filters and centres, straight and through their parse
// caches. They throw only std::out_of_range (a number that is no member of its enumeration) and
// std::invalid_argument (a missing piece, a size or list item that is no number); a text that
// throws leaves nothing in the cache. Each result is checked against what its format says.
#include <stdexcept>
#include <string>

#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"
#include "config/records/battle/cell_text.h"
#include "fuzz/fuzz_common.h"

namespace {

// The selector split off each input, taken modulo kModes, picks one of three runners, and the
// remaining bytes are the text it parses. A runner first checks properties that must hold for any
// accepted text, while the exceptions the format allows end that input quietly. The parse caches
// are static and shared by all runners, so the entry point clears them after each input; otherwise
// earlier texts would affect later results. The enumerator values are also the selector bytes of
// the seeds, and kModes must stay last because it serves as the count.
enum Mode : std::uint8_t { Form, Filter, Centre, kModes };

// Runs the callable and drops the two permitted exceptions; another type passes through to the
// caller. A throw also skips the checks after it in the callable, so they only see text that
// parsed.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
}

void RunForm(std::string_view text) {
    Guarded([&] {
        const FormType form = FormType::Parse(text);
        // Both lists hold a single 0 unless the form is RowAndColumn, so even an empty list fails
        // here.
        if (form.mActionFormType != ActionFormType::RowAndColumn &&
            (form.rows != std::vector<std::int32_t>{0} || form.columns != std::vector<std::int32_t>{0}))
            fuzz::Fail("a form other than rows and columns has lists");
        if (form.mActionFormType == ActionFormType::Single && (form.formAgrs1 != 0 || form.formAgrs2 != 0))
            fuzz::Fail("a single target has sizes");
        const FormType cached = FastFindTargetMgrExtend::ParseFormType(text);
        if (cached.mActionFormType != form.mActionFormType || cached.rows != form.rows)
            fuzz::Fail("the cached form differs from the parsed one");
    });
}

// Has its own try block instead of Guarded because its handlers compare the cache size with the
// one taken before the parse.
void RunFilter(std::string_view text) {
    const std::size_t before = FastFindTargetMgrExtend::mFindTargetRangeTypeCacheMaping.texts.size();
    try {
        const FindTargetRangeType f = FastFindTargetMgrExtend::ParseFindTargetRangeType(text);
        // As a signed value, -1 has every bit set, so it has to agree with a tag array in which
        // every kind is true.
        if (f.mTargetSoldierKindFlags == -1)
            for (bool tag : f.mTargetSoldierKindTags)
                if (!tag) fuzz::Fail("kind flags -1 with a kind left out");
        if (f.mSkillTargetAttackType == SkillTargetAttackType::Both)
            for (bool tag : f.mTargetRouteTags)
                if (!tag) fuzz::Fail("route Both with a route left out");
        // Default texts are exempt from the hash rule, so isDefault has to be asked first.
        if (!FindTargetRangeType::isDefault(text) &&
            f.mSourceDataStringId != FindTargetRangeType::GetHashCode(text))
            fuzz::Fail("a filter text's source id is not its hash code");
        // Asks for the same text again, when the first request may already have filled the cache,
        // and expects an equal filter.
        if (!FastFindTargetMgrExtend::ParseFindTargetRangeType(text).RangeEquels(f))
            fuzz::Fail("a second request gave another filter");
    } catch (const std::out_of_range&) {
        if (FastFindTargetMgrExtend::mFindTargetRangeTypeCacheMaping.texts.size() != before)
            fuzz::Fail("a filter that threw was stored");
    } catch (const std::invalid_argument&) {
        if (FastFindTargetMgrExtend::mFindTargetRangeTypeCacheMaping.texts.size() != before)
            fuzz::Fail("a filter that threw was stored");
    }
}

void RunCentre(std::string_view text) {
    Guarded([&] {
        const CenterPointType c = CenterPointType::Parse(text);
        // Angle and range may only be non-zero with exactly three pieces: "2|30|1.5" may set them,
        // while "1|30" has two and must leave both at 0.
        if (BattleCells::Pieces(text, '|').size() != 3 && (c.centerAngle != 0 || c.centerRange != 0))
            fuzz::Fail("a centre without three pieces has an angle or range");
        (void)FastFindTargetMgrExtend::ParseCenterPointType(text);
    });
}

void Seeds(const fuzz::AddSeed& add) {
    auto seed = [&](const char* name, Mode mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("form_circle", Form, "1|3|0");
    seed("form_rows", Form, "4|99|1@2");
    seed("form_default", Form, "-1");
    seed("filter", Filter, "1&1|2&0&3|4");
    seed("filter_three", Filter, "1&1|2&2");
    seed("filter_default", Filter, "0");
    seed("centre", Centre, "2|30|1.5");
    seed("centre_two", Centre, "1|30");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    // The modulo makes every byte usable: 5 % 3 is 2, which is Centre and lands in the default
    // branch.
    switch (static_cast<Mode>(selector % kModes)) {
        case Form:
            RunForm(text);
            break;
        case Filter:
            RunFilter(text);
            break;
        default:
            RunCentre(text);
            break;
    }
    // Each input starts from empty caches.
    FastFindTargetMgrExtend::ClearCaches();
    return 0;
}
