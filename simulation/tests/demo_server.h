/*
 * Runs a Python script as a child process for the lifetime of one object and lets a test talk to
 * it over HTTP through a base address, a state query and a post that queues a snapshot. The
 * constructor throws unless the process announces itself in the expected form, so State and Queue
 * can rely on m_base being set.
 */
#pragma once
// tools/demo_server on 127.0.0.1 for the length of a test: started with its options, its address
// taken from its first line, its state read as JSON.

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/http/http_client.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace simulation_test {

inline std::vector<std::string> DemoServerArgs(std::vector<std::string> options) {
    std::vector<std::string> args = {
        "python3", std::string(engine::test::SourceDir()) + "/tools/demo_server/demo_server.py"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

class DemoServer {
public:
    explicit DemoServer(std::vector<std::string> options = {})
        : m_process(DemoServerArgs(std::move(options)), false) {
        const std::string& line = m_process.FirstLine();
        const std::string key = "http=";
        const auto at = line.find(key);
        if (line.rfind("demo-server ", 0) != 0 || at == std::string::npos)
            throw std::runtime_error("the demo server did not say where it listens: " + line);
        // For "demo-server http=h:80 x", at is 12 and end is 21, so substr(17, 4) gives "h:80". If
        // nothing follows the address, end is npos and substr stops at the end of the line.
        const auto end = line.find_first_of(" \n", at);
        m_base = "http://" + line.substr(at + key.size(), end - at - key.size());
    }

    const std::string& Base() const { return m_base; }
    nlohmann::json State() const {
        const engine::HttpResponse r =
            engine::HttpClient::Send(engine::HttpRequest::Get(m_base + "/sim/state"));
        if (!r.Succeeded()) throw std::runtime_error("no state from the demo server: " + r.error);
        return nlohmann::json::parse(r.Text());
    }
    void Queue(const std::string& snapshot) const {
        engine::HttpClient::Send(
            engine::HttpRequest::Post(m_base + "/sim/peak/queue", snapshot, "application/json"));
    }

private:
    engine::test::ServerProcess m_process;
    std::string m_base;
};

}  // namespace simulation_test
