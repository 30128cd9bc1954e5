#pragma once
// The element part of the camera step's streaming: beside the map database's obstacles, which the
// map controller makes through the element links as their cull cells come into view, a demo list
// of server records (a main city with skin 2, three villages, two monsters on map slots 1 and 2,
// the world boss and a neutral city, where the camera's gestures come to rest) is made by
// SceneThingsData.CreateElementById and streamed by cull cell. At the first second it prints,
// once, every element SceneThingsData made, by kind in the factory's kind order,
//   elements: <kind> <n>, ...
// and each second, and once more when the step ends,
//   resize: height <h>, city scale <s>, field scale <f>, villages <shown|hidden>
// (the resize manager's camera height, the main city's and the field's current scales, whether a
// village model is active). Stop takes every made element out of streaming and drops it.

#include <memory>

namespace gameclient {

class ElementsDemo {
public:
    ElementsDemo();
    ~ElementsDemo();
    ElementsDemo(const ElementsDemo&) = delete;
    ElementsDemo& operator=(const ElementsDemo&) = delete;

    void Start();
    // Once a second of the streaming step.
    void Second();
    void Stop();

private:
    void Print();
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace gameclient
