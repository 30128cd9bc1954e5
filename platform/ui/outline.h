#pragma once
// A text's outline effect: on or off with the component (nothing is drawn here).

#include "platform/math/color.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class Outline : public UIBehaviour {
public:
    Outline() = default;

    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
};

}  // namespace engine
