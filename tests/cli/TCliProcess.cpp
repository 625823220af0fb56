/*
 * Starts a program as a child with posix_spawn, with standard input from /dev/null and standard
 * output and error going to pipes or to named files. It then drains both pipes until they close or
 * a deadline passes, and reaps the child into a TCliResult. The public constructor and Run put the
 * tool path in front of the arguments, and RunProgram takes a full argv. RunOnTerminal sends one
 * stream to a pseudo-terminal and reads that terminal once the child has been reaped. The
 * destructor kills and reaps any child that Wait has not reaped, and TScratchFolder gives each
 * test a fresh folder.
 */
#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// Both ends are close-on-exec, so the child keeps only the copies that the dup2 file actions place
// on descriptors 1 and 2; this struct never closes either end itself.
struct TPipe {
    int Read = -1;
    int Write = -1;
    TPipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        Read = fds[0];
        Write = fds[1];
    }
};

// Starts from the parent's environment. For each "NAME=value" setting it drops every entry that
// begins with "NAME=" and then adds the setting, unless the setting is just "NAME=". Example:
// "LANG=C" replaces any LANG, while "LANG=" only removes it.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e)
        result.emplace_back(*e);
    for (const std::string& setting : extra) {
        const std::string name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(result, [&](const std::string& s) { return s.starts_with(name); });
        if (setting.size() > name.size())
            result.push_back(setting);
    }
    return result;
}

// The pointers point into strings, so that vector must outlive the result and must not be changed;
// the trailing null ends the list, as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::vector<std::string> WithTool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VANTREL_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

} // namespace

std::string TCliProcess::ToolPath() {
    return VANTREL_CLI_PATH;
}

std::string TCliProcess::DataPath(const std::string& name) {
    return std::string(VANTREL_CLI_DATA) + "/" + name;
}

TCliProcess::TCliProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& outputPath)
    : TCliProcess(WithTool(args), env, outputPath, true) {}

TCliResult TCliProcess::RunProgram(const std::vector<std::string>& argv) {
    return TCliProcess(argv, {}, {}, true).Wait();
}

// The unnamed bool only sets this overload apart from the public constructor. argv[0] must be a
// full path, because posix_spawn does not search PATH.
TCliProcess::TCliProcess(std::vector<std::string> argv, const std::vector<std::string>& env,
                         const std::string& outputPath, bool, const std::string& errorPath) {
    TPipe out;
    TPipe err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputPath.empty())
        posix_spawn_file_actions_adddup2(&actions, out.Write, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY, 0);
    if (errorPath.empty())
        posix_spawn_file_actions_adddup2(&actions, err.Write, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY, 0);

    std::vector<std::string> envp = Environment(env);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);
    const int rc = posix_spawn(&FPid, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                               envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends are closed even when spawning failed, so each read end reaches end
    // of file once the child's copy closes; without this, Wait would only stop at its timeout.
    close(out.Write);
    close(err.Write);
    FOut = out.Read;
    FErr = err.Read;
    if (rc != 0) {
        FPid = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
}

// FPid is still positive only when Wait never reaped the child, which is then killed and reaped so
// no zombie outlives the test.
TCliProcess::~TCliProcess() {
    if (FPid > 0) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
    if (FOut >= 0)
        close(FOut);
    if (FErr >= 0)
        close(FErr);
}

// Reads the hexadecimal SigCgt mask of caught signals, where bit n-1 stands for signal n; SIGINT
// is 2, so bit 1 is tested. Returns false when the file or the line is missing, for example once
// the child has been reaped.
bool TCliProcess::CatchesInterrupt() const {
    std::ifstream status("/proc/" + std::to_string(FPid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("SigCgt:"))
            continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask & (1ULL << (SIGINT - 1))) != 0;
    }
    return false;
}

// Polls both pipes with the time left until the deadline and appends whatever each read returns. A
// read of zero or an error closes that pipe and sets its field to -1, which poll then ignores. The
// loop ends when both pipes are closed, when the deadline passes or when poll fails.
TCliResult TCliProcess::Wait(std::chrono::seconds timeout) {
    TCliResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    while (FOut >= 0 || FErr >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left.count())) < 0)
            break;
        for (int k = 0; k < 2; ++k) {
            int& fd = k == 0 ? FOut : FErr;
            if (fd < 0 || fds[k].revents == 0)
                continue;
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                (k == 0 ? result.Out : result.Err).append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fd);
                fd = -1;
            }
        }
    }
    if (FOut >= 0 || FErr >= 0)
        kill(FPid, SIGKILL); // ran past the timeout
    // Status keeps its -1 and Signal keeps its 0 unless waitpid reports a normal exit or a
    // terminating signal, respectively.
    int status = 0;
    waitpid(FPid, &status, 0);
    // Cleared so the destructor neither kills nor waits again.
    FPid = -1;
    if (WIFEXITED(status))
        result.Status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.Signal = WTERMSIG(status);
    return result;
}

TCliResult TCliProcess::Run(const std::vector<std::string>& args,
                            const std::vector<std::string>& env) {
    return TCliProcess(args, env).Wait();
}

namespace {

// Closes a descriptor on every way out.
struct TDescriptor {
    int Fd = -1;
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor() {
        if (Fd >= 0)
            close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
};

} // namespace

// The slave is set to raw mode and given 24 rows and the requested columns before the child
// starts, so the tool sees that width. The master is read only after the child has been reaped and
// the slave closed.
TCliResult TCliProcess::RunOnTerminal(const std::vector<std::string>& args,
                                      const std::vector<std::string>& env, unsigned short columns,
                                      bool errorOnTerminal) {
    TDescriptor master(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (master.Fd < 0 || grantpt(master.Fd) != 0 || unlockpt(master.Fd) != 0)
        throw std::runtime_error("no pseudo-terminal");
    const std::string slaveName = ptsname(master.Fd);
    TCliResult result;
    {
        TDescriptor slave(open(slaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        if (slave.Fd < 0)
            throw std::runtime_error("cannot open " + slaveName);
        // Raw, so that the output arrives as written (no LF to CR LF).
        termios mode{};
        tcgetattr(slave.Fd, &mode);
        cfmakeraw(&mode);
        tcsetattr(slave.Fd, TCSANOW, &mode);
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        ioctl(slave.Fd, TIOCSWINSZ, &size);
        // The child opens the terminal stream by its path rather than inheriting slave.Fd, which
        // is close-on-exec; the other stream still goes to a pipe.
        TCliProcess process(WithTool(args), env, errorOnTerminal ? std::string() : slaveName, true,
                            errorOnTerminal ? slaveName : std::string());
        // The test's outputs are far smaller than the terminal's buffer, so the child never
        // blocks before it exits.
        result = process.Wait();
    }
    // This field is empty after Wait, because its pipe never had a writer in the child.
    std::string& shown = errorOnTerminal ? result.Err : result.Out;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(master.Fd, buffer, sizeof buffer);
        if (got <= 0)
            break; // EIO once the terminal's other side is closed and drained
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    return result;
}

// The name joins the process id and the current test's name, so separate tests and concurrent runs
// get separate folders. Any leftover with the same name is removed first. This must be built while
// a test runs, because current_test_info is used.
TScratchFolder::TScratchFolder() {
    FPath = std::filesystem::path(testing::TempDir()) /
            ("vantreldiff-cli-" + std::to_string(getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath / "tmp");
}

// Errors are ignored so the destructor never throws.
TScratchFolder::~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}
