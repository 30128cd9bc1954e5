#pragma once
// Every form the check lets pass.
#include <functional>
#include <memory>
#include <vector>

#include "engine.h"

class Render : public Pool::PooledClassObject {};

class Holder : public engine::MonoBehaviour {
public:
    void Arm(engine::GameObject* param);
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::GameObject>> children;
    Pool::PoolRef<Render> render;
    std::unique_ptr<engine::GameObject> owned;
    std::function<void(engine::GameObject*)> onMade;  // a parameter type, not a kept pointer
    void Take(engine::Transform* t);                  // a function
    engine::Transform* Find() const;                  // a function
    Holder& operator=(const Holder&) = delete;        // an operator
    int count = 0;
};

class Manager : public SingletonCS<Manager> {
public:
    void Arm();
    int ticks = 0;
};

struct Plain {
    void Arm();
    engine::LifeToken m_life;
    int n = 0;
};
