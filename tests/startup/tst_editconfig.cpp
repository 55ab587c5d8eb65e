// Tests of the basic-information dialog: "Continue >" with complete and
// incomplete entries, the close box, keyboard order and the exchange of the
// fields and contact lines with the scorecard document.
#include "Catalogue.h"
#include "EditConfig.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFileContents.h"
#include "ScriptedPrompter.h"
#include "TestScorecards.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The year box's text before any year is chosen; Continue counts it as no date.
const QString DatePlaceholder = QLatin1String(AssessmentDatePlaceholder);
// The message Continue gives when a required field is missing.
const QString IncompleteMessage = QStringLiteral("Please complete Basic Information ");
const QString SetUpQuestion = QStringLiteral("Any unsaved information will be lost, Continue ?");

// The main window, the document and the dialog as the program wires them up.
struct Fixture
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    // The controller takes the prompter, and the document reference comes from the controller. So
    // these members must stay declared in this order.
    ScorecardController controller{prompter};
    ScorecardDocument &document = controller.document();
    // Made in the constructor body, after every other member exists, because it takes references
    // to them. As the last member it is destroyed first, before the controller and prompter it was
    // given.
    std::unique_ptr<TEditConfiguration> dialog;

    Fixture() { dialog = std::make_unique<TEditConfiguration>(&mainWindow, controller, prompter); }

    // Looks up a child of the dialog by type and object name. A missing control ends the whole run
    // with qFatal rather than handing back null.
    template <typename Widget> Widget *control(const char *name) const
    {
        auto *widget = dialog->findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("control %s missing", name);
        return widget;
    }
    QLineEdit *nameEdit() const { return control<QLineEdit>("WSPNameEdit"); }
    QLineEdit *detailsEdit() const { return control<QLineEdit>("ServiceDeliveryCentre"); }
    QComboBox *dateBox() const { return control<QComboBox>("DateBox"); }
    QPlainTextEdit *contactMemo() const { return control<QPlainTextEdit>("AnalysisMemo"); }
};

} // namespace

class TestEditConfig final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startState();
    void continueClick_data();
    void continueClick();
    void clearedNameAfterCompletedSetUp();
    void closeBoxSetsNothingUp();
    void keyboardOrder();
    void contactLinesReachDocument();
    void contactMemoKeepsFourLines_data();
    void contactMemoKeepsFourLines();
    void fieldsFollowOpenedFile();
};

void TestEditConfig::startState()
{
    Fixture f;
    QCOMPARE(f.dialog->isVisible(), false);
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Edit Configuration"));
    QCOMPARE(f.nameEdit()->text(), QString());
    QCOMPARE(f.detailsEdit()->text(), QString());
    QCOMPARE(f.dateBox()->currentText(), DatePlaceholder);
    // The items are collected so that the first, the last and the count can be compared: 2010 to
    // 2020 in 11 entries.
    QStringList years;
    for (int i = 0; i < f.dateBox()->count(); ++i)
        years.append(f.dateBox()->itemText(i));
    QCOMPARE(years.first(), QStringLiteral("2010"));
    QCOMPARE(years.last(), QStringLiteral("2020"));
    QCOMPARE(years.size(), 11);
    QCOMPARE(f.control<QPlainTextEdit>("Memo1")->toPlainText(),
             QStringLiteral("Name:\nTel:\nFax:\nemail: "));
    // Three line breaks make four empty lines, one beside each caption in Memo1.
    QCOMPARE(f.contactMemo()->toPlainText(), QStringLiteral("\n\n\n"));

    f.dialog->showDialog();
    QCOMPARE(f.dialog->isVisible(), true);
}

