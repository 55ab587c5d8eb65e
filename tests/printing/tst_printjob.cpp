// Tests of the print job's name: the printer queue's job name, the PDF's
// title and the file offered for printing to a file, in the scorecard's folder.
#include "PdfText.h"
#include "PrintForm.h"
#include "PrinterSetUp.h"
#include "ReportFixtures.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScriptedPrompter.h"
#include "TestScorecards.h"

#include "Catalogue.h"

#include <QCheckBox>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A printer that writes PDF files; its set-up dialog is accepted at once and
// notes the job name and the file name it was offered.
struct AcceptingPdfPrinter final : PrinterSetUp
{
    QPrinter device{QPrinter::HighResolution};
    QString offeredName;
    QString offeredFile;

    explicit AcceptingPdfPrinter(const QString &earlierFile)
    {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(earlierFile);
    }

    QString chosenFile; // the file the assessor picks in the dialog, if any

    QPrinter &printer() override { return device; }
    bool setUpPrinter(QPrinter &printer) override
    {
        offeredName = printer.docName();
        offeredFile = printer.outputFileName();
        if (!chosenFile.isEmpty())
            printer.setOutputFileName(chosenFile);
        return true;
    }
};

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobNamedAndOfferedInTheScorecardsFolder_data();
    void jobNamedAndOfferedInTheScorecardsFolder();
    void fileNameLeftAloneWithoutASource();
    void neverPrintsOverAScorecard();
};

void TestPrintJob::jobNamedAndOfferedInTheScorecardsFolder_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("saved"); // whether the scorecard has a file yet
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder"); // under the test's own folder
    QTest::addColumn<QString>("fileName");

    QTest::newRow("a saved scorecard") << "Riverbend"
                                       << "2010" << true << "Riverbend 2010 - Summary"
                                       << "cards"
                                       << "Riverbend 2010 - Summary.pdf";
    QTest::newRow("a name with a slash, a colon and a line end")
        << "Riverbend/Oos: \"Wes\"\nKaap"
        << "2009/10" << true << "Riverbend/Oos: \"Wes\" Kaap 2009/10 - Summary"
        << "cards"
        << "Riverbend_Oos_ _Wes_ Kaap 2009_10 - Summary.pdf";
    QTest::newRow("a scorecard never saved: where the last file went")
        << "Riverbend"
        << "2010" << false << "Riverbend 2010 - Summary"
        << "earlier"
        << "Riverbend 2010 - Summary.pdf";
}

// The job is named after the provider, the year and the section; that name,
// made safe, is the file offered in the scorecard's folder, and the PDF
// written there carries it as its title.
void TestPrintJob::jobNamedAndOfferedInTheScorecardsFolder()
{
    QFETCH(QString, provider);
    QFETCH(QString, year);
    QFETCH(bool, saved);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("cards")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("earlier")));
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    ScorecardDocument &document = controller.document();
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    document.setBasicInformation(provider, QStringLiteral("Eastern supply zone"), year);

    AcceptingPdfPrinter pdf(dir.filePath(QStringLiteral("earlier/report.pdf")));
    TPrintOptions dialog(
        nullptr, controller, prompter, [] { return testLogo(); }, pdf);
    const QString scorecard =
        saved ? dir.filePath(QStringLiteral("cards/riverbend.sc")) : QString();
    dialog.setScorecardFileSource([&] { return scorecard; });
    dialog.ScorecardResults->setChecked(true);
    QVERIFY(dialog.RunPrintJob());

    QCOMPARE(pdf.offeredName, title);
    const QString expectedFile = QDir(dir.filePath(folder)).filePath(fileName);
    QCOMPARE(pdf.offeredFile, expectedFile);
    QVERIFY(QFileInfo::exists(expectedFile));
    SKIP_WITHOUT_PDFTOTEXT();
    QCOMPARE(PdfText::read(expectedFile).title, title);
}

// Without the scorecard's file to go by, the job is still named, and the file
// the printer was given stays its file.
void TestPrintJob::fileNameLeftAloneWithoutASource()
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    ScorecardDocument &document = controller.document();
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    document.setBasicInformation(QStringLiteral("Riverbend"), QString(), QStringLiteral("2010"));
    const QString file = dir.filePath(QStringLiteral("chosen.pdf"));
    AcceptingPdfPrinter pdf(file);
    TPrintOptions dialog(
        nullptr, controller, prompter, [] { return testLogo(); }, pdf);
    dialog.BreakdownBox->setChecked(true);
    QVERIFY(dialog.RunPrintJob());
    QCOMPARE(pdf.offeredName, QStringLiteral("Riverbend 2010 - Breakdown"));
    QCOMPARE(pdf.offeredFile, file);
    QVERIFY(QFileInfo::exists(file));
}

// A scorecard picked in the set-up dialog as the file to print to, the one
// open included, is refused; the options dialog stays open for another name.
void TestPrintJob::neverPrintsOverAScorecard()
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    fillAnsweredScorecard(controller.document(), QLatin1String(BigMunicipality));
    const QString scorecard = dir.filePath(QStringLiteral("riverbend.sc"));
    QString why;
    QVERIFY2(ScorecardFile::write(controller.document().fileContents(), scorecard, &why),
             qPrintable(why));

    AcceptingPdfPrinter pdf(QString{});
    pdf.chosenFile = scorecard;
    TPrintOptions dialog(
        nullptr, controller, prompter, [] { return testLogo(); }, pdf);
    dialog.setScorecardFileSource([&] { return scorecard; });
    dialog.ScorecardResults->setChecked(true);
    QVERIFY(!dialog.RunPrintJob());

    QCOMPARE(prompter.errors,
             QStringList{QStringLiteral("The report was not printed to \"%1\": it is a scorecard "
                                        "file; an output never replaces one.")
                             .arg(scorecard)});
    QFile file(scorecard);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ScorecardFile::encode(controller.document().fileContents()));
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
