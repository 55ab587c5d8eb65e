// The print job's questions to the platform: which printer, and the printer
// set-up dialog. Tests hand in a stand-in with a PDF printer and scripted
// answers; the running program uses DialogPrinterSetUp.
#pragma once

#include <memory>

class QPrinter;
class QWidget;

class PrinterSetUp
{
public:
    virtual ~PrinterSetUp() = default;

    // The printer every job goes to; the same one each time, so the
    // assessor's settings carry over from job to job.
    virtual QPrinter &printer() = 0;
    // The printer set-up dialog for `printer`; false when cancelled.
    virtual bool setUpPrinter(QPrinter &printer) = 0;
};

// The real one: QPrintDialog over a high-resolution QPrinter, which is made at
// the first job, because setting up a printer is slow enough (about 5 ms and
// 4 MiB) to leave out of the program's start.
class DialogPrinterSetUp final : public PrinterSetUp
{
public:
    // `parent` is the main window; the dialog is centred on it.
    explicit DialogPrinterSetUp(QWidget *parent);
    ~DialogPrinterSetUp() override;

    // The main window is created after this, so it joins as the parent afterwards.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    QPrinter &printer() override;
    bool setUpPrinter(QPrinter &printer) override;

private:
    QWidget *m_parent;
    std::unique_ptr<QPrinter> m_printer;
};
