#pragma once
// What the animation library's binding sources share: the script callback form and the groups of
// classes each source binds.

#include <functional>

#include "foundation/base/delegate.h"

class ScriptBinder;

namespace UIAnimations::detail {

using ScriptAction = Delegate<void()>;

// A script callback as the components take it: empty stays empty.
inline std::function<void()> AnimationAction(const ScriptAction& action) {
    if (!action) return nullptr;
    return [action] { action(); };
}

void BindTweenComponents(ScriptBinder& b);
void BindEntranceStyles(ScriptBinder& b);
void BindDecorations(ScriptBinder& b);

}  // namespace UIAnimations::detail
