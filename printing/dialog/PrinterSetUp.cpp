// The printer of the running program and its set-up dialog.
#include "PrinterSetUp.h"

#include <QPrintDialog>
#include <QPrinter>

DialogPrinterSetUp::DialogPrinterSetUp(QWidget *parent) : m_parent(parent) {}

DialogPrinterSetUp::~DialogPrinterSetUp() = default;

QPrinter &DialogPrinterSetUp::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool DialogPrinterSetUp::setUpPrinter(QPrinter &printer)
{
    // The dialog works on the `printer` passed in, which need not be the one printer() made, and
    // blocks until closed; any result but Accepted counts as cancelled.
    QPrintDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}
