// Every change of the scorecard, its undo steps, the File commands and the
// recovery of a scorecard an ended copy left unsaved.
#include "ScorecardController.h"

#include "Catalogue.h"
#include "FileName.h"
#include "Prompter.h"
#include "RecoveryRecorder.h"
#include "SafeFile.h"
#include "ScorecardFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopedValueRollback>
#include <QUndoStack>

#include <algorithm>

namespace {

// Choosing an option: the first redo runs the scoring rule and keeps the
// answers before and after; undo and later redos put them back exactly, as
// a file may have left points that no option gives. Choosing the option that
// is chosen already changes nothing and leaves no step.
class ChooseOption final : public QUndoCommand
{
public:
    // `succeeded` and `error` hear of the first redo only, which runs in the
    // push.
    ChooseOption(ScorecardController &controller, int row, bool *succeeded, QString *error)
        : m_controller(controller), m_row(row), m_succeeded(succeeded), m_error(error)
    {
    }

    void redo() override
    {
        ScorecardDocument &document = m_controller.document();
        if (m_done) {
            document.restoreAnswerState(m_after);
            Q_EMIT m_controller.optionRestored(m_row);
            return;
        }
        m_before = document.answerState();
        *m_succeeded = document.SelectOption(m_row, m_error);
        m_after = document.answerState();
        m_done = true;
        setObsolete(m_after == m_before);
    }
    void undo() override
    {
        m_controller.document().restoreAnswerState(m_before);
        Q_EMIT m_controller.optionRestored(m_row);
    }

private:
    ScorecardController &m_controller;
    int m_row;
    bool *m_succeeded;
    QString *m_error;
    AnswerState m_before;
    AnswerState m_after;
    bool m_done = false;
};

// A finished comment edit: redo writes the comment as it was left, undo as
// it was before the edit.
class EditComment final : public QUndoCommand
{
public:
    EditComment(ScorecardController &controller, int row, QString before, QString after)
        : m_controller(controller), m_row(row), m_before(std::move(before)),
          m_after(std::move(after))
    {
    }

    void redo() override
    {
        write(m_after);
        // The first redo stores what the table already shows.
        if (m_done)
            Q_EMIT m_controller.commentRestored(m_row);
        m_done = true;
    }
    void undo() override
    {
        write(m_before);
        Q_EMIT m_controller.commentRestored(m_row);
    }

private:
    void write(const QString &text)
    {
        m_controller.document().editSummaryCell(SummaryColumn::Comments, m_row, text);
    }

    ScorecardController &m_controller;
    int m_row;
    QString m_before;
    QString m_after;
    bool m_done = false;
};

} // namespace

ScorecardController::ScorecardController(Prompter &prompter, QObject *parent)
    : ScorecardController(prompter, nullptr, parent)
{
}

ScorecardController::ScorecardController(Prompter &prompter, RecoveryRecorder *recorder,
                                         QObject *parent)
    : QObject(parent), m_prompter(prompter), m_undoStack(new QUndoStack(this)), m_recorder(recorder)
{
    if (m_recorder) {
        // The recorder's thread hands the news to this one.
        m_recorder->setFailureHandler([this](const QString &reason) {
            const QString shown =
                reason.isEmpty()
                    ? QString()
                    : QStringLiteral("%1: %2").arg(FileName::shown(m_recorder->folder()), reason);
            QMetaObject::invokeMethod(
                this, [this, shown] { Q_EMIT recordingFailed(shown); }, Qt::QueuedConnection);
        });
    }
    connect(&m_document, &ScorecardDocument::scorecardFilled, this, [this] {
        m_undoStack->clear();
        // A new scorecard belongs to no file: the one held so far is let go,
        // and its next save asks for a name like any other.
        if (!m_applyingFile) {
            m_openFile.release();
            m_fileName.clear();
        }
    });
}

ScorecardController::~ScorecardController()
{
    if (m_recorder)
        m_recorder->setFailureHandler({});
}

bool ScorecardController::chooseOption(int row, QString *error)
{
    // A choice that changes nothing is no step; pushed, it would still drop
    // the steps that could be redone.
    if (m_document.answersAfterChoosing(row) == m_document.answerState())
        return true;
    // The push runs the step.
    bool succeeded = true;
    m_undoStack->push(new ChooseOption(*this, row, &succeeded, error));
    recordStep();
    return succeeded;
}

