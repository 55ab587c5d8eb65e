// The print options dialog: the assessor picks one report section and the
// dialog runs the print job for it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class PrinterSetUp;
class Prompter;
class QCheckBox;
class QGroupBox;
class QPrinter;
class QPushButton;
class ScorecardController;
class ScorecardDocument;
enum class ReportSection;

class TPrintOptions final : public QDialog
{
    Q_OBJECT

public:
    // Asked for only when a job runs: the report logo lives in a window made
    // after this one.
    using LogoSource = std::function<QImage()>;

    // The dialog prints the controller's scorecard on the printer
    // `printerSetUp` hands out and asks it for the printer set-up dialog;
    // messages go to `prompter`.
    TPrintOptions(QWidget *owner, ScorecardController &controller, Prompter &prompter,
                  LogoSource reportLogo, PrinterSetUp &printerSetUp);

    // The scorecard file last opened or saved, empty while there is none. The
    // job's file name for printing to a file is offered in its folder; until
    // a source is set, the printer's file name is left as it is.
    using FileSource = std::function<QString()>;
    void setScorecardFileSource(FileSource source) { m_scorecardFile = std::move(source); }

    // Runs the print job for the ticked section. Returns false when the job
    // could not run (nothing ticked, or the printer refused), so the dialog
    // stays open; true when it printed or the assessor cancelled.
    bool RunPrintJob();

    QGroupBox *GroupBox1;
    QCheckBox *ScorecardIndicators;
    QCheckBox *BreakdownBox;
    QCheckBox *ScorecardResults;
    QPushButton *PrintButton;

public Q_SLOTS:
    void PrintButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void FormShow();
    void FormResize();
    void boxClicked(QCheckBox *clicked);
    // Names the job after the provider, the year and the section, for the
    // printer queue and the PDF's title, and offers that name for a file.
    void nameJob(QPrinter &printer, ReportSection section) const;

    ScorecardController &m_controller;
    const ScorecardDocument &m_document;
    Prompter &m_prompter;
    LogoSource m_reportLogo;
    PrinterSetUp &m_printerSetUp;
    FileSource m_scorecardFile;
    // PaperLayout: "A4Portrait" or "A4Landscape", set as each job starts.
    QString m_paperLayout;
};
