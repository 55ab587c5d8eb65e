// The one way anything changes the scorecard: choosing an option, a comment,
// the basic information and contact lines, a new scorecard, opening, saving,
// the exit question and the recovery offer at start. It owns the document and
// its undo history, hands every finished step to the recovery recorder and
// asks the user through the prompter; windows show the document and forward
// the user's steps here.
#pragma once

#include "OpenFileGuard.h"
#include "RecoveryFile.h"
#include "ScorecardDocument.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Prompter;
class QUndoStack;
class RecoveryRecorder;

class ScorecardController final : public QObject
{
    Q_OBJECT

public:
    static constexpr char FileFilter[] = "Quorval File (*.sc)|*.sc";

    explicit ScorecardController(Prompter &prompter, QObject *parent = nullptr);
    // Every finished step is handed to `recorder`, which outlives the
    // controller; none when it is null.
    ScorecardController(Prompter &prompter, RecoveryRecorder *recorder, QObject *parent = nullptr);
    ~ScorecardController() override;

    ScorecardDocument &document() { return m_document; }
    const ScorecardDocument &document() const { return m_document; }
    // One step per chosen option and per finished comment edit; a new or
    // opened scorecard starts a history of its own.
    QUndoStack *undoStack() const { return m_undoStack; }
    // The file the scorecard belongs to (opened or last saved) and its lock.
    const OpenFileGuard &openFileGuard() const { return m_openFile; }

    // Chooses the option of breakdown row `row` as a click does; a change
    // becomes one step. False with the conversion error when the row's
    // points are no number (what changed before stays changed).
    bool chooseOption(int row, QString *error = nullptr);
    // A comment as it is being typed: shown at once, not yet a step.
    void typeComment(int row, const QString &text);
    // The comment edit of Summary row `row`, begun at `before`, is finished:
    // one step, unless the text is what it was.
    void finishComment(int row, const QString &before);
    void undo();
    void redo();

    // The Summary page is shown or a report printed: the Summary's points
    // catch up with the answers. These are shown numbers, not a step.
    void refreshSummary();
    // The Spider Diagram page is shown: the Summary catches up, and the
    // category scores the page draws are kept in the program-wide values.
    void refreshSpiderScores();

    // The basic-information dialog's Continue: the fields are kept (the main
    // window's header shows them even when incomplete); when they are
    // complete, the set-up question is asked and Yes starts a new big
    // scorecard. Returns whether the information is complete.
    bool continueBasicInformation(const QString &providerName, const QString &additionalDetails,
                                  const QString &assessmentDate);
    // The contact memo's lines, kept as the file holds them (four lines at
    // most, each within its limit); returns what is kept.
    QStringList setContactLines(const QStringList &lines);

    // File > Open once the name is known: the file is read and checked whole,
    // then come the questions (another copy has it open; the set-up
    // question). True when the scorecard was replaced by the file's.
    bool open(const QString &fileName);
    // File > Open: asks for the name first.
    bool openAsked();
    // The file named on the command line: as open(), but with no scorecard
    // yet there is nothing to lose, and no set-up question.
    bool openAtStart(const QString &fileName);
    // File > Save: asks for a name until nothing stands against it, then
    // writes. True when the scorecard was written.
    bool save();
    // Before the program ends: asks whether to save changes. True when it
    // may end (saved, discarded, or nothing to lose); the file is let go then.
    bool mayClose();

    // At start: the recovery files of copies that ended without saving or
    // discarding are offered, newest first, until one is taken. Yes recovers
    // it, No removes it; a damaged one is reported and kept aside. True when
    // a scorecard was recovered.
    bool offerRecovery();
    // The scorecard becomes the one recorded, exactly as it was after its
    // last step, marked unsaved; Save starts at the file it belongs to.
    void recover(const RecoveryRecord &record);
    // The question the offer asks about `record`.
    static QString recoveryQuestion(const RecoveryRecord &record);

Q_SIGNALS:
    // A step is about to run (an undo, a redo, a save): a comment still being
    // typed finishes first, so that it is a step of its own.
    void aboutToStep();
    // An undo or redo put the answers of breakdown row `row`'s item, or the
    // comment of Summary row `row`, back.
    void optionRestored(int row);
    void commentRestored(int row);
    // The scorecard now belongs to the file at `path` (absolute), written by
    // the program version `version`; an empty path: a new scorecard, which
    // belongs to no file.
    void fileNamed(const QString &path, const QString &version);
    // The steps stopped reaching the recovery folder (`reason` names it and
    // says why), or reach it again (`reason` is empty).
    void recordingFailed(const QString &reason);

private:
    bool open(const QString &fileName, bool askFirst);
    // A step finished: the scorecard as it now stands goes to the recorder.
    void recordStep();
    QString chooseSaveName();
    QString replaceQuestion(const QString &fileName) const;

    Prompter &m_prompter;
    ScorecardDocument m_document;
    QUndoStack *m_undoStack;
    OpenFileGuard m_openFile;
    // While an open applies its file: the set-up it runs keeps the file held.
    bool m_applyingFile = false;
    // The file last opened or saved, where the save dialog starts; none for a
    // new scorecard.
    QString m_fileName;
    RecoveryRecorder *m_recorder = nullptr;
    // The exit question let the program end: nothing is recorded after it.
    bool m_ended = false;
};
