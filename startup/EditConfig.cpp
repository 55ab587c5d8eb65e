// The basic-information dialog: its controls, "Continue >" and the exchange
// of its fields with the scorecard, through the controller.
#include "EditConfig.h"

#include "Catalogue.h"
#include "LabelFitting.h"
#include "Prompter.h"
#include "ScorecardBasics.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>

namespace {

// The contact memo's lines: name, telephone, fax and e-mail.
constexpr int ContactLineCount = 4;

QFont verdana(int points, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(verdana(8));
    label->move(x, y);
    fitToTextWhenShown(label);
    return label;
}

// The contact memos: flat, Verdana 8 point in red (colour value 0x0000FF in
// BGR notation). Both have the same frame and margins, so the captions of
// Memo1 stand on the same lines as the entries of AnalysisMemo.
QPlainTextEdit *addMemo(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *memo = named(new QPlainTextEdit(text, parent), name);
    memo->setFont(verdana(8));
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    memo->setGeometry(geometry);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Text, QColor(255, 0, 0));
    palette.setColor(QPalette::Base, Qt::white);
    memo->setPalette(palette);
    return memo;
}

} // namespace

TEditConfiguration::TEditConfiguration(QWidget *owner, ScorecardController &controller,
                                       Prompter &prompter)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_controller(controller), m_document(controller.document()), m_prompter(prompter),
      m_owner(owner)
{
    setObjectName(QStringLiteral("EditConfiguration"));
    setWindowTitle(QStringLiteral("Edit Configuration"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(558, 298);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // Every scorecard started here is a big one, so the dialog offers no
    // choice of variant.
    auto *GroupBox2 = named(new QGroupBox(QStringLiteral("Basic Information"), this), "GroupBox2");
    GroupBox2->setFont(verdana(9));
    GroupBox2->setGeometry(5, 21, 545, 121);
    addLabel(GroupBox2, "Label1", QStringLiteral("Name of Municipality / Water Service Provider:"),
             16, 25);
    WSPNameEdit = named(new QLineEdit(GroupBox2), "WSPNameEdit");
    WSPNameEdit->setFont(verdana(8));
    WSPNameEdit->setGeometry(290, 21, 238, 21);
    addLabel(GroupBox2, "Label3", QStringLiteral("Additional details (if required)"), 16, 55);
    ServiceDeliveryCentre = named(new QLineEdit(GroupBox2), "ServiceDeliveryCentre");
    ServiceDeliveryCentre->setFont(verdana(8));
    ServiceDeliveryCentre->setGeometry(290, 51, 238, 21);
    addLabel(GroupBox2, "Label2", QStringLiteral("Assessment Year:"), 16, 85);
    DateBox = named(new QComboBox(GroupBox2), "DateBox");
    DateBox->setFont(verdana(9));
    DateBox->setEditable(true);
    // A typed year is taken as it is; it must not pile up in the list.
    DateBox->setInsertPolicy(QComboBox::NoInsert);
    for (int year = 2010; year <= 2020; ++year)
        DateBox->addItem(QString::number(year));
    DateBox->setEditText(QLatin1String(AssessmentDatePlaceholder));
    DateBox->setGeometry(290, 81, 113, 22);

    auto *GroupBox10 =
        named(new QGroupBox(QStringLiteral(" Contact Details "), this), "GroupBox10");
    GroupBox10->setFont(verdana(9));
    GroupBox10->setFlat(true);
    GroupBox10->setGeometry(8, 148, 353, 122);
    addLabel(GroupBox10, "Label59", QStringLiteral("Scorecard completed by:"), 16, 19);
    Memo1 = addMemo(GroupBox10, "Memo1", QStringLiteral("Name:\nTel:\nFax:\nemail: "),
                    QRect(16, 38, 329, 70));
    Memo1->setReadOnly(true);
    // Only captions: nothing to type there, so the keyboard passes it by.
    Memo1->setFocusPolicy(Qt::NoFocus);
    // Four empty lines, one per caption of Memo1; created after Memo1 so it
    // lies in front of it.
    AnalysisMemo =
        addMemo(GroupBox10, "AnalysisMemo", QStringLiteral("\n\n\n"), QRect(64, 38, 281, 70));

    Button1 = named(new QPushButton(QStringLiteral("Continue >"), this), "Button1");
    Button1->setFont(verdana(9, true));
    Button1->setGeometry(416, 197, 89, 33);
    // The dialog's default button, also for screen readers: Return presses it
    // when it has the focus as when a one-line field has.
    Button1->setDefault(true);
    Button1->setAutoDefault(true);

    // Never written; it gives the dialog the same foot as the main window.
    auto *StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 279, 558, 19);

    // Limits that keep every scorecard within what a file may hold.
    for (QLineEdit *edit : {WSPNameEdit, ServiceDeliveryCentre, DateBox->lineEdit()})
        edit->setMaxLength(ScorecardFile::BasicInformationLimit);

    setTabOrder(WSPNameEdit, ServiceDeliveryCentre);
    setTabOrder(ServiceDeliveryCentre, DateBox);
    setTabOrder(DateBox, AnalysisMemo);
    setTabOrder(AnalysisMemo, Button1);

    // Screen readers name each field by its caption; the contact memo's own
    // captions stand in the memo beside it.
    const auto nameAfter = [this](QWidget *field, const char *labelName) {
        auto *label = findChild<QLabel *>(QLatin1String(labelName));
        label->setBuddy(field);
        QString caption = label->text().trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        field->setAccessibleName(caption.trimmed());
    };
    nameAfter(WSPNameEdit, "Label1");
    nameAfter(ServiceDeliveryCentre, "Label3");
    nameAfter(DateBox, "Label2");
    nameAfter(AnalysisMemo, "Label59");
    AnalysisMemo->setAccessibleDescription(
        QStringLiteral("Name, telephone, fax and e-mail, one to a line"));
    Memo1->setAccessibleName(GroupBox10->title().trimmed());

    // Return in a one-line field presses "Continue >", as in a dialog; in the
    // contact memo it starts a new line.
    connect(WSPNameEdit, &QLineEdit::returnPressed, Button1, &QPushButton::click);
    connect(ServiceDeliveryCentre, &QLineEdit::returnPressed, Button1, &QPushButton::click);
    connect(DateBox->lineEdit(), &QLineEdit::returnPressed, Button1, &QPushButton::click);

    connect(Button1, &QPushButton::clicked, this, &TEditConfiguration::Button1Click);
    connect(AnalysisMemo, &QPlainTextEdit::textChanged, this,
            &TEditConfiguration::AnalysisMemoChange);
    // The captions stay beside their lines whatever scrolls the entries.
    connect(AnalysisMemo->verticalScrollBar(), &QScrollBar::valueChanged,
            Memo1->verticalScrollBar(), &QScrollBar::setValue);
    AnalysisMemo->installEventFilter(this);
    connect(&m_document, &ScorecardDocument::basicInformationChanged, this,
            &TEditConfiguration::showDocumentValues);
}

void TEditConfiguration::showEvent(QShowEvent *event)
{
    fitMarkedLabels(this);
    QWidget::showEvent(event);
}

void TEditConfiguration::showDialog()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    QRect area;
    if (m_owner && m_owner->isVisible())
        area = m_owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
    activateWindow();
    WSPNameEdit->setFocus();
    // The window that closed to bring the dialog up (the splash screen) hands
    // the keyboard back to the main window once its hiding is through; the
    // dialog takes it again then, so typing goes into the name at once.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && QGuiApplication::focusWindow() != windowHandle())
            activateWindow();
    });
}

