#pragma once
// A small stand-in of the engine's object model: enough for the check to know its classes (and for
// the headers of this fixture to compile on their own).
namespace engine {
class Object {};
class Component : public Object {};
class Transform : public Component {};
class GameObject : public Object {};
class MonoBehaviour : public Component {};
template <class T>
class Ref {};
class LifeToken {};
}  // namespace engine

namespace Pool {
class PooledClassObject {};
template <class T>
class PoolRef {};
}  // namespace Pool

template <class T>
class SingletonCS {};
