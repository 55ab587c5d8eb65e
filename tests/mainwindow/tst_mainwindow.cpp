// The main window's frame and File commands, headless through the scripted
// prompter: caption, start state, menus, Save then Open, refused files and the
// question before closing with unsaved changes.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "ControlByName.h"
#include "Credits.h"
#include "DocumentSnapshot.h"
#include "ProgramVersion.h"
#include "QuorvalResources.h"
#include "ScorecardFile.h"
#include "StringGrid.h"
#include "SummaryTable.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The program's own version text. The tests compare it with the caption and the status line, and
// the round trip searches the saved bytes for it to swap in another version.
const QString Version = QLatin1String(ProgramVersionText);
// The set-up question and the close question below must match the window's wording exactly,
// because the tests compare the scripted prompter's recorded questions with them string for
// string.
const QString SetUpQuestion = QStringLiteral("Any unsaved information will be lost, Continue ?");
const QString CloseQuestion = QStringLiteral("Save changes to the scorecard before closing?");

// Keeps each action's text in menu order, so one comparison checks both the names and their order.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << action->text();
    return texts;
}

// Returns an empty array when the file can't be opened, so a missing file makes the later compare
// or contains check fail rather than stop the run.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every test slot gets a new window fixture and a new temporary directory from init, and both are
// destroyed in cleanup. No prompter queue, document state or saved file carries over from one test
// to the next.
class TestMainWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test slot, so every fixture built in init finds the resources
    // already registered.
    void initTestCase() { initQuorvalResources(); }
    void init();
    void cleanup();

    void captionSetOnEveryShow();
    void startsWithPagesHiddenAndMenus();
    void pagesBuiltLaterShowWhatTheDocumentHolds_data();
    void pagesBuiltLaterShowWhatTheDocumentHolds();
    void saveBeforeAnyScorecard();
    void saveThenOpen();
    void saveWithoutVisitingTheSummary();
    void headerBoxesShowTextFromItsStart();
    void saveAsksBeforeLosingCharacters_data();
    void saveAsksBeforeLosingCharacters();
    void openRefusedFile();
    void openAnsweredNo();
    void closeQuestion_data();
    void closeQuestion();
    void answeredCount();
    void recordingFailureIsShownUntilItWorks();

private:
    // Clicks the choice button of one breakdown row; see its definition below.
    void chooseOnPage(int breakdownRow);

    // The window under test, with its document, controller and scripted prompter. It is rebuilt
    // per test so that queued answers and file names start empty.
    std::unique_ptr<WindowFixture> m_f;
    // Holds every file a test saves or opens. Its directory is removed when it is reset.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindow::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    // Without a usable directory, none of the Save or Open tests could write their files, so the
    // test stops here.
    QVERIFY(m_dir->isValid());
}

void TestMainWindow::cleanup()
{
    // The window goes before the directory, so the directory and its files are removed only after
    // the window is gone.
    m_f.reset();
    m_dir.reset();
}

void TestMainWindow::chooseOnPage(int breakdownRow)
{
    // Row numbers are breakdown rows counted from one. For example, 3 is item 1's option worth 3
    // points in the tests below.
    BreakdownTable *grid = control<BreakdownTable>(m_f->form, "BreakDownGrid");
    // Scrolling the row to the top first keeps its button rectangle inside the visible area, so
    // the press lands on that row however far down it is.
    grid->setTopRow(breakdownRow);
    pressAt(grid, grid->GetBtnRect(2, breakdownRow).center());
}

void TestMainWindow::captionSetOnEveryShow()
{
    // Version, a space, the credit, and a trailing space. The compare needs that final space too.
    const QString caption = QStringLiteral("Quorval Version: ") + Version + QLatin1Char(' ') +
                            QLatin1String(Credits::CaptionCredit) + QLatin1Char(' ');
    QCOMPARE(m_f->form.windowTitle(), caption);

    // Never from a file's version, and set again on the next show.
    ScorecardFileContents contents = emptyFileContents(QString::fromLatin1(BigMunicipality));
    // A different version text in the file. The caption must still show the program's own version.
    contents.programVersion = QStringLiteral("2.2.0.0 March 2009");
    m_f->document.applyFile(contents);
    // The title is spoiled on purpose, so that the compare after hide and show proves that showing
    // sets the caption again.
    m_f->form.setWindowTitle(QStringLiteral("changed"));
    m_f->form.hide();
    m_f->form.show();
    QCOMPARE(m_f->form.windowTitle(), caption);
}

