// Draws a window may and may not make; each line the check flags says so.
#include "platform/base/random.h"

void Window::Show() {
    const float wobble = engine::Random::Range(-0.05f, 0.05f);  // flagged
    const float ok = engine::UiRandom::Range(-0.05f, 0.05f);
    engine::Random::InitState(7);                           // seeding is no draw
    const engine::RandomState s = engine::Random::State();  // nor is reading the state
    const int tip = PresentationRandom::Range(0, 3);
}

void Window::Hide() {
    const engine::Vector3 v = engine::Random::OnUnitSphere();  // flagged
}
