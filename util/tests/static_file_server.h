#pragma once
// Python's own file server (python3 -m http.server) on 127.0.0.1 over one folder, for the length
// of a test suite: it picks a free port and says which; killed at the end.

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/testing/server_process.h"

namespace util_test {

class StaticFileServer {
public:
    explicit StaticFileServer(const std::string& folder)
        : m_process({"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder},
                    true) {
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        const std::string& line = m_process.FirstLine();
        const std::size_t at = line.find(" port ");
        m_port = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 6);
        if (m_port <= 0) throw std::runtime_error("python's http.server did not report its port");
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    engine::test::ServerProcess m_process;  // stopped when construction fails too
    int m_port = 0;
};

}  // namespace util_test
