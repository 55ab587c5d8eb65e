// The program as it starts: seven windows in their order under the main
// window, the splash screen in front, the ways from one window to the next,
// and a file named on the command line opened after the splash.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "ControlByName.h"
#include "FileName.h"
#include "ProgramVersion.h"
#include "ProgramWindows.h"
#include "QuorvalResources.h"
#include "RecoveryRecorder.h"
#include "ScorecardController.h"
#include "ScorecardFile.h"
#include "ScriptedPrompter.h"
#include "StartArguments.h"
#include "TestScorecards.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

const QString Provider = QStringLiteral("Amberkloof Local Municipality");

// Answers the program's message boxes as they come up, each with the next
// button of the list (OK when the list runs dry), and keeps their texts:
// the program's windows use the real prompter, whose boxes are modal.
class MessageBoxAnswerer final : public QObject
{
public:
    explicit MessageBoxAnswerer(QList<QMessageBox::StandardButton> answers)
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answerOpenBox(); });
        m_timer.start(0);
    }

    QStringList texts;

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts.append(box->text());
        const QMessageBox::StandardButton answer =
            m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
        QAbstractButton *button = box->button(answer);
        if (!button)
            button = box->escapeButton();
        // A box other than the one expected (an error with OK alone).
        if (!button)
            button = box->buttons().constFirst();
        button->click();
    }

    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

// An answered big scorecard, saved by the program's own writer.
QString writeGoodScorecard(const QString &path)
{
    ScorecardDocument document;
    setUpBig(document, {Provider, QStringLiteral("Western District"), QStringLiteral("2010")});
    document.SelectOption(3);
    document.prepareForSaving();
    QString error;
    if (!ScorecardFile::write(document.fileContents(), path, &error))
        qFatal("%s", qPrintable(error));
    return path;
}

} // namespace

class TestProgramWindows final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initQuorvalResources();
        ProgramWindows::installFontSubstitutes(); // as main() does
    }
    void startsWithSplashInFrontOfMainWindow();
    void windowsAreCreatedInOrderUnderTheMainWindow();
    void splashLeadsToBasicInformationAgainAndAgain();
    void menuCommandsShowTheirWindows();
    void dialogsAreDialogsToAScreenReader();
    void keysForAControlStayThere();
    void fileOnTheCommandLineOpensAfterTheSplash_data();
    void fileOnTheCommandLineOpensAfterTheSplash();
    void fileOnTheCommandLineOpensOnce();
    void fileOnTheCommandLineByItsBytes_data();
    void fileOnTheCommandLineByItsBytes();
    void captionsFitTheirControls();
    void recoveryIsOfferedAfterTheSplash_data();
    void recoveryIsOfferedAfterTheSplash();
};

void TestProgramWindows::startsWithSplashInFrontOfMainWindow()
{
    ProgramWindows windows;
    windows.show();
    QVERIFY(windows.ScorecardForm.isVisible());
    QVERIFY(windows.StartUp.isVisible());
    // The program's icon is on every window.
    QCOMPARE(windows.ScorecardForm.windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
    QCOMPARE(windows.StartUp.windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
    // The pages wait for the first frame, and stay hidden until there is a
    // scorecard to show.
    const auto pages = [&windows] {
        return windows.ScorecardForm.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    };
    QVERIFY(!pages());
    QTRY_VERIFY(pages());
    QVERIFY(!pages()->isVisible());
    QCOMPARE(windows.StartUp.windowTitle(),
             QString(QStringLiteral("Quorval Version: ") + QLatin1String(ProgramVersionText)));
    QVERIFY(windows.ScorecardForm.windowTitle().startsWith(
        QString(QStringLiteral("Quorval Version: ") + QLatin1String(ProgramVersionText) +
                QStringLiteral(" "))));
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             &windows.AboutBox(), &windows.EditConfiguration(), &windows.PrintOptions(),
             &windows.ImageForm(), &windows.BMPForm()})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->metaObject()->className()));

    QStringList menus;
    for (QAction *action : windows.ScorecardForm.menuBar()->actions())
        menus.append(action->text());
    QCOMPARE(menus, (QStringList{QStringLiteral("File"), QStringLiteral("About")}));
}

