#pragma once
// Became-visible and became-invisible notices. Nothing is rendered headless: whoever decides that
// an object's renderer came into or left a camera's view (a renderer stand-in, a test) reports it
// here, and the object's receivers are told.

namespace engine {

class GameObject;

// The callbacks a MonoBehaviour takes by also deriving from this interface.
class VisibilityReceiver {
public:
    virtual ~VisibilityReceiver() = default;

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

struct VisibilityEvents {
    // Tells the receivers on go (active in the hierarchy; nothing otherwise).
    static void BecameVisible(GameObject* go);
    static void BecameInvisible(GameObject* go);
};

}  // namespace engine