void TestMainWindow::startsWithPagesHiddenAndMenus()
{
    // Before any scorecard is set up or opened, the tab pages stay hidden.
    QCOMPARE(control<QTabWidget>(m_f->form, "PageControl1")->isVisible(), false);

    const QList<QAction *> top = m_f->form.menuBar()->actions();
    QCOMPARE(actionTexts(top), (QStringList{"File", "About"}));
    QMenu *file = top.first()->menu();
    QVERIFY(file);
    QCOMPARE(actionTexts(file->actions()), (QStringList{"New", "Open", "Save", "Print", "Exit"}));
    // No File command has a keyboard shortcut.
    for (QAction *action : file->actions())
        QCOMPARE(action->shortcut(), QKeySequence());
    // About is a plain command, with no drop-down menu under it.
    QCOMPARE(top.at(1)->menu(), nullptr);

    QStringList tabs;
    for (int i = 0; i < control<QTabWidget>(m_f->form, "PageControl1")->count(); ++i)
        tabs << control<QTabWidget>(m_f->form, "PageControl1")->tabText(i);
    QCOMPARE(tabs, (QStringList{"Introduction", "Scorecard", "Summary", "Spider Diagram"}));
}

// The three ways a window with deferred pages can be made to build them, one per data row.
enum class PagesNeeded
{
    NewScorecard,
    OpenedFile,
    Diagram
};
// Needed so that QTest::addColumn and QFETCH can carry this enum in the test data.
Q_DECLARE_METATYPE(PagesNeeded)

void TestMainWindow::pagesBuiltLaterShowWhatTheDocumentHolds_data()
{
    QTest::addColumn<PagesNeeded>("need");
    QTest::newRow("a new scorecard") << PagesNeeded::NewScorecard;
    QTest::newRow("an opened file") << PagesNeeded::OpenedFile;
    QTest::newRow("the diagram, for a bitmap or a print") << PagesNeeded::Diagram;
}

void TestMainWindow::pagesBuiltLaterShowWhatTheDocumentHolds()
{
    QFETCH(PagesNeeded, need);

    // The program's main window builds its pages only when they are needed;
    // they must then show what a window built with its pages shows.
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    // This window starts without its pages, unlike the fixture's window, which builds them at
    // once. Each case then compares the two.
    TScorecardForm later{controller, prompter, nullptr, TScorecardForm::Pages::Later};
    later.resize(m_f->form.size());
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    // Confirms that the tab widget really is absent at first, so the lookups below prove the pages
    // were built when the need arose.
    QVERIFY(!later.findChild<QTabWidget *>(QStringLiteral("PageControl1")));

    const QString path = m_dir->filePath(QStringLiteral("answered.sc"));
    switch (need) {
    case PagesNeeded::NewScorecard:
        // The same set-up is applied to both documents, so any difference comes only from how the
        // pages were built.
        setUpBig(controller.document());
        m_f->setUpBig();
        break;
    case PagesNeeded::OpenedFile: {
        ScorecardDocument answered;
        fillAnsweredScorecard(answered, QString::fromLatin1(BigMunicipality));
        // The file is written once and opened by both controllers, so both windows load identical
        // contents.
        answered.prepareForSaving();
        QString error;
        QVERIFY2(ScorecardFile::write(answered.fileContents(), path, &error), qPrintable(error));
        QVERIFY(controller.open(path));
        QVERIFY(m_f->controller.open(path));
        break;
    }
    case PagesNeeded::Diagram:
        // Asking for the radar graph is this case's need. The sizes are compared first so that a
        // mismatch reports sizes before the pixel compare.
        QCOMPARE(later.radarGraph().size(), m_f->form.radarGraph().size());
        QCOMPARE(later.radarGraph(), m_f->form.radarGraph());
        break;
    }

    const auto *pages = control<QTabWidget>(later, "PageControl1");
    const auto *eagerPages = control<QTabWidget>(m_f->form, "PageControl1");
    // In every case, visibility, current page and header box texts must match the window that was
    // built eagerly.
    QCOMPARE(pages->isVisible(), eagerPages->isVisible());
    QCOMPARE(pages->currentIndex(), eagerPages->currentIndex());
    for (const char *edit : {"WSPNameEdit", "Municipality", "DateEdit"})
        QCOMPARE(control<QLineEdit>(later, edit)->text(), m_f->control<QLineEdit>(edit)->text());
    // The diagram case loads no scorecard, so there are no grid rows to compare.
    if (need == PagesNeeded::Diagram)
        return;
    // Each page as the assessor sees it when turning to it.
    const std::pair<const char *, const char *> pageGrids[] = {{"TabSheet1", "EvaluationGrid"},
                                                               {"TabSheet3", "BreakDownGrid"},
                                                               {"TabSheet2", "ScorecardGrid"}};
    // Each page is shown in both windows before its grid is compared, because showing a page is
    // what brings its grid up to date.
    for (const auto &[page, grid] : pageGrids) {
        control<QTabWidget>(later, "PageControl1")->setCurrentWidget(control<QWidget>(later, page));
        m_f->showPage(page);
        // What the event loop does before the next frame: the scroll bars
        // follow their ranges.
        QCoreApplication::processEvents();
        // Row counts are compared first, so a size difference is reported plainly before the
        // rendered images are compared.
        QCOMPARE(control<StringGrid>(later, grid)->rowCount(),
                 m_f->control<StringGrid>(grid)->rowCount());
        QCOMPARE(grabGrid(control<StringGrid>(later, grid)),
                 grabGrid(m_f->control<StringGrid>(grid)));
    }
}

