// The in-process measurements of the benchmark. Each returns the median of
// repeated runs for the subject and for its baseline, measured interleaved so
// that a slower spell of a shared machine hits both alike.
#pragma once

#include <QList>
#include <QString>

class QTemporaryDir;

struct Measurement
{
    double median = 0.0;   // the subject
    double baseline = 0.0; // what it is compared with; 0 when it has none
    QString unit = QStringLiteral("ms");
    QString note; // why it could not be measured, when it could not

    static Measurement of(double median, double baseline);
    static Measurement missing(const QString &why);
};

// Median of the values (the values are reordered).
double median(QList<double> &values);

// SelectOption plus a full repaint of the visible breakdown table, against the
// repaint alone; needs a QApplication.
Measurement measureClick(int rounds);

// A chosen option with its recording for recovery (handed to the recorder's
// thread), against the same choice without a recorder; and, in
// `stepToDisk`, the median time from the choice to its recording being on
// disk (written, flushed and renamed).
Measurement measureRecordedClick(int rounds, Measurement *stepToDisk);

// Read, check and apply an answered big scorecard file.
Measurement measureOpen(int rounds);

// The breakdown section of an answered big scorecard written to a PDF at
// 600 dpi, against as many pages holding only the page frame.
Measurement measureReport(int rounds, int *pages);

// What a long comment is printed in, and what it is made of.
enum class LongCommentReport
{
    Assessment, // the assessment report, portrait
    Summary,    // the summary section, landscape
};
enum class LongCommentText
{
    Words,   // sentences with blanks between the words
    OneWord, // one word without a break point, as a long path or address
};

// An answered big scorecard whose one comment makes its file 1 MiB, the
// largest a scorecard file may be, printed into a PDF in memory at 600 dpi,
// against the same with a comment a quarter as long: in proportion to the
// comment's length the ratio is about 4 (less the pages' fixed share), in
// proportion to its square 16. `pages` and `characters` tell the size of the
// subject.
Measurement measureLongComment(LongCommentReport report, LongCommentText text, int rounds,
                               int *pages, qsizetype *characters);

// The quorval-cli command `subject` against the command `baseline` (or `cat`,
// when its first word is "cat") over `files` in `dir`, taking turns; their
// arguments come first, the files after them, their output is thrown away.
Measurement measureCliOverFiles(const QString &cliPath, const QTemporaryDir &dir,
                                const QStringList &files, int rounds, const QStringList &subject,
                                const QStringList &baseline);

// `quorval-cli summary` over `fileCount` generated files, against `cat` of
// the same files; `cliPath` empty means the tool is not built.
Measurement measureBatch(const QString &cliPath, int fileCount, int rounds);

// `quorval-cli trend` over `fileCount` generated files of one municipality,
// against `quorval-cli summary` of the same files.
Measurement measureTrend(const QString &cliPath, int fileCount, int rounds);

// `quorval-cli summary -o OUT.xlsx` over `fileCount` generated files, against
// the same summary written as CSV with -o OUT.csv.
Measurement measureWorkbook(const QString &cliPath, int fileCount, int rounds);
