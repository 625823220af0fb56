// Qt Test suite for the parts of the support library that show or draw something: the standard
// message box, aligned text on a real painter and scaling against the real screen.
#include "DrawAlignedText.h"
#include "ScreenScale.h"
#include "TMessageBoxPresenter.h"
#include "TTempConfigFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The message holds a line break and markup-like tags, so the tests can see that the text is shown
// as typed. OfferDontShowAgain, HelpContext and ShowHelp keep their defaults.
TDialogRequest Request(TDialogKind kind, const QString& caption, TDialogButton defaultButton) {
    TDialogRequest request;
    request.Kind = kind;
    request.Caption = caption;
    request.Message = QStringLiteral("Line one\nLine <b>two</b>");
    request.DefaultButton = defaultButton;
    return request;
}

QStringList ButtonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts.append(button->text());
    return texts;
}

// Returns the first button whose text matches exactly, mnemonic ampersand included, or nullptr.
QAbstractButton* ButtonWithText(const QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs action on the modal message box once it is showing; a box that is still open after the
// time limit is closed, so a broken test fails instead of hanging.
void WhenBoxShows(std::function<void(QMessageBox&)> action) {
    // The zero-delay timer fires once an event loop runs, which for a modal box is Present's own
    // loop. If no message box is modal yet, a fresh WhenBoxShows is scheduled 10 ms later, and
    // this repeats until one appears.
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(10, [action] { WhenBoxShows(action); });
            return;
        }
        action(*box);
    });
}

} // namespace

// Qt Test runs the private slots in declaration order: initTestCase once before the first slot and
// cleanup after each one.
class SupportWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void buildsEachKindWithItsCaptionIconAndButtons_data();
    void buildsEachKindWithItsCaptionIconAndButtons();
    void checkBoxAndHelpButtonOnlyWhenAskedFor();
    void escapeAnswersNoAndKeepsTheTick();
    void yesClickedWithBoxTicked();
    void helpButtonKeepsTheQuestionOpen();
    void windowClosedUnderTheBoxEndsItWithoutACrash();

    void drawAlignedTextFillsAndClipsToItsRectangle();
    void scaleForScreenUsesThePrimaryScreen();

private:
    std::unique_ptr<TTempConfigFolder> FConfig;
    QTimer FWatchdog;
};

