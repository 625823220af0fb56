/*
 * Tests the form base class: restoring and storing bounds and the maximised state,
 * SaveFormDetails, scaled minimum sizes, the after-show step, refusal to close while busy, and
 * ShowFormModal. Values live in TKELRegIniFile under a key made of the company, package and
 * program names, in a section named after the form plus "_dimensions". TTestForm has fixed
 * designed bounds and lets each test choose what is stored. The real main window is also checked
 * for its first run. Values are read when a form is created and written when it is destroyed, so
 * several tests close a form inside a block before reading the store.
 */
#include "TKELForm.h"

#include "BusyState.h"
#include "ScreenScale.h"
#include "ShellTestHelpers.h"
#include "TBusyGuard.h"
#include "TKELRegIniFile.h"
#include "Tform_diffmain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// These names must match the key FormKey builds.
const QString Company = QStringLiteral("Vantrel Software");
const QString Product = QStringLiteral("Vantrel Diff");

QString FormKey() {
    return QStringLiteral("Software\\Vantrel Software\\Vantrel Diff\\") + ProgramFileName();
}

// A form with designed bounds 100,80 300x200 and what it stores chosen by the test.
class TTestForm : public TKELForm {
public:
    // Names, details, minimums and the designed 100,80 300x200 are all set before CreateForm, so
    // stored values it reads replace the designed geometry.
    explicit TTestForm(TSaveFormDetails details, int minWidth = 0, int minHeight = 0)
        : TKELForm(QStringLiteral("form_test")) {
        CompanyName = Company;
        PackageName = Product;
        SaveFormDetails = details;
        MinWidth = minWidth;
        MinHeight = minHeight;
        setGeometry(100, 80, 300, 200);
        CreateForm();
    }

    // Set by the FormAfterShow override: how many times it ran and whether the form was visible
    // then.
    int AfterShowCount = 0;
    bool QueuedBeforeAfterShow = false;
    bool VisibleAtAfterShow = false;

protected:
    void FormAfterShow() override {
        ++AfterShowCount;
        VisibleAtAfterShow = isVisible();
    }
};

class TKELFormTest : public TShellTest {
protected:
    static void Store(const QString& section, const QString& ident, const QString& value) {
        TKELRegIniFile(FormKey()).WriteString(section, ident, value);
    }
    static void StoreBounds(const QString& section, const QRect& bounds) {
        Store(section, QStringLiteral("FormLeft"), QString::number(bounds.left()));
        Store(section, QStringLiteral("FormTop"), QString::number(bounds.top()));
        Store(section, QStringLiteral("FormWidth"), QString::number(bounds.width()));
        Store(section, QStringLiteral("FormHeight"), QString::number(bounds.height()));
    }
    static QString Stored(const QString& section, const QString& ident) {
        return TKELRegIniFile(FormKey()).ReadString(section, ident, QStringLiteral("<none>"));
    }
};

TEST_F(TKELFormTest, MainWindowFirstStartUsesDesignedBoundsAndStoresNothingUntilClosed) {
    const QString section = QStringLiteral("form_diffmain_dimensions");
    {
        Tform_diffmain window;
        EXPECT_TRUE(window.FirstRun());
        // The designed 324,116 640x400 does not fit the 800-pixel-wide test screen; it moves left.
        EXPECT_EQ(window.geometry(), QRect(160, 116, 640, 400));
        EXPECT_EQ(window.IniFileName, FormKey());
        EXPECT_EQ(window.IniFileSection, section);
        // While the window is open, its section does not exist yet.
        EXPECT_FALSE(TKELRegIniFile::KeyExists(FormKey() + QLatin1Char('\\') + section));
    }
    // Leaving the block destroyed the window, which wrote the fitted bounds and a maximised flag
    // of 0.
    EXPECT_EQ(Stored(section, QStringLiteral("FormLeft")), QStringLiteral("160"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormTop")), QStringLiteral("116"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormWidth")), QStringLiteral("640"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormHeight")), QStringLiteral("400"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormMaximized")), QStringLiteral("0"));

    Tform_diffmain again;
    // Now that bounds are stored, a second window is no longer on its first run.
    EXPECT_FALSE(again.FirstRun());
}

