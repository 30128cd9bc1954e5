#pragma once
// The construction factories of the map battles' class-object pools, installed when the world
// map's game controller starts: the pools then build their objects with the constructors.

class ClassObjPoolRegister {
public:
    ClassObjPoolRegister() = delete;
    // Installs the factories (the same function objects again on a later call).
    static void OnRegister();
};
