// The main window and its menu commands.
#include "MainUnit.h"

#include "BreakdownTable.h"
#include "Credits.h"
#include "FileName.h"
#include "GridPainting.h"
#include "IntroductionTable.h"
#include "LabelFitting.h"
#include "Prompter.h"
#include "QuorvalResources.h"
#include "RadarChart.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "SummaryTable.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtMath>

#include <utility>

namespace {

const QString TitleText = QStringLiteral("Quorval for Assessing the Potential for\n"
                                         "         WC/WDM Efforts in Municipalities");

const QString IntroductionText = QStringLiteral(
    "This scorecard helps an assessor rate how far a municipality or water services "
    "authority (WSA) has come with water conservation and water demand management "
    "(WC/WDM). It covers the key items that experience has shown to matter most: knowing "
    "where the water goes, keeping the network pressurised, metering and billing every "
    "customer, answering complaints, managing assets, controlling leakage and pressure, "
    "and working with the community and its schools. Each item offers five answers, from "
    "best practice to none at all, and every answer is worth points; the total shows where "
    "the WSA stands and the spider diagram shows where its strengths and gaps lie. The "
    "items of the scorecard are listed below.");

QFont pixelFont(const QString &family, int pixels, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QLabel *addLabel(QWidget *panel, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, panel);
    label->setFont(pixelFont(QStringLiteral("Arial"), 13, true));
    label->move(x, y);
    // The pages start hidden; their labels are fitted when they first show.
    fitToTextWhenShown(label);
    return label;
}

// A caption as a screen reader says it: without the colon that ends it.
QString spokenCaption(const QString &caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// A read-only box, named for assistive technology by the caption beside it.
QLineEdit *addEdit(QWidget *panel, const QRect &geometry, const char *name, QLabel *caption)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFont(pixelFont(QStringLiteral("Arial"), 13));
    edit->setGeometry(geometry);
    caption->setBuddy(edit);
    edit->setAccessibleName(spokenCaption(caption->text()));
    return edit;
}

// The scroll box is a page's first stop for Tab and where the arrows scroll
// the page; a screen reader names it after its page.
void nameScrollBox(QScrollArea *box, const QString &page)
{
    box->setAccessibleName(page + QStringLiteral(" page"));
    box->setAccessibleDescription(
        QStringLiteral("The arrow keys scroll the page; Tab goes on to its "
                       "controls"));
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

} // namespace

TScorecardForm::TScorecardForm(ScorecardController &controller, Prompter &prompter, QWidget *parent,
                               Pages pages)
    : QMainWindow(parent), m_controller(controller), m_document(controller.document()),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("ScorecardForm"));
    setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    resize(866, 812);

    buildMenu();
    buildKeys();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(central);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(49);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addStretch();
    Image1 = new QLabel(Panel1);
    Image1->setFixedSize(218, 41);
    Image1->setPixmap(sharpPicture(QStringLiteral(":/logo.png"), Image1->devicePixelRatioF()));
    // The logo says the program's name; a screen reader reads it as such.
    Image1->setAccessibleName(QStringLiteral("Quorval WC/WDM Scorecard"));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    panelLayout->addWidget(Image1);
    layout->addWidget(Panel1);

    // The pages go between the panel and this stretch, which takes their
    // room while they are hidden.
    layout->addStretch(0);
    setCentralWidget(central);

    auto *statusBar = new QStatusBar(this);
    statusBar->setFixedHeight(19);
    statusBar->setSizeGripEnabled(false);
    m_statusLine = new QLabel(statusBar);
    m_statusLine->move(2, 2);
    statusBar->addWidget(m_statusLine, 1);
    // "N of M items answered" at the right end, apart from the status line,
    // which keeps its place at the left; empty before the first scorecard.
    m_answeredCount = new QLabel(statusBar);
    m_answeredCount->setObjectName(QStringLiteral("AnsweredCount"));
    statusBar->addPermanentWidget(m_answeredCount);
    m_recordingFailure = new QLabel(statusBar);
    m_recordingFailure->setObjectName(QStringLiteral("RecordingFailure"));
    QPalette warning = m_recordingFailure->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_recordingFailure->setPalette(warning);
    m_recordingFailure->hide();
    statusBar->addWidget(m_recordingFailure);
    setStatusBar(statusBar);
    connect(&m_controller, &ScorecardController::recordingFailed, this,
            &TScorecardForm::showRecordingFailure);

    connect(&m_controller, &ScorecardController::fileNamed, this, &TScorecardForm::setStatusLine);
    connect(&m_document, &ScorecardDocument::scorecardFilled, this,
            &TScorecardForm::onScorecardFilled);
    connect(&m_document, &ScorecardDocument::basicInformationChanged, this,
            &TScorecardForm::showBasicInformation);
    connect(&m_document, &ScorecardDocument::contentChanged, this, &TScorecardForm::refreshGrids);
    // Every change of the answers (a click, a set-up, an open, an undo) comes
    // through this signal.
    connect(&m_document, &ScorecardDocument::contentChanged, this,
            &TScorecardForm::showAnsweredCount);
    showAnsweredCount();

    const std::pair<QObject *, const char *> controls[] = {
        {New1, "New1"},   {Open1, "Open1"},   {Save1, "Save1"},   {Print1, "Print1"},
        {Exit1, "Exit1"}, {About1, "About1"}, {Panel1, "Panel1"}, {Image1, "Image1"}};
    for (const auto &[control, name] : controls)
        control->setObjectName(QLatin1String(name));

    if (pages == Pages::Now)
        buildPages();
}