TEST_F(TKELFormTest, StoredGeometryIsRestored) {
    const QString section = QStringLiteral("form_test_dimensions");
    StoreBounds(section, QRect(40, 30, 420, 310));
    TTestForm form(TSaveFormDetails::sfBoth);
    EXPECT_FALSE(form.FirstRun());
    // Stored 40,30 420x310 replaces the designed 100,80 300x200.
    EXPECT_EQ(form.geometry(), QRect(40, 30, 420, 310));
    EXPECT_FALSE(form.isMaximized());
}

// Stored on a larger screen, or at a smaller scale factor: the window opens inside this screen's
// available area, as large as fits. Also run at scale factor 2, where the test screen is half as
// large in logical pixels.
TEST_F(TKELFormTest, StoredGeometryLargerThanTheScreenIsFittedBeforeShowing) {
    const QString section = QStringLiteral("form_test_dimensions");
    StoreBounds(section, QRect(500, 300, 1000, 700));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The fitting is only exercised when the stored width of 1000 exceeds the available width.
    ASSERT_LT(available.width(), 1000);
    TTestForm form(TSaveFormDetails::sfBoth);
    // Width and height are each capped by the available area. On an 800-pixel-wide screen the
    // width becomes 800, and the geometry is moved inside.
    EXPECT_EQ(form.size(),
              QSize(std::min(1000, available.width()), std::min(700, available.height())));
    EXPECT_TRUE(available.contains(form.geometry())) << "before showing";

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Once shown the platform puts its frame around it; the title bar's corner is on the screen
    // and the size is as fitted.
    EXPECT_TRUE(available.contains(form.frameGeometry().topLeft()));
    EXPECT_EQ(form.size(),
              QSize(std::min(1000, available.width()), std::min(700, available.height())));
}

TEST_F(TKELFormTest, UnreadableValuesFallBackToTheDesignedBounds) {
    const QString section = QStringLiteral("form_test_dimensions");
    // A non-numeric left and an empty width leave the whole designed geometry in place. Top and
    // height are not stored at all.
    Store(section, QStringLiteral("FormLeft"), QStringLiteral("left"));
    Store(section, QStringLiteral("FormWidth"), QString());
    TTestForm form(TSaveFormDetails::sfBoth);
    EXPECT_EQ(form.geometry(), QRect(100, 80, 300, 200));
}

