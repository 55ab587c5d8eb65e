// The key press measured as the assessor makes it: key events delivered to
// the breakdown table of a shown main window.
#include "KeyFigure.h"

#include "BreakdownTable.h"
#include "Catalogue.h"
#include "MainUnit.h"
#include "ScorecardBasics.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "SilentPrompter.h"
#include "StartupRun.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace {

// Press and release go through sendEvent, which delivers at once rather than through the event
// queue, so the table has handled both when press returns.
void press(QWidget *widget, Qt::Key key, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &up);
}

} // namespace

Measurement measureKeyPress(int rounds)
{
    SilentPrompter prompter;
    ScorecardController controller(prompter);
    ScorecardDocument &document = controller.document();
    TScorecardForm window(controller, prompter);
    window.showMaximized();
    document.setBasicInformation(QStringLiteral("Riverton Local Municipality"),
                                 QStringLiteral("Eastern district"), QStringLiteral("2010"));
    document.setScorecardVariant(QLatin1String(BigMunicipality));
    document.FillNewScorecard();
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    auto *grid = window.findChild<BreakdownTable *>(QStringLiteral("BreakDownGrid"));
    // The tab control and table are looked up by the object names the main window gives them. If
    // either is missing, the figure is missing.
    if (!pages || !grid)
        return Measurement::missing(QStringLiteral("the breakdown table was not found"));
    pages->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("TabSheet3")));
    grid->setFocus();
    QApplication::processEvents();

    // The current cell walks up and down over item 1's options, rows 2 to 6,
    // so every round moves it one row and chooses another option.
    press(grid, Qt::Key_Down);
    QApplication::processEvents();
    QWidget *viewport = grid->viewport();
    QList<double> keys;
    QList<double> repaints;
    bool down = true;
    for (int i = 0; i < rounds; ++i) {
        const int row = grid->currentRow();
        // At the last of the five rows the direction turns up, and at the first it turns down.
        // From firstOptionRow(1) + 4 the next round presses Up to reach + 3, and so on back to the
        // first.
        if (row >= firstOptionRow(1) + 4)
            down = false;
        else if (row <= firstOptionRow(1))
            down = true;
        // The timing covers both the move and the Space that chooses the option, each handled
        // synchronously through press.
        const long long start = steadyNanoseconds();
        press(grid, down ? Qt::Key_Down : Qt::Key_Up);
        press(grid, Qt::Key_Space, QStringLiteral(" "));
        keys.append(double(steadyNanoseconds() - start) / 1e6);
        // Queued events are drained outside the timings, and the repaint alone serves as the
        // baseline.
        QApplication::processEvents();
        const long long alone = steadyNanoseconds();
        viewport->repaint();
        repaints.append(double(steadyNanoseconds() - alone) / 1e6);
        QApplication::processEvents();
    }
    // After the last round the current row must be selected. If it is not, Space did not choose
    // the option and the times measured only the moves.
    if (document.optionState(grid->currentRow()) != OptionSelected)
        return Measurement::missing(QStringLiteral("Space did not choose the option"));
    return Measurement::of(median(keys), median(repaints));
}