void TScorecardForm::buildPages()
{
    if (PageControl1)
        return;
    PageControl1 = new QTabWidget(centralWidget());
    // Focusable in a reader's tree, though its tab bar takes the focus.
    PageControl1->setAccessibleName(QStringLiteral("Pages"));
    TabSheet1 = buildIntroductionPage();
    TabSheet3 = buildScorecardPage();
    TabSheet2 = buildSummaryPage();
    SpiderDiagram = buildSpiderPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Introduction"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Scorecard"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Summary"));
    PageControl1->addTab(SpiderDiagram, QStringLiteral("Spider Diagram"));
    PageControl1->hide();
    static_cast<QVBoxLayout *>(centralWidget()->layout())->insertWidget(1, PageControl1, 1);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TScorecardForm::showCurrentPage);
    // An open comment edit ends before a step is undone or saved, so that it
    // is a step of its own; an undone step shows where it was.
    connect(&m_controller, &ScorecardController::aboutToStep, ScorecardGrid,
            &SummaryTable::finishEditing);
    connect(&m_controller, &ScorecardController::commentRestored, ScorecardGrid,
            &SummaryTable::commentRestored);
    connect(&m_controller, &ScorecardController::optionRestored, BreakDownGrid,
            [this](int row) { BreakDownGrid->setCurrentCell(2, row); });

    const std::pair<QObject *, const char *> controls[] = {
        {PageControl1, "PageControl1"},   {TabSheet1, "TabSheet1"},
        {TabSheet3, "TabSheet3"},         {TabSheet2, "TabSheet2"},
        {SpiderDiagram, "SpiderDiagram"}, {EvaluationGrid, "EvaluationGrid"},
        {BreakDownGrid, "BreakDownGrid"}, {ScorecardGrid, "ScorecardGrid"},
        {Municipality, "Municipality"},   {WSPNameEdit, "WSPNameEdit"},
        {DateEdit, "DateEdit"},           {ScrollBox4, "ScrollBox4"},
        {RadarGraph, "RadarGraph"},       {Save, "Save"}};
    for (const auto &[control, name] : controls)
        control->setObjectName(QLatin1String(name));

    refreshGrids();
}

void TScorecardForm::buildKeys()
{
    // Window-wide keys that no menu shows: undo, redo, and F10 into the menu
    // bar as Alt does where the desktop style offers it.
    const auto addKeys = [this](const char *name, const QList<QKeySequence> &keys, auto handler) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    // The Summary and the diagram are brought in step when they are shown;
    // a step undone or redone while one of them is on display shows at once.
    addKeys("UndoKeys", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] {
        m_controller.undo();
        showCurrentPage();
    });
    addKeys("RedoKeys",
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            [this] {
                m_controller.redo();
                showCurrentPage();
            });
    addKeys("MenuKey", {QKeySequence(Qt::Key_F10)}, [this] {
        QMenuBar *bar = menuBar();
        if (!bar->actions().isEmpty()) {
            if (QWidget *focus = focusWidget(); focus && focus != bar)
                m_focusBeforeMenu = focus;
            bar->setFocus(Qt::MenuBarFocusReason);
            bar->setActiveAction(bar->actions().constFirst());
        }
    });
}