void ScorecardController::typeComment(int row, const QString &text)
{
    m_document.editSummaryCell(SummaryColumn::Comments, row, text);
}

void ScorecardController::finishComment(int row, const QString &before)
{
    const QString after = m_document.scorecardGrid().cell(SummaryColumn::Comments, row);
    if (after != before) {
        m_undoStack->push(new EditComment(*this, row, before, after));
        recordStep();
    }
}

void ScorecardController::undo()
{
    Q_EMIT aboutToStep();
    m_undoStack->undo();
    recordStep();
}

void ScorecardController::redo()
{
    Q_EMIT aboutToStep();
    m_undoStack->redo();
    recordStep();
}

void ScorecardController::refreshSummary()
{
    m_document.refreshSummary();
}

void ScorecardController::refreshSpiderScores()
{
    m_document.refreshSummary();
    m_document.ComputeCategoryScores();
}

bool ScorecardController::continueBasicInformation(const QString &providerName,
                                                   const QString &additionalDetails,
                                                   const QString &assessmentDate)
{
    m_document.setBasicInformation(providerName, additionalDetails, assessmentDate);
    if (!m_document.CheckBasicInfoComplete(providerName, additionalDetails, assessmentDate)) {
        recordStep();
        return false;
    }
    // The variant changes only together with the tables: a scorecard kept
    // after a No must keep its own variant, or its next save would label
    // small tables as big ones.
    if (m_document.ConfirmNewScorecard(m_prompter)) {
        m_document.setScorecardVariant(QLatin1String(BigMunicipality));
        m_document.FillNewScorecard();
        Q_EMIT fileNamed(QString(), QString());
    }
    recordStep();
    return true;
}

QStringList ScorecardController::setContactLines(const QStringList &lines)
{
    const QStringList kept = ScorecardFile::contactLinesAsKept(lines);
    m_document.setContactLines(kept);
    recordStep();
    return kept;
}

bool ScorecardController::openAsked()
{
    const QString fileName = m_prompter.openFileName(QLatin1String(FileFilter));
    return !fileName.isEmpty() && open(fileName);
}

bool ScorecardController::open(const QString &fileName)
{
    return open(fileName, true);
}

bool ScorecardController::openAtStart(const QString &fileName)
{
    return open(fileName, m_document.hasScorecard());
}

bool ScorecardController::open(const QString &fileName, bool askFirst)
{
    // The whole file is read and checked before anything is asked or applied,
    // so a bad file leaves the open scorecard exactly as it was. Its status is
    // taken before it is read, so a change made while it is read counts.
    FileStamp stamp = FileStamp::statusOf(fileName);
    ScorecardFileContents contents;
    ScorecardFileError error;
    if (!ScorecardFile::read(fileName, &contents, &error)) {
        m_prompter.error(error.message());
        return false;
    }
    stamp.confirmUnchanged(fileName);
    if (!m_openFile.holds(fileName)) {
        if (const std::optional<OpenFileGuard::Holder> holder = m_openFile.heldElsewhere(fileName);
            holder &&
            !m_prompter.confirm(
                QStringLiteral("\"%1\" is already open in another copy of Quorval (%2).\n\n"
                               "Changes saved in one copy replace those saved in the other; "
                               "each copy asks before it saves over a file changed since it "
                               "opened it.\n\nOpen it here too?")
                    .arg(FileName::shown(fileName), holder->describe())))
            return false;
    }
    if (askFirst && !m_document.ConfirmNewScorecard(m_prompter))
        return false;

    {
        const QScopedValueRollback applying(m_applyingFile, true);
        m_document.applyFile(contents);
    }
    m_openFile.hold(fileName, stamp, OpenFileGuard::Since::Opened);
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    Q_EMIT fileNamed(QFileInfo(fileName).absoluteFilePath(),
                     m_document.globals().FileProgramVersion);
    recordStep();
    return true;
}

