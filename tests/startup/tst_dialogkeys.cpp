// The small windows by keyboard: Return presses the window's button (the
// default one, also for screen readers), Escape closes it, the focus goes
// where the user must act, and every field carries its caption as its
// accessible name.
#include "BitmapLocation.h"
#include "ControlByName.h"
#include "EditConfig.h"
#include "PrintForm.h"
#include "PrinterSetUp.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScriptedPrompter.h"
#include "about.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SetUpQuestion = QStringLiteral("Any unsaved information will be lost, Continue ?");

// Shows the window and waits until it is the active one, so that key clicks sent to its focus
// widget reach it. A window that never becomes active only logs a warning; the checks that follow
// then fail on their own.
void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("window not active");
}

// A printer whose set-up dialog is always cancelled, and counted.
struct CancelledPrinter final : PrinterSetUp
{
    // The printer handed out by printer(); it is never set up, since every set-up dialog is
    // refused.
    QPrinter device;
    int dialogs = 0;
    QPrinter &printer() override { return device; }
    // Counts each call and returns false, as a user pressing Cancel would. Tests read dialogs to
    // learn whether "Print" got past its own checks as far as the printer dialog.
    bool setUpPrinter(QPrinter &) override
    {
        ++dialogs;
        return false;
    }
};

} // namespace

class TestDialogKeys final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnInBasicInformation_data();
    void returnInBasicInformation();
    void escapeClosesBasicInformation();
    void basicInformationFieldsAreNamed();
    void printOptionsKeys();
    void printOptionsStartOnTheFirstBox();
    void returnOnFocusedDefaultButton_data();
    void returnOnFocusedDefaultButton();
    void missingFieldTakesTheFocus_data();
    void missingFieldTakesTheFocus();
    void aboutKeys();
    void saveBitmapKeys();
};

// Each row names the field holding the focus when Return is pressed, and whether Return then
// presses "Continue". In the multi-line contact memo, Return must stay a line break instead.
void TestDialogKeys::returnInBasicInformation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("continues");

    QTest::newRow("name") << "WSPNameEdit" << true;
    QTest::newRow("additional details") << "ServiceDeliveryCentre" << true;
    QTest::newRow("assessment year") << "DateBox" << true;
    QTest::newRow("contact memo starts a new line") << "AnalysisMemo" << false;
}

void TestDialogKeys::returnInBasicInformation()
{
    QFETCH(QString, field);
    QFETCH(bool, continues);

    QWidget mainWindow;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    ScorecardDocument &document = controller.document();
    TEditConfiguration dialog(&mainWindow, controller, prompter);
    showActive(dialog);
    // The three single-line fields are filled so that Continue's checks pass and only the key
    // decides the outcome.
    QTest::keyClicks(control<QLineEdit>(dialog, "WSPNameEdit"), QStringLiteral("Riverton"));
    QTest::keyClicks(control<QLineEdit>(dialog, "ServiceDeliveryCentre"), QStringLiteral("North"));
    control<QComboBox>(dialog, "DateBox")->setEditText(QStringLiteral("2011"));
    // A memo of one line, so Return has room for another (it keeps four).
    auto *memo = control<QPlainTextEdit>(dialog, "AnalysisMemo");
    memo->setPlainText(QStringLiteral("A. Contact"));
    const QString contact = memo->toPlainText();

    // The year box is editable, and its key events go to its line edit, so the focus is put there.
    QWidget *target = control<QWidget>(dialog, qPrintable(field));
    if (auto *box = qobject_cast<QComboBox *>(target))
        target = box->lineEdit();
    target->setFocus();
    // Return goes to whichever widget really holds the focus, as a user's key would, not to the
    // field named in the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // When continues is true, Continue ran past its checks: one question asked, a scorecard set up
    // and the dialog hidden. Otherwise only the memo changes: "A. Contact" with 0 line breaks ends
    // with 1.
    QCOMPARE(prompter.questions, continues ? QStringList{SetUpQuestion} : QStringList{});
    QCOMPARE(document.hasScorecard(), continues);
    QCOMPARE(dialog.isVisible(), !continues);
    QCOMPARE(memo->toPlainText().count(u'\n'), contact.count(u'\n') + (continues ? 0 : 1));
}

void TestDialogKeys::escapeClosesBasicInformation()
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    ScorecardDocument &document = controller.document();
    TEditConfiguration dialog(&mainWindow, controller, prompter);
    // Escape is sent straight to each field in turn, and the dialog is shown again before each
    // one. So a line edit, a combo box and the memo must each pass Escape on to the dialog.
    for (const char *field : {"WSPNameEdit", "DateBox", "AnalysisMemo"}) {
        dialog.show();
        QTest::keyClick(control<QWidget>(dialog, field), Qt::Key_Escape);
        QVERIFY2(!dialog.isVisible(), field);
    }
    // Like the close box: nothing set up, nothing asked, the main window shown.
    QCOMPARE(prompter.questions, QStringList{});
    QCOMPARE(document.hasScorecard(), false);
    QVERIFY(mainWindow.isVisible());
}

