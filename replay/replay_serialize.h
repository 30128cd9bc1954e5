#pragma once
// Binds the replay record types to their readers and writers in the binary serializer.

class ReplaySerialize {
public:
    // The fourteen record types, in a fixed order; registering again replaces.
    static void Regist();
};
