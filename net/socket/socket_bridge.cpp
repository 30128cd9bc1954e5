/*
 * Gives Start a body with nothing but its patch hook.
 */
#include "net/socket/socket_bridge.h"

void SocketBridge::Start() {
    RW_PATCH(SocketBridge, Start);
}
