#pragma once
// The guide framework's one exception type: a second installation, a missing step or tag, a use
// before installation.

#include <stdexcept>
#include <string>

namespace VexaLib::Guide {

class GuideException : public std::runtime_error {
public:
    explicit GuideException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace VexaLib::Guide