void TestDialogKeys::basicInformationFieldsAreNamed()
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    TEditConfiguration dialog(&mainWindow, controller, prompter);
    // The five fields with the captions they must carry as accessible names. Memo1 is the caption
    // memo beside the contact lines.
    const QList<std::pair<const char *, QString>> expected{
        {"WSPNameEdit", QStringLiteral("Name of Municipality / Water Service Provider")},
        {"ServiceDeliveryCentre", QStringLiteral("Additional details (if required)")},
        {"DateBox", QStringLiteral("Assessment Year")},
        {"AnalysisMemo", QStringLiteral("Scorecard completed by")},
        {"Memo1", QStringLiteral("Contact Details")},
    };
    for (const auto &[name, caption] : expected) {
        QWidget *field = control<QWidget>(dialog, name);
        QCOMPARE(field->accessibleName(), caption);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        // On this desktop a combo box is read by its text and named by the
        // caption that labels it.
        if (qobject_cast<QComboBox *>(field)) {
            QStringList labels;
            // The Label relation lists the widgets that label the combo box. Their trimmed names
            // must include the caption with a colon, e.g. "Assessment Year:".
            for (const auto &relation : iface->relations(QAccessible::Label))
                labels << relation.first->text(QAccessible::Name).trimmed();
            QVERIFY2(labels.contains(caption + u':'), qPrintable(labels.join(u'|')));
        } else {
            QCOMPARE(iface->text(QAccessible::Name), caption);
        }
    }
}

void TestDialogKeys::printOptionsKeys()
{
    QWidget owner;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    CancelledPrinter printer;
    TPrintOptions dialog(
        &owner, controller, prompter, [] { return QImage(); }, printer);

    // Return on a ticked box presses "Print": the printer dialog comes up
    // (and is cancelled), then the window closes.
    showActive(dialog);
    dialog.ScorecardResults->setFocus();
    // Space ticks the box. With nothing ticked, "Print" would answer "Please choose what to print"
    // and never reach the printer dialog.
    QTest::keyClick(dialog.ScorecardResults, Qt::Key_Space);
    QVERIFY(dialog.ScorecardResults->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(printer.dialogs, 1);
    QVERIFY(!dialog.isVisible());

    // Shown again, with the focus on another box: Escape closes the window without printing, so
    // dialogs stays at 1.
    showActive(dialog);
    dialog.BreakdownBox->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(printer.dialogs, 1);
}

void TestDialogKeys::printOptionsStartOnTheFirstBox()
{
    QWidget owner;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    CancelledPrinter printer;
    TPrintOptions dialog(
        &owner, controller, prompter, [] { return QImage(); }, printer);
    showActive(dialog);

    // The focus starts on the first box, with its frame drawn.
    QCOMPARE(QApplication::focusWidget(), dialog.ScorecardIndicators);
    // initFrom copies the state flags the style sees when painting the box.
    // State_KeyboardFocusChange is what makes styles draw the focus frame, so both flags must be
    // set before any key is pressed.
    QStyleOptionButton option;
    option.initFrom(dialog.ScorecardIndicators);
    QVERIFY(option.state & QStyle::State_HasFocus);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);

    // Tab goes down the boxes as they stand, then to "Print".
    QList<QWidget *> stops;
    // Four rounds record the focus before each Tab: the three boxes, then the button.
    for (int i = 0; i < 4; ++i) {
        stops << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(stops, (QList<QWidget *>{dialog.ScorecardIndicators, dialog.ScorecardResults,
                                      dialog.BreakdownBox, dialog.PrintButton}));
    // The boxes must also stand top to bottom on screen, so the Tab order matches what the user
    // sees. For i = 1 and 2, the first box is compared with the second, then the second with the
    // third.
    for (int i = 1; i < 3; ++i)
        QCOMPARE_LT(stops.at(i - 1)->y(), stops.at(i)->y());
}

// One row per dialog, named after the dialog's default button.
void TestDialogKeys::returnOnFocusedDefaultButton_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("basic information, Continue") << "basic information";
    QTest::newRow("print options, Print") << "print options";
    QTest::newRow("save bitmap, Save") << "save bitmap";
}

