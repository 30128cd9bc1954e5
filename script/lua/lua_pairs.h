#pragma once
// A script table's pairs read as typed maps, in the table's own order: text keys to numbers or to
// bools, integer keys to arrays of texts. Pairs of other kinds are passed over (an array's values
// that are not texts too). A value that is not a table gives no pairs.

#include <string>
#include <utility>
#include <vector>

#include "script/lua/lua_ref.h"

namespace lua {

std::vector<std::pair<std::string, double>> TextNumberPairs(const LuaRef& table);
std::vector<std::pair<std::string, bool>> TextBoolPairs(const LuaRef& table);
std::vector<std::pair<long long, std::vector<std::string>>> IntTextArrayPairs(const LuaRef& table);

}  // namespace lua
