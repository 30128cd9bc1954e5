/*
 * Starts a Python HTTP server as a child process and learns its port from the first line on its
 * standard output, read through a pipe. The constructor returns once a port above zero is known
 * and throws otherwise; Url then builds addresses from that port, and the destructor ends the
 * child.
 */
#pragma once
// Runs tests/data/http_test_server.py on 127.0.0.1 for the length of a test suite: started with a
// free port it picks itself, ready once it has printed that port, killed at the end.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

extern char** environ;

namespace engine::test {

class HttpTestServer {
public:
    HttpTestServer() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string script = std::string(RW_TEST_DATA_DIR) + "/http_test_server.py";
        char python[] = "python3";
        char* argv[] = {python, script.data(), nullptr};
        const int spawned = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ);
        // The parent's write end is closed before reading, so that a child that dies early ends
        // the pipe instead of leaving the read waiting.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            throw std::runtime_error("could not start python3");
        }
        std::string line;
        pollfd pfd{fds[0], POLLIN, 0};
        char c = 0;
        // The cap keeps a broken interpreter from hanging the suite.
        while (line.find('\n') == std::string::npos && ::poll(&pfd, 1, 30000) > 0 &&
               ::read(fds[0], &c, 1) == 1)
            line += c;
        ::close(fds[0]);
        // An empty line or one that does not begin with a number gives 0, which the check below
        // rejects.
        m_port = std::atoi(line.c_str());
        if (m_port <= 0) {
            // A constructor that throws gets no destructor call, so the child has to be ended
            // here.
            Stop();
            throw std::runtime_error("the test HTTP server did not report its port");
        }
    }
    ~HttpTestServer() { Stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void Stop() {
        // Makes a second call harmless and keeps -1 away from kill, which would take it as every
        // process it may signal.
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        // Waiting reaps the child, so it does not stay behind as a zombie.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace engine::test
