// The print options dialog and the print job.
#include "PrintForm.h"

#include "PagedDeviceSink.h"
#include "PrintReport.h"
#include "PrinterSetUp.h"
#include "Prompter.h"
#include "ReportInfo.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <optional>

namespace {

// The window's outer size, title bar and border included.
constexpr QSize OuterSize(250, 195);

} // namespace

TPrintOptions::TPrintOptions(QWidget *owner, ScorecardController &controller, Prompter &prompter,
                             LogoSource reportLogo, PrinterSetUp &printerSetUp)
    : QDialog(owner), m_controller(controller), m_document(controller.document()),
      m_prompter(prompter), m_reportLogo(std::move(reportLogo)), m_printerSetUp(printerSetUp)
{
    setWindowTitle(QStringLiteral("Print Options"));
    setModal(false);
    // The captions fill their check boxes in Tahoma. Where it is missing, the
    // usual stand-in is too wide for them: this window takes a narrow face
    // before any substitute.
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans Narrow")});
    setFont(font);
    resize(242, 161);

    GroupBox1 = new QGroupBox(QStringLiteral("Print Options"), this);
    GroupBox1->setGeometry(16, 16, 209, 129);
    ScorecardIndicators = new QCheckBox(QStringLiteral("Print Scorecard Indicators"), GroupBox1);
    ScorecardIndicators->setGeometry(16, 24, 145, 17);
    // The boxes stand in the order they are examined in, which is also the
    // order of Tab, down to "Print".
    ScorecardResults = new QCheckBox(QStringLiteral("Print Scorecard Summary"), GroupBox1);
    ScorecardResults->setGeometry(16, 47, 145, 17);
    BreakdownBox = new QCheckBox(QStringLiteral("Print Breakdown of Scorecard items"), GroupBox1);
    BreakdownBox->setGeometry(16, 70, 190, 17);
    PrintButton = new QPushButton(QStringLiteral("Print"), GroupBox1);
    PrintButton->setGeometry(56, 101, 75, 25);
    // Return presses "Print" wherever the focus is, so it is the default
    // button, for screen readers too.
    PrintButton->setDefault(true);

    setTabOrder(ScorecardIndicators, ScorecardResults);
    setTabOrder(ScorecardResults, BreakdownBox);
    setTabOrder(BreakdownBox, PrintButton);

    for (QCheckBox *box : {ScorecardIndicators, ScorecardResults, BreakdownBox})
        connect(box, &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
    connect(PrintButton, &QPushButton::clicked, this, &TPrintOptions::PrintButtonClick);
}

void TPrintOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPrintOptions::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// The window manager may only report the frame's size after the window is
// placed; the outer size is checked again then.
void TPrintOptions::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    FormResize();
}

void TPrintOptions::FormShow()
{
    ScorecardIndicators->setChecked(false);
    ScorecardResults->setChecked(false);
    BreakdownBox->setChecked(false);
    FormResize();
    // Each opening starts on the first box with its focus frame drawn: the
    // dialog is for the keyboard as much as for the mouse.
    setAttribute(Qt::WA_KeyboardFocusChange);
    ScorecardIndicators->setFocus(Qt::TabFocusReason);
}

void TPrintOptions::FormResize()
{
    // The size is fixed on the client area, less whatever frame the window
    // manager puts around it, so the whole window stays 250 x 195.
    const QSize frame = isWindow() && isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const QSize client = OuterSize - frame;
    if (minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
    else if (size() != client)
        resize(client);
}

// One section per job: ticking a box clears the other two.
void TPrintOptions::boxClicked(QCheckBox *clicked)
{
    for (QCheckBox *box : {ScorecardIndicators, ScorecardResults, BreakdownBox}) {
        if (box != clicked)
            box->setChecked(false);
    }
}

void TPrintOptions::PrintButtonClick()
{
    if (RunPrintJob()) {
        close();
        return;
    }
    // The options stay open for another choice; the message box that said
    // why closed over the main window, so the keyboard is brought back.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

bool TPrintOptions::RunPrintJob()
{
    // Examined in this order; the boxes keep only one ticked.
    std::optional<ReportSection> section;
    if (ScorecardIndicators->isChecked())
        section = ReportSection::Indicators;
    if (ScorecardResults->isChecked())
        section = ReportSection::Summary;
    if (BreakdownBox->isChecked())
        section = ReportSection::Breakdown;
    if (!section) {
        // Nothing to print: an empty page would only waste paper.
        m_prompter.message(QStringLiteral("Please choose what to print"));
        return false;
    }

    m_paperLayout = sectionLayout(*section);
    QPrinter &printer = m_printerSetUp.printer();
    // A4 is asked for before the set-up dialog, so the dialog offers it; the
    // page geometry stays that of A4 whatever paper the assessor then picks.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(sectionOrientation(*section));
    nameJob(printer, *section);
    if (!m_printerSetUp.setUpPrinter(printer))
        return true;
    // Printed to a file, the report never replaces a scorecard, the one open
    // here included; the dialog stays open for another name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        if (const QString refusal = ScorecardFile::outputRefusal(file); !refusal.isEmpty()) {
            m_prompter.error(
                QStringLiteral("The report was not printed to \"%1\": %2.").arg(file, refusal));
            return false;
        }
    }

    // The paper never shows stale points, whichever page was last on display.
    m_controller.refreshSummary();

    QPainter painter;
    if (!painter.begin(&printer)) {
        m_prompter.error(QStringLiteral("The report could not be sent to the printer."));
        return false;
    }
    PagedDeviceSink sink(printer, painter);
    printSection(sink, m_document, *section, m_paperLayout,
                 ReportInfo::fromDocument(m_document, m_reportLogo()));
    if (!painter.end()) {
        m_prompter.error(QStringLiteral("The report could not be sent to the printer."));
        return false;
    }
    return true;
}

void TPrintOptions::nameJob(QPrinter &printer, ReportSection section) const
{
    const QString title = reportTitle(m_document, {section});
    printer.setDocName(title);
    if (!m_scorecardFile)
        return;
    // The scorecard's folder; before the scorecard has a file, the folder of
    // the file the assessor last printed to. With neither, the set-up dialog
    // offers the name in its own folder.
    const QString scorecard = m_scorecardFile();
    const QString earlier = printer.outputFileName();
    QString folder;
    if (!scorecard.isEmpty())
        folder = QFileInfo(scorecard).absolutePath();
    else if (!earlier.isEmpty())
        folder = QFileInfo(earlier).absolutePath();
    if (folder.isEmpty())
        return;
    // A file name ending in .pdf turns the printer into a PDF writer; a
    // printer chosen before stays chosen, and the name waits in the set-up
    // dialog for Print to File, which sets the printer's file name again
    // whichever printer the assessor picks.
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString printerName = printer.printerName();
    printer.setOutputFileName(QDir(folder).filePath(reportFileName(title)));
    if (format == QPrinter::NativeFormat) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
    }
}
