#pragma once
// Whether a stored "teamData" text has the saved team's form: one JSON document, an object whose
// "target" is an array (of a key given twice, the last one counts, as in a parsed tree). The
// check walks the text without building its tree: the load parses it once more to read the
// slots.

#include <string_view>

bool IsStoredTeamForm(std::string_view text);