void TestDialogKeys::returnOnFocusedDefaultButton()
{
    QFETCH(QString, dialog);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget owner;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    CancelledPrinter printer;
    TEditConfiguration basics(&owner, controller, prompter);
    TPrintOptions print(
        &owner, controller, prompter, [] { return QImage(); }, printer);
    // A 500 by 500 white picture gives the save form something to write. The print dialog gets an
    // empty image, since its button stops at the empty-choice check.
    QImage picture(500, 500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TBMPForm bitmap(&owner, prompter, [&picture] { return picture; });
    // The form starts in the temporary folder, so nothing is written in the working folder.
    bitmap.setDirectory(dir.path());

    QWidget *window = nullptr;
    QPushButton *button = nullptr;
    if (dialog == QLatin1String("basic information")) {
        window = &basics;
        button = control<QPushButton>(basics, "Button1");
    } else if (dialog == QLatin1String("print options")) {
        window = &print;
        button = print.PrintButton;
    } else {
        window = &bitmap;
        button = control<QPushButton>(bitmap, "Save");
    }
    showActive(*window);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    // The accessible state's defaultButton flag is what a screen reader reports, so the button
    // must be marked default there, not only drawn as default.
    QVERIFY(iface->state().defaultButton);

    button->setFocus();
    // Return goes to the focused button itself. With every field empty, each button answers with
    // its own message, which shows it was pressed rather than the window merely closed.
    QTest::keyClick(button, Qt::Key_Return);
    // Pressed: each button answers an empty dialog in its own way.
    if (dialog == QLatin1String("basic information"))
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Please complete Basic Information ")});
    else if (dialog == QLatin1String("print options"))
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Please choose what to print")});
    else
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Please enter a file name")});
}

// Each row gives the name, details and year, and the field expected to take the focus after
// Continue refuses. When several fields are missing, the first in the order name, details, year
// wins.
void TestDialogKeys::missingFieldTakesTheFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("focus");

    QTest::newRow("all missing: the name") << ""
                                           << ""
                                           << ""
                                           << "WSPNameEdit";
    QTest::newRow("details missing") << "Riverton"
                                     << ""
                                     << "2011"
                                     << "ServiceDeliveryCentre";
    QTest::newRow("year not chosen") << "Riverton"
                                     << "North"
                                     << ""
                                     << "DateBox";
    QTest::newRow("details and year missing: the details first") << "Riverton"
                                                                 << ""
                                                                 << ""
                                                                 << "ServiceDeliveryCentre";
}

void TestDialogKeys::missingFieldTakesTheFocus()
{
    QFETCH(QString, name);
    QFETCH(QString, details);
    QFETCH(QString, year);
    QFETCH(QString, focus);

    QWidget mainWindow;
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    TEditConfiguration dialog(&mainWindow, controller, prompter);
    showActive(dialog);
    control<QLineEdit>(dialog, "WSPNameEdit")->setText(name);
    control<QLineEdit>(dialog, "ServiceDeliveryCentre")->setText(details);
    // An empty year is not typed in: the box keeps its placeholder, which counts as missing. A box
    // emptied by hand would count as given.
    if (!year.isEmpty())
        control<QComboBox>(dialog, "DateBox")->setEditText(year);
    auto *button = control<QPushButton>(dialog, "Button1");
    button->setFocus();
    // Space presses the focused button, just as Return presses the default one.
    QTest::keyClick(button, Qt::Key_Space);

    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Please complete Basic Information ")});
    QVERIFY(dialog.isVisible());
    QWidget *expected = control<QWidget>(dialog, qPrintable(focus));
    // A combo box's focus is in its line edit.
    QVERIFY2(dialog.focusWidget() == expected || expected->isAncestorOf(dialog.focusWidget()),
             qPrintable(dialog.focusWidget()->objectName()));
}

void TestDialogKeys::aboutKeys()
{
    QWidget owner;
    TAboutBox about(&owner);
    // The box is shown again before each key, and both Return and Escape must close it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        showActive(about);
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(!about.isVisible());
    }
}

void TestDialogKeys::saveBitmapKeys()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A subfolder gives the folder list an entry to open.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pictures")));
    QWidget owner;
    ScriptedPrompter prompter;
    QImage picture(500, 500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TBMPForm form(&owner, prompter, [&picture] { return picture; });
    form.setDirectory(dir.path());
    showActive(form);

    // Return in the folder list opens the folder; it saves nothing.
    auto *folders = control<QListWidget>(form, "DirectoryListBox1");
    folders->setFocus();
    // The entry is matched on its end, so it is found whatever the list shows before the folder
    // name.
    const QList<QListWidgetItem *> sub =
        folders->findItems(QStringLiteral("pictures"), Qt::MatchEndsWith);
    QCOMPARE(sub.size(), 1);
    folders->setCurrentItem(sub.first());
    QTest::keyClick(folders, Qt::Key_Return);
    // The form now stands in the subfolder, as an absolute path. No message was given and the form
    // stays open.
    QCOMPARE(form.directory(), QDir(dir.path()).absoluteFilePath(QStringLiteral("pictures")));
    QCOMPARE(prompter.messages, QStringList{});
    QVERIFY(form.isVisible());

    // Return in the name box presses "Save".
    auto *name = control<QLineEdit>(form, "Edit1");
    name->setFocus();
    name->setText(QStringLiteral("diagram.bmp"));
    QTest::keyClick(name, Qt::Key_Return);
    // The file is written in the subfolder opened above, not in the temporary folder's root.
    QVERIFY(QFile::exists(QDir(form.directory()).filePath(QStringLiteral("diagram.bmp"))));
    QVERIFY(!form.isVisible());

    showActive(form);
    // Escape from the file list closes the form as well. The name box must still be named "File
    // name" for screen readers.
    control<QWidget>(form, "FileListBox1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(name)->text(QAccessible::Name),
             QStringLiteral("File name"));
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
