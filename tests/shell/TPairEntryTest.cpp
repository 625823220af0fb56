/*
 * Checks that PairEntry joins two file names into one stored string with a ";" between them, and
 * that EntryPair splits it back. When either name holds a ";", the cases expect each ";" inside a
 * name to become "\;" and each backslash in both names to be doubled.
 */
#include "TPairEntry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Name labels the generated test and its trace. Stored is the exact string PairEntry must return
// for First and Second.
struct TPairEntryCase {
    std::string Name;
    QString First;
    QString Second;
    QString Stored;
};

void PrintTo(const TPairEntryCase& c, std::ostream* os) {
    *os << c.Name;
}

class TPairEntryRoundTrip : public testing::TestWithParam<TPairEntryCase> {};

// Every pair comes back as it went in; pairs without ";" keep the plain stored form.
TEST_P(TPairEntryRoundTrip, StoresAndReadsBack) {
    const TPairEntryCase& c = GetParam();
    const QString entry = PairEntry(c.First, c.Second);
    EXPECT_EQ(entry, c.Stored);
    // Reading the stored string back must give both names unchanged, so the escaping is undone
    // exactly: "a\;;b" splits at the unescaped ";" into "a;" and "b".
    const TFilePair pair = EntryPair(entry);
    EXPECT_EQ(pair.First, c.First);
    EXPECT_EQ(pair.Second, c.Second);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TPairEntryRoundTrip,
    testing::Values(TPairEntryCase{"Plain", QStringLiteral("/a/x.txt"), QStringLiteral("/b/y.txt"),
                                   QStringLiteral("/a/x.txt;/b/y.txt")},
                    TPairEntryCase{"BackslashesKeptPlain", QStringLiteral("C:\\A.TXT"),
                                   QStringLiteral("C:\\B.TXT"),
                                   QStringLiteral("C:\\A.TXT;C:\\B.TXT")},
                    TPairEntryCase{"SemicolonInFirst", QStringLiteral("/a;b"), QStringLiteral("/c"),
                                   QStringLiteral("/a\\;b;/c")},
                    TPairEntryCase{"FirstEndsWithSemicolon", QStringLiteral("a;"),
                                   QStringLiteral("b"), QStringLiteral("a\\;;b")},
                    TPairEntryCase{"SecondStartsWithSemicolon", QStringLiteral("a"),
                                   QStringLiteral(";b"), QStringLiteral("a;\\;b")},
                    TPairEntryCase{"SemicolonAndBackslash", QStringLiteral("x\\;y"),
                                   QStringLiteral("z\\"), QStringLiteral("x\\\\\\;y;z\\\\")}),
    [](const testing::TestParamInfo<TPairEntryCase>& c) { return c.param.Name; });

// A stored entry with no separator reads as the first name with an empty second name.
TEST(TPairEntry, EntryWithoutSemicolonIsAFirstNameAlone) {
    const TFilePair pair = EntryPair(QStringLiteral("alone"));
    EXPECT_EQ(pair.First, QStringLiteral("alone"));
    EXPECT_TRUE(pair.Second.isEmpty());
}

} // namespace
