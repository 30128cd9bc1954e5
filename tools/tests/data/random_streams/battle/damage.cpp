// The battle draws from its own stream.
float Crit() {
    return engine::Random::Value();
}
