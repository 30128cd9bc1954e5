/*
 * Two draws: Random is flagged here, TweenRandom is not.
 */
namespace engine {

Vector3 ShakeKeys() {
    return Random::InsideUnitSphere();  // flagged
}

Vector3 Other() {
    return TweenRandom::InsideUnitSphere();
}

}  // namespace engine
