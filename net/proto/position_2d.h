#pragma once
// Positions carried by server messages: map battles in world units, the action mode in hundredths.

struct Position2D {
    float x = 0.0f;
    float y = 0.0f;
};

struct ArgpPosition2D {
    float x = 0.0f;
    float y = 0.0f;
};
