// Creation and wiring of the program's windows.
#include "ProgramWindows.h"

#include <QFont>

#include <utility>

namespace {

void bringUp(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ProgramWindows::ProgramWindows(const QString &recoveryFolder)
    : recorder(recoveryFolder.isEmpty() ? nullptr
                                        : std::make_unique<RecoveryRecorder>(recoveryFolder)),
      PrintOptions(
          &ScorecardForm, document, prompter, [this] { return ImageForm.reportLogo(); },
          printerSetUp),
      BMPForm(&ScorecardForm, prompter, [this] { return ScorecardForm.radarGraph(); })
{
    // The prompter's boxes and dialogs belong to the main window, which is
    // created after the prompter it is handed; so does the printer dialog.
    prompter.setParentWidget(&ScorecardForm);
    printerSetUp.setParentWidget(&ScorecardForm);
    // A printed file is offered beside the scorecard it comes from.
    PrintOptions.setScorecardFileSource([this] { return controller.openFileGuard().path(); });

    QObject::connect(&StartUp, &TStartUp::closed, &EditConfiguration, [this] { splashClosed(); });
    QObject::connect(&ScorecardForm, &TScorecardForm::splashCloseRequested, &StartUp,
                     &TStartUp::requestClose);
    QObject::connect(&ScorecardForm, &TScorecardForm::newRequested, &EditConfiguration,
                     &TEditConfiguration::showDialog);
    QObject::connect(&ScorecardForm, &TScorecardForm::basicInformationDialogCloseRequested,
                     &EditConfiguration, &QWidget::hide);
    QObject::connect(&ScorecardForm, &TScorecardForm::aboutRequested, &AboutBox,
                     [this] { bringUp(&AboutBox); });
    QObject::connect(&ScorecardForm, &TScorecardForm::printRequested, &PrintOptions,
                     [this] { bringUp(&PrintOptions); });
    QObject::connect(&ScorecardForm, &TScorecardForm::saveBitmapRequested, &BMPForm,
                     [this] { bringUp(&BMPForm); });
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
    // Only the first dismissal offers what ended copies left unsaved and
    // opens the file; a later key in the main window brings up the
    // basic-information dialog as it always does.
    const bool recovered = !std::exchange(m_splashClosedBefore, true) && controller.offerRecovery();
    const QString path = std::exchange(m_fileAfterSplash, QString());
    if (!path.isEmpty() && controller.openAtStart(path))
        return;
    if (!recovered)
        EditConfiguration.showDialog();
}

void ProgramWindows::show()
{
    ScorecardForm.showMaximized();
    StartUp.raise();
}