namespace {

// The class names of the windows the main window owns: its children, in the
// order they were created.
QStringList ownedWindows(const ProgramWindows &windows)
{
    QStringList names;
    for (QObject *child : windows.ScorecardForm.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isWindow())
            names.append(QLatin1String(widget->metaObject()->className()));
    }
    return names;
}

} // namespace

void TestProgramWindows::windowsAreCreatedInOrderUnderTheMainWindow()
{
    const QStringList all{QStringLiteral("TStartUp"),           QStringLiteral("TAboutBox"),
                          QStringLiteral("TEditConfiguration"), QStringLiteral("TPrintOptions"),
                          QStringLiteral("TImageForm"),         QStringLiteral("TBMPForm")};

    // The first frame shows the main window and the splash; the other
    // windows follow once it is out.
    ProgramWindows windows;
    QCOMPARE(ownedWindows(windows), all.mid(0, 1));
    windows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.ScorecardForm));
    QTRY_COMPARE(ownedWindows(windows), all);

    // One asked for before that brings all of them, in the same order.
    ProgramWindows early;
    early.BMPForm();
    QCOMPARE(ownedWindows(early), all);
}

void TestProgramWindows::splashLeadsToBasicInformationAgainAndAgain()
{
    ProgramWindows windows;
    windows.show();
    QTest::keyClick(&windows.StartUp, Qt::Key_A);
    QVERIFY(!windows.StartUp.isVisible());
    QVERIFY(windows.EditConfiguration().isVisible());

    // Closed with its close box, the dialog comes back at a key typed into the
    // main window while no scorecard exists yet.
    windows.EditConfiguration().close();
    QVERIFY(!windows.EditConfiguration().isVisible());
    QTest::keyClick(&windows.ScorecardForm, Qt::Key_B);
    QVERIFY(windows.EditConfiguration().isVisible());
    QVERIFY(!windows.StartUp.isVisible());
}

void TestProgramWindows::menuCommandsShowTheirWindows()
{
    ProgramWindows windows;
    windows.show();
    QTRY_VERIFY(windows.ScorecardForm.findChild<QWidget *>(QStringLiteral("SpiderDiagram")));
    control<QAction>(windows.ScorecardForm, "New1")->trigger();
    QVERIFY(windows.EditConfiguration().isVisible());
    control<QAction>(windows.ScorecardForm, "About1")->trigger();
    QVERIFY(windows.AboutBox().isVisible());
    control<QAction>(windows.ScorecardForm, "Print1")->trigger();
    QVERIFY(windows.PrintOptions().isVisible());
    // The diagram's Save, on its page; the bitmap dialog has a Save of its own.
    auto *save =
        control<QPushButton>(*control<QWidget>(windows.ScorecardForm, "SpiderDiagram"), "Save");
    save->click();
    QVERIFY(windows.BMPForm().isVisible());
    // Return on it, as on every button Tab reaches, presses it too.
    windows.BMPForm().hide();
    QTest::keyClick(save, Qt::Key_Return);
    QVERIFY(windows.BMPForm().isVisible());

    // Showing the same window twice keeps the one window.
    control<QAction>(windows.ScorecardForm, "About1")->trigger();
    QCOMPARE(windows.ScorecardForm.findChildren<TAboutBox *>().size(), 1);
    QVERIFY(windows.ScorecardForm.isEnabled());
}

// A screen reader announces a window by its role: every small window of the
// program is a dialog, whatever widget it is built on.
void TestProgramWindows::dialogsAreDialogsToAScreenReader()
{
    ProgramWindows windows;
    const std::pair<const char *, QWidget *> dialogs[] = {
        {"basic information", &windows.EditConfiguration()},
        {"save bitmap", &windows.BMPForm()},
        {"print options", &windows.PrintOptions()},
        {"about", &windows.AboutBox()}};
    for (const auto &[name, dialog] : dialogs) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY2(accessible && accessible->role() == QAccessible::Dialog, name);
        QCOMPARE(accessible->text(QAccessible::Name), dialog->windowTitle());
    }
}

