#pragma once
// A camera's field of view (or orthographic size) set between two values by the screen's aspect
// when the component starts: Aspect_9_16 on a 9:16 portrait screen, Aspect_10_23 on a 10:23 one,
// the nearer of the two beyond either end.

#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

class CameraAspect : public AbsComMono {
public:
    void Start() override;

    float Aspect_9_16 = 0.0f;
    float Aspect_10_23 = 0.0f;

    RW_PATCH_BASE(CameraAspect, AbsComMono, Start, void());
};