void SupportWidgetsTest::initTestCase() {
    FConfig = std::make_unique<TTempConfigFolder>();
    QVERIFY(FConfig->IsValid());
    // Whatever a test leaves open is closed after a few seconds, so nothing can hang the suite.
    FWatchdog.setInterval(5000);
    // Every five seconds the watchdog closes whatever modal widget is active. That ends the
    // waiting Present, and cleanup then reports the failure.
    connect(&FWatchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    FWatchdog.start();
}

// A modal widget still active here means the test slot left a dialog open.
void SupportWidgetsTest::cleanup() {
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Enum values go into int columns and are cast back in the test. Every kind except confirmation
// has a single OK button.
void SupportWidgetsTest::buildsEachKindWithItsCaptionIconAndButtons_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("escape");

    const QStringList ok{QStringLiteral("OK")};
    const QStringList yesNo{QStringLiteral("&Yes"), QStringLiteral("&No")};
    QTest::newRow("information") << int(TDialogKind::Information) << QStringLiteral("Information")
                                 << int(QMessageBox::Information) << int(TDialogButton::Ok) << ok
                                 << QStringLiteral("OK") << QStringLiteral("OK");
    QTest::newRow("warning") << int(TDialogKind::Warning) << QStringLiteral("Warning")
                             << int(QMessageBox::Warning) << int(TDialogButton::Ok) << ok
                             << QStringLiteral("OK") << QStringLiteral("OK");
    QTest::newRow("error") << int(TDialogKind::Error) << QStringLiteral("Error")
                           << int(QMessageBox::Critical) << int(TDialogButton::Ok) << ok
                           << QStringLiteral("OK") << QStringLiteral("OK");
    // Escape answers No for a confirmation whichever button is the default, and OK for the
    // one-button kinds.
    QTest::newRow("confirm default yes")
        << int(TDialogKind::Confirmation) << QStringLiteral("Confirm") << int(QMessageBox::Question)
        << int(TDialogButton::Yes) << yesNo << QStringLiteral("&Yes") << QStringLiteral("&No");
    QTest::newRow("confirm default no")
        << int(TDialogKind::Confirmation) << QStringLiteral("Confirm") << int(QMessageBox::Question)
        << int(TDialogButton::No) << yesNo << QStringLiteral("&No") << QStringLiteral("&No");
}

void SupportWidgetsTest::buildsEachKindWithItsCaptionIconAndButtons() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(QStringList, buttons);
    QFETCH(QString, focused);
    QFETCH(QString, escape);

    // The box is inspected straight from Build, without Present or a modal loop.
    const auto box = TMessageBoxPresenter::Build(Request(
        static_cast<TDialogKind>(kind), caption, static_cast<TDialogButton>(defaultButton)));
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(box->textFormat(), Qt::PlainText); // a message is never read as markup
    QCOMPARE(box->text(), QStringLiteral("Line one\nLine <b>two</b>"));
    // Both lists are sorted, so the check does not depend on the order the box lists its buttons.
    QStringList texts = ButtonTexts(*box);
    QStringList expected = buttons;
    texts.sort();
    expected.sort();
    QCOMPARE(texts, expected);
    QVERIFY(box->defaultButton() != nullptr);
    QCOMPARE(box->defaultButton()->text(), focused);
    QVERIFY(box->escapeButton() != nullptr);
    QCOMPARE(box->escapeButton()->text(), escape);
    // A request without OfferDontShowAgain gets no check box.
    QVERIFY(box->checkBox() == nullptr);
}

// OfferDontShowAgain adds an unticked check box with its standard text, and a non-zero HelpContext
// adds a Help button in HelpRole.
void SupportWidgetsTest::checkBoxAndHelpButtonOnlyWhenAskedFor() {
    TDialogRequest request =
        Request(TDialogKind::Confirmation, QStringLiteral("Confirm"), TDialogButton::Yes);
    request.OfferDontShowAgain = true;
    request.HelpContext = 1;
    const auto box = TMessageBoxPresenter::Build(request);
    QVERIFY(box->checkBox() != nullptr);
    QCOMPARE(box->checkBox()->text(), QStringLiteral("Don't show this again"));
    QVERIFY(!box->checkBox()->isChecked());
    QAbstractButton* help = ButtonWithText(*box, QStringLiteral("&Help"));
    QVERIFY(help != nullptr);
    QCOMPARE(box->buttonRole(help), QMessageBox::HelpRole);
}

