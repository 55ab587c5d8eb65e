// The program's document, prompter, recovery recorder, printer set-up and seven
// windows, created once in their fixed order (the main window first) and wired
// to one another.
#pragma once

#include "BitmapLocation.h"
#include "EditConfig.h"
#include "ImageUnit.h"
#include "MainUnit.h"
#include "MessageBoxPrompter.h"
#include "PrintForm.h"
#include "PrinterSetUp.h"
#include "RecoveryRecorder.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "StartUpScreen.h"
#include "about.h"

#include <memory>

class ProgramWindows
{
public:
    // Every finished step is recorded in `recoveryFolder`, and the recovery
    // files of ended copies found there are offered after the splash; none
    // of this without a folder.
    explicit ProgramWindows(const QString &recoveryFolder = QString());
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Shows the main window maximised with the splash screen in front of it.
    void show();

    // The file named on the command line: opened as File > Open opens it when
    // the splash screen is first dismissed (after any recovery was offered),
    // in place of the basic-information dialog. When the file is refused or
    // the set-up question answered No, the dialog comes up as on a plain
    // start, unless a scorecard was recovered.
    void openFileAfterSplash(const QString &path);

    // The windows are laid out for Tahoma and MS Sans Serif; where those are
    // missing, a face of about their width keeps captions inside their
    // controls. Call before the first window is made.
    static void installFontSubstitutes();

    MessageBoxPrompter prompter{nullptr};
    std::unique_ptr<RecoveryRecorder> recorder;
    ScorecardController controller{prompter, recorder.get()};
    ScorecardDocument &document = controller.document();
    DialogPrinterSetUp printerSetUp{nullptr};

    // Members are created in this order. The splash picture is decoded on
    // another core while the main window is built.
private:
    std::future<QImage> m_splashPicture = TStartUp::decodePicture();

public:
    TScorecardForm ScorecardForm{controller, prompter, nullptr, TScorecardForm::Pages::Later};
    TStartUp StartUp{&ScorecardForm, std::move(m_splashPicture)};

    // The other five windows are made together, in this order, once the
    // first frame is on screen (the splash is up then), or when one of them
    // is asked for before that.
    TAboutBox &AboutBox();
    TEditConfiguration &EditConfiguration();
    TPrintOptions &PrintOptions();
    TImageForm &ImageForm();
    TBMPForm &BMPForm();

private:
    struct LaterWindows;
    LaterWindows &laterWindows();
    void splashClosed();

    std::unique_ptr<LaterWindows> m_laterWindows;

    QString m_fileAfterSplash;
    bool m_splashClosedBefore = false;
};