void TScorecardForm::returnFocusFromMenu()
{
    // Checked once the menu bar has finished with the key or the choice: a
    // command's dialog, or the menu it moved on to, may still hold it.
    QTimer::singleShot(0, this, [this] {
        QMenuBar *bar = menuBar();
        if (std::exchange(m_menuEscaped, false) && focusWidget() == bar &&
            !QApplication::activePopupWidget())
            bar->setActiveAction(nullptr);
        if (focusWidget() != bar || bar->activeAction() || QApplication::activePopupWidget())
            return;
        // Left in the menu bar, the focus would keep the page keys (Ctrl+Tab)
        // from the pages until Tab moved it.
        QWidget *back = m_focusBeforeMenu;
        m_focusBeforeMenu = nullptr;
        // A comment editor that the command closed (a save, an exit asked
        // about) hands the focus to its table.
        while (back && back != this && (!back->isVisible() || back->focusPolicy() == Qt::NoFocus))
            back = back->parentWidget();
        if (back && back != this && back->isVisible() && back->isEnabled() &&
            back->window() == this)
            back->setFocus(Qt::MenuBarFocusReason);
        else if (PageControl1 && PageControl1->isVisible())
            PageControl1->setFocus(Qt::MenuBarFocusReason);
        else
            bar->clearFocus();
    });
}

void TScorecardForm::buildMenu()
{
    // The menu bar takes the focus for F10; it hands it back when the menu
    // closes, a command is chosen or Escape leaves the bar.
    menuBar()->installEventFilter(this);
    connect(menuBar(), &QMenuBar::triggered, this, &TScorecardForm::returnFocusFromMenu);
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    connect(file, &QMenu::aboutToHide, this, &TScorecardForm::returnFocusFromMenu);
    file->installEventFilter(this);
    New1 = file->addAction(QStringLiteral("New"), this, &TScorecardForm::New1Click);
    Open1 = file->addAction(QStringLiteral("Open"), this, &TScorecardForm::Open1Click);
    Save1 = file->addAction(QStringLiteral("Save"), this, [this] { Save1Click(); });
    Print1 = file->addAction(QStringLiteral("Print"), this, &TScorecardForm::Print1Click);
    Exit1 = file->addAction(QStringLiteral("Exit"), this, &TScorecardForm::Exit1Click);
    About1 = menuBar()->addAction(QStringLiteral("About"), this, &TScorecardForm::About1Click);
}

QWidget *TScorecardForm::addScrollBox(QWidget *page, const QString &pageName, int contentWidth,
                                      int panelWidth)
{
    // A grey scroll box whose scrollable area holds one white panel at its left.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollBox = new QScrollArea(page);
    nameScrollBox(scrollBox, pageName);
    scrollBox->setWidgetResizable(false);
    auto *content = new QWidget;
    content->setFixedSize(contentWidth, 900);
    auto *panel = new QFrame(content);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    panel->setAutoFillBackground(true);
    setBackground(panel, Qt::white);
    panel->setGeometry(0, 0, panelWidth, 900);
    scrollBox->setWidget(content);
    layout->addWidget(scrollBox);

    auto *title = new QLabel(TitleText, panel);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(pixelFont(QStringLiteral("Arial Black"), 21, true, true));
    title->setGeometry(16, 0, 737, 65);
    return panel;
}

QWidget *TScorecardForm::buildIntroductionPage()
{
    auto *page = new QWidget;
    QWidget *panel = addScrollBox(page, QStringLiteral("Introduction"), 1000, 792);
    auto *paragraph = new QLabel(IntroductionText, panel);
    paragraph->setWordWrap(true);
    paragraph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paragraph->setFont(pixelFont(QStringLiteral("Arial"), 12));
    paragraph->setGeometry(16, 71, 761, 162);
    EvaluationGrid = new IntroductionTable(m_document, panel);
    EvaluationGrid->setObjectName(QStringLiteral("EvaluationGrid"));
    EvaluationGrid->setAccessibleName(QStringLiteral("Items of the scorecard"));
    EvaluationGrid->setGeometry(16, 223, 697, 578);
    return page;
}

QWidget *TScorecardForm::buildScorecardPage()
{
    auto *page = new QWidget;
    QWidget *panel = addScrollBox(page, QStringLiteral("Scorecard"), 792, 792);
    QLabel *name = addLabel(panel, QStringLiteral("Name of Municipality"), 88, 96);
    Municipality = addEdit(panel, QRect(320, 93, 353, 24), "Municipality", name);
    QLabel *caption = addLabel(panel, QStringLiteral("Breakdown of Items:"), 16, 142);
    BreakDownGrid = new BreakdownTable(m_controller, m_prompter, panel);
    BreakDownGrid->setObjectName(QStringLiteral("BreakDownGrid"));
    BreakDownGrid->setAccessibleName(spokenCaption(caption->text()));
    BreakDownGrid->setGeometry(4, 164, 780, 728);
    return page;
}

