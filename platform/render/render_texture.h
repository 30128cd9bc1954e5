#pragma once
// A render target as a named record with a size: nothing is drawn into it headless.

#include <string>

#include "platform/core/object.h"

namespace engine {

class RenderTexture final : public Object {
public:
    RenderTexture(int width, int height, std::string name = {}) : m_width(width), m_height(height) {
        SetName(std::move(name));
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
};

}  // namespace engine
