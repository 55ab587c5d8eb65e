// Tests of the print options dialog and its print job, with a scripted
// printer set-up dialog and a printer that writes PDF files.
#include "PdfText.h"
#include "PrintForm.h"
#include "PrinterSetUp.h"
#include "ReportFixtures.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScriptedPrompter.h"
#include "TestScorecards.h"

#include "Catalogue.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The printer of a test: it writes a PDF file into the test's folder and
// starts on Letter paper, so that asking for A4 shows. Its set-up dialog
// answers from a list (Cancel when it runs dry) and records what it was shown.
struct PdfPrinter final : PrinterSetUp
{
    QTemporaryDir dir;
    QPrinter device{QPrinter::HighResolution};
    QString file;
    QList<bool> answers;
    int dialogs = 0;
    QPrinter *lastPrinter = nullptr;

    PdfPrinter()
    {
        file = dir.filePath(QStringLiteral("report.pdf"));
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(file);
        device.setPageSize(QPageSize(QPageSize::Letter));
    }

    QPrinter &printer() override { return device; }
    bool setUpPrinter(QPrinter &printer) override
    {
        ++dialogs;
        lastPrinter = &printer;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
};

QList<bool> checkedStates(const TPrintOptions &dialog)
{
    return {dialog.ScorecardIndicators->isChecked(), dialog.ScorecardResults->isChecked(),
            dialog.BreakdownBox->isChecked()};
}

} // namespace

class TestPrintOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void layoutOfTheDialog();
    void showingClearsTheBoxes();
    void atMostOneBoxChecked_data();
    void atMostOneBoxChecked();
    void sizeIsHeld();
    void nothingTickedAsksForAChoice();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void printsTheChosenSectionWithCurrentPoints();
    void printerThatRefusesKeepsTheDialogOpen();

private:
    ScriptedPrompter m_controllerPrompter;
    std::unique_ptr<ScorecardController> m_controller;
    ScorecardDocument *m_document = nullptr;
};

void TestPrintOptions::init()
{
    m_controller = std::make_unique<ScorecardController>(m_controllerPrompter);
    m_document = &m_controller->document();
    fillAnsweredScorecard(*m_document, QLatin1String(BigMunicipality));
}

void TestPrintOptions::layoutOfTheDialog()
{
    ScriptedPrompter prompter;
    PdfPrinter pdf;
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Options"));
    QVERIFY(!dialog.isModal());
    QCOMPARE(dialog.GroupBox1->geometry(), QRect(16, 16, 209, 129));
    QCOMPARE(dialog.ScorecardIndicators->text(), QStringLiteral("Print Scorecard Indicators"));
    QCOMPARE(dialog.ScorecardIndicators->geometry(), QRect(16, 24, 145, 17));
    // The boxes stand in the order they are examined in, and Tab follows them.
    QCOMPARE(dialog.ScorecardResults->text(), QStringLiteral("Print Scorecard Summary"));
    QCOMPARE(dialog.ScorecardResults->geometry(), QRect(16, 47, 145, 17));
    QCOMPARE(dialog.BreakdownBox->text(), QStringLiteral("Print Breakdown of Scorecard items"));
    QCOMPARE(dialog.BreakdownBox->geometry(), QRect(16, 70, 190, 17));
    QCOMPARE(dialog.PrintButton->text(), QStringLiteral("Print"));
    QCOMPARE(dialog.PrintButton->geometry(), QRect(56, 101, 75, 25));
    QCOMPARE(dialog.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(dialog.font().pointSize(), 8);

    QCOMPARE(dialog.ScorecardIndicators->nextInFocusChain(),
             static_cast<QWidget *>(dialog.ScorecardResults));
    QCOMPARE(dialog.ScorecardResults->nextInFocusChain(),
             static_cast<QWidget *>(dialog.BreakdownBox));
    QCOMPARE(dialog.BreakdownBox->nextInFocusChain(), static_cast<QWidget *>(dialog.PrintButton));
}

void TestPrintOptions::showingClearsTheBoxes()
{
    ScriptedPrompter prompter;
    PdfPrinter pdf;
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    dialog.show();
    dialog.ScorecardResults->click();
    QCOMPARE(checkedStates(dialog), (QList<bool>{false, true, false}));
    dialog.close();
    QVERIFY(!dialog.isVisible());

    dialog.show();
    QCOMPARE(checkedStates(dialog), (QList<bool>{false, false, false}));
}

void TestPrintOptions::atMostOneBoxChecked_data()
{
    QTest::addColumn<QList<int>>("clicks"); // 0 indicators, 1 summary, 2 breakdown
    QTest::addColumn<QList<bool>>("checked");

    QTest::newRow("indicators") << QList<int>{0} << QList<bool>{true, false, false};
    QTest::newRow("indicators, then summary leaves summary")
        << QList<int>{0, 1} << QList<bool>{false, true, false};
    QTest::newRow("summary, then breakdown leaves breakdown")
        << QList<int>{1, 2} << QList<bool>{false, false, true};
    QTest::newRow("breakdown, then indicators leaves indicators")
        << QList<int>{2, 0} << QList<bool>{true, false, false};
    QTest::newRow("clicking the checked box clears it")
        << QList<int>{1, 1} << QList<bool>{false, false, false};
}

void TestPrintOptions::atMostOneBoxChecked()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<bool>, checked);

    ScriptedPrompter prompter;
    PdfPrinter pdf;
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    dialog.show();
    const QList<QCheckBox *> boxes{dialog.ScorecardIndicators, dialog.ScorecardResults,
                                   dialog.BreakdownBox};
    for (int i : clicks)
        QTest::mouseClick(boxes[i], Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(checkedStates(dialog), checked);
}