void SupportWidgetsTest::escapeAnswersNoAndKeepsTheTick() {
    TDialogRequest request =
        Request(TDialogKind::Confirmation, QStringLiteral("Confirm"), TDialogButton::Yes);
    request.OfferDontShowAgain = true;
    WhenBoxShows([](QMessageBox& box) {
        box.checkBox()->setChecked(true);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // Present blocks in the box's modal loop; the action queued by WhenBoxShows runs inside it and
    // ends it.
    const TDialogResult result = TMessageBoxPresenter().Present(request);
    QCOMPARE(int(result.Button), int(TDialogButton::No));
    QVERIFY(result.DontShowAgain);
}

// Ticks the box with a real mouse click, then presses Yes even though No is the default.
void SupportWidgetsTest::yesClickedWithBoxTicked() {
    TDialogRequest request =
        Request(TDialogKind::Confirmation, QStringLiteral("Confirm"), TDialogButton::No);
    request.OfferDontShowAgain = true;
    WhenBoxShows([](QMessageBox& box) {
        QTest::mouseClick(box.checkBox(), Qt::LeftButton);
        ButtonWithText(box, QStringLiteral("&Yes"))->click();
    });
    const TDialogResult result = TMessageBoxPresenter().Present(request);
    QCOMPARE(int(result.Button), int(TDialogButton::Yes));
    QVERIFY(result.DontShowAgain);
}

// Pressing Help calls ShowHelp with context 30 from inside Present. The handler then queues a No
// for the question when it comes back, so a No result shows the question reopened after help.
// DontShowAgain stays false because no check box was offered.
void SupportWidgetsTest::helpButtonKeepsTheQuestionOpen() {
    TDialogRequest request =
        Request(TDialogKind::Confirmation, QStringLiteral("Confirm"), TDialogButton::Yes);
    request.HelpContext = 30;
    int helpContext = 0;
    request.ShowHelp = [&helpContext](int context) {
        helpContext = context;
        // The question must come back after the help request; answer it then.
        WhenBoxShows([](QMessageBox& box) { ButtonWithText(box, QStringLiteral("&No"))->click(); });
    };
    WhenBoxShows([](QMessageBox& box) { ButtonWithText(box, QStringLiteral("&Help"))->click(); });
    const TDialogResult result = TMessageBoxPresenter().Present(request);
    QCOMPARE(helpContext, 30);
    QCOMPARE(int(result.Button), int(TDialogButton::No));
    QVERIFY(!result.DontShowAgain);
}

// The window must be active before Present so that it becomes the box's parent, which the action
// checks. Deleting the window while Present waits destroys the box as well, and Present then
// returns Closed.
void SupportWidgetsTest::windowClosedUnderTheBoxEndsItWithoutACrash() {
    auto window = std::make_unique<QWidget>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    WhenBoxShows([&window](QMessageBox& box) {
        QCOMPARE(box.parentWidget(), window.get());
        window.reset(); // takes the box with it
    });
    const TDialogResult result = TMessageBoxPresenter().Present(
        Request(TDialogKind::Warning, QStringLiteral("Warning"), TDialogButton::Ok));
    QVERIFY(window == nullptr);
    QCOMPARE(int(result.Button), int(TDialogButton::Closed));
}

// The run of W's is far wider than the 60 by 20 rectangle at (50, 10), so the drawing must be
// clipped to stay inside it.
void SupportWidgetsTest::drawAlignedTextFillsAndClipsToItsRectangle() {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect rect(50, 10, 60, 20);
    {
        QPainter painter(&image);
        painter.setBrush(QColor(255, 255, 0));
        painter.setPen(Qt::black);
        DrawAlignedText(painter, rect, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"), 2,
                        {TDrawAlignment::adaRight, TDrawAlignment::adaTop});
        // The painter comes back as it was given.
        QCOMPARE(painter.brush().color(), QColor(255, 255, 0));
        QVERIFY(!painter.hasClipping());
    }
    // Every pixel outside the rectangle must stay white. Inside it, anything other than the yellow
    // brush colour counts as text ink, and at least one such pixel must exist.
    int inkInside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!rect.contains(x, y)) {
                QVERIFY2(pixel == QColor(Qt::white),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                continue;
            }
            if (pixel != QColor(255, 255, 0))
                ++inkInside;
        }
    }
    QVERIFY(inkInside > 0);
}

// ScaleForScreen must agree with ScaleForDpi at the primary screen's logical DPI for each listed
// size, from 0 to 324.
void SupportWidgetsTest::scaleForScreenUsesThePrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    for (int pixels : {0, 1, 6, 16, 324})
        QCOMPARE(ScaleForScreen(pixels), ScaleForDpi(pixels, screen->logicalDotsPerInch()));
}

// Picks the offscreen platform unless one is already chosen. The QApplication is created before
// the test object because the slots create widgets.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SupportWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SupportWidgetsTest.moc"
