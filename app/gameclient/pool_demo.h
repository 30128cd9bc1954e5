#pragma once
// The client's model pool: made at start-up with the EntityPath config read; on the demo scene each
// beat of the "Scout" takes a "DemoUnit" from the pool and gives it back barred from reuse for a
// moment. When the client quits it prints "pool: <n> pops, <k> distinct objects" to stdout.

namespace gameclient {

// Needs a running player and the demo scene; a scene without a "Scout" only gets the pool.
void StartPoolDemo();

}  // namespace gameclient
