/*
 * Checks the command-line helpers: matching switches by name, counting the non-switch parameters,
 * and falling back to the application's own arguments. Each test installs its list through Use,
 * and TearDown resets it so no override reaches the next test.
 */
#include "CommandLine.h"

#include "QtPrinters.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class CommandLineTest : public testing::Test {
protected:
    void TearDown() override { ResetCommandLineArguments(); }

    static void Use(const QStringList& parameters) {
        // A program path that looks like a switch shows that it is never taken for one.
        SetCommandLineArguments(QStringList{QStringLiteral("-vantreldiff")} + parameters);
    }
};

// "-B" answers to "b" and "-noerror=1" to "NoError", so case is ignored and the name ends at "=";
// "-x=" is still switch x, with an empty value.
TEST_F(CommandLineTest, SwitchesMatchByNameInAnyCaseAloneOrWithAValue) {
    Use({QStringLiteral("-B"), QStringLiteral("-noerror=1"), QStringLiteral("a.txt"),
         QStringLiteral("t"), QStringLiteral("-x=")});
    EXPECT_TRUE(HasSwitch(QStringLiteral("b")));
    EXPECT_TRUE(HasSwitch(QStringLiteral("NoError")));
    EXPECT_TRUE(HasSwitch(QStringLiteral("x")));
    EXPECT_FALSE(HasSwitch(QStringLiteral("t")));           // no dash
    EXPECT_FALSE(HasSwitch(QStringLiteral("no")));          // a prefix is not the switch
    EXPECT_FALSE(HasSwitch(QStringLiteral("vantreldiff"))); // the program path never counts
}

// Index 0 is the program path even though it starts with a dash. "-b" and "-t" are skipped, so
// "b.txt" is index 2, and indexes past the end or below zero give a null QString.
TEST_F(CommandLineTest, NonSwitchParametersCountFromTheProgramPath) {
    Use({QStringLiteral("-b"), QStringLiteral("a.txt"), QStringLiteral("-t"),
         QStringLiteral("b.txt")});
    EXPECT_EQ(NonSwitchParam(0), QStringLiteral("-vantreldiff"));
    EXPECT_EQ(NonSwitchParam(1), QStringLiteral("a.txt"));
    EXPECT_EQ(NonSwitchParam(2), QStringLiteral("b.txt"));
    EXPECT_EQ(NonSwitchParam(3), QString());
    EXPECT_EQ(NonSwitchParam(-1), QString());
}

// Reset must bring back exactly QCoreApplication::arguments(), not the list Use set.
TEST_F(CommandLineTest, DefaultsToTheApplicationsArguments) {
    Use({QStringLiteral("-b")});
    ResetCommandLineArguments();
    EXPECT_EQ(CommandLineArguments(), QCoreApplication::arguments());
}

} // namespace
