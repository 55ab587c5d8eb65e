// Creation and wiring of the program's windows.
#include "ProgramWindows.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

void bringUp(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Runs `then` once, when `widget` has painted for the first time and that
// frame is out.
class AfterFirstPaint final : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> then)
        : QObject(widget), m_then(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // One paint pass paints the whole window and flushes it before
            // the event loop runs again, so a zero timer fires once the
            // frame is out.
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

// The basic-information and save-bitmap windows are dialogs to a screen
// reader too, which announces a window by its role (as a plain window they
// would be "filler").
QAccessibleInterface *dialogAccessibility(const QString &className, QObject *object)
{
    if ((className == QLatin1String("TEditConfiguration") ||
         className == QLatin1String("TBMPForm")) &&
        object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

// The windows that the first frame does not show. Members are created in this
// order.
struct ProgramWindows::LaterWindows
{
    explicit LaterWindows(ProgramWindows &windows)
        : AboutBox(&windows.ScorecardForm),
          EditConfiguration(&windows.ScorecardForm, windows.controller, windows.prompter),
          PrintOptions(
              &windows.ScorecardForm, windows.controller, windows.prompter,
              [this] { return ImageForm.reportLogo(); }, windows.printerSetUp),
          ImageForm(&windows.ScorecardForm),
          BMPForm(&windows.ScorecardForm, windows.prompter,
                  [&windows] { return windows.ScorecardForm.radarGraph(); })
    {
    }

    TAboutBox AboutBox;
    TEditConfiguration EditConfiguration;
    TPrintOptions PrintOptions;
    TImageForm ImageForm;
    TBMPForm BMPForm;
};

ProgramWindows::ProgramWindows(const QString &recoveryFolder)
    : recorder(recoveryFolder.isEmpty() ? nullptr
                                        : std::make_unique<RecoveryRecorder>(recoveryFolder))
{
    static const bool dialogsAccessible = [] {
        QAccessible::installFactory(dialogAccessibility);
        return true;
    }();
    Q_UNUSED(dialogsAccessible);
    // The prompter's boxes and dialogs belong to the main window, which is
    // created after the prompter it is handed; so does the printer dialog.
    prompter.setParentWidget(&ScorecardForm);
    printerSetUp.setParentWidget(&ScorecardForm);

    QObject::connect(&StartUp, &TStartUp::closed, &ScorecardForm, [this] { splashClosed(); });
    QObject::connect(&ScorecardForm, &TScorecardForm::splashCloseRequested, &StartUp,
                     &TStartUp::requestClose);
    QObject::connect(&ScorecardForm, &TScorecardForm::newRequested, &ScorecardForm,
                     [this] { EditConfiguration().showDialog(); });
    QObject::connect(&ScorecardForm, &TScorecardForm::basicInformationDialogCloseRequested,
                     &ScorecardForm, [this] {
                         if (m_laterWindows)
                             m_laterWindows->EditConfiguration.hide();
                     });
    QObject::connect(&ScorecardForm, &TScorecardForm::aboutRequested, &ScorecardForm,
                     [this] { bringUp(&AboutBox()); });
    QObject::connect(&ScorecardForm, &TScorecardForm::printRequested, &ScorecardForm,
                     [this] { bringUp(&PrintOptions()); });
    QObject::connect(&ScorecardForm, &TScorecardForm::saveBitmapRequested, &ScorecardForm,
                     [this] { bringUp(&BMPForm()); });
}

ProgramWindows::~ProgramWindows() = default;

ProgramWindows::LaterWindows &ProgramWindows::laterWindows()
{
    if (!m_laterWindows) {
        m_laterWindows = std::make_unique<LaterWindows>(*this);
        // A printed file is offered beside the scorecard it comes from.
        m_laterWindows->PrintOptions.setScorecardFileSource(
            [this] { return controller.openFileGuard().path(); });
    }
    return *m_laterWindows;
}

TAboutBox &ProgramWindows::AboutBox()
{
    return laterWindows().AboutBox;
}

TEditConfiguration &ProgramWindows::EditConfiguration()
{
    return laterWindows().EditConfiguration;
}

TPrintOptions &ProgramWindows::PrintOptions()
{
    return laterWindows().PrintOptions;
}

TImageForm &ProgramWindows::ImageForm()
{
    return laterWindows().ImageForm;
}

TBMPForm &ProgramWindows::BMPForm()
{
    return laterWindows().BMPForm;
}

void ProgramWindows::installFontSubstitutes()
{
    const QStringList narrowSans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), narrowSans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), narrowSans);
}

void ProgramWindows::openFileAfterSplash(const QString &path)
{
    m_fileAfterSplash = path;
}

void ProgramWindows::splashClosed()
{
    // What follows the splash works on the pages, also when a key ends the
    // splash before its first frame is out.
    ScorecardForm.buildPages();
    // Only the first dismissal offers what ended copies left unsaved and
    // opens the file; a later key in the main window brings up the
    // basic-information dialog as it always does.
    const bool recovered = !std::exchange(m_splashClosedBefore, true) && controller.offerRecovery();
    const QString path = std::exchange(m_fileAfterSplash, QString());
    if (!path.isEmpty() && controller.openAtStart(path))
        return;
    if (!recovered)
        EditConfiguration().showDialog();
}

void ProgramWindows::show()
{
    // The program's icon, for every window. From a pixmap: a file name would
    // make QIcon look for icon engine plug-ins. Loaded only now, so that the
    // image plug-ins are looked up by the splash picture's thread meanwhile.
    QGuiApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icon.png"))));
    ScorecardForm.showMaximized();
    StartUp.raise();
    new AfterFirstPaint(&ScorecardForm, [this] {
        ScorecardForm.buildPages();
        laterWindows();
    });
}
