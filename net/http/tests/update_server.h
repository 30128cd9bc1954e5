#pragma once
// tools/demo_server for the download tests of this folder: its update route serves a scratch
// folder (ranges, test switches), its state tells what arrived.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace httptest {

class UpdateServer {
public:
    explicit UpdateServer(const std::string& updateFolder)
        : m_process({"python3", std::string(engine::test::SourceDir()) + "/tools/demo_server/demo_server.py",
                     "--update", updateFolder},
                    false) {
        const std::string& line = m_process.FirstLine();
        const auto at = line.find("http=");
        if (line.rfind("demo-server ", 0) != 0 || at == std::string::npos)
            throw std::runtime_error("the demo server did not say where it listens: " + line);
        const auto end = line.find_first_of(" \n", at);
        m_base = "http://" + line.substr(at + 5, end - at - 5);
    }

    std::string Url(const std::string& name) const { return m_base + "/update/" + name; }
    // A test switch of the next requests of /update/<name>.
    void Switch(const std::string& name, nlohmann::json switch_) const {
        switch_["path"] = "/update/" + name;
        engine::HttpClient::Send(
            engine::HttpRequest::PostJson(m_base + "/sim/update/switch", switch_.dump()));
    }
    // The update requests that arrived: [{"path", "range", ...}].
    nlohmann::json Requests() const {
        const engine::HttpResponse r =
            engine::HttpClient::Send(engine::HttpRequest::Get(m_base + "/sim/state"));
        if (!r.Succeeded()) throw std::runtime_error("no state from the demo server: " + r.error);
        return nlohmann::json::parse(r.Text())["update"]["requests"];
    }

private:
    engine::test::ServerProcess m_process;
    std::string m_base;
};

}  // namespace httptest
