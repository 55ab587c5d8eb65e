// Every change of the scorecard, its undo steps and the File commands.
#include "ScorecardController.h"

#include "Catalogue.h"
#include "FileName.h"
#include "Prompter.h"
#include "SafeFile.h"
#include "ScorecardFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopedValueRollback>
#include <QUndoStack>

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
    : QObject(parent), m_prompter(prompter), m_undoStack(new QUndoStack(this))
{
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

bool ScorecardController::chooseOption(int row, QString *error)
{
    // The push runs the step, and drops it when nothing changed.
    bool succeeded = true;
    m_undoStack->push(new ChooseOption(*this, row, &succeeded, error));
    return succeeded;
}

void ScorecardController::typeComment(int row, const QString &text)
{
    m_document.editSummaryCell(SummaryColumn::Comments, row, text);
}

void ScorecardController::finishComment(int row, const QString &before)
{
    const QString after = m_document.scorecardGrid().cell(SummaryColumn::Comments, row);
    if (after != before)
        m_undoStack->push(new EditComment(*this, row, before, after));
}

void ScorecardController::undo()
{
    Q_EMIT aboutToStep();
    m_undoStack->undo();
}

void ScorecardController::redo()
{
    Q_EMIT aboutToStep();
    m_undoStack->redo();
}

bool ScorecardController::continueBasicInformation(const QString &providerName,
                                                   const QString &additionalDetails,
                                                   const QString &assessmentDate)
{
    m_document.setBasicInformation(providerName, additionalDetails, assessmentDate);
    if (!m_document.CheckBasicInfoComplete(providerName, additionalDetails, assessmentDate))
        return false;
    // The variant changes only together with the tables: a scorecard kept
    // after a No must keep its own variant, or its next save would label
    // small tables as big ones.
    if (m_document.ConfirmNewScorecard(m_prompter)) {
        m_document.setScorecardVariant(QLatin1String(BigMunicipality));
        m_document.FillNewScorecard();
    }
    return true;
}

QStringList ScorecardController::setContactLines(const QStringList &lines)
{
    const QStringList kept = ScorecardFile::contactLinesAsKept(lines);
    m_document.setContactLines(kept);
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
    return true;
}

QString ScorecardController::replaceQuestion(const QString &fileName) const
{
    const QString shown = FileName::shown(fileName);
    const QString choices =
        QStringLiteral("\n\nReplace it with this scorecard? Yes replaces it; No lets you save "
                       "under another name; Cancel saves nothing.");
    if (m_openFile.holds(fileName)) {
        const std::optional<OpenFileGuard::Change> change = m_openFile.changeOnDisk();
        if (!change)
            return QString();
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
    // The program ends: other copies may have the file.
    m_openFile.release();
    return true;
}
