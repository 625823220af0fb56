#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Runs the built vantreldiff-cli as a child process and collects what it printed.
struct TCliResult {
    int Status = -1; // exit status, -1 when the process did not exit normally
    int Signal = 0;  // the signal that ended it, if one did
    std::string Out;
    std::string Err;
};

class TCliProcess {
public:
    // Starts the tool with args; env holds extra NAME=value settings (and NAME= to unset NAME).
    // Standard output goes to a pipe, or to the file outputPath when one is given.
    explicit TCliProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {},
                         const std::string& outputPath = {});
    ~TCliProcess();
    TCliProcess(const TCliProcess&) = delete;
    TCliProcess& operator=(const TCliProcess&) = delete;

    pid_t Pid() const { return FPid; }
    // True once the child has installed a handler for SIGINT (read from /proc).
    bool CatchesInterrupt() const;
    // Reads the output to its end and waits; the child is killed when it outlives the timeout.
    TCliResult Wait(std::chrono::seconds timeout = std::chrono::seconds(60));

    static TCliResult Run(const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {});
    // Runs another program the same way: argv[0] is its full path. For reference tools.
    static TCliResult RunProgram(const std::vector<std::string>& argv);
    // As Run, with standard output on a pseudo-terminal of the given width; with errorOnTerminal,
    // standard error goes there instead (and what the terminal got is in Err).
    static TCliResult RunOnTerminal(const std::vector<std::string>& args,
                                    const std::vector<std::string>& env, unsigned short columns,
                                    bool errorOnTerminal = false);
    static std::string ToolPath();
    static std::string DataPath(const std::string& name);

private:
    TCliProcess(std::vector<std::string> argv, const std::vector<std::string>& env,
                const std::string& outputPath, bool, const std::string& errorPath = {});

    pid_t FPid = -1;
    int FOut = -1;
    int FErr = -1;
};

// A fresh folder for one test (with a "tmp" folder inside), removed when the test ends.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};
