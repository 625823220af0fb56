// The tool's error lines name the file at fault and say what went wrong in plain words.

#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Write(const TScratchFolder& scratch, const std::string& name, const std::string& text) {
    const std::string path = (scratch.Path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void ExpectOneLine(const TCliResult& r, const std::string& part) {
    EXPECT_EQ(r.Status, 2) << r.Err;
    EXPECT_TRUE(r.Err.starts_with("vantreldiff-cli: ")) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_NE(r.Err.find(part), std::string::npos) << r.Err;
}

// "does not exist" only for a file that is not there; otherwise what the system said.
TEST(CliErrors, AFileThatCannotBeOpenedIsToldInTheSystemsWords) {
    TScratchFolder scratch;
    const std::string a = Write(scratch, "a.txt", "a\n");
    const std::string loop = (scratch.Path() / "loop").string();
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const struct {
        std::string Name;
        std::string Part;
    } cases[] = {
        {(scratch.Path() / "gone.txt").string(), "gone.txt\" does not exist"},
        {loop, "\"" + loop + "\": Too many levels of symbolic links"},
        {a + "/x", "\"" + a + "/x\": Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectOneLine(TCliProcess::Run({a, c.Name}), c.Part);
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_NO_ADDRESS_LIMIT 1
#endif
#endif

// A file whose lines do not fit in the memory left: the file is named, not "std::bad_alloc".
TEST(CliErrors, OutOfMemoryNamesTheFile) {
#ifdef VANTREL_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit allows";
#else
    TScratchFolder scratch;
    // Sixteen million empty lines: their line starts alone take 128 MB.
    const std::string many = Write(scratch, "many.txt", std::string(16'000'000, '\n'));
    const std::string one = Write(scratch, "one.txt", "x\n");
    const TCliResult r =
        TCliProcess::RunProgram({"/bin/sh", "-c", "ulimit -v 131072 && exec \"$0\" \"$1\" \"$2\"",
                                 TCliProcess::ToolPath(), many, one});
    ExpectOneLine(r, "Out of memory reading file \"" + many + "\"");
#endif
}

// The input is cut short while its lines are being printed: the line blames the input, not the
// output ("write error: Bad address").
TEST(CliErrors, AnInputThatShrinksWhilePrintedIsBlamed) {
    TScratchFolder scratch;
    std::string text;
    for (int i = 0; i < 40'000; ++i)
        text += "line number " + std::to_string(i) + " of the file that will be cut short\n";
    const std::string big = Write(scratch, "big.txt", text);
    const std::string empty = Write(scratch, "empty.txt", "");
    // The output goes into a FIFO the test reads only once the tool is printing and blocked.
    const std::string fifo = (scratch.Path() / "out").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    TCliProcess tool({big, empty}, {}, fifo);
    int waiting = 0;
    for (int tries = 0; tries < 1000 && waiting < 65536; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(::ioctl(reader, FIONREAD, &waiting), 0);
    }
    ASSERT_GE(waiting, 65536) << "the tool never filled the pipe";
    fs::resize_file(big, 0);
    ::fcntl(reader, F_SETFL, 0);
    char chunk[65536];
    while (::read(reader, chunk, sizeof chunk) > 0) {
    }
    ::close(reader);
    const TCliResult r = tool.Wait();
    ExpectOneLine(r, "file \"" + big + "\" shrank while it was being read");
}

} // namespace
