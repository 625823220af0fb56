// The progress line on a terminal: its writer directly, and the tool on a pseudo-terminal.

#include "TProgressLine.h"

#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// What the writer wrote into a pipe.
class TProgressLineTest : public testing::Test {
protected:
    TProgressLineTest() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_NONBLOCK), 0);
        FRead = fds[0];
        FWrite = fds[1];
    }
    ~TProgressLineTest() override {
        ::close(FRead);
        ::close(FWrite);
    }
    std::string Written() const {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(FRead, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

    int FRead = -1;
    int FWrite = -1;
};

TEST_F(TProgressLineTest, RewritesOneLineAndWipesItBeforeAnythingElse) {
    TProgressLine line(FWrite, true, 0ms);
    line.Tick();
    EXPECT_EQ(Written(), "\rvantreldiff-cli: comparing, 0%");
    line.Show(42);
    line.Show(42);
    line.Tick();
    EXPECT_EQ(Written(), "\rvantreldiff-cli: comparing, 42%") << "an unchanged figure is not drawn";
    line.Show(7);
    EXPECT_EQ(Written(), "\rvantreldiff-cli: comparing, 7% ") << "the longer text is covered";
    line.Show(250);
    EXPECT_EQ(Written(), "\rvantreldiff-cli: comparing, 99%");
    line.Clear();
    EXPECT_EQ(Written(), "\r" + std::string(31, ' ') + "\r");
    line.Clear();
    EXPECT_EQ(Written(), "");
}

TEST_F(TProgressLineTest, NothingBeforeTheDelayOrWhenNotShown) {
    {
        TProgressLine early(FWrite, true, 1h);
        early.Show(50);
        early.Tick();
    }
    {
        TProgressLine off(FWrite, false, 0ms);
        off.Show(50);
        off.Tick();
    }
    EXPECT_EQ(Written(), "");
    EXPECT_FALSE(TProgressLine::Wanted(true, FWrite)) << "a pipe is not a terminal";
}

// A pair whose comparison takes some search steps: with the delay set to nothing, the line shows
// on a terminal and is wiped before the tool ends; --no-progress and a pipe show nothing.
TEST(CliProgress, ShownOnATerminalOnlyAndWipedBeforeTheEnd) {
    TScratchFolder scratch;
    const std::string a = (scratch.Path() / "a.txt").string();
    const std::string b = (scratch.Path() / "b.txt").string();
    {
        std::ofstream first(a), second(b);
        for (int i = 0; i < 2000; ++i) {
            first << "line " << i << "\n";
            second << "line " << (i % 3 == 0 ? i + 7 : i) << "\n";
        }
    }
    const std::vector<std::string> env = {"VANTREL_PROGRESS_DELAY_MS=0"};
    const TCliResult shown = TCliProcess::RunOnTerminal({a, b}, env, 80, true);
    EXPECT_EQ(shown.Status, 1);
    EXPECT_TRUE(shown.Err.starts_with("\rvantreldiff-cli: comparing, ")) << shown.Err;
    // The last thing written wipes the line: "\r", spaces over its whole width, "\r".
    ASSERT_TRUE(shown.Err.ends_with(" \r")) << shown.Err;
    const std::size_t wipe = shown.Err.rfind('\r', shown.Err.size() - 2);
    EXPECT_EQ(shown.Err.find_first_not_of(' ', wipe + 1), shown.Err.size() - 1) << shown.Err;
    EXPECT_GE(shown.Err.size() - 2 - wipe, std::string("vantreldiff-cli: comparing, 0%").size());
    EXPECT_FALSE(shown.Out.empty());

    const TCliResult off = TCliProcess::RunOnTerminal({"--no-progress", a, b}, env, 80, true);
    EXPECT_EQ(off.Status, 1);
    EXPECT_EQ(off.Err, "");
    const TCliResult piped = TCliProcess::Run({a, b}, env);
    EXPECT_EQ(piped.Err, "");
    EXPECT_EQ(piped.Out, shown.Out);
}

} // namespace
