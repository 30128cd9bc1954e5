#pragma once
// Named messages to the components of one object (the engine's SendMessage without arguments) and
// the search by tag. A component hears a name by deriving from IMessageReceiver and answering
// true for the names it declares; an object without such a component is not an error.

#include <string_view>

namespace engine {

class GameObject;

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    // Runs the handler of `name` and answers true, or answers false when it declares none.
    virtual bool OnMessage(std::string_view name) = 0;

protected:
    IMessageReceiver() = default;
    IMessageReceiver(const IMessageReceiver&) = default;
    IMessageReceiver& operator=(const IMessageReceiver&) = default;
};

// Sends `name` to every component of `go` that declares it, in component order (disabled ones
// too, once their Awake ran; a handler that throws is logged and the next one still hears it).
// Answers how many heard it; 0 for a missing or destroyed object.
int SendMessage(GameObject* go, std::string_view name);

// The first active object (in creation order) whose tag is `tag`; null when none.
GameObject* FindWithTag(std::string_view tag);

}  // namespace engine