QWidget *TScorecardForm::buildSummaryPage()
{
    auto *page = new QWidget;
    QWidget *panel = addScrollBox(page, QStringLiteral("Summary"), 1000, 988);
    QLabel *name =
        addLabel(panel, QStringLiteral("Name of Municipality / Water Service Provider:"), 32, 96);
    WSPNameEdit = addEdit(panel, QRect(376, 96, 361, 24), "WSPNameEdit", name);
    QLabel *date = addLabel(panel, QStringLiteral("Assessment Date:"), 220, 126);
    DateEdit = addEdit(panel, QRect(376, 126, 65, 24), "DateEdit", date);
    DateEdit->setToolTip(QStringLiteral("Date Format: 2007/08"));
    DateEdit->setPlaceholderText(QStringLiteral("Date Format: 2007/08"));
    ScorecardGrid = new SummaryTable(m_controller, panel);
    ScorecardGrid->setObjectName(QStringLiteral("ScorecardGrid"));
    ScorecardGrid->setAccessibleName(QStringLiteral("Summary"));
    ScorecardGrid->setGeometry(4, 200, 976, 692);
    return page;
}

QWidget *TScorecardForm::buildSpiderPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox4 = new QScrollArea(page);
    nameScrollBox(ScrollBox4, QStringLiteral("Spider Diagram"));
    auto *content = new QWidget;
    content->setFixedSize(1000, 900);
    RadarGraph = new QLabel(content);
    RadarGraph->setObjectName(QStringLiteral("RadarGraph"));
    RadarGraph->setAccessibleName(QStringLiteral("Spider Diagram"));
    RadarGraph->setGeometry(0, 0, RadarChart::ImageSize, RadarChart::ImageSize);
    // The diagram is a stop for Tab, so that its description (the four
    // values it draws) is read out; it shows a dotted frame while it has the
    // focus.
    RadarGraph->setFocusPolicy(Qt::StrongFocus);
    RadarGraph->installEventFilter(this);
    Save = new QPushButton(QStringLiteral("Save"), content);
    Save->setObjectName(QStringLiteral("Save"));
    Save->setAccessibleName(QStringLiteral("Save spider diagram as bitmap"));
    // Return presses it when it has the focus, as in the dialogs.
    Save->setAutoDefault(true);
    Save->setGeometry(16, 514, 75, 25);
    connect(Save, &QPushButton::clicked, this, &TScorecardForm::SaveClick);
    ScrollBox4->setWidget(content);
    ScrollBox4->installEventFilter(this);
    layout->addWidget(ScrollBox4);
    return page;
}

void TScorecardForm::refreshGrids()
{
    // Pages not yet built are filled when they are.
    if (!PageControl1)
        return;
    EvaluationGrid->tableChanged();
    BreakDownGrid->tableChanged();
    ScorecardGrid->tableChanged();
}

void TScorecardForm::onScorecardFilled(bool variantKnown)
{
    buildPages();
    // Every row is 20 high again; the header edits turn light yellow.
    BreakDownGrid->setDefaultRowHeight(20);
    ScorecardGrid->setDefaultRowHeight(20);
    for (QLineEdit *edit : {DateEdit, WSPNameEdit, Municipality})
        setBackground(edit, GridPainting::toColor(HighlightColour));
    if (variantKnown) {
        fitMarkedLabels(PageControl1);
        PageControl1->setCurrentWidget(TabSheet1);
        PageControl1->show();
        // Keys typed into the window itself would bring up the basic
        // information; with pages on show they go to the pages (Ctrl+Tab
        // turns them), also once a dialog or box in front has closed.
        if (!focusWidget() || focusWidget() == this)
            PageControl1->setFocus(Qt::OtherFocusReason);
    }
    refreshGrids();
    // A new or newly opened scorecard starts at the top of every page.
    for (QScrollArea *box : PageControl1->findChildren<QScrollArea *>()) {
        box->verticalScrollBar()->setValue(0);
        box->horizontalScrollBar()->setValue(0);
    }
    for (StringGrid *grid :
         std::initializer_list<StringGrid *>{EvaluationGrid, BreakDownGrid, ScorecardGrid})
        grid->startAtTop();
}

