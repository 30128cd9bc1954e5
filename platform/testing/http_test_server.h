#pragma once
// Runs platform/testing/http_test_server.py on 127.0.0.1 for the length of a test suite: started with a
// free port it picks itself, ready once it has printed that port, killed at the end.

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace engine::test {

class HttpTestServer {
public:
    HttpTestServer()
        : m_process(
              {"python3", std::string(engine::test::SourceDir()) + "/platform/testing/http_test_server.py"},
              false) {
        m_port = std::atoi(m_process.FirstLine().c_str());
        if (m_port <= 0) throw std::runtime_error("the test HTTP server did not report its port");
    }

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    ServerProcess m_process;  // stopped when construction fails too
    int m_port = 0;
};

}  // namespace engine::test
