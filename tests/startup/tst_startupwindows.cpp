// Tests of the splash screen, the about box, the image holder and the real
// prompter's file filters and Open dialog.
#include "FileName.h"
#include "ImageUnit.h"
#include "MessageBoxPrompter.h"
#include "ProgramVersion.h"
#include "QuorvalResources.h"
#include "StartUpScreen.h"
#include "about.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

class TestStartUpWindows final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void splashShowsVersionAtStart();
    void splashDismissal_data();
    void splashDismissal();
    void splashCloseRequestWhileHidden();

    void aboutBoxShowsProgramVersion();

    void imageHolderKeepsReportLogo();

    void qtFilter_data();
    void qtFilter();
    void openDialogReachesNamesThatAreNotUtf8();
};

void TestStartUpWindows::initTestCase()
{
    initQuorvalResources();
}

void TestStartUpWindows::splashShowsVersionAtStart()
{
    QWidget mainWindow;
    TStartUp splash(&mainWindow);

    QVERIFY(splash.isVisible());
    QCOMPARE(splash.windowTitle(),
             QString(QStringLiteral("Quorval Version: ") + QLatin1String(ProgramVersionText)));
    auto *version = splash.findChild<QLabel *>(QStringLiteral("LblVersion"));
    QVERIFY(version);
    QCOMPARE(version->text(),
             QString(QStringLiteral("Version ") + QLatin1String(ProgramVersionText)));
    // The label grows with its text: nothing of the version may be cut off.
    QVERIFY2(version->width() >= version->sizeHint().width(),
             qPrintable(
                 QStringLiteral("%1 < %2").arg(version->width()).arg(version->sizeHint().width())));

    // Without the registered resources the splash would be an empty grey box.
    auto *picture = splash.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(800, 475));
}

enum class Dismissal
{
    Click,
    ClickOnPressAnyKey,
    ClickOnVersion,
    CharacterKey,
    EnterKey,
    ShiftKey,
    FunctionKey
};
Q_DECLARE_METATYPE(Dismissal)

void TestStartUpWindows::splashDismissal_data()
{
    QTest::addColumn<Dismissal>("dismissal");
    QTest::addColumn<bool>("closes");

    QTest::newRow("click on the picture") << Dismissal::Click << true;
    QTest::newRow("click on \"Press any key\"") << Dismissal::ClickOnPressAnyKey << true;
    QTest::newRow("click on the version label") << Dismissal::ClickOnVersion << true;
    QTest::newRow("letter key") << Dismissal::CharacterKey << true;
    QTest::newRow("Enter produces a character") << Dismissal::EnterKey << true;
    QTest::newRow("Shift alone produces none") << Dismissal::ShiftKey << false;
    QTest::newRow("F5 produces none") << Dismissal::FunctionKey << false;
}

void TestStartUpWindows::splashDismissal()
{
    QFETCH(Dismissal, dismissal);
    QFETCH(bool, closes);

    QWidget mainWindow;
    TStartUp splash(&mainWindow);
    QSignalSpy closed(&splash, &TStartUp::closed);

    // Clicks on the labels go through the window, which finds the widget
    // under the pointer as a real click would.
    const auto clickOn = [&splash](const char *label) {
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QWidget *target = splash.findChild<QLabel *>(QLatin1String(label));
        QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          target->geometry().center());
    };
    switch (dismissal) {
    case Dismissal::ClickOnPressAnyKey:
        clickOn("Label2");
        break;
    case Dismissal::ClickOnVersion:
        clickOn("LblVersion");
        break;
    case Dismissal::Click:
        QTest::mouseClick(splash.findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(120, 300));
        break;
    case Dismissal::CharacterKey:
        QTest::keyClick(&splash, Qt::Key_X);
        break;
    case Dismissal::EnterKey:
        QTest::keyClick(&splash, Qt::Key_Return);
        break;
    case Dismissal::ShiftKey:
        QTest::keyClick(&splash, Qt::Key_Shift);
        break;
    case Dismissal::FunctionKey:
        QTest::keyClick(&splash, Qt::Key_F5);
        break;
    }

    QCOMPARE(closed.count(), closes ? 1 : 0);
    QCOMPARE(splash.isVisible(), !closes);
}

void TestStartUpWindows::splashCloseRequestWhileHidden()
{
    // The main window's key handler asks again after the splash is gone; each
    // request must lead to the basic-information dialog again.
    QWidget mainWindow;
    TStartUp splash(&mainWindow);
    QSignalSpy closed(&splash, &TStartUp::closed);

    QTest::keyClick(&splash, Qt::Key_Space);
    QCOMPARE(closed.count(), 1);
    splash.requestClose();
    splash.requestClose();
    QCOMPARE(closed.count(), 3);
    QCOMPARE(splash.isVisible(), false);

    // The window manager's close (Alt+F4) hides it the same way.
    splash.show();
    QCOMPARE(splash.close(), false);
    QCOMPARE(closed.count(), 4);
    QCOMPARE(splash.isVisible(), false);
}

