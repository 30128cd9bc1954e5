#pragma once
// Engine math with the engine's conventions: vectors, quaternions, matrices, rects, bounds, colours, rays
// and Mathf.
// All of the engine's maths types in one include.

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/plane.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/rect_offset.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
