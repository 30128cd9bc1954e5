#include "battle/flow/stored_team_form.h"

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Follows the parser's events: the depth, the top value's kind and the kind of the value given
// for each top-level "target" key. A parse error ends the walk.
class StoredFormWalk {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    bool null() { return Value(false); }
    bool boolean(bool) { return Value(false); }
    bool number_integer(number_integer_t) { return Value(false); }
    bool number_unsigned(number_unsigned_t) { return Value(false); }
    bool number_float(number_float_t, const string_t&) { return Value(false); }
    bool string(string_t&) { return Value(false); }
    bool binary(binary_t&) { return Value(false); }

    bool start_object(std::size_t) {
        if (m_depth == 0) m_topIsObject = true;
        Value(false);
        ++m_depth;
        return true;
    }
    bool end_object() { return --m_depth, true; }
    bool start_array(std::size_t) {
        Value(true);
        ++m_depth;
        return true;
    }
    bool end_array() { return --m_depth, true; }

    bool key(string_t& name) {
        if (m_depth == 1) m_targetNext = name == "target";
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool Answer() const { return m_topIsObject && m_targetIsArray; }

private:
    // A value starts at the current depth; at depth 1 it belongs to the key just read.
    bool Value(bool isArray) {
        if (m_depth == 1 && m_targetNext) {
            m_targetIsArray = isArray;
            m_targetNext = false;
        }
        return true;
    }

    std::size_t m_depth = 0;
    bool m_topIsObject = false;
    bool m_targetNext = false;
    bool m_targetIsArray = false;
};

}  // namespace

bool IsStoredTeamForm(std::string_view text) {
    StoredFormWalk walk;
    if (!nlohmann::json::sax_parse(text, &walk)) return false;
    return walk.Answer();
}