void TestEditConfig::continueClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("variantAfter");
    QTest::addColumn<int>("introductionRowsAfter");

    // Every case starts from a small scorecard in progress, so a variant or
    // table that changes where it must not shows up. A small scorecard's
    // Introduction table has 24 rows, a big one's 26.
    const QString small = QLatin1String(SmallMunicipality);
    const QString big = QLatin1String(BigMunicipality);
    QTest::newRow("all fields as at start")
        << QString() << QString() << DatePlaceholder << true << false << small << 24;
    // The details field counts as required, even though its caption says "if required".
    QTest::newRow("name filled, details empty although 'if required'")
        << QStringLiteral("Riverton") << QString() << QStringLiteral("2012") << true << false
        << small << 24;
    QTest::newRow("date still the placeholder")
        << QStringLiteral("Riverton") << QStringLiteral("North") << DatePlaceholder << true << false
        << small << 24;
    // Any year text other than the placeholder counts as given, even one not in the list.
    QTest::newRow("date as free text, Yes")
        << QStringLiteral("Riverton") << QStringLiteral("North") << QStringLiteral("mid 2013")
        << true << true << big << 26;
    // An emptied year box counts as complete, unlike one still showing the placeholder.
    QTest::newRow("date box emptied, Yes") << QStringLiteral("Riverton") << QStringLiteral("North")
                                           << QString() << true << true << big << 26;
    // A single blank is enough to count a name or details field as filled.
    QTest::newRow("name and details a single blank each, Yes")
        << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("2010") << true << true
        << big << 26;
    QTest::newRow("complete, No keeps the small scorecard and its variant")
        << QStringLiteral("Riverton") << QStringLiteral("North") << QStringLiteral("2015") << false
        << true << small << 24;
    QTest::newRow("complete, Yes sets up a big scorecard")
        << QStringLiteral("Riverton") << QStringLiteral("North") << QStringLiteral("2015") << true
        << true << big << 26;
}

void TestEditConfig::continueClick()
{
    QFETCH(QString, name);
    QFETCH(QString, details);
    QFETCH(QString, date);
    QFETCH(bool, answerYes);
    QFETCH(bool, complete);
    QFETCH(QString, variantAfter);
    QFETCH(int, introductionRowsAfter);

    Fixture f;
    // The variant is set before FillNewScorecard, so a small scorecard with 24 Introduction rows
    // is filled. The comment put in summary cell (4, 1) shows whether a later set-up replaced the
    // grid.
    f.document.setScorecardVariant(QLatin1String(SmallMunicipality));
    f.document.FillNewScorecard();
    const QString smallComment = QStringLiteral("kept");
    f.document.editSummaryCell(4, 1, smallComment);
    // The one queued answer is used only if Continue asks; an incomplete form asks nothing.
    f.prompter.confirmAnswers = {answerYes};

    f.dialog->showDialog();
    f.nameEdit()->setText(name);
    f.detailsEdit()->setText(details);
    f.dateBox()->setEditText(date);
    // A real mouse click, so the button's signal connection is tested as well as its handler.
    QTest::mouseClick(f.control<QPushButton>("Button1"), Qt::LeftButton);

    // The basic information is stored whatever the outcome.
    QCOMPARE(f.document.globals().ProviderName, name);
    QCOMPARE(f.document.globals().AdditionalDetails, details);
    QCOMPARE(f.document.globals().AssessmentDate, date);
    QCOMPARE(f.document.globals().BasicInfoComplete, complete);

    QCOMPARE(f.prompter.messages, complete ? QStringList() : QStringList{IncompleteMessage});
    QCOMPARE(f.prompter.questions, complete ? QStringList{SetUpQuestion} : QStringList());
    QCOMPARE(f.dialog->isVisible(), !complete);
    QCOMPARE(f.mainWindow.isVisible(), true);

    // Only a complete form answered Yes switches the scorecard. For example, "complete, No" keeps
    // the small variant, 24 rows and "kept" in cell (4, 1), while "complete, Yes" gives the big
    // variant, 26 rows and an empty cell.
    QCOMPARE(f.document.globals().ScorecardVariant, variantAfter);
    QCOMPARE(f.document.evaluationGrid().rowCount(), introductionRowsAfter);
    const bool setUp = complete && answerYes;
    QCOMPARE(f.document.scorecardGrid().cell(4, 1), setUp ? QString() : smallComment);
}

