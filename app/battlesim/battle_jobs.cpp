/*
 * Fights a number of battles, either one after another in this process or spread over forked
 * workers, and prints their output in battle order. Each worker sends a finished battle up its own
 * pipe as one frame. The parent polls the pipes, cuts the bytes back into frames and holds early
 * ones in a map until their turn comes. Both ways print through Emit, which also decides whether
 * the run goes on. Buffers must be flushed before the fork, and a pipe's unused ends closed right
 * after it, or output and end-of-file go astray.
 */
#include "app/battlesim/battle_jobs.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <vector>

namespace battlesim {

namespace {

using Status = BattleReport::Status;

// One battle's frame on a worker's pipe: this header, then `outSize` bytes of output and
// `errorSize` bytes of message.
struct FrameHeader {
    // Sent as raw memory. That works because both ends are the same program, one forked from the
    // other.
    std::int32_t index;
    std::int32_t status;
    std::uint32_t outSize;
    std::uint32_t errorSize;
};

struct Worker {
    // -1 in `pid` or `fd` means there is nothing to reap or close. StopWorkers relies on this for
    // workers that were never started.
    pid_t pid = -1;
    int fd = -1;          // the read end of its pipe
    std::string pending;  // bytes read and not yet a whole frame
    bool closed = false;
};

// A pipe may take less than was offered: if 100 bytes are given and 60 accepted, the loop goes on
// with the other 40. An interrupted call is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Everything written to the descriptor since it was emptied, from its start.
std::string ReadCaptured(int fd) {
    std::string text;
    char buffer[1 << 14];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

// Turns an exception into a Failed report, so that a throwing battle ends the run in the same way
// as one that reports its own failure.
BattleReport RunGuarded(const std::function<BattleReport(std::int32_t)>& battle, std::int32_t index) {
    try {
        return battle(index);
    } catch (const std::exception& e) {
        return {Status::Failed, {}, e.what()};
    }
}

// A worker's life: its standard output goes to a scratch file emptied before each battle, and
// what a battle wrote there, with its line, goes up the pipe as one frame.
[[noreturn]] void WorkerMain(int pipeFd, std::int32_t first, std::int32_t step, std::int32_t runs,
                             const std::function<BattleReport(std::int32_t)>& battle) {
    std::FILE* scratch = std::tmpfile();
    // From here on, descriptor 1 is the scratch file. The worker leaves through _exit, so exit
    // handlers and buffers inherited from the parent do not run a second time.
    if (!scratch || ::dup2(::fileno(scratch), STDOUT_FILENO) < 0) ::_exit(3);
    // With 3 jobs and 8 runs, worker 1 fights battles 1, 4 and 7.
    for (std::int32_t index = first; index < runs; index += step) {
        std::cout.flush();
        std::fflush(stdout);
        // The flush comes first, or buffered text of the battle before would land in this one's
        // output. The seek is needed because truncating does not move the write position.
        if (::ftruncate(STDOUT_FILENO, 0) != 0 || ::lseek(STDOUT_FILENO, 0, SEEK_SET) < 0) ::_exit(3);
        BattleReport report = RunGuarded(battle, index);
        std::cout.flush();
        std::fflush(stdout);
        // Stray output goes before the battle's own text, the order in which RunHere prints them.
        const std::string out = ReadCaptured(STDOUT_FILENO) + report.out;
        const FrameHeader header{index, static_cast<std::int32_t>(report.status),
                                 static_cast<std::uint32_t>(out.size()),
                                 static_cast<std::uint32_t>(report.error.size())};
        if (!WriteAll(pipeFd, reinterpret_cast<const char*>(&header), sizeof header) ||
            !WriteAll(pipeFd, out.data(), out.size()) ||
            !WriteAll(pipeFd, report.error.data(), report.error.size()))
            ::_exit(3);
        // The parent ends the run at this battle, so the worker's later ones would not be printed.
        if (report.status == Status::Failed) break;
    }
    ::close(pipeFd);
    ::_exit(0);
}

// The whole frames in a worker's pending bytes, taken out into `done`.
void TakeFrames(Worker& worker, std::map<std::int32_t, BattleReport>& done) {
    for (;;) {
        if (worker.pending.size() < sizeof(FrameHeader)) return;
        // Copied out because the bytes in `pending` need not be aligned for a FrameHeader.
        FrameHeader header;
        std::memcpy(&header, worker.pending.data(), sizeof header);
        // With 10 bytes of output and no message, a frame is 26 bytes: 16 of header and 10 of
        // text. A shorter rest stays in `pending` for the next read.
        const std::size_t size = sizeof header + header.outSize + header.errorSize;
        if (worker.pending.size() < size) return;
        BattleReport report;
        report.status = static_cast<Status>(header.status);
        report.out = worker.pending.substr(sizeof header, header.outSize);
        report.error = worker.pending.substr(sizeof header + header.outSize, header.errorSize);
        done[header.index] = std::move(report);
        worker.pending.erase(0, size);
    }
}

// Closes the pipes and reaps the workers; `stop` ends those still fighting first.
void StopWorkers(std::vector<Worker>& workers, bool stop) {
    for (Worker& worker : workers) {
        // Closed before the wait: a worker blocked on a full pipe then fails its write and ends,
        // where otherwise the wait could last forever.
        if (worker.fd >= 0) ::close(worker.fd);
        worker.fd = -1;
        if (worker.pid > 0) {
            if (stop) ::kill(worker.pid, SIGTERM);
            ::waitpid(worker.pid, nullptr, 0);
            worker.pid = -1;
        }
    }
}

// Prints a battle's output, or its message; false when the run ends there.
bool Emit(const BattleReport& report, bool& unfinished) {
    // A failed battle's output is printed too, and flushed ahead of its message.
    std::cout << report.out << std::flush;
    if (report.status == Status::Failed) {
        std::cerr << report.error << "\n";
        return false;
    }
    // Once set it stays set, so one unfinished battle makes the final answer 1.
    unfinished = unfinished || report.status == Status::Unfinished;
    return true;
}

int RunHere(std::int32_t runs, const std::function<BattleReport(std::int32_t)>& battle) {
    bool unfinished = false;
    for (std::int32_t index = 0; index < runs; ++index)
        if (!Emit(RunGuarded(battle, index), unfinished)) return 2;
    return unfinished ? 1 : 0;
}

}  // namespace

int RunBattleJobs(std::int32_t runs, std::int32_t jobs,
                  const std::function<BattleReport(std::int32_t)>& battle) {
    // Eight jobs for 3 runs become 3. No runs, or a job count below 1, give 1 job, which takes the
    // path without a fork.
    jobs = std::max(1, std::min(jobs, runs));
    if (jobs == 1) return RunHere(runs, battle);

    // A forked child gets a copy of whatever is still buffered. Emptying the buffers first leaves
    // that text with this process alone.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (std::int32_t w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::cerr << "battle-sim: no pipe for worker " << w << ": " << std::strerror(errno) << "\n";
            StopWorkers(workers, true);
            return 2;
        }
        // The parent closes its copy of the write end right after the fork. Otherwise later
        // workers would inherit it, and the pipe would not report its end when its worker exits.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Read ends of earlier workers that stayed open here would keep those workers from
            // noticing that the parent has closed their pipe.
            for (std::int32_t v = 0; v < w; ++v)
                ::close(workers[static_cast<std::size_t>(v)].fd);
            WorkerMain(fds[1], w, jobs, runs, battle);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            std::cerr << "battle-sim: worker " << w << " did not start: " << std::strerror(errno) << "\n";
            StopWorkers(workers, true);
            return 2;
        }
        workers[static_cast<std::size_t>(w)].pid = pid;
        workers[static_cast<std::size_t>(w)].fd = fds[0];
    }

    // Battles that finished ahead of their turn. `next` is the one to be printed next.
    std::map<std::int32_t, BattleReport> done;
    std::int32_t next = 0;
    bool unfinished = false;
    while (next < runs) {
        std::vector<pollfd> polls;
        // Closed workers are left out of `polls`, so this maps a poll slot back to its worker.
        std::vector<std::size_t> owners;
        for (std::size_t w = 0; w < workers.size(); ++w)
            if (!workers[w].closed) {
                polls.push_back({workers[w].fd, POLLIN, 0});
                owners.push_back(w);
            }
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t p = 0; p < polls.size(); ++p) {
            // A hang-up also sets revents. Reading on then delivers what is left in the pipe, and
            // after that 0.
            if (polls[p].revents == 0) continue;
            Worker& worker = workers[owners[p]];
            char buffer[1 << 16];
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                worker.closed = true;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(n));
            TakeFrames(worker, done);
        }
        // If battles 1 and 2 are waiting and 0 arrives, this prints 0, 1 and 2 in one go.
        for (auto it = done.find(next); it != done.end(); it = done.find(next)) {
            const bool goOn = Emit(it->second, unfinished);
            done.erase(it);
            ++next;
            if (!goOn) {
                StopWorkers(workers, true);
                return 2;
            }
        }
    }
    // When battles are missing, workers may still be running and are ended first. Otherwise this
    // just closes the pipes and reaps.
    StopWorkers(workers, next < runs);
    if (next < runs) {
        std::cerr << "battle-sim: a worker ended before battle " << next << " was fought\n";
        return 2;
    }
    return unfinished ? 1 : 0;
}

}  // namespace battlesim