void TScorecardForm::showBasicInformation()
{
    buildPages();
    const Globals &globals = m_document.globals();
    WSPNameEdit->setText(globals.ProviderName);
    Municipality->setText(globals.ProviderName);
    DateEdit->setText(globals.AssessmentDate);
    // A text longer than its box is shown from its start, as it is read.
    for (QLineEdit *edit : {WSPNameEdit, Municipality, DateEdit})
        edit->setCursorPosition(0);
}

void TScorecardForm::showRecordingFailure(const QString &reason)
{
    m_recordingFailure->setVisible(!reason.isEmpty());
    if (reason.isEmpty())
        return;
    m_recordingFailure->setText(QStringLiteral("Not kept for recovery - save your work"));
    const QString full =
        QStringLiteral("Finished steps are not kept for recovery after a power cut or a crash "
                       "until this is solved: %1. Save your work.")
            .arg(reason);
    m_recordingFailure->setToolTip(full);
    m_recordingFailure->setAccessibleName(full);
    // Read out at once, not only when someone moves to the status bar.
    QAccessibleEvent alert(m_recordingFailure, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TScorecardForm::showAnsweredCount()
{
    if (!m_document.hasScorecard()) {
        m_answeredCount->clear();
        return;
    }
    m_answeredCount->setText(QStringLiteral("%1 of %2 items answered")
                                 .arg(m_document.answeredItemCount())
                                 .arg(m_document.scoredItemCount()));
}

QString TScorecardForm::statusLine() const
{
    return m_statusLine->text();
}

void TScorecardForm::setStatusLine(const QString &fileName, const QString &version)
{
    // A new scorecard belongs to no file: the line names none.
    m_statusLine->setText(fileName.isEmpty()
                              ? QString()
                              : FileName::shown(fileName) +
                                    QStringLiteral("  (File created in Program Version: ") +
                                    version + QLatin1Char(')'));
}

void TScorecardForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TScorecardForm::FormShow()
{
    setWindowTitle(QStringLiteral("Quorval Version: ") + m_document.globals().ProgramVersion +
                   QLatin1Char(' ') + QLatin1String(Credits::CaptionCredit) + QLatin1Char(' '));
}

bool TScorecardForm::isSpiderDiagramOnDisplay() const
{
    return PageControl1 && PageControl1->isVisible() &&
           PageControl1->currentWidget() == SpiderDiagram;
}

void TScorecardForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The diagram's scroll box follows the window's size. A hidden page gets
    // no resize of its own until it is shown, so the window's resize stands
    // in: the page is drawn anew when shown, and radarGraph() wipes a stale
    // picture to its title first.
    if (!isSpiderDiagramOnDisplay())
        m_radarGraphWiped = false;
}

void TScorecardForm::keyPressEvent(QKeyEvent *event)
{
    // Keys typed while the window itself has the focus (no scorecard yet, so
    // no control takes them) dismiss the splash screen, which leads on to the
    // basic-information dialog. Keys a control passes on unused are not meant
    // for the window.
    const QWidget *focus = focusWidget();
    if (!event->text().isEmpty() && (!focus || focus == this))
        Q_EMIT splashCloseRequested();
    QMainWindow::keyPressEvent(event);
}

bool TScorecardForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseMove)
        Image1MouseMove();
    // A resize while the diagram is on display draws it anew, so the page and
    // a saved bitmap never show an empty chart.
    if (watched == ScrollBox4 && event->type() == QEvent::Resize && isSpiderDiagramOnDisplay())
        SpiderDiagramShow();
    if (watched == RadarGraph && event->type() == QEvent::Paint && RadarGraph->hasFocus()) {
        static_cast<QObject *>(RadarGraph)->event(event);
        QPainter painter(RadarGraph);
        painter.setPen(QPen(RadarGraph->palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(RadarGraph->rect().adjusted(1, 1, -2, -2));
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape in an open menu leaves the menu bar as well, as it does on
        // the desktop; Escape in the bar itself leaves it anyway.
        if (qobject_cast<QMenu *>(watched))
            m_menuEscaped = true;
        if (watched == menuBar() || qobject_cast<QMenu *>(watched))
            returnFocusFromMenu();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TScorecardForm::Image1MouseMove()
{
    // The hint shows 50 ms after the pointer comes to rest and stays 5 s.
    const QString hint = QStringLiteral("Design  : ") + QLatin1String(Credits::DesignerCredit);
    Image1->setToolTip(hint);
    static constexpr int ShowDelay = 50;
    static constexpr int HideDelay = 5000;
    QTimer::singleShot(ShowDelay, Image1, [this, hint] {
        if (Image1->underMouse())
            QToolTip::showText(QCursor::pos(), hint, Image1, {}, HideDelay);
    });
}

void TScorecardForm::showCurrentPage()
{
    if (!PageControl1)
        return;
    QWidget *page = PageControl1->currentWidget();
    if (page == TabSheet2)
        TabSheet2Show();
    else if (page == SpiderDiagram)
        SpiderDiagramShow();
}

void TScorecardForm::TabSheet2Show()
{
    m_controller.refreshSummary();
}

void TScorecardForm::SpiderDiagramShow()
{
    // The page brings the Summary in step, as showing the Summary page does,
    // and keeps the scores it draws.
    m_controller.refreshSpiderScores();
    const CategoryScores scores = m_document.categoryScores();
    makeRadarGraph();
    QPainter painter(&m_radarGraph);
    drawRadarChart(painter, scores, m_document.globals().ProviderName, QLocale());
    painter.end();
    showRadarGraph(true, scores);

    // What the picture shows, for those who cannot see it.
    const QLocale locale;
    const auto score = [&locale](double value) { return locale.toString(value, 'f', 2); };
    RadarGraph->setAccessibleDescription(
        QStringLiteral("Average points per item, from 0 to 4: Financial %1, Technical %2, "
                       "Institutional %3, Social %4")
            .arg(score(scores.financial), score(scores.technical), score(scores.institutional),
                 score(scores.social)));
}

void TScorecardForm::makeRadarGraph()
{
    if (m_radarGraph.isNull()) {
        m_radarGraph = QImage(RadarChart::ImageSize, RadarChart::ImageSize, QImage::Format_RGB32);
        m_radarGraph.fill(Qt::white);
    }
    // Drawn or wiped from here on; a later resize off display makes it stale.
    m_radarGraphWiped = true;
}

const QImage &TScorecardForm::radarGraph()
{
    buildPages();
    if (m_radarGraph.isNull() || !m_radarGraphWiped)
        ClearRadarGraph();
    return m_radarGraph;
}

void TScorecardForm::ClearRadarGraph()
{
    makeRadarGraph();
    QPainter painter(&m_radarGraph);
    clearRadarChart(painter, m_document.globals().ProviderName);
    painter.end();
    showRadarGraph(false);
}

void TScorecardForm::showRadarGraph(bool wholeDiagram, const CategoryScores &scores)
{
    // The 500 x 500 picture is what is saved; a screen with more pixels to
    // the point gets the same drawing made at its own density, so that lines
    // and letters stay sharp instead of being blown up.
    const qreal ratio = RadarGraph->devicePixelRatioF();
    if (ratio <= 1.0) {
        RadarGraph->setPixmap(QPixmap::fromImage(m_radarGraph));
        return;
    }
    const int side = qCeil(RadarChart::ImageSize * ratio);
    QImage sharp(side, side, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(ratio);
    QPainter painter(&sharp);
    if (wholeDiagram)
        drawRadarChart(painter, scores, m_document.globals().ProviderName, QLocale());
    else
        clearRadarChart(painter, m_document.globals().ProviderName);
    painter.end();
    RadarGraph->setPixmap(QPixmap::fromImage(sharp));
}

void TScorecardForm::New1Click()
{
    Q_EMIT newRequested();
}

void TScorecardForm::Print1Click()
{
    Q_EMIT printRequested();
}

void TScorecardForm::About1Click()
{
    Q_EMIT aboutRequested();
}

void TScorecardForm::SaveClick()
{
    Q_EMIT saveBitmapRequested();
}

void TScorecardForm::Exit1Click()
{
    close();
}

void TScorecardForm::Open1Click()
{
    Q_EMIT basicInformationDialogCloseRequested();
    m_controller.openAsked();
}

bool TScorecardForm::openFile(const QString &fileName)
{
    return m_controller.open(fileName);
}

bool TScorecardForm::Save1Click()
{
    return m_controller.save();
}

const OpenFileGuard &TScorecardForm::openFileGuard() const
{
    return m_controller.openFileGuard();
}

void TScorecardForm::closeEvent(QCloseEvent *event)
{
    if (!m_controller.mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
