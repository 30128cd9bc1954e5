#pragma once
// A local server started for the length of a test suite: run from PATH with its standard output on
// a pipe, ready once it has printed its first line (which says where it listens), killed at the end.
// Its standard input is a pipe held open until then, so a server that ends when its input closes
// (tools/demo_server) lives as long as this object, also under a test runner whose input is empty.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace engine::test {

class ServerProcess {
public:
    // quietErrors sends its standard error (a request log, say) to /dev/null.
    ServerProcess(std::vector<std::string> args, bool quietErrors) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        int in[2];
        if (::pipe(in) != 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            throw std::runtime_error("pipe failed");
        }
        ::fcntl(in[1], F_SETFD, FD_CLOEXEC);
        m_stdin = in[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        if (quietErrors) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ::close(in[0]);
        if (spawned != 0) {
            ::close(fds[0]);
            ::close(m_stdin);
            m_stdin = -1;
            m_pid = -1;
            throw std::runtime_error("could not start " + args[0]);
        }
        pollfd pfd{fds[0], POLLIN, 0};
        char c = 0;
        // The cap keeps a broken interpreter from hanging the suite.
        while (m_firstLine.find('\n') == std::string::npos && ::poll(&pfd, 1, 30000) > 0 &&
               ::read(fds[0], &c, 1) == 1)
            m_firstLine += c;
        ::close(fds[0]);
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // What it printed first (with its newline), empty when it printed nothing.
    const std::string& FirstLine() const { return m_firstLine; }

private:
    void Stop() {
        if (m_stdin >= 0) ::close(m_stdin);
        m_stdin = -1;
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_stdin = -1;  // the write end of its standard input
    std::string m_firstLine;
};

}  // namespace engine::test