void TestEditConfig::clearedNameAfterCompletedSetUp()
{
    Fixture f;
    f.dialog->showDialog();
    f.nameEdit()->setText(QStringLiteral("Riverton"));
    f.detailsEdit()->setText(QStringLiteral("North"));
    // The year is chosen from the list by index, not typed, as a user picking it would.
    f.dateBox()->setCurrentIndex(f.dateBox()->findText(QStringLiteral("2011")));
    f.dialog->Button1Click();
    QCOMPARE(f.dialog->isVisible(), false);
    QCOMPARE(f.document.globals().ScorecardVariant, QString::fromLatin1(BigMunicipality));

    // "New" shows the dialog again with the values last typed.
    f.dialog->showDialog();
    QCOMPARE(f.nameEdit()->text(), QStringLiteral("Riverton"));
    QCOMPARE(f.dateBox()->currentText(), QStringLiteral("2011"));
    // With the name cleared, Continue refuses and the dialog stays open. The empty name is still
    // stored, since the fields are stored whatever the outcome.
    f.nameEdit()->clear();
    f.dialog->Button1Click();
    QCOMPARE(f.prompter.messages, QStringList{IncompleteMessage});
    QCOMPARE(f.dialog->isVisible(), true);
    QCOMPARE(f.document.globals().ProviderName, QString());
}

void TestEditConfig::closeBoxSetsNothingUp()
{
    Fixture f;
    f.dialog->showDialog();
    f.nameEdit()->setText(QStringLiteral("Riverton"));
    QCOMPARE(f.dialog->close(), false); // only hidden, never destroyed
    QCOMPARE(f.dialog->isVisible(), false);
    QCOMPARE(f.mainWindow.isVisible(), true);
    QCOMPARE(f.prompter.questions, QStringList());
    QCOMPARE(f.document.hasScorecard(), false);
    // Closing stores nothing, unlike Continue, so the name typed never reaches the document.
    QCOMPARE(f.document.globals().ProviderName, QString());

    // Shown again, the dialog still holds what was typed.
    f.dialog->showDialog();
    QCOMPARE(f.nameEdit()->text(), QStringLiteral("Riverton"));
}

void TestEditConfig::keyboardOrder()
{
    Fixture f;
    f.dialog->showDialog();
    QStringList order;
    QWidget *widget = f.nameEdit();
    // Walk the chain the Tab key follows, as far as the button.
    for (int guard = 0; guard < 100 && order.size() < 5; ++guard) {
        // A widget with a focus proxy is counted through its proxy. Only named, enabled, visible
        // widgets that accept Tab are counted, and each only once.
        QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
        if ((target->focusPolicy() & Qt::TabFocus) && target->isVisibleTo(f.dialog.get()) &&
            target->isEnabled() && !order.contains(target->objectName()) &&
            !target->objectName().isEmpty())
            order.append(target->objectName());
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{QStringLiteral("WSPNameEdit"),
                                 QStringLiteral("ServiceDeliveryCentre"), QStringLiteral("DateBox"),
                                 QStringLiteral("AnalysisMemo"), QStringLiteral("Button1")}));
}

void TestEditConfig::contactLinesReachDocument()
{
    Fixture f;
    f.dialog->showDialog();
    QPlainTextEdit *memo = f.contactMemo();
    QTest::keyClicks(memo, QStringLiteral("Ann Example"));
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClicks(memo, QStringLiteral("555 0100"));
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClicks(memo, QStringLiteral("ann@riverton.example"));

    // The document holds the lines as soon as they are typed, without any button being pressed.
    QCOMPARE(f.document.contactLines(),
             (QStringList{QStringLiteral("Ann Example"), QStringLiteral("555 0100"), QString(),
                          QStringLiteral("ann@riverton.example")}));

    // Storing the basic information must not disturb the memo being typed in.
    f.nameEdit()->setText(QStringLiteral("Riverton"));
    // Continue runs here with the details and year missing, so it stores the fields and refuses.
    // The memo text must come through unchanged.
    f.dialog->Button1Click();
    QCOMPARE(memo->toPlainText(), QStringLiteral("Ann Example\n555 0100\n\nann@riverton.example"));
}