QString ScorecardController::replaceQuestion(const QString &fileName) const
{
    const QString shown = FileName::shown(fileName);
    const QString choices =
        QStringLiteral("\n\nReplace it with this scorecard? Yes replaces it; No lets you save "
                       "under another name; Cancel saves nothing.");
    // A change on disk is named first; a file this copy opened without its
    // lock, because another copy holds it, is still that copy's.
    const std::optional<OpenFileGuard::Change> change =
        m_openFile.holds(fileName) ? m_openFile.changeOnDisk() : std::nullopt;
    if (change) {
        const QLocale locale;
        const QString verb = change->since == OpenFileGuard::Since::Opened
                                 ? QStringLiteral("opened")
                                 : QStringLiteral("saved");
        const QString size = change->size == change->earlierSize
                                 ? QStringLiteral("it still holds %1 bytes, but not those you %2")
                                       .arg(locale.toString(change->size), verb)
                                 : QStringLiteral("it now holds %1 bytes (%2 when you %3 it)")
                                       .arg(locale.toString(change->size),
                                            locale.toString(change->earlierSize), verb);
        return QStringLiteral("\"%1\" was changed on disk since you %2 it, by another program "
                              "or another copy of Quorval: %3, last modified %4.")
                   .arg(shown, verb, size,
                        change->modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
               choices;
    }
    if (const std::optional<OpenFileGuard::Holder> holder = m_openFile.heldElsewhere(fileName))
        return QStringLiteral("\"%1\" is open in another copy of Quorval (%2). That copy will "
                              "ask before it saves over what you save here.")
                   .arg(shown, holder->describe()) +
               choices;
    return QString();
}

QString ScorecardController::chooseSaveName()
{
    for (;;) {
        // The dialog starts at the file last opened or saved; its overwrite
        // question then protects that file.
        QString fileName = m_prompter.saveFileName(QLatin1String(FileFilter), m_fileName);
        if (fileName.isEmpty())
            return QString();
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += QStringLiteral(".sc");
        // A file its owner made read-only is kept as it is, whoever runs the
        // program: another name is asked for.
        if (SafeFile::isReadOnly(fileName)) {
            m_prompter.error(QStringLiteral("Cannot save \"%1\": %2, and is left as it is. "
                                            "Choose another name for this scorecard.")
                                 .arg(FileName::shown(fileName), SafeFile::readOnlyReason()));
            continue;
        }
        const QString question = replaceQuestion(fileName);
        if (question.isEmpty())
            return fileName;
        // Return keeps both files: replacing the other version takes a Yes.
        switch (m_prompter.askYesNoCancel(question, Prompter::Answer::Cancel)) {
        case Prompter::Answer::Yes:
            return fileName;
        case Prompter::Answer::No:
            continue;
        case Prompter::Answer::Cancel:
            return QString();
        }
    }
}

bool ScorecardController::save()
{
    if (!m_document.hasScorecard()) {
        m_prompter.message(QStringLiteral(
            "There is no scorecard to save yet. Start one with File > New or open one with "
            "File > Open."));
        return false;
    }
    const QString fileName = chooseSaveName();
    if (fileName.isEmpty())
        return false;

    // A comment being typed is part of what is saved, and a step of its own.
    Q_EMIT aboutToStep();
    const QStringList lossy = ScorecardFile::unencodableFields(m_document.fileContents());
    if (!lossy.isEmpty() &&
        !m_prompter.confirm(
            QStringLiteral("Some characters cannot be stored in a scorecard file and will be "
                           "saved as \"?\":\n\n%1\n\nSave anyway?")
                .arg(lossy.join(QLatin1Char('\n')))))
        return false;

    m_document.prepareForSaving();
    const ScorecardFileContents contents = m_document.fileContents();
    QString error;
    if (!ScorecardFile::write(contents, fileName, &error)) {
        m_prompter.error(error);
        return false;
    }
    m_document.markSaved();
    m_openFile.hold(fileName, FileStamp::ofWritten(fileName, ScorecardFile::encode(contents)),
                    OpenFileGuard::Since::Saved);
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    Q_EMIT fileNamed(QFileInfo(fileName).absoluteFilePath(), m_document.globals().ProgramVersion);
    // The recovery file now holds what the file holds: nothing to offer.
    recordStep();
    return true;
}

bool ScorecardController::mayClose()
{
    Q_EMIT aboutToStep();
    if (m_document.isModified()) {
        switch (m_prompter.askYesNoCancel(
            QStringLiteral("Save changes to the scorecard before closing?"))) {
        case Prompter::Answer::Yes:
            if (!save())
                return false;
            break;
        case Prompter::Answer::No:
            break;
        case Prompter::Answer::Cancel:
            return false;
        }
    }
    // The program ends: other copies may have the file, and what was
    // recorded is saved or given up.
    m_openFile.release();
    if (m_recorder)
        m_recorder->discard();
    m_ended = true;
    return true;
}

void ScorecardController::recordStep()
{
    // Before the first scorecard there is nothing to lose.
    if (!m_recorder || m_ended || !m_document.hasScorecard())
        return;
    RecoveryRecord record;
    record.contents = m_document.fileContents();
    record.fileName = m_fileName;
    if (!m_openFile.path().isEmpty()) {
        record.fileStamp = m_openFile.stamp();
        record.fileStampSince = m_openFile.since();
    }
    record.fileProgramVersion = m_document.globals().FileProgramVersion;
    record.lastStep = QDateTime::currentDateTimeUtc();
    record.unsaved = m_document.isModified();
    m_recorder->record(std::move(record));
}

QString ScorecardController::recoveryQuestion(const RecoveryRecord &record)
{
    const ScorecardFileContents &contents = record.contents;
    const QString file = record.fileName.isEmpty() ? QStringLiteral("never saved")
                                                   : FileName::shown(record.fileName);
    return QStringLiteral("Quorval ended without saving this scorecard:\n\n"
                          "Provider: %1\nAssessment year: %2\nLast step: %3\nFile: %4\n\n"
                          "Recover it? Yes shows it as it was after its last step; "
                          "No discards it.")
        .arg(contents.providerName, contents.assessmentDate,
             record.lastStep.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), file);
}