void TestProgramWindows::keysForAControlStayThere()
{
    ProgramWindows windows;
    windows.show();
    windows.StartUp.requestClose();
    windows.EditConfiguration().hide();
    windows.document.setScorecardVariant(QStringLiteral("BigMunicipality"));
    windows.document.FillNewScorecard();
    TScorecardForm &form = windows.ScorecardForm;
    control<QTabWidget>(form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(form, "TabSheet3"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    control<BreakdownTable>(form, "BreakDownGrid")->setFocus();
    QCOMPARE(form.focusWidget(),
             static_cast<QWidget *>(control<BreakdownTable>(form, "BreakDownGrid")));

    // The breakdown table has no use for a letter; it is not taken as a key
    // for the window, which would bring up the basic-information dialog.
    QTest::keyClick(control<BreakdownTable>(form, "BreakDownGrid"), Qt::Key_A);
    QVERIFY(!windows.EditConfiguration().isVisible());
}

void TestProgramWindows::fileOnTheCommandLineOpensAfterTheSplash_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("opened");

    // Nothing exists yet that could be lost, so the good file opens without
    // the set-up question.
    QTest::newRow("good file: opened without a question, no dialog")
        << "good" << QMessageBox::Yes << true;
    QTest::newRow("damaged file: refused with its line, then the dialog")
        << "damaged" << QMessageBox::Ok << false;
    QTest::newRow("missing file: refused, then the dialog")
        << "missing" << QMessageBox::Ok << false;
}

void TestProgramWindows::fileOnTheCommandLineOpensAfterTheSplash()
{
    QFETCH(QString, fixture);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, opened);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("amberkloof-2010.sc"));
    QStringList expectedBoxes;
    if (fixture != QLatin1String("missing"))
        writeGoodScorecard(path);
    if (fixture == QLatin1String("damaged")) {
        // Line 70 is an option state; "on" is no number.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        lines[69] = "on\r";
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }
    if (fixture != QLatin1String("good")) {
        // The message File > Open shows for the same file.
        ScorecardFileError error;
        QVERIFY(!ScorecardFile::read(path, nullptr, &error));
        expectedBoxes = QStringList{error.message()};
        QVERIFY2(error.message().contains(QStringLiteral("amberkloof-2010.sc")),
                 qPrintable(error.message()));
    }

    ProgramWindows windows;
    windows.openFileAfterSplash(path);
    windows.show();
    MessageBoxAnswerer answerer({answer});
    QTest::keyClick(&windows.StartUp, Qt::Key_Space);

    QCOMPARE(answerer.texts, expectedBoxes);
    QVERIFY(!windows.StartUp.isVisible());
    QCOMPARE(windows.document.hasScorecard(), opened);
    QCOMPARE(control<QTabWidget>(windows.ScorecardForm, "PageControl1")->isVisible(), opened);
    QCOMPARE(windows.EditConfiguration().isVisible(), !opened);
    if (opened) {
        QCOMPARE(control<QLineEdit>(windows.ScorecardForm, "WSPNameEdit")->text(), Provider);
        QCOMPARE(control<QTabWidget>(windows.ScorecardForm, "PageControl1")->currentWidget(),
                 control<QWidget>(windows.ScorecardForm, "TabSheet1"));
        QCOMPARE(windows.document.scorecardGrid().cell(3, 1), QStringLiteral("3"));
        QCOMPARE(windows.ScorecardForm.statusLine(),
                 QFileInfo(path).absoluteFilePath() +
                     QStringLiteral("  (File created in Program Version: 2.3.1.1 August 2010)"));
    } else {
        QCOMPARE(control<QLineEdit>(windows.ScorecardForm, "WSPNameEdit")->text(), QString());
        QCOMPARE(windows.ScorecardForm.statusLine(), QString());
    }
}