// Closing while maximised stores a flag of 1 together with the last normal bounds, 60,50 350x250,
// not the maximised size.
TEST_F(TKELFormTest, ClosedMaximisedReopensMaximisedWithTheLastNormalBounds) {
    const QString section = QStringLiteral("form_test_dimensions");
    {
        TTestForm form(TSaveFormDetails::sfBoth);
        form.show();
        form.setGeometry(60, 50, 350, 250);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
        // Waiting until the width grows past 350 makes sure the maximise took effect before the
        // form is destroyed.
        QTRY_VERIFY(form.width() > 350);
    }
    EXPECT_EQ(Stored(section, QStringLiteral("FormMaximized")), QStringLiteral("1"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormWidth")), QStringLiteral("350"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormHeight")), QStringLiteral("250"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormLeft")), QStringLiteral("60"));
    EXPECT_EQ(Stored(section, QStringLiteral("FormTop")), QStringLiteral("50"));

    TTestForm again(TSaveFormDetails::sfBoth);
    // The maximised state is already requested before show. showNormal then returns to the stored
    // normal bounds.
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    again.show();
    QTRY_VERIFY(again.isMaximized());
    again.showNormal();
    QTRY_COMPARE(again.geometry(), QRect(60, 50, 350, 250));
}

// Stored 50x60 is below the minimums of 300x120, so both sides are raised to the screen-scaled
// minimums, and the minimum width is set to the scaled value as well.
TEST_F(TKELFormTest, StoredSizeBelowTheMinimumIsRaisedToTheScaledMinimum) {
    const QString section = QStringLiteral("form_test_dimensions");
    Store(section, QStringLiteral("FormWidth"), QStringLiteral("50"));
    Store(section, QStringLiteral("FormHeight"), QStringLiteral("60"));
    TTestForm form(TSaveFormDetails::sfBoth, 300, 120);
    EXPECT_EQ(form.width(), ScaleForScreen(300));
    EXPECT_EQ(form.height(), ScaleForScreen(120));
    EXPECT_EQ(form.minimumWidth(), ScaleForScreen(300));
}

TEST_F(TKELFormTest, WhatIsStoredFollowsSaveFormDetails) {
    const QString section = QStringLiteral("form_test_dimensions");
    struct TCase {
        const char* Name;
        TSaveFormDetails Details;
        bool Position;
        bool Size;
    };
    // Position stores FormLeft and FormTop. Size stores FormWidth and FormMaximized. Both stores
    // all four.
    const TCase cases[] = {{"none", TSaveFormDetails::sfNone, false, false},
                           {"position", TSaveFormDetails::sfPosition, true, false},
                           {"size", TSaveFormDetails::sfSize, false, true},
                           {"both", TSaveFormDetails::sfBoth, true, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Erasing the section gives every row an empty store.
        TKELRegIniFile(FormKey()).EraseSection(section);
        {
            TTestForm form(c.Details);
            // Nothing stored so far, but a form that stores nothing never has a first run.
            EXPECT_EQ(form.FirstRun(), c.Details != TSaveFormDetails::sfNone);
        }
        // These checks run after the form's block has ended, so they see what it wrote on
        // destruction.
        TKELRegIniFile ini(FormKey());
        EXPECT_EQ(ini.ValueExists(section, QStringLiteral("FormTop")), c.Position);
        EXPECT_EQ(ini.ValueExists(section, QStringLiteral("FormLeft")), c.Position);
        EXPECT_EQ(ini.ValueExists(section, QStringLiteral("FormWidth")), c.Size);
        EXPECT_EQ(ini.ValueExists(section, QStringLiteral("FormMaximized")), c.Size);
    }
}

// The after-show step is not run inside show(). It runs later, after work queued before show, once
// the form is visible, and only once.
TEST_F(TKELFormTest, AfterShowRunsOnceTheWindowIsShownAndAfterQueuedWork) {
    TTestForm form(TSaveFormDetails::sfNone);
    bool queuedRan = false;
    // The queued lambda is posted before show, so it must already have run when OnAfterShow fires.
    form.OnAfterShow = [&queuedRan](TKELForm&) { EXPECT_TRUE(queuedRan); };
    QMetaObject::invokeMethod(
        &form, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
    form.show();
    EXPECT_EQ(form.AfterShowCount, 0);
    QTRY_COMPARE(form.AfterShowCount, 1);
    EXPECT_TRUE(form.VisibleAtAfterShow);
    EXPECT_EQ(form.WindowTitle(), form.windowTitle());
    // Further event processing does not run the after-show step a second time.
    QApplication::processEvents();
    EXPECT_EQ(form.AfterShowCount, 1);
}

TEST_F(TKELFormTest, RefusesToCloseWhileBusy) {
    TTestForm form(TSaveFormDetails::sfNone);
    form.show();
    {
        // While the guard exists, close() returns false and the form stays visible. Once the guard
        // goes out of scope, close succeeds.
        const TBusyGuard busy(QStringLiteral("Working"));
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(form.close());
}

// With ShowForm false, ShowFormModal returns mrCancel without showing the form.
TEST_F(TKELFormTest, ShowFormModalHonoursShowFormAndReturnsTheResult) {
    TTestForm form(TSaveFormDetails::sfNone);
    form.ShowForm = false;
    EXPECT_EQ(form.ShowFormModal(), TModalResult::mrCancel);
    EXPECT_FALSE(form.isVisible());

    form.ShowForm = true;
    // The zero-delay timer fires inside the modal loop. Setting the result there ends the loop
    // with mrOk and hides the form.
    QTimer::singleShot(0, &form, [&form] {
        EXPECT_TRUE(form.isVisible());
        form.SetModalResult(TModalResult::mrOk);
    });
    EXPECT_EQ(form.ShowFormModal(), TModalResult::mrOk);
    EXPECT_FALSE(form.isVisible());

    // Closing the form without setting a result yields mrCancel.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    EXPECT_EQ(form.ShowFormModal(), TModalResult::mrCancel);
}

} // namespace
