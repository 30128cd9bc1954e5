#pragma once
// A UI text label: holds the text it shows (nothing is drawn here).

#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view value) { m_text = std::string(value); }

private:
    std::string m_text;
};

}  // namespace engine
