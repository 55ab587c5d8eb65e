// The program as it starts: seven windows in their order under the main
// window, the splash screen in front, and the ways from one window to the next.
#include "BreakdownTable.h"
#include "ProgramWindows.h"
#include "QuorvalResources.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

class TestProgramWindows final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initQuorvalResources();
        ProgramWindows::installFontSubstitutes(); // as main() does
    }
    void startsWithSplashInFrontOfMainWindow();
    void windowsAreCreatedInOrderUnderTheMainWindow();
    void splashLeadsToBasicInformationAgainAndAgain();
    void menuCommandsShowTheirWindows();
    void keysForAControlStayThere();
    void captionsFitTheirControls();
};

void TestProgramWindows::startsWithSplashInFrontOfMainWindow()
{
    ProgramWindows windows;
    windows.show();
    QVERIFY(windows.ScorecardForm.isVisible());
    QVERIFY(windows.StartUp.isVisible());
    QVERIFY(!windows.ScorecardForm.PageControl1->isVisible());
    QCOMPARE(windows.StartUp.windowTitle(), QStringLiteral("Quorval Version: 2.3.1.1 August 2010"));
    QVERIFY(windows.ScorecardForm.windowTitle().startsWith(
        QStringLiteral("Quorval Version: 2.3.1.1 August 2010 ")));
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             &windows.AboutBox, &windows.EditConfiguration, &windows.PrintOptions,
             &windows.ImageForm, &windows.BMPForm})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->metaObject()->className()));

    QStringList menus;
    for (QAction *action : windows.ScorecardForm.menuBar()->actions())
        menus.append(action->text());
    QCOMPARE(menus, (QStringList{QStringLiteral("File"), QStringLiteral("About")}));
}

void TestProgramWindows::windowsAreCreatedInOrderUnderTheMainWindow()
{
    ProgramWindows windows;
    // Windows owned by the main window are its children in creation order.
    QStringList owned;
    for (QObject *child : windows.ScorecardForm.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isWindow())
            owned.append(QLatin1String(widget->metaObject()->className()));
    }
    QCOMPARE(owned,
             (QStringList{QStringLiteral("TStartUp"), QStringLiteral("TAboutBox"),
                          QStringLiteral("TEditConfiguration"), QStringLiteral("TPrintOptions"),
                          QStringLiteral("TImageForm"), QStringLiteral("TBMPForm")}));
}

void TestProgramWindows::splashLeadsToBasicInformationAgainAndAgain()
{
    ProgramWindows windows;
    windows.show();
    QTest::keyClick(&windows.StartUp, Qt::Key_A);
    QVERIFY(!windows.StartUp.isVisible());
    QVERIFY(windows.EditConfiguration.isVisible());

    // Closed with its close box, the dialog comes back at a key typed into the
    // main window while no scorecard exists yet.
    windows.EditConfiguration.close();
    QVERIFY(!windows.EditConfiguration.isVisible());
    QTest::keyClick(&windows.ScorecardForm, Qt::Key_B);
    QVERIFY(windows.EditConfiguration.isVisible());
    QVERIFY(!windows.StartUp.isVisible());
}

void TestProgramWindows::menuCommandsShowTheirWindows()
{
    ProgramWindows windows;
    windows.show();
    windows.ScorecardForm.New1->trigger();
    QVERIFY(windows.EditConfiguration.isVisible());
    windows.ScorecardForm.About1->trigger();
    QVERIFY(windows.AboutBox.isVisible());
    windows.ScorecardForm.Print1->trigger();
    QVERIFY(windows.PrintOptions.isVisible());
    windows.ScorecardForm.Save->click();
    QVERIFY(windows.BMPForm.isVisible());

    // Showing the same window twice keeps the one window.
    windows.ScorecardForm.About1->trigger();
    QCOMPARE(windows.ScorecardForm.findChildren<TAboutBox *>().size(), 1);
    QVERIFY(windows.ScorecardForm.isEnabled());
}

void TestProgramWindows::keysForAControlStayThere()
{
    ProgramWindows windows;
    windows.show();
    windows.StartUp.requestClose();
    windows.EditConfiguration.hide();
    windows.document.setScorecardVariant(QStringLiteral("BigMunicipality"));
    windows.document.FillNewScorecard();
    TScorecardForm &form = windows.ScorecardForm;
    form.PageControl1->setCurrentWidget(form.TabSheet3);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.BreakDownGrid->setFocus();
    QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.BreakDownGrid));

    // The breakdown table has no use for a letter; it is not taken as a key
    // for the window, which would bring up the basic-information dialog.
    QTest::keyClick(form.BreakDownGrid, Qt::Key_A);
    QVERIFY(!windows.EditConfiguration.isVisible());
}

namespace {

// The width a caption needs in its control, beside what the control draws
// itself (a check box's box, a button's frame).
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

void TestProgramWindows::captionsFitTheirControls()
{
    // Every caption of every window must be readable whole at its control's
    // fixed size with the faces this machine has.
    ProgramWindows windows;
    QStringList cut;
    QSet<const QWidget *> checked; // owned windows are children of the main window too
    const auto check = [&](const QWidget *control, const QString &text, int needed, int room) {
        if (checked.contains(control))
            return;
        checked.insert(control);
        if (needed > room)
            cut.append(QStringLiteral("%1 \"%2\" (%3 of %4 px, %5)")
                           .arg(control->window()->objectName().isEmpty()
                                    ? QLatin1String(control->window()->metaObject()->className())
                                    : control->window()->objectName(),
                                text)
                           .arg(needed)
                           .arg(room)
                           .arg(control->fontInfo().family()));
    };
    const QList<QWidget *> windowList = {
        &windows.ScorecardForm, &windows.StartUp,   &windows.AboutBox, &windows.EditConfiguration,
        &windows.PrintOptions,  &windows.ImageForm, &windows.BMPForm};
    for (QWidget *window : windowList) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->wordWrap() || label->isHidden() ||
                label->textFormat() == Qt::RichText)
                continue;
            const int margins = 2 * label->margin() + 2 * label->frameWidth();
            check(label, label->text(), widestLine(label->fontMetrics(), label->text()),
                  label->contentsRect().width() - margins + 2 * label->frameWidth());
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->text().isEmpty() || button->isHidden())
                continue;
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            int chrome = 8; // a push button's frame and padding
            if (qobject_cast<const QCheckBox *>(button) ||
                qobject_cast<const QRadioButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                chrome =
                    button->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, button) +
                    button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, button);
            }
            check(button, text, widestLine(button->fontMetrics(), text) + chrome, button->width());
        }
        for (const QGroupBox *group : window->findChildren<QGroupBox *>()) {
            if (group->title().isEmpty() || group->isHidden())
                continue;
            check(group, group->title(), widestLine(group->fontMetrics(), group->title()) + 16,
                  group->width());
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
