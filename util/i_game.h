#pragma once
// An empty game component.

#include "util/abs_com_mono.h"

class IGame : public AbsComMono {
private:
    void Start() override;
    void Update() override;
};