void TEditConfiguration::Button1Click()
{
    const QString providerName = WSPNameEdit->text();
    const QString additionalDetails = ServiceDeliveryCentre->text();
    const QString assessmentDate = DateBox->currentText();

    if (m_controller.continueBasicInformation(providerName, additionalDetails, assessmentDate)) {
        FormClose(); // shows the main window
        return;
    }
    m_prompter.message(QStringLiteral("Please complete Basic Information "));
    showMainWindow();
    // The user is taken to what is missing.
    if (QWidget *field = firstMissingField()) {
        if (isVisible())
            activateWindow();
        field->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *TEditConfiguration::firstMissingField() const
{
    switch (firstMissingBasicInformation(WSPNameEdit->text(), ServiceDeliveryCentre->text(),
                                         DateBox->currentText())) {
    case BasicInformationField::ProviderName:
        return WSPNameEdit;
    case BasicInformationField::AdditionalDetails:
        return ServiceDeliveryCentre;
    case BasicInformationField::AssessmentDate:
        return DateBox;
    case BasicInformationField::None:
        break;
    }
    return nullptr;
}

void TEditConfiguration::FormClose()
{
    hide();
    showMainWindow();
    // The keyboard goes back to the main window, as after any dialog.
    if (m_owner)
        m_owner->activateWindow();
}

void TEditConfiguration::closeEvent(QCloseEvent *event)
{
    // The dialog is created once and reused, so closing only hides it.
    event->ignore();
    FormClose();
}

void TEditConfiguration::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog as its close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TEditConfiguration::eventFilter(QObject *watched, QEvent *event)
{
    // The file keeps four contact lines, one per caption. Once the memo has
    // them, Return goes on to the start of the next line instead of making a
    // fifth that would never be saved; on the fourth it goes nowhere.
    if (watched == AnalysisMemo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            AnalysisMemo->blockCount() >= ContactLineCount) {
            QTextCursor cursor = AnalysisMemo->textCursor();
            if (cursor.blockNumber() >= ContactLineCount - 1) {
                QApplication::beep();
            } else {
                cursor.movePosition(QTextCursor::NextBlock);
                AnalysisMemo->setTextCursor(cursor);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TEditConfiguration::AnalysisMemoChange()
{
    // Pasted text may bring more lines, or longer ones, than the file keeps;
    // the memo then shows exactly what Save writes.
    const QStringList lines = AnalysisMemo->toPlainText().split(QLatin1Char('\n'));
    const QStringList kept = m_controller.setContactLines(lines);
    if (kept != lines) {
        const QSignalBlocker blocker(AnalysisMemo);
        AnalysisMemo->setPlainText(kept.join(QLatin1Char('\n')));
        AnalysisMemo->moveCursor(QTextCursor::End);
    }
}

void TEditConfiguration::showDocumentValues()
{
    const Globals &globals = m_document.globals();
    // Unchanged fields are left alone, so storing the fields' own values
    // keeps the cursor and the undo history where the assessor left them.
    if (WSPNameEdit->text() != globals.ProviderName)
        WSPNameEdit->setText(globals.ProviderName);
    if (ServiceDeliveryCentre->text() != globals.AdditionalDetails)
        ServiceDeliveryCentre->setText(globals.AdditionalDetails);
    if (DateBox->currentText() != globals.AssessmentDate)
        DateBox->setEditText(globals.AssessmentDate);
    const QString contact = m_document.contactLines().join(QLatin1Char('\n'));
    if (AnalysisMemo->toPlainText() != contact)
        AnalysisMemo->setPlainText(contact);
}

void TEditConfiguration::showMainWindow()
{
    if (m_owner)
        m_owner->show();
}
