/*
 * Tests the support mailto link and body line for given or built-in address, product and version.
 * The link text is fixed apart from those three parts, and only line breaks are encoded.
 */
#include "SupportMessage.h"

#include "TVersionInfo.h"

#include <gtest/gtest.h>

namespace {

// One link case: Expected is the exact text SupportMailtoText must return for Address, Product and
// Version.
struct TMailtoCase {
    const char* Name;
    const char* Address;
    const char* Product;
    const char* Version;
    const char* Expected;
};

class SupportMailtoTest : public testing::TestWithParam<TMailtoCase> {};

// The text is compared as a plain string, so any extra percent-encoding of spaces or symbols would
// fail.
TEST_P(SupportMailtoTest, BuildsTheLinkWithSpacesKeptAndLineBreaksAsPercent0A) {
    const TMailtoCase& row = GetParam();
    EXPECT_EQ(SupportMailtoText(QString::fromUtf8(row.Address), QString::fromUtf8(row.Product),
                                QString::fromUtf8(row.Version)),
              QString::fromUtf8(row.Expected));
}

// A lone CR, a CR LF pair and a lone LF each become a single %0A, while &, % and spaces stay as
// they are.
const TMailtoCase MailtoCases[] = {
    {"Release", "support@vantrel.example", "Vantrel Diff", "2.0.3",
     "mailto:support@vantrel.example?Subject=Vantrel Software support&body=Vantrel Software "
     "support: Vantrel Diff v2.0.3"},
    {"Beta", "help@example.org", "Vantrel Diff", "2.1b3",
     "mailto:help@example.org?Subject=Vantrel Software support&body=Vantrel Software support: "
     "Vantrel Diff v2.1b3"},
    {"CarriageReturn", "s@x.example", "Vantrel Diff", "2.0\r3",
     "mailto:s@x.example?Subject=Vantrel Software support&body=Vantrel Software support: "
     "Vantrel Diff v2.0%0A3"},
    {"CrLfIsOneBreak", "s@x.example", "A\r\nB", "1",
     "mailto:s@x.example?Subject=Vantrel Software support&body=Vantrel Software support: "
     "A%0AB v1"},
    {"LineFeed", "s@x.example", "A\nB", "1",
     "mailto:s@x.example?Subject=Vantrel Software support&body=Vantrel Software support: "
     "A%0AB v1"},
    {"NothingElseEncoded", "s@x.example", "Diff & Co 100%", "1.0",
     "mailto:s@x.example?Subject=Vantrel Software support&body=Vantrel Software support: "
     "Diff & Co 100% v1.0"},
};

INSTANTIATE_TEST_SUITE_P(Links, SupportMailtoTest, testing::ValuesIn(MailtoCases),
                         [](const testing::TestParamInfo<TMailtoCase>& testInfo) {
                             return std::string(testInfo.param.Name);
                         });

// The argument-less overloads use this build's version and support address, and the link's body is
// exactly SupportLine.
TEST(SupportMessageTest, ThisBuildUsesItsVersionInformationAndConfiguredAddress) {
    const QString line = QStringLiteral("Vantrel Software support: Vantrel Diff v") +
                         QStringLiteral(EXPECTED_FILE_VERSION);
    EXPECT_EQ(SupportLine(), line);
    EXPECT_EQ(SupportMailtoText(),
              QStringLiteral("mailto:") + QStringLiteral(EXPECTED_SUPPORT_EMAIL) +
                  QStringLiteral("?Subject=Vantrel Software support&body=") + line);
}

} // namespace
