// Kinds of derivation the list follows, and heads that are no classes of it.
#include "engine/core.h"

template <class T>
class Singleton : public engine::MonoBehaviour {};

namespace Rw::Mono {
class Curve final : public engine::MonoBehaviour {};
}  // namespace Rw::Mono

class TimerManager : public Singleton<TimerManager> {};

enum class Kind : int { A, B };

class Plain : public std::exception {};

struct Hero : Rw::Mono::Curve, public Plain {
    class Part : public engine::Behaviour {};
};

// class Commented : public engine::MonoBehaviour {
const char* text = "class Quoted : public engine::MonoBehaviour {";
const char* raw = R"(class Raw : public engine::MonoBehaviour {)";

namespace {
class Hidden : public engine::Component {};
}  // namespace
