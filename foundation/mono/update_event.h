#pragma once
// The per-frame callback that the boot entry component calls with the frame's scaled delta time
// (seconds), in the order the callbacks were added.

#include "foundation/base/delegate.h"

using UpdateEvent = Delegate<void(float)>;