void TestEditConfig::contactMemoKeepsFourLines_data()
{
    QTest::addColumn<QString>("pasted"); // empty: type four lines and press Return
    QTest::addColumn<QStringList>("lines");

    // 5000 characters, 904 more than the file keeps for one line.
    const QString longLine(5000, QLatin1Char('x'));
    QTest::newRow("Return on the fourth line")
        << QString()
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d")};
    // Lines beyond the fourth are joined onto it with blanks, so "d", "e" and "f" become "d e f".
    QTest::newRow("six lines pasted: the rest joins the fourth")
        << QStringLiteral("a\nb\nc\nd\ne\nf")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d e f")};
    // Only two lines result: "a" and the long line cut to its first 4096 characters.
    QTest::newRow("a line beyond 4096 characters is cut")
        << QStringLiteral("a\n") + longLine
        << QStringList{QStringLiteral("a"), longLine.left(4096)};
}

void TestEditConfig::contactMemoKeepsFourLines()
{
    // The file keeps four contact lines of at most 4096 characters: the memo
    // holds no more, so nothing shown is lost on saving, and each caption
    // stays beside its line.
    QFETCH(QString, pasted);
    QFETCH(QStringList, lines);

    Fixture f;
    f.dialog->showDialog();
    QPlainTextEdit *memo = f.contactMemo();
    QPlainTextEdit *captions = f.control<QPlainTextEdit>("Memo1");
    memo->clear();
    // Each line is typed and followed by Return. The Return after the fourth line makes no new
    // line, so the "!" typed last ends the fourth line, as "d!".
    if (pasted.isEmpty()) {
        for (const QString &line : lines) {
            QTest::keyClicks(memo, line);
            QTest::keyClick(memo, Qt::Key_Return);
        }
        QTest::keyClicks(memo, QStringLiteral("!"));
        lines.last() += QLatin1Char('!');
    } else {
        memo->insertPlainText(pasted);
    }

    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), lines);
    QCOMPARE(f.document.contactLines(), lines);
    // Equal scroll positions keep each caption in Memo1 level with its contact line.
    QCOMPARE(memo->verticalScrollBar()->value(), captions->verticalScrollBar()->value());
}

void TestEditConfig::fieldsFollowOpenedFile()
{
    Fixture f;
    f.dialog->showDialog();
    f.nameEdit()->setText(QStringLiteral("typed before the open"));
    QTest::keyClicks(f.contactMemo(), QStringLiteral("Someone Else"));

    // File contents for a big scorecard, with name, details, year and four contact lines, the
    // third of them empty.
    const ScorecardFileContents contents = emptyFileContents(
        QLatin1String(BigMunicipality), {QStringLiteral("Lakeside"),
                                         QStringLiteral("Eastern scheme"),
                                         QStringLiteral("2014"),
                                         {QStringLiteral("B. Assessor"), QStringLiteral("555 0199"),
                                          QString(), QStringLiteral("b@lakeside.example")}});
    // Applying the file replaces what was typed before: the dialog's fields follow the document.
    f.document.applyFile(contents);

    QCOMPARE(f.nameEdit()->text(), QStringLiteral("Lakeside"));
    QCOMPARE(f.detailsEdit()->text(), QStringLiteral("Eastern scheme"));
    QCOMPARE(f.dateBox()->currentText(), QStringLiteral("2014"));
    QCOMPARE(f.contactMemo()->toPlainText(),
             QStringLiteral("B. Assessor\n555 0199\n\nb@lakeside.example"));
    // Refilling the memo hands the same lines back, not a mixture.
    QCOMPARE(f.document.contactLines(), contents.contactLines);

    // The opened values count as complete basic information.
    f.dialog->Button1Click();
    QCOMPARE(f.prompter.messages, QStringList());
    QCOMPARE(f.dialog->isVisible(), false);
}

QTEST_MAIN(TestEditConfig)
#include "tst_editconfig.moc"