void TestMainWindow::saveBeforeAnyScorecard()
{
    // With no scorecard, Save shows one message and offers no save dialog. No error, file, status
    // text or visible page may follow.
    control<QAction>(m_f->form, "Save1")->trigger();

    QCOMPARE(m_f->prompter.messages.size(), 1);
    QCOMPARE(m_f->prompter.saveDialogs, 0);
    QCOMPARE(m_f->prompter.errors, QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_f->form.statusLine(), QString());
    QCOMPARE(control<QTabWidget>(m_f->form, "PageControl1")->isVisible(), false);
}

void TestMainWindow::saveThenOpen()
{
    // Two answers on the Scorecard page, worth 3 and 2 points, give the total of 5 that is checked
    // after the file is reopened.
    m_f->setUpBig();
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    chooseOnPage(3);  // item 1, 3 points
    chooseOnPage(16); // item 3, third option: 2 points
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet2"));

    // A name typed without extension gets ".sc".
    m_f->prompter.saveNames << m_dir->filePath(QStringLiteral("amberkloof"));
    control<QAction>(m_f->form, "Save1")->trigger();

    // The extension is added to the name the dialog returned, so the file exists only under the
    // longer name.
    const QString saved = m_dir->filePath(QStringLiteral("amberkloof.sc"));
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(m_f->form.statusLine(), QFileInfo(saved).absoluteFilePath() +
                                         QStringLiteral("  (File created in Program Version: ") +
                                         Version + QLatin1Char(')'));
    // A successful save clears the modified flag.
    QCOMPARE(m_f->document.isModified(), false);

    // The file as another version of the program left it.
    QByteArray bytes = readAll(saved);
    // Every occurrence of the program's version in the saved bytes is replaced. Opening should
    // then report the file's version, not the program's.
    bytes.replace(Version.toLatin1(), "2.2.0.0 March 2009");
    {
        QFile file(saved);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Another scorecard in between, on another page.
    m_f->document.setBasicInformation(QStringLiteral("Other"), QStringLiteral("x"),
                                      QStringLiteral("2011"));
    m_f->document.FillNewScorecard();
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));

    m_f->prompter.openNames << saved;
    control<QAction>(m_f->form, "Open1")->trigger();

    // Open asks the set-up question exactly once. With no answer queued, the checks below show
    // that the file still loads.
    QCOMPARE(m_f->prompter.questions, QStringList{SetUpQuestion});
    QCOMPARE(control<QLineEdit>(m_f->form, "WSPNameEdit")->text(),
             QStringLiteral("Amberkloof Local Municipality"));
    QCOMPARE(control<QLineEdit>(m_f->form, "Municipality")->text(),
             QStringLiteral("Amberkloof Local Municipality"));
    QCOMPARE(control<QLineEdit>(m_f->form, "DateEdit")->text(), QStringLiteral("2010"));
    QCOMPARE(control<QTabWidget>(m_f->form, "PageControl1")->isVisible(), true);
    // Opening a file always returns the view to the first tab page, even though TabSheet3 was
    // current.
    QCOMPARE(control<QTabWidget>(m_f->form, "PageControl1")->currentWidget(),
             control<QWidget>(m_f->form, "TabSheet1"));
    // The two chosen rows come back, with their points in the grids. The scorecard grid's total
    // row holds 3 + 2 = 5.
    QCOMPARE(selectedRows(m_f->document), (QList<int>{3, 16}));
    QCOMPARE(m_f->document.breakDownGrid().cell(2, 1), QStringLiteral("3"));
    QCOMPARE(m_f->document.breakDownGrid().cell(2, 13), QStringLiteral("2"));
    QCOMPARE(m_f->document.scorecardGrid().cell(3, 1), QStringLiteral("3"));
    QCOMPARE(m_f->document.scorecardGrid().cell(3, 3), QStringLiteral("2"));
    QCOMPARE(m_f->document.scorecardGrid().cell(3, 26), QStringLiteral("5"));
    QCOMPARE(m_f->form.statusLine(),
             QFileInfo(saved).absoluteFilePath() +
                 QStringLiteral("  (File created in Program Version: 2.2.0.0 March 2009)"));
    // A freshly opened file counts as unmodified.
    QCOMPARE(m_f->document.isModified(), false);

    // The restored choice shows as a check mark on the Scorecard page.
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    BreakdownTable *grid = control<BreakdownTable>(m_f->form, "BreakDownGrid");
    grid->setTopRow(1);
    // The rectangle is shrunk by one pixel on each side, so the button's border colours can't
    // satisfy the check. Only the check mark's fill can.
    QVERIFY(coloursIn(grabGrid(grid), grid->GetBtnRect(2, 3).adjusted(1, 1, -1, -1))
                .contains(fillColour(Fill::Text, grid).name()));
}

