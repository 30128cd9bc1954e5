// The engine's roots as the sources spell them.
namespace engine {
class Object {};
class Component : public Object {};
// Not a scene component: the enabled flag's base.
class Behaviour : public Component {};
class MonoBehaviour : public Behaviour {};
}  // namespace engine
