#pragma once
// The one error of the spatial scene library: a tree or queue refused its arguments, or an
// operation that needs an element found none.

#include <stdexcept>
#include <string>

namespace WorldMapFrameWork {

class SceneTreeException : public std::logic_error {
public:
    explicit SceneTreeException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace WorldMapFrameWork
