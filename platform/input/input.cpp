#include "platform/input/input.h"

namespace engine {
namespace {

Vector3& Pointer() {
    static Vector3 position{};
    return position;
}

}  // namespace

Vector3 Input::MousePosition() {
    return Pointer();
}

void Input::SetMousePosition(Vector3 position) {
    Pointer() = position;
}

void Input::Reset() {
    Pointer() = Vector3::Zero();
}

}  // namespace engine
