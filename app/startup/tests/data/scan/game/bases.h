#include "game/units.h"

// The base of the windows.
// Not a scene component: a base, made only as its subclasses.
template <class T>
class WindowBaseOf : public engine::MonoBehaviour {};

// Not a scene component: the base of the panels.
class PanelBase : public TimerManager {};

class Panel : public PanelBase {};
