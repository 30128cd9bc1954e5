#pragma once
// Python's own file server (python3 -m http.server) on 127.0.0.1 over one folder, for the length
// of a test suite: it picks a free port and says which; killed at the end.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace util_test {

class StaticFileServer {
public:
    explicit StaticFileServer(const std::string& folder) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY,
                                         0);  // its request log
        std::string python = "python3", unbuffered = "-u", module = "-m", name = "http.server", port = "0",
                    bind = "--bind", host = "127.0.0.1", directory = "--directory", dir = folder;
        char* argv[] = {python.data(), unbuffered.data(), module.data(),    name.data(), port.data(),
                        bind.data(),   host.data(),       directory.data(), dir.data(),  nullptr};
        const int spawned = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            throw std::runtime_error("could not start python3");
        }
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        std::string line;
        pollfd pfd{fds[0], POLLIN, 0};
        char c = 0;
        while (line.find('\n') == std::string::npos && ::poll(&pfd, 1, 30000) > 0 &&
               ::read(fds[0], &c, 1) == 1)
            line += c;
        ::close(fds[0]);
        const std::size_t at = line.find(" port ");
        m_port = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 6);
        if (m_port <= 0) {
            Stop();
            throw std::runtime_error("python's http.server did not report its port");
        }
    }
    ~StaticFileServer() { Stop(); }
    StaticFileServer(const StaticFileServer&) = delete;
    StaticFileServer& operator=(const StaticFileServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void Stop() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace util_test
