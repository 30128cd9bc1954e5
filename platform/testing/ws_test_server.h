#pragma once
// Runs platform/testing/ws_test_server.py (python3-websockets) on 127.0.0.1 for a test suite: an
// echo route, a route the server closes, and a port that accepts TCP and never answers.

#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace engine::test {

class WsTestServer {
public:
    WsTestServer()
        : m_process(
              {Python(), std::string(engine::test::SourceDir()) + "/platform/testing/ws_test_server.py"},
              false) {
        std::istringstream ports(m_process.FirstLine());
        ports >> m_port >> m_silentPort;
        if (m_port <= 0 || m_silentPort <= 0)
            throw std::runtime_error("the test WebSocket server did not report its ports");
    }

    std::string Url(const std::string& path) const {
        return "ws://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string SilentUrl() const { return "ws://127.0.0.1:" + std::to_string(m_silentPort) + "/"; }

private:
    // The system's interpreter, where the Debian package put the module (a PATH python3 may be
    // another installation).
    static std::string Python() {
        return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    }

    ServerProcess m_process;
    int m_port = 0;
    int m_silentPort = 0;
};

}  // namespace engine::test
