#pragma once

// All of the engine's maths types in one include.

#include "platform/bounds.h"
#include "platform/color.h"
#include "platform/mathf.h"
#include "platform/matrix4x4.h"
#include "platform/quaternion.h"
#include "platform/rect.h"
#include "platform/rect_offset.h"
#include "platform/vector2.h"
#include "platform/vector3.h"
#include "platform/vector4.h"