// A name or year longer than its read-only box shows from its first letter.
void TestMainWindow::headerBoxesShowTextFromItsStart()
{
    const QString name =
        QStringLiteral("Greater Riverton Metropolitan Water and Sanitation Services "
                       "Directorate (Northern Region)");
    // The year box gets a long word as well, so all three boxes overflow.
    m_f->document.setBasicInformation(name, QStringLiteral("x"), QStringLiteral("twenty-twelve"));
    for (const char *box : {"Municipality", "WSPNameEdit", "DateEdit"}) {
        auto *edit = m_f->form.findChild<QLineEdit *>(QLatin1String(box));
        QVERIFY2(edit, box);
        // The text must be wider than its box for the cursor check to mean anything. Otherwise
        // every position would show the start.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width(), box);
        // Cursor position 0 is what makes a line edit show the beginning of its text.
        QCOMPARE(edit->cursorPosition(), 0);
    }
}

// Save writes the points of the answers given, even when the Summary page,
// whose showing brings its points up to date, was never shown.
void TestMainWindow::saveWithoutVisitingTheSummary()
{
    m_f->setUpBig();
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    // Item 1 at 4 points plus item 25 at 3 points gives the total of 7 checked below.
    chooseOnPage(2);   // item 1, 4 points
    chooseOnPage(147); // item 25, 3 points
    const QString path = m_dir->filePath(QStringLiteral("unvisited.sc"));
    m_f->prompter.saveNames << path;
    // Calls the slot directly so its boolean result shows the save succeeded.
    QVERIFY(m_f->form.Save1Click());

    // Splitting on '\n' leaves a '\r' on each line, and trimmed removes it. value() gives an empty
    // array past the end, so a short file fails the compare.
    const QList<QByteArray> lines = readAll(path).split('\n');
    QCOMPARE(lines.value(9).trimmed(), QByteArray("4"));          // item 1
    QCOMPARE(lines.value(33).trimmed(), QByteArray("3"));         // item 25
    QCOMPARE(lines.value(34).trimmed(), QByteArray("7"));         // the total
    // The ticked row's option state is compared as the text stored in the file.
    QCOMPARE(lines.value(61 + 1).trimmed(), QByteArray("17408")); // row 2 ticked
}

