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
class QPushButton;
class ScorecardDocument;

class TPrintOptions final : public QDialog
{
    Q_OBJECT

public:
    // Asked for only when a job runs: the report logo lives in a window made
    // after this one.
    using LogoSource = std::function<QImage()>;

    // The dialog prints the document on the printer `printerSetUp` hands out
    // and asks it for the printer set-up dialog; messages go to `prompter`.
    TPrintOptions(QWidget *owner, ScorecardDocument &document, Prompter &prompter,
                  LogoSource reportLogo, PrinterSetUp &printerSetUp);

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
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void FormResize();
    void boxClicked(QCheckBox *clicked);

    ScorecardDocument &m_document;
    Prompter &m_prompter;
    LogoSource m_reportLogo;
    PrinterSetUp &m_printerSetUp;
    // PaperLayout: "A4Portrait" or "A4Landscape", set as each job starts.
    QString m_paperLayout;
};
