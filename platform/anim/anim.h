#pragma once
// Animation as state: curves, clips, Animation and the Animator.

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/anim/wrap_mode.h"