void TestMainWindow::saveAsksBeforeLosingCharacters_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes: saved with question marks") << true;
    QTest::newRow("No: nothing written") << false;
}

void TestMainWindow::saveAsksBeforeLosingCharacters()
{
    QFETCH(bool, answer);
    m_f->setUpBig();
    // The comment holds a character the file's encoding cannot store. The save must ask before
    // replacing it with a question mark.
    m_f->document.editSummaryCell(4, 3, QStringLiteral("Meter \u6C34 zone"));
    const QString path = m_dir->filePath(QStringLiteral("lossy.sc"));
    m_f->prompter.saveNames << path;
    m_f->prompter.confirmAnswers << answer;
    // Setting up asked its own question, so it is cleared, leaving only the save's question to
    // count.
    m_f->prompter.questions.clear();

    // The slot's result follows the answer: Yes saves and returns true, No writes nothing and
    // returns false.
    QCOMPARE(m_f->form.Save1Click(), answer);
    QCOMPARE(m_f->prompter.questions.size(), 1);
    QVERIFY2(m_f->prompter.questions.first().contains(QStringLiteral("Comment on item 3")),
             qPrintable(m_f->prompter.questions.first()));
    QCOMPARE(QFileInfo::exists(path), answer);
    if (answer)
        QVERIFY(readAll(path).contains("\r\nMeter ? zone\r\n"));
    // Declining keeps the document marked as modified, because nothing was saved.
    QCOMPARE(m_f->document.isModified(), !answer);
}