void TestProgramWindows::fileOnTheCommandLineOpensOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeGoodScorecard(dir.filePath(QStringLiteral("amberkloof-2010.sc")));

    ProgramWindows windows;
    windows.openFileAfterSplash(path);
    windows.show();
    MessageBoxAnswerer answerer({QMessageBox::Yes});

    // Nothing is read or asked while the splash is up.
    QTest::qWait(0);
    QCOMPARE(answerer.texts, QStringList());
    QVERIFY(!windows.document.hasScorecard());

    // A click on the picture dismisses the splash as a key does.
    QTest::mouseClick(windows.StartUp.findChild<QWidget *>(QStringLiteral("Image1")),
                      Qt::LeftButton, {}, QPoint(100, 300));
    QCOMPARE(answerer.texts, QStringList());
    QCOMPARE(control<QLineEdit>(windows.ScorecardForm, "WSPNameEdit")->text(), Provider);
    QVERIFY(!windows.EditConfiguration().isVisible());

    // Later requests to close the splash lead to the dialog, not to the file.
    windows.StartUp.requestClose();
    QVERIFY(windows.EditConfiguration().isVisible());
    QCOMPARE(answerer.texts, QStringList());
}

void TestProgramWindows::fileOnTheCommandLineByItsBytes_data()
{
    QTest::addColumn<QByteArray>("name"); // as the system holds it
    QTest::addColumn<QString>("shown");

    QTest::newRow("a Latin-1 byte that is not UTF-8")
        << QByteArray("lat\xe9-2010.sc") << QStringLiteral("lat\\xE9-2010.sc");
    QTest::newRow("a newline in the name")
        << QByteArray("two\nlines.sc") << QStringLiteral("two\\nlines.sc");
}

// The name reaches the program as bytes and opens the file they name.
void TestProgramWindows::fileOnTheCommandLineByItsBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray native = folder + '/' + name;
    // QTemporaryDir passes over names that are not UTF-8 when it cleans up.
    struct Removal
    {
        QList<QByteArray> paths;
        ~Removal()
        {
            for (const QByteArray &path : paths)
                ::unlink(path.constData());
        }
    } removal{{native, folder + "/." + name + ".quorval-lock"}};
    writeGoodScorecard(FileName::fromNative(native));

    const char *const argv[] = {"quorval", native.constData()};
    const StartArguments start = StartArguments::parse(2, argv);
    QVERIFY(start.valid);

    ProgramWindows windows;
    windows.openFileAfterSplash(start.file);
    windows.show();
    MessageBoxAnswerer answerer({QMessageBox::Yes});
    QTest::keyClick(&windows.StartUp, Qt::Key_Space);

    QCOMPARE(answerer.texts, QStringList());
    QCOMPARE(control<QLineEdit>(windows.ScorecardForm, "WSPNameEdit")->text(), Provider);
    QCOMPARE(windows.ScorecardForm.statusLine(),
             dir.path() + QLatin1Char('/') + shown +
                 QStringLiteral("  (File created in Program Version: 2.3.1.1 August 2010)"));
}

namespace {

// The width a caption needs in its control, beside what the control draws
// itself (a check box's box, a button's frame).
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

void TestProgramWindows::captionsFitTheirControls()
{
    // Every caption of every window must be readable whole at its control's
    // fixed size with the faces this machine has.
    ProgramWindows windows;
    QStringList cut;
    QSet<const QWidget *> checked; // owned windows are children of the main window too
    const auto check = [&](const QWidget *control, const QString &text, int needed, int room) {
        if (checked.contains(control))
            return;
        checked.insert(control);
        if (needed > room)
            cut.append(QStringLiteral("%1 \"%2\" (%3 of %4 px, %5)")
                           .arg(control->window()->objectName().isEmpty()
                                    ? QLatin1String(control->window()->metaObject()->className())
                                    : control->window()->objectName(),
                                text)
                           .arg(needed)
                           .arg(room)
                           .arg(control->fontInfo().family()));
    };
    const QList<QWidget *> windowList = {&windows.ScorecardForm,  &windows.StartUp,
                                         &windows.AboutBox(),     &windows.EditConfiguration(),
                                         &windows.PrintOptions(), &windows.ImageForm(),
                                         &windows.BMPForm()};
    // A caption is read when its window or page is on screen; windows that
    // start hidden fit their captions when first shown.
    windows.document.setScorecardVariant(QLatin1String(BigMunicipality));
    windows.document.FillNewScorecard();
    for (QWidget *window : windowList)
        window->show();
    for (QWidget *window : windowList) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->wordWrap() || label->isHidden() ||
                label->textFormat() == Qt::RichText)
                continue;
            const int margins = 2 * label->margin() + 2 * label->frameWidth();
            check(label, label->text(), widestLine(label->fontMetrics(), label->text()),
                  label->contentsRect().width() - margins + 2 * label->frameWidth());
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->text().isEmpty() || button->isHidden())
                continue;
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            int chrome = 8; // a push button's frame and padding
            if (qobject_cast<const QCheckBox *>(button) ||
                qobject_cast<const QRadioButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                chrome =
                    button->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, button) +
                    button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, button);
            }
            check(button, text, widestLine(button->fontMetrics(), text) + chrome, button->width());
        }
        for (const QGroupBox *group : window->findChildren<QGroupBox *>()) {
            if (group->title().isEmpty() || group->isHidden())
                continue;
            check(group, group->title(), widestLine(group->fontMetrics(), group->title()) + 16,
                  group->width());
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestProgramWindows::recoveryIsOfferedAfterTheSplash_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<int>("boxes"); // the recovery question, then the set-up question

    using Answers = QList<QMessageBox::StandardButton>;
    QTest::newRow("Yes: the scorecard as it was, no dialog")
        << false << Answers{QMessageBox::Yes} << true << 1;
    QTest::newRow("No: discarded, then the dialog as on a plain start")
        << false << Answers{QMessageBox::No} << false << 1;
    QTest::newRow("with a file: recovery first, then the file kept out by No")
        << true << Answers{QMessageBox::Yes, QMessageBox::No} << true << 2;
    QTest::newRow("with a file: recovery declined, the file opens without a question")
        << true << Answers{QMessageBox::No} << false << 1;
}

