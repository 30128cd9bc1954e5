#pragma once
// Every form the check refuses; each line it flags says what the finding names.
#include <functional>
#include <map>
#include <vector>

#include "engine.h"

class Render : public Pool::PooledClassObject {};

class Rig : public engine::MonoBehaviour {
public:
    void Arm();
    void Load();
    engine::Transform* target = nullptr;           // flagged: engine object Transform
    engine::GameObject& root;                      // flagged: engine object GameObject
    std::vector<engine::GameObject*> children;     // flagged: engine object GameObject
    std::map<int, const engine::Transform*> byId;  // flagged: engine object Transform
    Render* render = nullptr;                      // flagged: pooled object Render
    std::vector<std::vector<Render*>> rows;        // flagged: pooled object Render
    static inline Rig* s_instance = nullptr;       // flagged: engine object Rig
};

struct Aggregate {
    engine::GameObject *first, *second;  // flagged: engine object GameObject
};

engine::GameObject* g_last = nullptr;  // flagged: engine object GameObject
