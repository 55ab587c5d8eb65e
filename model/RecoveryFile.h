// The recovery file: a scorecard as it stood after an assessor's last step,
// with what the offer at the next start shows about it. Its scorecard part is
// a scorecard file, read by the scorecard reader; a few lines before it carry
// what a scorecard file cannot hold exactly.
#pragma once

#include "OpenFileGuard.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct RecoveryRecord
{
    // The scorecard as the document gives it (ScorecardDocument::fileContents),
    // every text exactly as typed.
    ScorecardFileContents contents;
    // The file the scorecard belongs to (opened or last saved); empty when it
    // was never saved.
    QString fileName;
    // That file as the copy last read or wrote it, so that a save after
    // recovery notices a change made on disk since; `exists` is false when
    // it is unknown.
    FileStamp fileStamp;
    OpenFileGuard::Since fileStampSince = OpenFileGuard::Since::Opened;
    // The version line of the file the scorecard was opened from, as the
    // status line shows it.
    QString fileProgramVersion;
    QDateTime lastStep;
    // Whether the scorecard held anything its file does not (the document's
    // changed flag): only then is there something to offer back.
    bool unsaved = true;
};

namespace RecoveryFile {

// The bytes of a recovery file holding `record`.
QByteArray encode(const RecoveryRecord &record);

// Checks the bytes of a recovery file whole. The scorecard part goes through
// ScorecardFile::parse; on failure `error` gets the line (counted in the
// recovery file) and the reason. A recovery file that is cut short or whose
// scorecard was changed after it was written is refused too, so what is
// offered back is exactly what was recorded.
bool parse(const QByteArray &bytes, RecoveryRecord *record, ScorecardFileError *error);

// Reads the recovery file at `path` whole and checks it.
bool read(const QString &path, RecoveryRecord *record, ScorecardFileError *error);

} // namespace RecoveryFile
