#pragma once
// The rotating-image control as the replay reaches it: a stand-in that keeps the image paths it
// was given, in order, until the UI controls bring the real one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/mono_behaviour.h"

class AutoRoundControl : public engine::MonoBehaviour {
public:
    // The paths for the control's rotating slots, reused round-robin; an empty list shows the
    // default icon.
    void SetImage(const std::vector<std::string>& paths);

    const std::vector<std::string>& Images() const { return m_images; }
    // How many lists the control was given.
    std::int32_t SetCount() const { return m_sets; }

private:
    std::vector<std::string> m_images;
    std::int32_t m_sets = 0;
};
