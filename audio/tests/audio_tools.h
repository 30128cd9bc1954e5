#pragma once
// Sound files made by the real tools (sox, lame, mpg123, soxi), the lines the engine log wrote,
// and the demo server for the length of a test.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/debug_log.h"
#include "platform/http/http_client.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace audiotest {

inline std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

inline void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// The first line a command prints.
inline std::string Output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    char buffer[256] = {};
    std::string out = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    ::pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// A tone of `seconds` at `rate` with `channels`, as MP3 at 128 kbps (sox, then lame).
inline std::filesystem::path MakeMp3(const std::filesystem::path& folder, const std::string& name, int rate,
                                     int channels, double seconds) {
    const auto wav = folder / (name + ".src.wav");
    const auto mp3 = folder / (name + ".mp3");
    Run("sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 " + Quoted(wav) +
        " synth " + std::to_string(seconds) + " sine 440 sine 660 gain -3");
    Run("lame --quiet -b 128 " + Quoted(wav) + " " + Quoted(mp3));
    std::filesystem::remove(wav);
    return mp3;
}

inline std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line the engine log writes while it lives.
class LogLines {
public:
    LogLines()
        : m_id(engine::LogSink::AddListener([this](const engine::LogMessage& m) {
              std::lock_guard lock(m_mutex);
              m_lines.emplace_back(m.text);
          })) {}
    ~LogLines() { engine::LogSink::RemoveListener(m_id); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Has(const std::string& part) const {
        std::lock_guard lock(m_mutex);
        for (const auto& line : m_lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::uint64_t m_id;
};

// tools/demo_server serving `audioFolder` under /audio/.
class DemoServer {
public:
    explicit DemoServer(const std::filesystem::path& audioFolder)
        : m_process({"python3", std::string(engine::test::SourceDir()) + "/tools/demo_server/demo_server.py",
                     "--audio", audioFolder.string()},
                    true) {
        const std::string& line = m_process.FirstLine();
        const auto at = line.find("http=");
        if (at == std::string::npos) throw std::runtime_error("the demo server did not start: " + line);
        const auto end = line.find_first_of(" \n", at);
        m_base = "http://" + line.substr(at + 5, end - at - 5);
    }
    const std::string& Base() const { return m_base; }
    // The names asked for under /audio/, in arrival order.
    std::vector<std::string> AudioGets() const {
        const engine::HttpResponse r =
            engine::HttpClient::Send(engine::HttpRequest::Get(m_base + "/sim/state"));
        return nlohmann::json::parse(r.Text())["audio"]["gets"].get<std::vector<std::string>>();
    }

private:
    engine::test::ServerProcess m_process;
    std::string m_base;
};

}  // namespace audiotest