void TestMainWindow::openRefusedFile()
{
    m_f->setUpBig();
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    chooseOnPage(3);
    m_f->prompter.saveNames << m_dir->filePath(QStringLiteral("good.sc"));
    // The file is saved from real answers, so only the one line changed below can make it
    // unreadable.
    QVERIFY(m_f->form.Save1Click());
    const QString statusBefore = m_f->form.statusLine();

    // Line 70 is an option state; "on" is no number.
    QList<QByteArray> lines = readAll(m_dir->filePath(QStringLiteral("good.sc"))).split('\n');
    // Index 69 is the seventieth line, counted from one, which the error must name. The '\r' keeps
    // that line's ending like the others.
    lines[69] = "on\r";
    const QString bad = m_dir->filePath(QStringLiteral("bad.sc"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n'));
    }
    // A snapshot taken before the failed Open, to show it changed nothing.
    const QList<int> selectedBefore = selectedRows(m_f->document);
    const Globals globalsBefore = m_f->document.globals();

    m_f->prompter.openNames << bad;
    control<QAction>(m_f->form, "Open1")->trigger();

    // Exactly one error, naming the file in the platform's own separators and the bad line.
    QCOMPARE(m_f->prompter.errors.size(), 1);
    QVERIFY2(m_f->prompter.errors.first().contains(QDir::toNativeSeparators(bad)) &&
                 m_f->prompter.errors.first().contains(QStringLiteral("line 70")),
             qPrintable(m_f->prompter.errors.first()));
    // No set-up question is asked, so the file is rejected before the user is asked to discard
    // anything.
    QCOMPARE(m_f->prompter.questions, QStringList());
    QCOMPARE(selectedRows(m_f->document), selectedBefore);
    QCOMPARE(globalsDifferences(m_f->document.globals(), globalsBefore), QStringList());
    QCOMPARE(m_f->form.statusLine(), statusBefore);
    QCOMPARE(control<QTabWidget>(m_f->form, "PageControl1")->currentWidget(),
             control<QWidget>(m_f->form, "TabSheet3"));
}

void TestMainWindow::openAnsweredNo()
{
    ScorecardFileContents contents = emptyFileContents(QString::fromLatin1(BigMunicipality));
    // Option states are indexed from zero, so 2 - 1 marks breakdown row 2 as chosen.
    contents.optionStates[2 - 1] = OptionSelected;
    m_f->document.applyFile(contents);
    const QString path = m_dir->filePath(QStringLiteral("other.sc"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is written through the encoder, without going through Save, so the window's
        // status line stays empty.
        file.write(ScorecardFile::encode(m_f->document.fileContents()));
    }
    // A fresh set-up with row 3 chosen is the unsaved work that answering No must keep.
    m_f->setUpBig();
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    chooseOnPage(3);

    m_f->prompter.openNames << path;
    m_f->prompter.confirmAnswers << false;
    control<QAction>(m_f->form, "Open1")->trigger();

    // After No, the document keeps row 3 and its header, the status line and page don't change,
    // and the work is still unsaved.
    QCOMPARE(m_f->prompter.questions, QStringList{SetUpQuestion});
    QCOMPARE(selectedRows(m_f->document), QList<int>{3});
    QCOMPARE(control<QLineEdit>(m_f->form, "WSPNameEdit")->text(),
             QStringLiteral("Amberkloof Local Municipality"));
    QCOMPARE(m_f->form.statusLine(), QString());
    QCOMPARE(control<QTabWidget>(m_f->form, "PageControl1")->currentWidget(),
             control<QWidget>(m_f->form, "TabSheet3"));
    QCOMPARE(m_f->document.isModified(), true);
}

void TestMainWindow::closeQuestion_data()
{
    // Each row gives the state before closing, the queued answers and save name, and the expected
    // questions, window state and file.
    QTest::addColumn<bool>("savedFirst"); // saved once right after the set-up
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<bool>("saveName");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("fileWritten");

    using A = Prompter::Answer;
    const QStringList asked{CloseQuestion};
    // Only the first row, saved and untouched since, closes without a question. Setting up alone
    // counts as unsaved.
    QTest::newRow("saved, no changes since: closes without asking")
        << true << false << QList<A>{} << false << QStringList() << false << false;
    QTest::newRow("set up, never saved: asks, No closes")
        << false << false << QList<A>{A::No} << false << asked << false << false;
    QTest::newRow("changed, Cancel: stays open")
        << true << true << QList<A>{A::Cancel} << false << asked << true << false;
    QTest::newRow("changed, No: closes unsaved")
        << true << true << QList<A>{A::No} << false << asked << false << false;
    // Yes with no save name queued means the save dialog is cancelled, so the window stays open.
    QTest::newRow("changed, Yes, save dialog cancelled: stays open")
        << true << true << QList<A>{A::Yes} << false << asked << true << false;
    QTest::newRow("changed, Yes, saved: closes")
        << true << true << QList<A>{A::Yes} << true << asked << false << true;
}

void TestMainWindow::closeQuestion()
{
    QFETCH(bool, savedFirst);
    QFETCH(bool, changed);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(bool, saveName);
    QFETCH(QStringList, questions);
    QFETCH(bool, staysOpen);
    QFETCH(bool, fileWritten);

    m_f->setUpBig();
    // Saving right after the set-up clears the modified flag. Without it, the set-up itself counts
    // as unsaved.
    if (savedFirst) {
        m_f->prompter.saveNames << m_dir->filePath(QStringLiteral("first.sc"));
        QVERIFY(m_f->form.Save1Click());
    }
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    // Choosing row 3 after that save is the unsaved change.
    if (changed)
        chooseOnPage(3);
    // Cleared so that only the close question is compared, not anything asked while setting up.
    m_f->prompter.questions.clear();
    m_f->prompter.yesNoCancelAnswers = answers;
    const QString path = m_dir->filePath(QStringLiteral("closing.sc"));
    if (saveName)
        m_f->prompter.saveNames << path;

    // Closing goes through the window's close handling, which asks the question and may refuse.
    m_f->form.close();

    QCOMPARE(m_f->prompter.questions, questions);
    // The window still showing means the close was refused.
    QCOMPARE(m_f->form.isVisible(), staysOpen);
    QCOMPARE(QFileInfo::exists(path), fileWritten);
    if (fileWritten)
        QVERIFY(readAll(path).contains("\r\n17408\r\n"));
}

void TestMainWindow::recordingFailureIsShownUntilItWorks()
{
    m_f->form.show();
    auto *warning = m_f->form.findChild<QLabel *>(QStringLiteral("RecordingFailure"));
    QVERIFY(warning);
    // The warning stays hidden until recording first fails.
    QVERIFY(!warning->isVisible());

    const QString reason = QStringLiteral("/home/ann/.local/share/quorval/recovery: No space left "
                                          "on device");
    // A failure shows a short fixed message. The full reason is kept for the tool tip and screen
    // readers.
    Q_EMIT m_f->controller.recordingFailed(reason);
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QStringLiteral("Not kept for recovery - save your work"));
    // What a screen reader and the tool tip give in full: where and why.
    QVERIFY(warning->accessibleName().contains(reason));
    QCOMPARE(warning->toolTip(), warning->accessibleName());

    // An empty reason means recording works again, and it hides the warning.
    Q_EMIT m_f->controller.recordingFailed(QString());
    QVERIFY(!warning->isVisible());
}

void TestMainWindow::answeredCount()
{
    m_f->form.show();
    auto *count = m_f->form.findChild<QLabel *>(QStringLiteral("AnsweredCount"));
    QVERIFY(count);
    // No scorecard yet, so the count label is empty, not "0 of".
    QCOMPARE(count->text(), QString());

    m_f->setUpBig();
    QCOMPARE(count->text(), QStringLiteral("0 of 25 items answered"));
    control<QTabWidget>(m_f->form, "PageControl1")
        ->setCurrentWidget(control<QWidget>(m_f->form, "TabSheet3"));
    // Option rows start at firstOptionRow for each item, so + 4 picks item 1's fifth option.
    chooseOnPage(firstOptionRow(1) + 4); // item 1's worst option: 0 points, still an answer
    QCOMPARE(count->text(), QStringLiteral("1 of 25 items answered"));
    // Picking another option of the same item moves the answer, so the count stays at 1.
    chooseOnPage(firstOptionRow(1));
    QCOMPARE(count->text(), QStringLiteral("1 of 25 items answered"));
    chooseOnPage(firstOptionRow(2) + 1);
    QCOMPARE(count->text(), QStringLiteral("2 of 25 items answered"));
    // Undo takes back item 2's answer, and redo restores it. The count follows both.
    control<QAction>(m_f->form, "UndoKeys")->trigger();
    QCOMPARE(count->text(), QStringLiteral("1 of 25 items answered"));
    control<QAction>(m_f->form, "RedoKeys")->trigger();
    QCOMPARE(count->text(), QStringLiteral("2 of 25 items answered"));

    // Saved and opened again, then a small scorecard with one answer.
    m_f->prompter.saveNames << m_dir->filePath(QStringLiteral("two.sc"));
    QVERIFY(m_f->form.Save1Click());
    // A new set-up resets the count to 0. Opening the saved file then brings both answers back.
    m_f->setUpBig();
    QCOMPARE(count->text(), QStringLiteral("0 of 25 items answered"));
    m_f->prompter.openNames << m_dir->filePath(QStringLiteral("two.sc"));
    control<QAction>(m_f->form, "Open1")->trigger();
    QCOMPARE(count->text(), QStringLiteral("2 of 25 items answered"));

    ScorecardFileContents small = emptyFileContents(QString::fromLatin1(SmallMunicipality));
    // Item 1 gets one chosen option, while points are set at two indexes. The count that results
    // is 1 of 22.
    small.points[0] = 5;
    small.points[22] = 5;
    small.optionStates[std::size_t(firstOptionRow(1) - 1)] = OptionSelected;
    m_f->document.applyFile(small);
    QCOMPARE(count->text(), QStringLiteral("1 of 22 items answered"));

    // The count stands at the right end; the status line keeps the left.
    QVERIFY(m_f->form.statusLine().startsWith(m_dir->filePath(QStringLiteral("two.sc"))));
    // The first label in the status bar is taken to be the status line. It must not be the count
    // label.
    auto *statusLine = m_f->form.statusBar()->findChildren<QLabel *>().first();
    QVERIFY(statusLine != count);
    QVERIFY2(count->geometry().left() > statusLine->geometry().left(),
             qPrintable(QStringLiteral("count at %1, status line at %2")
                            .arg(count->geometry().left())
                            .arg(statusLine->geometry().left())));
    // The count's right edge meets the right edge of the status bar's contents, so it sits at the
    // far right.
    QCOMPARE(count->geometry().right(), m_f->form.statusBar()->contentsRect().right());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