// A copy of the program that ended without saving left its last step; the
// next start offers it after the splash, before the basic-information dialog
// and before the file named on the command line.
void TestProgramWindows::recoveryIsOfferedAfterTheSplash()
{
    QFETCH(bool, withFile);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(bool, recovered);
    QFETCH(int, boxes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    {
        ScriptedPrompter prompter;
        RecoveryRecorder recorder(folder);
        ScorecardController ended(prompter, &recorder);
        QVERIFY(ended.continueBasicInformation(QStringLiteral("Riverbend"), QStringLiteral("North"),
                                               QStringLiteral("2011")));
        QVERIFY(ended.chooseOption(firstOptionRow(7) + 1));
        recorder.waitForIdle();
    } // ends without its exit question, as a crash ends it
    const QString file = writeGoodScorecard(dir.filePath(QStringLiteral("amberkloof-2010.sc")));

    ProgramWindows windows(folder);
    if (withFile)
        windows.openFileAfterSplash(file);
    windows.show();
    MessageBoxAnswerer answerer(answers);
    QTest::keyClick(&windows.StartUp, Qt::Key_Space);

    QCOMPARE(answerer.texts.size(), boxes);
    QVERIFY2(answerer.texts.first().startsWith(
                 QStringLiteral("Quorval ended without saving this scorecard")),
             qPrintable(answerer.texts.first()));
    QVERIFY(answerer.texts.first().contains(QStringLiteral("Riverbend")));
    if (recovered) {
        QCOMPARE(windows.document.globals().ProviderName, QStringLiteral("Riverbend"));
        QCOMPARE(windows.document.chosenOption(7), 2);
        QVERIFY(windows.document.isModified()); // Exit asks
        QVERIFY(!windows.EditConfiguration().isVisible());
    } else if (withFile) {
        QCOMPARE(windows.document.globals().ProviderName, Provider);
    } else {
        QVERIFY(!windows.document.hasScorecard());
        QVERIFY(windows.EditConfiguration().isVisible());
    }
    if (windows.document.hasScorecard()) {
        // The keys go to the pages shown: Ctrl+Tab moves on to the next one
        // and does not bring up the basic information.
        auto *pages = control<QTabWidget>(windows.ScorecardForm, "PageControl1");
        windows.ScorecardForm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&windows.ScorecardForm));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == pages || pages->isAncestorOf(focus)));
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(!windows.EditConfiguration().isVisible());
    }
    // Declined, it is gone; taken, this copy's own recording holds it now.
    if (!recovered) {
        windows.recorder->waitForIdle();
        QStringList left = QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
        left.removeAll(QFileInfo(windows.recorder->path()).fileName());
        QCOMPARE(left, QStringList());
    }
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
