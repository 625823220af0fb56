#include "ReportErrors.h"

#include "ShellTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

using ReportErrorsTest = TShellTest;

// A command that runs out of memory tells the user so in words, not as the library's
// "std::bad_alloc"; other errors keep their own text, and a command that succeeds shows nothing.
TEST_F(ReportErrorsTest, ShowsWhatACommandThrowsInTheUsersWords) {
    struct TCase {
        const char* Name;
        std::function<void()> Command;
        bool Succeeds;
        QString Shown;
    };
    const TCase cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, false,
         QStringLiteral("There is not enough memory to finish this; close other programs or "
                        "compare smaller files, and try again.")},
        {"an error of its own", [] { throw std::runtime_error("File \"a.txt\" cannot be read"); },
         false, QStringLiteral("File \"a.txt\" cannot be read")},
        {"no error", [] {}, true, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs->Requests.clear();
        EXPECT_EQ(ReportErrors(c.Command), c.Succeeds);
        const QStringList expected = c.Shown.isEmpty() ? QStringList() : QStringList{c.Shown};
        EXPECT_EQ(Dialogs->Messages(), expected);
    }
}

} // namespace
