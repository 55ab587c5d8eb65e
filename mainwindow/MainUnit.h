// The main window: menu, logo panel, the four pages (Introduction, Scorecard,
// Summary, Spider Diagram), the status line, and the File commands.
#pragma once

#include "CategoryScores.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QWidget;
class QAction;
class QFrame;
class BreakdownTable;
class IntroductionTable;
class Prompter;
class OpenFileGuard;
class ScorecardController;
class ScorecardDocument;
class SummaryTable;

class TScorecardForm final : public QMainWindow
{
    Q_OBJECT

public:
    // When the four pages are built: with the window, or when first needed
    // (a scorecard to show, the diagram asked for) or asked for. They are
    // hidden until there is a scorecard, so the program's first frame does
    // not wait for them.
    enum class Pages
    {
        Now,
        Later
    };
    // The window shows `controller`'s document and hands every change to it.
    TScorecardForm(ScorecardController &controller, Prompter &prompter, QWidget *parent = nullptr,
                   Pages pages = Pages::Now);
    // Builds the pages unless they are built.
    void buildPages();

    // Menu commands.
    void New1Click();
    void Open1Click();
    // File > Open once the file name is known (ScorecardController::open).
    bool openFile(const QString &fileName);
    bool Save1Click(); // true when the scorecard was written
    // The file the window has open (opened or last saved) and its lock.
    const OpenFileGuard &openFileGuard() const;
    void Print1Click();
    void Exit1Click();
    void About1Click();
    void SaveClick();

    // Page show handlers.
    void TabSheet2Show();
    void SpiderDiagramShow();
    void ClearRadarGraph();

    // The picture of the Spider Diagram page as it stands: the diagram while
    // the page is on display, else wiped to its title.
    const QImage &radarGraph();
    QString statusLine() const;

Q_SIGNALS:
    // Requests to the other windows, which main() connects.
    void newRequested();
    void printRequested();
    void aboutRequested();
    void saveBitmapRequested();
    void splashCloseRequested();
    void basicInformationDialogCloseRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    QWidget *buildIntroductionPage();
    QWidget *buildScorecardPage();
    QWidget *buildSummaryPage();
    QWidget *buildSpiderPage();
    QWidget *addScrollBox(QWidget *page, const QString &pageName, int contentWidth, int panelWidth);
    // Gives the focus back to where it was before F10, once the menu bar is
    // left.
    void returnFocusFromMenu();
    void FormShow();
    void Image1MouseMove();
    void onScorecardFilled(bool variantKnown);
    void showBasicInformation();
    // The picture on the page, drawn again at the screen's pixel density.
    // `scores` are drawn when `wholeDiagram`; otherwise only the title.
    void showRadarGraph(bool wholeDiagram, const CategoryScores &scores = {});
    void buildKeys();
    void setStatusLine(const QString &fileName, const QString &version);
    void refreshGrids();
    void showAnsweredCount();
    // Tells the assessor, until it works again, that finished steps do not
    // reach the recovery folder (empty `reason`: they do).
    void showRecordingFailure(const QString &reason);
    bool isSpiderDiagramOnDisplay() const;
    // Brings the page on display in step, as showing it does.
    void showCurrentPage();

    // Controls, named as everywhere else in the program; each carries its
    // name as object name too, which is how tests and tools reach them.
    QAction *New1 = nullptr;
    QAction *Open1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *Print1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *About1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *SpiderDiagram = nullptr;
    IntroductionTable *EvaluationGrid = nullptr;
    BreakdownTable *BreakDownGrid = nullptr;
    SummaryTable *ScorecardGrid = nullptr;
    QLineEdit *Municipality = nullptr;
    QLineEdit *WSPNameEdit = nullptr;
    QLineEdit *DateEdit = nullptr;
    QScrollArea *ScrollBox4 = nullptr;
    QLabel *RadarGraph = nullptr;
    QPushButton *Save = nullptr;

    ScorecardController &m_controller;
    ScorecardDocument &m_document;
    Prompter &m_prompter;
    QLabel *m_statusLine = nullptr;
    void makeRadarGraph();

    QLabel *m_answeredCount = nullptr;
    QLabel *m_recordingFailure = nullptr;
    // Where the focus was when F10 moved it into the menu bar.
    QPointer<QWidget> m_focusBeforeMenu;
    // Escape closed a menu: the menu bar is left too.
    bool m_menuEscaped = false;

    // Made when first drawn or asked for: the page starts hidden, and start-up
    // is spared its 2 MiB (image and pixmap).
    QImage m_radarGraph;
    // False once a resize off display has made the picture stale.
    bool m_radarGraphWiped = false;
};