void ScorecardController::recover(const RecoveryRecord &record)
{
    ScorecardFileContents contents = record.contents;
    contents.programVersion = record.fileProgramVersion;
    // Without a file form to compare with, every later change counts, and
    // the answers put back below make the scorecard unsaved from the start.
    m_document.applyFile(contents, ScorecardDocument::ChangeTracking::Off);
    // A file gives a small scorecard's options by its points; the answers go
    // back exactly as they were, the heading rows' states included.
    AnswerState answers;
    answers.optionStates = contents.optionStates;
    for (int item = 0; item < m_document.scoredItemCount(); ++item)
        answers.itemPoints[std::size_t(item)] = contents.points.value(item);
    m_document.restoreAnswerState(answers);
    // The set-up above let go of any file; Save starts at the one the
    // scorecard belongs to. That file is held again as the ended copy last
    // read or wrote it, so a save over it asks when it changed on disk since.
    m_fileName = record.fileName;
    if (!m_fileName.isEmpty() && record.fileStamp.exists)
        m_openFile.hold(m_fileName, record.fileStamp, record.fileStampSince);
    if (!m_fileName.isEmpty())
        Q_EMIT fileNamed(m_fileName, record.fileProgramVersion);
    recordStep();
}

bool ScorecardController::offerRecovery()
{
    if (!m_recorder)
        return false;
    struct Offer
    {
        RecoveryRecorder::Ended file;
        RecoveryRecord record;
    };
    std::vector<Offer> offers;
    for (RecoveryRecorder::Ended &file : RecoveryRecorder::findEnded(m_recorder->folder())) {
        RecoveryRecord record;
        ScorecardFileError error;
        if (!RecoveryFile::read(file.path(), &record, &error)) {
            const QString aside = file.keepAside();
            m_prompter.error(QStringLiteral("%1\n\nThis recovery file of an earlier run cannot be "
                                            "offered; it is kept as \"%2\".")
                                 .arg(error.message(), FileName::shown(aside)));
            continue;
        }
        // Recorded right after an open or a save: its file holds all of it.
        if (!record.unsaved) {
            file.remove();
            continue;
        }
        offers.push_back({std::move(file), std::move(record)});
    }
    std::stable_sort(offers.begin(), offers.end(), [](const Offer &a, const Offer &b) {
        return a.record.lastStep > b.record.lastStep;
    });
    for (Offer &offer : offers) {
        if (!m_prompter.askYesNo(recoveryQuestion(offer.record))) {
            offer.file.remove();
            continue;
        }
        recover(offer.record);
        // The old file goes once this copy's own holds the scorecard; the
        // others wait for the next start.
        m_recorder->waitForIdle();
        if (m_recorder->lastError().isEmpty())
            offer.file.remove();
        return true;
    }
    return false;
}
