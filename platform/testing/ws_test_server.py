#!/usr/bin/env python3
"""A small WebSocket server for the WebSocket client tests (python3-websockets).

Binds 127.0.0.1 on two free ports and prints them on one line, "<ws port> <silent port>", then
serves until killed:
  ws://127.0.0.1:<ws port>/echo    sends every message back as it came (text as text)
  ws://127.0.0.1:<ws port>/close   closes the connection (code 1000) right after the handshake
  <silent port>                    accepts TCP connections and never answers (a handshake time-out)
"""
import asyncio
import socket
import sys

import websockets


async def handler(websocket, path=None):
    path = path or getattr(websocket, "path", "/")
    if path.startswith("/close"):
        await websocket.close(1000, "bye")
        return
    try:
        async for message in websocket:
            await websocket.send(message)
    except websockets.ConnectionClosed:
        pass


async def main():
    silent = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    silent.bind(("127.0.0.1", 0))
    silent.listen(16)  # never accepted: the kernel completes the TCP handshake, nobody speaks
    async with websockets.serve(handler, "127.0.0.1", 0) as server:
        port = server.sockets[0].getsockname()[1]
        print(port, silent.getsockname()[1], flush=True)
        await asyncio.Future()


if __name__ == "__main__":
    sys.exit(asyncio.run(main()))
