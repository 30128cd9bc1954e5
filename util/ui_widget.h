#pragma once
// The UI helper component of windows. Only the type is here, so that lookups below the UI can name
// it; the UI framework owns the class and gives it its members when it is built.

#include "platform/core/mono_behaviour.h"

class UIWidget : public engine::MonoBehaviour {};
