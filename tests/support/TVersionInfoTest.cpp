/*
 * Checks the version information: the free functions report the values compiled into this build,
 * while a TVersionInfo built from name/value pairs lists only known names with non-empty values,
 * in its own fixed order. It falls back to one fixed word when the company or product name is
 * missing. It counts a version as beta only when it holds a lower-case b.
 */
#include "TVersionInfo.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionInfoTest, CompiledInformationNamesTheProductAndBuild) {
    EXPECT_EQ(CompanyWord(), QStringLiteral("Vantrel Software"));
    EXPECT_EQ(ProductWord(), QStringLiteral("Vantrel Diff"));
    EXPECT_EQ(GetFileVersion(), QStringLiteral(EXPECTED_FILE_VERSION));
    EXPECT_EQ(SupportEmail(), QStringLiteral(EXPECTED_SUPPORT_EMAIL));
    EXPECT_FALSE(IsBetaVersion());
    EXPECT_TRUE(VersionInfo().Lines().contains(QStringLiteral("FileVersion=") +
                                               QStringLiteral(EXPECTED_FILE_VERSION)));
}

// The pairs are given out of order, with an unknown name and an empty value. The expected list
// puts CompanyName before SupportEmail and leaves out the other two, so Lines() follows its own
// order of names, not the input order.
TEST(VersionInfoTest, LinesFollowTheKnownOrderAndSkipMissingOrUnknownNames) {
    const TVersionInfo info({{QStringLiteral("SupportEmail"), QStringLiteral("help@example.org")},
                             {QStringLiteral("Unknown"), QStringLiteral("x")},
                             {QStringLiteral("Comments"), QString()},
                             {QStringLiteral("CompanyName"), QStringLiteral("Acme")}});
    EXPECT_EQ(info.Lines(), QStringList({QStringLiteral("CompanyName=Acme"),
                                         QStringLiteral("SupportEmail=help@example.org")}));
    // Value() of a name that was given an empty value returns an empty string.
    EXPECT_EQ(info.Value(QStringLiteral("Comments")), QString());
}

TEST(VersionInfoTest, MissingCompanyOrProductFallsBackToKelmar) {
    const TVersionInfo empty({});
    EXPECT_EQ(empty.CompanyWord(), QStringLiteral("Kelmar"));
    EXPECT_EQ(empty.ProductWord(), QStringLiteral("Kelmar"));
    EXPECT_TRUE(empty.Lines().isEmpty());
    const TVersionInfo productOnly({{QStringLiteral("ProductName"), QStringLiteral("Tool")}});
    EXPECT_EQ(productOnly.CompanyWord(), QStringLiteral("Kelmar"));
    EXPECT_EQ(productOnly.ProductWord(), QStringLiteral("Tool"));
}

// The first two versions differ only in the letter's case, so the check is case-sensitive, and a
// version made only of digits and dots is never beta.
TEST(VersionInfoTest, BetaIsALowerCaseB) {
    const auto versionOf = [](const char* version) {
        return TVersionInfo({{QStringLiteral("FileVersion"), QLatin1String(version)}});
    };
    EXPECT_TRUE(versionOf("2.1b3").IsBeta());
    EXPECT_FALSE(versionOf("2.1B3").IsBeta());
    EXPECT_FALSE(versionOf("2.1.3").IsBeta());
}

} // namespace