void TestStartUpWindows::aboutBoxShowsProgramVersion()
{
    QWidget mainWindow;
    TAboutBox about(&mainWindow);
    QCOMPARE(about.isVisible(), false);
    auto *version = about.findChild<QLabel *>(QStringLiteral("Label2"));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    QVERIFY(version);
    QVERIFY(ok);

    about.show();
    QCOMPARE(version->text(), QLatin1String(ProgramVersionText));
    QVERIFY(ok->isDefault());
    QCOMPARE(about.focusWidget(), ok);
    // Not modal: the main window stays usable while the box is open.
    QCOMPARE(about.isModal(), false);

    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(about.isVisible(), false);

    // Shown again, the same box comes back with the version still in place.
    about.show();
    QCOMPARE(about.isVisible(), true);
    QCOMPARE(version->text(), QLatin1String(ProgramVersionText));

    auto *icon = about.findChild<QLabel *>(QStringLiteral("ProgramIcon"));
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());
}

void TestStartUpWindows::imageHolderKeepsReportLogo()
{
    QWidget mainWindow;
    TImageForm imageForm(&mainWindow);
    QCOMPARE(imageForm.isVisible(), false);
    QCOMPARE(imageForm.windowTitle(), QStringLiteral("ImageForm"));
    // The report stretches this picture into a box 0.65 x 1.3 inches, so it
    // must be the portrait logo, not a blank image.
    const QImage logo = imageForm.reportLogo();
    QCOMPARE(logo.size(), QSize(126, 259));
    QVERIFY(logo.pixelColor(63, 80) != QColor(Qt::white));
}

void TestStartUpWindows::qtFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("scorecard file")
        << QStringLiteral("Quorval File (*.sc)|*.sc") << QStringLiteral("Quorval File (*.sc)")
        << QStringLiteral("sc");
    QTest::newRow("description without pattern")
        << QStringLiteral("Bitmaps|*.bmp") << QStringLiteral("Bitmaps (*.bmp)")
        << QStringLiteral("bmp");
    QTest::newRow("two filters, first gives the suffix")
        << QStringLiteral("Quorval File (*.sc)|*.sc|All files (*.*)|*.*")
        << QStringLiteral("Quorval File (*.sc);;All files (*.*)") << QStringLiteral("sc");
    QTest::newRow("several patterns in one filter")
        << QStringLiteral("Pictures|*.jpg;*.jpeg") << QStringLiteral("Pictures (*.jpg *.jpeg)")
        << QStringLiteral("jpg");
    QTest::newRow("any file adds no suffix")
        << QStringLiteral("All files (*.*)|*.*") << QStringLiteral("All files (*.*)") << QString();
}

void TestStartUpWindows::qtFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QFETCH(QString, suffix);

    QCOMPARE(MessageBoxPrompter::toQtFilter(filter), qtFilter);
    QCOMPARE(MessageBoxPrompter::defaultSuffix(filter), suffix);
}

QTEST_MAIN(TestStartUpWindows)
#include "tst_startupwindows.moc"

void TestStartUpWindows::openDialogReachesNamesThatAreNotUtf8()
{
    // The Open dialog lists "lat\xe9.sc" as Qt reads it, "lat\ufffd.sc"; picked
    // there, it is the file with the byte E9 that opens, not "No such file".
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray nativePath = FileName::toNative(dir.path()) + "/lat\xe9.sc";
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    const auto remove = qScopeGuard([&nativePath] { ::unlink(nativePath.constData()); });

    QWidget mainWindow;
    MessageBoxPrompter prompter(&mainWindow);
    QTimer pick;
    QString refusal;
    QObject::connect(&pick, &QTimer::timeout, [&dir, &mainWindow, &refusal] {
        QWidget *modal = QApplication::activeModalWidget();
        // A refusal ("File not found") ends the dialog without a name.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            refusal = box->text();
            box->close();
            if (auto *dialog = mainWindow.findChild<QFileDialog *>())
                dialog->close();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog || !dialog->isVisible() || dialog->directory().path() == dir.path())
            return;
        dialog->setDirectory(dir.path());
        dialog->selectFile(QFile::decodeName("lat\xe9.sc"));
        // Return, as the user presses "Open"; from the event loop, so that
        // this timer still runs while a box the dialog may show is open.
        QTimer::singleShot(0, dialog, [dialog] {
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        });
    });
    pick.start(10);
    const QString chosen = prompter.openFileName(QStringLiteral("Quorval File (*.sc)|*.sc"));
    QCOMPARE(refusal, QString());
    QCOMPARE(FileName::toNative(chosen), nativePath);
}
