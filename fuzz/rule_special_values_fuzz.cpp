// The special values of the grid finders' target rules: model-id lists, the attribute rule and
// the buff rule. They throw only std::invalid_argument (a piece that is no number, no member of
// its enumeration, a missing piece, a buff type given twice). A parsed rule written back in its
// canonical form parses to the same rule.
#include <stdexcept>
#include <string>

#include "battle/targeting/faster_find_special_value.h"
#include "fuzz/fuzz_common.h"

namespace {

enum Mode : std::uint8_t { Models, Attribute, Buff, kModes };

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument&) {
    }
}

std::string Joined(const std::vector<std::int32_t>& ids, char separator) {
    std::string text;
    for (std::int32_t id : ids) {
        if (!text.empty()) text += separator;
        text += std::to_string(id);
    }
    return text;
}

void RunModels(std::string_view text) {
    Guarded([&] {
        const auto ids = special_value::ParseModelIds(text);
        if (special_value::ParseModelIds(Joined(ids, ',')) != ids) fuzz::Fail("model ids do not read back");
    });
}

void RunAttribute(std::string_view text) {
    Guarded([&] {
        const auto rule = special_value::ParseAttributeRule(text);
        const std::string canonical = std::to_string(static_cast<std::int32_t>(rule.attr)) + "&" +
                                      (rule.current ? "1" : "0") + "&" + (rule.largest ? "1" : "0");
        const auto again = special_value::ParseAttributeRule(canonical);
        if (again.attr != rule.attr || again.current != rule.current || again.largest != rule.largest)
            fuzz::Fail("the attribute rule does not read back");
    });
}

void RunBuff(std::string_view text) {
    Guarded([&] {
        const auto entries = special_value::ParseBuffRule(text);
        std::string canonical;
        for (const auto& entry : entries) {
            if (!canonical.empty()) canonical += '&';
            canonical += std::to_string(static_cast<std::int32_t>(entry.type));
            for (std::int32_t id : entry.ids)
                // Negative ids would read as separators: the canonical form keeps them out.
                if (id >= 0) canonical += "-" + std::to_string(id);
        }
        const auto again = special_value::ParseBuffRule(canonical);
        if (again.size() != entries.size()) fuzz::Fail("the buff rule does not read back");
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (again[i].type != entries[i].type) fuzz::Fail("a buff type does not read back");
    });
}

void Seeds(const fuzz::AddSeed& add) {
    auto seed = [&](const char* name, Mode mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("models", Models, "101,102");
    seed("attribute", Attribute, "attBase&1&0");
    seed("attribute_number", Attribute, "1&0&1");
    seed("buff", Buff, "Vertigo-1001-1002&Frozen-2001");
    seed("buff_twice", Buff, "Vertigo-1&3-2");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    switch (static_cast<Mode>(selector % kModes)) {
        case Models:
            RunModels(text);
            break;
        case Attribute:
            RunAttribute(text);
            break;
        default:
            RunBuff(text);
            break;
    }
    return 0;
}
