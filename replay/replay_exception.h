#pragma once
// The one error type of the replay library: a file that cannot be read or written, a refused
// name, a record that does not fit the format.

#include <stdexcept>
#include <string>

class ReplayException : public std::runtime_error {
public:
    explicit ReplayException(const std::string& message) : std::runtime_error(message) {}
};