void TestPrintOptions::sizeIsHeld()
{
    ScriptedPrompter prompter;
    PdfPrinter pdf;
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.frameGeometry().size(), QSize(250, 195));

    dialog.resize(400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.frameGeometry().size(), QSize(250, 195));
}

void TestPrintOptions::nothingTickedAsksForAChoice()
{
    // The message box belongs to the main window, which is active once the
    // box closes.
    QWidget mainWindow;
    mainWindow.show();
    ScriptedPrompter prompter;
    prompter.boxClosed = [&] {
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    };
    PdfPrinter pdf;
    pdf.answers = {true};
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.PrintButton->setFocus();
    QTest::keyClick(dialog.PrintButton, Qt::Key_Return);

    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Please choose what to print")});
    QCOMPARE(pdf.dialogs, 0);
    QVERIFY(!QFileInfo::exists(pdf.file));
    QVERIFY(dialog.isVisible());
    // The keyboard is back in the options, where the choice is to be made.
    QTRY_VERIFY(dialog.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), dialog.PrintButton);
}

void TestPrintOptions::cancelPrintsNothing_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QPageLayout::Orientation>("orientation");

    QTest::newRow("indicators: portrait") << 0 << QPageLayout::Portrait;
    QTest::newRow("summary: landscape") << 1 << QPageLayout::Landscape;
    QTest::newRow("breakdown: portrait") << 2 << QPageLayout::Portrait;
}

// The layout and A4 are set before the printer set-up dialog opens; a
// cancelled dialog prints nothing and changes nothing in the scorecard.
void TestPrintOptions::cancelPrintsNothing()
{
    QFETCH(int, box);
    QFETCH(QPageLayout::Orientation, orientation);

    ScriptedPrompter prompter;
    PdfPrinter pdf;
    pdf.answers = {false};
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    dialog.show();
    const QList<QCheckBox *> boxes{dialog.ScorecardIndicators, dialog.ScorecardResults,
                                   dialog.BreakdownBox};
    boxes[box]->click();
    m_document->SelectOption(firstOptionRow(1) + 4); // the Summary is now behind
    dialog.PrintButton->click();

    QCOMPARE(pdf.dialogs, 1);
    QCOMPARE(pdf.lastPrinter, &pdf.device);
    QCOMPARE(pdf.device.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(pdf.device.pageLayout().orientation(), orientation);
    QVERIFY(!QFileInfo::exists(pdf.file));
    QCOMPARE(m_document->scorecardGrid().cell(3, 1), QStringLiteral("4"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(prompter.messages, QStringList());
}

// Printing brings the Summary up to date first, so the paper shows the
// points of the option just chosen and the new total.
void TestPrintOptions::printsTheChosenSectionWithCurrentPoints()
{
    SKIP_WITHOUT_PDFTOTEXT();

    ScriptedPrompter prompter;
    PdfPrinter pdf;
    pdf.answers = {true, true};
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    const QString totalBefore = m_document->scorecardGrid().cell(3, 26);
    m_document->SelectOption(firstOptionRow(1) + 4); // item 1: 4 points down to 0
    QCOMPARE(m_document->scorecardGrid().cell(3, 26), totalBefore);

    dialog.show();
    dialog.ScorecardResults->click();
    dialog.PrintButton->click();

    QVERIFY(QFileInfo::exists(pdf.file));
    QVERIFY(!dialog.isVisible());
    const QString totalAfter = QString::number(totalBefore.toInt() - 4);
    QCOMPARE(m_document->scorecardGrid().cell(3, 26), totalAfter);
    const QString text = pdfPlainText(pdf.file);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total\\s+100\\s+") + totalAfter)),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page 1")));
    QCOMPARE(pdf.device.pageLayout().orientation(), QPageLayout::Landscape);

    // The next job keeps the printer and starts from cleared boxes.
    dialog.show();
    dialog.BreakdownBox->click();
    dialog.PrintButton->click();
    QCOMPARE(pdf.device.pageLayout().orientation(), QPageLayout::Portrait);
    QVERIFY(pdfPlainText(pdf.file).contains(QStringLiteral("Page 5")));
}

// A printer that cannot start its document is reported, and the dialog stays
// open so the assessor can try again.
void TestPrintOptions::printerThatRefusesKeepsTheDialogOpen()
{
    ScriptedPrompter prompter;
    PdfPrinter pdf;
    pdf.answers = {true};
    pdf.device.setOutputFileName(pdf.dir.filePath(QStringLiteral("missing/folder/report.pdf")));
    TPrintOptions dialog(
        nullptr, *m_controller, prompter, [] { return testLogo(); }, pdf);
    dialog.show();
    dialog.ScorecardIndicators->click();
    dialog.PrintButton->click();

    QCOMPARE(prompter.errors,
             QStringList{QStringLiteral("The report could not be sent to the printer.")});
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestPrintOptions)
#include "tst_printoptions.moc"
