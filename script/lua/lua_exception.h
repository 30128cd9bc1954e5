#pragma once
// The binding library's one exception: a Lua error seen from C++ (message and traceback), or a
// misuse of the bindings found on the C++ side.

#include <stdexcept>
#include <string>

namespace lua {

class LuaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of the wrong kind where a bound operation reads an argument; the call turns it into the
// Lua error "bad argument #n to 'Class.Op' (<expected> expected, got <given>)".
class ArgError : public std::runtime_error {
public:
    ArgError(int position, std::string expected, std::string given)
        : std::runtime_error(expected + " expected, got " + given),
          position(position),
          expected(std::move(expected)),
          given(std::move(given)) {}
    int position;  // stack index of the argument
    std::string expected;
    std::string given;
};

}  // namespace lua
