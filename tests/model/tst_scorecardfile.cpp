// Tests of the scorecard file: the codec, the exact bytes written, round trips
// of both variants, the checks that refuse damaged files and the atomic writer.
#include "Catalogue.h"
#include "ProgramVersion.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "TestScorecards.h"
#include "Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Non-ASCII punctuation that Windows-1252 can hold: freshBigScorecardBytes expects the en dash and
// the curly quotes to come out as the single bytes 0x96, 0x93 and 0x94.
const QString Provider = QStringLiteral("Riverton \u2013 \u201CPilot\u201D Municipality");
// The euro sign is written as byte 0x80 in the expected file, so this field checks a character
// outside Latin-1 that still encodes without loss.
const QString Details = QStringLiteral("Eastern district, 50 \u20AC budget");
const QString Date = QStringLiteral("2010");
const QStringList Contacts = {QStringLiteral("A. N. Assessor"), QStringLiteral("012 345 6789"),
                              QStringLiteral("012 345 6780"),
                              QStringLiteral("assessor@example.org")};

// Shared basic information: setUpBig uses it for big scorecards and smallContents for small ones,
// so both variants start from the same text.
const BasicInformation Info{Provider, Details, Date, Contacts};

// A small scorecard arises only from a file; these are the contents of a
// freshly started one.
ScorecardFileContents smallContents()
{
    // Used by roundTrip for the small variant, because applyFile is the only way a document gets
    // that variant here.
    return emptyFileContents(QLatin1String(SmallMunicipality), Info);
}

// What File > Open does with a file: read and check it whole, then apply.
bool openFile(ScorecardDocument &document, const QString &path, ScorecardFileError *error)
{
    // The whole file is read and checked into a separate contents value first. The document is
    // touched only after that succeeds, which is why badFile and unreadableFile can demand an
    // unchanged fullView after a failed open.
    ScorecardFileContents contents;
    if (!ScorecardFile::read(path, &contents, error))
        return false;
    document.applyFile(contents);
    return true;
}

// What File > Save does.
bool saveFile(ScorecardDocument &document, const QString &path, QString *error)
{
    // The contents are taken only after prepareForSaving, so whatever that call changes in the
    // document is what gets written.
    document.prepareForSaving();
    return ScorecardFile::write(document.fileContents(), path, error);
}

// One entry per cell, walked row by row. The label gives the column before the row, in the same
// order as the cell(c, r) arguments.
void appendTable(QStringList &view, const char *name, const CellTable &table)
{
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c)
            view.append(QStringLiteral("%1 (%2, %3): %4")
                            .arg(QLatin1String(name), QString::number(c), QString::number(r),
                                 table.cell(c, r)));
    }
}

// The scorecard as the assessor sees it, one entry per value, so that a
// comparison names the first value that differs.
QStringList contentView(const ScorecardDocument &document)
{
    const Globals &g = document.globals();
    QStringList view = {g.ScorecardVariant, g.ProviderName, g.AdditionalDetails, g.AssessmentDate,
                        QStringLiteral("RunningTotal %1").arg(g.RunningTotal)};
    for (const QString &line : document.contactLines())
        view.append(QStringLiteral("contact: ") + line);
    appendTable(view, "EvaluationGrid", document.evaluationGrid());
    appendTable(view, "ScorecardGrid", document.scorecardGrid());
    appendTable(view, "BreakDownGrid", document.breakDownGrid());
    // Option-state rows are numbered from 1 up to OptionStateCount inclusive, while ItemPoints
    // below is indexed from 0.
    for (int row = 1; row <= OptionStateCount; ++row)
        view.append(
            QStringLiteral("OptionStates row %1: %2").arg(row).arg(document.optionState(row)));
    for (int k = 0; k < ItemPointsCount; ++k)
        view.append(
            QStringLiteral("ItemPoints %1: %2").arg(k).arg(document.ItemPoints()[std::size_t(k)]));
    return view;
}

// Everything a view or a later command could read from the document.
QStringList fullView(const ScorecardDocument &document)
{
    // Adds the values that contentView leaves out on purpose: the two version strings, which
    // differ between a saved and a reopened document, plus the derived scores and the modified
    // flag. A failed open must leave even these untouched.
    const Globals &g = document.globals();
    QStringList view = contentView(document);
    view << g.ProgramVersion << g.FileProgramVersion
         << QStringLiteral("complete %1").arg(g.BasicInfoComplete)
         << QStringLiteral("scores %1 %2 %3 %4")
                .arg(g.FinancialScore)
                .arg(g.TechnicalScore)
                .arg(g.InstitutionalScore)
                .arg(g.SocialScore)
         << QStringLiteral("hasScorecard %1").arg(document.hasScorecard())
         << QStringLiteral("modified %1").arg(document.isModified());
    return view;
}

// Flattens parsed contents without their warnings or savedSize. A file with extra trailing lines
// can therefore compare equal to the clean one. The "--" markers keep a missing contact line from
// shifting the points into its place.
QStringList contentsView(const ScorecardFileContents &contents)
{
    QStringList view = {contents.programVersion, contents.variant, contents.providerName,
                        contents.additionalDetails, contents.assessmentDate};
    view << contents.contactLines << QStringLiteral("--");
    for (const int points : contents.points)
        view.append(QString::number(points));
    view << QStringLiteral("--") << contents.comments;
    for (const int state : contents.optionStates)
        view.append(QString::number(state));
    return view;
}

// A fresh file of the variant, its basic information in plain ASCII.
QByteArrayList fileLines(ScorecardLines file)
{
    // Plain ASCII basic information, so the tests can write expected lines as literal bytes. The
    // ScorecardLines value is taken by copy, so the caller's value is left as it was.
    file.provider = "Riverton";
    file.details = "Eastern district";
    file.year = "2010";
    return file.lines();
}

QByteArrayList bigLines()
{
    return fileLines(ScorecardLines::big());
}
QByteArrayList smallLines()
{
    return fileLines(ScorecardLines::small());
}

// lineNumber counts from 1, as the reader's error and warning lines do. For example,
// withLine(lines, 2, "x") replaces the variant line at index 1.
QByteArrayList withLine(QByteArrayList lines, int lineNumber, const QByteArray &text)
{
    lines[lineNumber - 1] = text;
    return lines;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A write that comes up short counts as a failure, not just a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so comparisons against a file's earlier
    // bytes still work when the file is gone.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString variantReason(const QString &shown)
{
    // The exact reason the reader gives when the second line names neither known variant. The
    // line's text is quoted as it was read, blanks and case included.
    return QStringLiteral("not a scorecard file: ''%1'' is not \"BigMunicipality\" or "
                          "\"SmallMunicipality\"")
        .arg(shown);
}

} // namespace

// Each slot checks one part of reading or writing scorecard files. The _data slots feed rows to
// the slot of the same name.
class TestScorecardFile final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windows1252_data();
    void windows1252();
    void windows1252EveryByteComesBack();

    void freshBigScorecardBytes();
    void encodeBeforeSetUp();
    void contactLinesOnSave();
    void unencodableText();
    void lineBreakInTextKeepsLayout();

    void roundTrip_data();
    void roundTrip();

    void acceptedLayouts_data();
    void acceptedLayouts();
    void badFile_data();
    void badFile();
    void unreadableFile_data();
    void unreadableFile();
    void staleBigFile();
    void smallFileStateRule_data();
    void smallFileStateRule();
    void clickKeepsOtherItems_data();
    void clickKeepsOtherItems();
    void doubledTicksChooseTheLast_data();
    void doubledTicksChooseTheLast();
    void damageWarnings_data();
    void damageWarnings();
    void sizeLimitHoldsOnSave_data();
    void sizeLimitHoldsOnSave();
    void savedNearTheLimitOpensAgain();
    void savedSizeIsWhatASaveWrites_data();
    void savedSizeIsWhatASaveWrites();
    void saveRefusesOversizedScorecard();
    void killedSavesLeaveOldOrNew();
    void carriageReturnInsideALine();

    void saveIntoReadOnlyFolder_data();
    void saveIntoReadOnlyFolder();
    void saveIntoMissingFolder();
    void saveOntoPipeRefused();
    void saveOnFullFileSystem();
};

void TestScorecardFile::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // A lossy row is one where encode replaces characters with '?'. Only rows without loss are
    // also decoded back.
    QTest::addColumn<bool>("lossy");

    QTest::newRow("ASCII") << QStringLiteral("Riverton 2010") << QByteArray("Riverton 2010")
                           << false;
    QTest::newRow("Latin-1 letters and signs")
        << QStringLiteral("Caf\u00E9 \u00F1 \u00FF \u00A9\u00A0")
        << QByteArray("Caf\xE9 \xF1 \xFF \xA9\xA0") << false;
    QTest::newRow("euro sign and curly quotes")
        << QStringLiteral("\u20AC \u201Ca\u201D \u2018b\u2019")
        << QByteArray("\x80 \x93"
                      "a\x94 \x91"
                      "b\x92")
        << false;
    QTest::newRow("dashes, ellipsis, trade mark, caron letters")
        << QStringLiteral("\u2013\u2014\u2026\u2122\u0160\u0178\u017E")
        << QByteArray("\x96\x97\x85\x99\x8A\x9F\x9E") << false;
    // Byte values with no Windows-1252 character map to the C1 control of the same number in both
    // directions, so they survive a round trip.
    QTest::newRow("undefined bytes kept as C1 controls")
        << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << QByteArray("\x81\x8D\x8F\x90\x9D")
        << false;
    QTest::newRow("Chinese script")
        << QStringLiteral("\u6C34\u52A1 x") << QByteArray("?? x") << true;
    // U+0080 has no byte of its own because 0x80 already stands for the euro sign, so it becomes
    // '?' and is reported as lost.
    QTest::newRow("C1 control 0x80 has no byte of its own")
        << QStringLiteral("\u0080") << QByteArray("?") << true;
    // An emoji takes two UTF-16 units, yet it gives one '?', not two.
    QTest::newRow("character outside the basic plane is one question mark")
        << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << true;
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + QStringLiteral("x") << QByteArray("?x") << true;
}

void TestScorecardFile::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossy);

    // The flag starts opposite to the expected result, so the check proves encode sets it rather
    // than leaving it alone.
    bool lost = !lossy;
    QCOMPARE(Windows1252::encode(text, &lost), bytes);
    QCOMPARE(lost, lossy);
    QCOMPARE(Windows1252::canEncode(text), !lossy);
    // Lossy rows cannot decode back, since '?' does not tell which character it replaced.
    if (!lossy)
        QCOMPARE(Windows1252::decode(bytes), text);
}

void TestScorecardFile::windows1252EveryByteComesBack()
{
    // Whatever a file holds, saving it again must not change a byte.
    QByteArray all;
    // All 256 byte values, the ones Windows-1252 leaves undefined included. decode must give
    // exactly one character per byte, and encode must give the same 256 bytes back with nothing
    // lost.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Windows1252::decode(all);
    QCOMPARE(text.size(), qsizetype(256));
    bool lossy = true;
    QCOMPARE(Windows1252::encode(text, &lossy), all);
    QCOMPARE(lossy, false);
}

void TestScorecardFile::freshBigScorecardBytes()
{
    ScorecardDocument document;
    setUpBig(document, Info);

    // Expected layout of a fresh big file: 9 header lines (version, variant, provider, details,
    // date and four contact lines), then 26 points lines of 0, 26 empty comments and 150 option
    // states of 16384. That makes 211 lines.
    QByteArrayList expected = {ProgramVersionText,
                               "BigMunicipality",
                               "Riverton \x96 \x93Pilot\x94 Municipality",
                               "Eastern district, 50 \x80 budget",
                               "2010",
                               "A. N. Assessor",
                               "012 345 6789",
                               "012 345 6780",
                               "assessor@example.org"};
    for (int i = 0; i < 26; ++i)
        expected.append("0");
    for (int i = 0; i < 26; ++i)
        expected.append("");
    for (int i = 0; i < 150; ++i)
        expected.append("16384");
    QCOMPARE(expected.size(), qsizetype(211));

    const QByteArray bytes = ScorecardFile::encode(document.fileContents());
    // Comparing the split lines first makes a failure name the first line that differs. The full
    // byte comparison then also catches the line ends.
    QCOMPARE(bytes.split('\n'), (joinLines(expected).split('\n')));
    QCOMPARE(bytes, joinLines(expected));
    // Each of the 211 line feeds is preceded by a CR, so every line ends in CR LF, the last one
    // included.
    QCOMPARE(bytes.count('\n'), qsizetype(211));
    QCOMPARE(bytes.count("\r\n"), qsizetype(211));
}

void TestScorecardFile::encodeBeforeSetUp()
{
    // The Save command refuses this case; the writer itself must still cope.
    const ScorecardDocument document;
    const QByteArrayList lines = ScorecardFile::encode(document.fileContents()).split('\n');
    // Splitting on '\n' gives one more entry than there are lines: the empty remainder after the
    // final line end.
    QCOMPARE(lines.size(), qsizetype(212)); // 211 lines and the empty rest after the last
    QCOMPARE(lines.at(1), QByteArray("\r"));
    QCOMPARE(lines.at(210), QByteArray("0\r"));

    ScorecardFileError error;
    QVERIFY(!ScorecardFile::parse(ScorecardFile::encode(document.fileContents()), nullptr, &error));
    QCOMPARE(error.line, 2);
}

void TestScorecardFile::contactLinesOnSave()
{
    ScorecardDocument document;
    setUpBig(document, Info);
    // 5000 characters is longer than ContactLineLimit, so only the first ContactLineLimit
    // characters reach the file.
    const QString longLine(5000, QLatin1Char('a'));
    document.setContactLines({longLine, QStringLiteral("012 345 6789")});

    const QByteArrayList lines = ScorecardFile::encode(document.fileContents()).split('\n');
    QCOMPARE(lines.at(5), QByteArray(ScorecardFile::ContactLineLimit, 'a') + '\r');
    QCOMPARE(lines.at(6), QByteArray("012 345 6789\r"));
    QCOMPARE(lines.at(7), QByteArray("\r"));
    QCOMPARE(lines.at(8), QByteArray("\r"));
    QCOMPARE(lines.at(9), QByteArray("0\r"));

    // A longer line in a file is cut the same way on reading.
    ScorecardFileContents contents;
    const QByteArray file = joinLines(withLine(bigLines(), 8, QByteArray(5000, 'f')));
    QVERIFY(ScorecardFile::parse(file, &contents, nullptr));
    QCOMPARE(contents.contactLines.at(2),
             QString(ScorecardFile::ContactLineLimit, QLatin1Char('f')));
}

void TestScorecardFile::unencodableText()
{
    ScorecardDocument document;
    setUpBig(document, Info);
    document.setBasicInformation(QStringLiteral("\u6C34\u52A1 Riverton"), Details,
                                 QStringLiteral("2010 \U0001F600"));
    document.setContactLines(
        {Contacts.at(0), QStringLiteral("\u96FB\u8A71 012"), Contacts.at(2), Contacts.at(3)});
    // Column 4 of the Summary grid is the comment column. Row 7 gets a Chinese character, row 8 a
    // euro sign, which encodes, and row 26 the total-row comment.
    document.editSummaryCell(4, 7, QStringLiteral("\u597D"));
    document.editSummaryCell(4, 8, QStringLiteral("fine \u20AC"));
    document.editSummaryCell(4, 26, QStringLiteral("\u603B\u8BA1"));

    // Only fields where a character would become '?' are listed, in file order. Item 8's comment
    // is absent because the euro sign encodes, and the details field is absent for the same
    // reason.
    QCOMPARE(ScorecardFile::unencodableFields(document.fileContents()),
             (QStringList{QStringLiteral("Name of Municipality / Water Service Provider"),
                          QStringLiteral("Assessment Date"), QStringLiteral("Contact line 2"),
                          QStringLiteral("Comment on item 7"),
                          QStringLiteral("Comment on the total row")}));

    const QByteArrayList lines = ScorecardFile::encode(document.fileContents()).split('\n');
    QCOMPARE(lines.at(2), QByteArray("?? Riverton\r"));
    QCOMPARE(lines.at(4), QByteArray("2010 ?\r"));
    QCOMPARE(lines.at(6), QByteArray("?? 012\r"));
    QCOMPARE(lines.at(35 + 6), QByteArray("?\r"));
    QCOMPARE(lines.at(35 + 7), QByteArray("fine \x80\r"));
    QCOMPARE(lines.at(60), QByteArray("??\r"));

    // Setting up again with Info, whose text all encodes, leaves no field to report.
    setUpBig(document, Info);
    QCOMPARE(ScorecardFile::unencodableFields(document.fileContents()), QStringList());
}

void TestScorecardFile::lineBreakInTextKeepsLayout()
{
    // A line break inside a value would shift every later line of the file.
    ScorecardDocument document;
    setUpBig(document, Info);
    // A CR LF pair inside a contact line and a lone LF inside a comment. If either were written as
    // it stands, every later line would shift.
    document.setContactLines({QStringLiteral("first\r\nsecond"), Contacts.at(1)});
    document.editSummaryCell(4, 3, QStringLiteral("one\ntwo"));

    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(
        ScorecardFile::parse(ScorecardFile::encode(document.fileContents()), &contents, &error),
        qPrintable(error.reason));
    // Each line-break character is replaced by one blank: "\r\n" becomes two blanks and "\n" one.
    // The next contact line is still in its own place.
    QCOMPARE(contents.contactLines.at(0), QStringLiteral("first  second"));
    QCOMPARE(contents.contactLines.at(1), Contacts.at(1));
    QCOMPARE(contents.comments.at(2), QStringLiteral("one two"));
}

void TestScorecardFile::roundTrip_data()
{
    QTest::addColumn<bool>("big");
    QTest::newRow("BigMunicipality") << true;
    QTest::newRow("SmallMunicipality") << false;
}

void TestScorecardFile::roundTrip()
{
    QFETCH(bool, big);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("round trip.sc"));

    ScorecardDocument source;
    if (big)
        setUpBig(source, Info);
    else
        source.applyFile(smallContents());
    // Contact lines with curly quotes, an empty third line and an apostrophe. These check
    // Windows-1252 text and empty lines inside the contact block.
    source.setContactLines({QStringLiteral("\u201CA. N. Assessor\u201D"), Contacts.at(1), QString(),
                            QStringLiteral("x\u2019y@example.org")});

    // An answer for every item, spread over all option positions, and a
    // comment on every Summary row, total included.
    const Catalogue &catalogue = big ? bigMunicipalityCatalogue() : smallMunicipalityCatalogue();
    // Item k picks option position k mod its option count. For example, item 1 with 5 options
    // takes position 1 and item 5 takes position 0, so answers fall on different positions across
    // the items.
    for (int k = 1; k <= int(catalogue.items.size()); ++k) {
        const int options = catalogue.items[std::size_t(k - 1)].optionCount;
        QString error;
        QVERIFY2(source.SelectOption(firstOptionRow(k) + k % options, &error), qPrintable(error));
    }
    // Rows 1 to rowCount − 1 of the Summary grid are the rows editSummaryCell writes comments to,
    // the total row included.
    const int summaryRows = source.scorecardGrid().rowCount() - 1;
    for (int row = 1; row <= summaryRows; ++row)
        source.editSummaryCell(
            4, row, QStringLiteral("Row %1: 50 \u20AC, \u201Cgood\u201D \u2013 ok").arg(row));

    // Saving over an earlier file replaces it.
    ScorecardDocument earlier;
    setUpBig(earlier, Info);
    QString saveError;
    // The earlier save makes the second save replace an existing file rather than create one.
    QVERIFY2(saveFile(earlier, path, &saveError), qPrintable(saveError));
    QVERIFY2(saveFile(source, path, &saveError), qPrintable(saveError));
    // A single file in the folder shows the replacing save left nothing else behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("round trip.sc")});
    // A big file has 211 lines and a small one 205, each ending in a line feed.
    QCOMPARE(bytesOf(path).count('\n'), qsizetype(big ? 211 : 205));

    ScorecardDocument target;
    // The target starts as a different big scorecard with option 3 already selected. Any state
    // applyFile failed to replace would show in the comparison below.
    setUpBig(target, Info);
    QVERIFY(target.SelectOption(3));
    ScorecardFileError error;
    QVERIFY2(openFile(target, path, &error), qPrintable(error.message()));

    QCOMPARE(contentView(target), contentView(source));
    // FileProgramVersion comes from the version line of the opened file, which the saving document
    // wrote from its own ProgramVersion.
    QCOMPARE(target.globals().FileProgramVersion, source.globals().ProgramVersion);
    QVERIFY(target.globals().RunningTotal > 0);
}

void TestScorecardFile::acceptedLayouts_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArrayList lines = bigLines();
    const QByteArray crlf = joinLines(lines);
    // Each row must parse to the same contents as the plain CR LF file built by bigLines.
    QTest::newRow("LF line ends") << joinLines(lines, "\n");
    QTest::newRow("CR LF, no line end after the last line") << crlf.chopped(2);
    QTest::newRow("LF, no line end after the last line") << joinLines(lines, "\n").chopped(1);
    QTest::newRow("mixed line ends")
        << QByteArray(joinLines(lines.mid(0, 100), "\n") + joinLines(lines.mid(100)));
    // Lines after the last option state are accepted; damageWarnings shows they only produce
    // warnings.
    QTest::newRow("lines after the last option state") << QByteArray(crlf + "extra\r\n\r\nmore");
    QByteArray atLimit = crlf;
    // Filled with 'x' up to exactly MaximumFileSize. The limit is inclusive: the "over 1 MiB" row
    // in badFile_data is one byte longer and is refused.
    atLimit += QByteArray(ScorecardFile::MaximumFileSize - atLimit.size(), 'x');
    QTest::newRow("exactly 1 MiB, filled up after the last line") << atLimit;
}

void TestScorecardFile::acceptedLayouts()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("layout.sc"));
    QVERIFY(writeBytes(path, bytes));

    ScorecardFileContents expected;
    // The expected contents come from parsing the clean bytes in memory. Comparing through
    // contentsView ignores the warnings that trailing lines produce.
    QVERIFY(ScorecardFile::parse(joinLines(bigLines()), &expected, nullptr));
    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(ScorecardFile::read(path, &contents, &error), qPrintable(error.message()));
    QCOMPARE(contentsView(contents), contentsView(expected));
    // However the lines are laid out, a big file yields 26 points and 26 comments.
    QCOMPARE(contents.points.size(), qsizetype(26));
    QCOMPARE(contents.comments.size(), qsizetype(26));
}

void TestScorecardFile::badFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArrayList big = bigLines();
    const QByteArrayList small = smallLines();
    // The reason for an empty number line, which is also the reason given when the file runs out.
    const QString empty = invalidIntegerMessage(QString());
    // A file cut short: the line past its end is refused as an empty one.
    const auto endsAt = [](const QString &reason, int lastLine) {
        return QStringLiteral("%1 (the file ends at line %2)").arg(reason).arg(lastLine);
    };

    QTest::newRow("empty file") << QByteArray() << 1
                                << QStringLiteral("not a scorecard file: the file is empty");
    QTest::newRow("version line only")
        << (QByteArray(ProgramVersionText) + "\r\n") << 2 << endsAt(variantReason(QString()), 1);
    QTest::newRow("unknown variant") << joinLines(withLine(big, 2, "MediumMunicipality")) << 2
                                     << variantReason(QStringLiteral("MediumMunicipality"));
    QTest::newRow("variant in lower case") << joinLines(withLine(big, 2, "bigmunicipality")) << 2
                                           << variantReason(QStringLiteral("bigmunicipality"));
    QTest::newRow("variant with a trailing blank")
        << joinLines(withLine(big, 2, "SmallMunicipality ")) << 2
        << variantReason(QStringLiteral("SmallMunicipality "));
    QTest::newRow("binary garbage")
        << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\xF4\xFF\xFE", 22) << 2
        << variantReason(QStringLiteral("\uFFFD"));

    QTest::newRow("big: ends after the contact lines")
        << joinLines(big.mid(0, 9)) << 10 << endsAt(empty, 9);
    QTest::newRow("big: ends inside the points")
        << joinLines(big.mid(0, 20)) << 21 << endsAt(empty, 20);
    QTest::newRow("big: ends after the comments")
        << joinLines(big.mid(0, 61)) << 62 << endsAt(empty, 61);
    QTest::newRow("big: ends inside the option states")
        << joinLines(big.mid(0, 150)) << 151 << endsAt(empty, 150);
    QTest::newRow("big: last option state missing")
        << joinLines(big.mid(0, 210)) << 211 << endsAt(empty, 210);
    QTest::newRow("big: ends in the middle of a line")
        << QByteArray(joinLines(big.mid(0, 100)) + "163") << 102 << endsAt(empty, 101);
    QTest::newRow("big: letter in a points line")
        << joinLines(withLine(big, 12, "1a")) << 12 << invalidIntegerMessage(QStringLiteral("1a"));
    // An empty total line in the middle of the file gives the plain empty-number reason with no
    // "ends at" note, since the file goes on.
    QTest::newRow("big: empty total line") << joinLines(withLine(big, 35, "")) << 35 << empty;
    QTest::newRow("big: letter in an option state")
        << joinLines(withLine(big, 100, "1638x")) << 100
        << invalidIntegerMessage(QStringLiteral("1638x"));
    QTest::newRow("big: decimal point in an option state")
        << joinLines(withLine(big, 62, "16384.0")) << 62
        << invalidIntegerMessage(QStringLiteral("16384.0"));
    QTest::newRow("big: NUL byte in an option state")
        << joinLines(withLine(big, 80,
                              QByteArray("163\0"
                                         "84",
                                         6)))
        << 80 << invalidIntegerMessage(QStringLiteral("163\uFFFD84"));
    // The reason quotes at most 80 characters of a bad value and then "...".
    QTest::newRow("big: long garbage in a points line")
        << joinLines(withLine(big, 20, QByteArray(300, 'x'))) << 20
        << invalidIntegerMessage(QString(80, QLatin1Char('x')) + QStringLiteral("..."));

    QTest::newRow("small: ends inside the points")
        << joinLines(small.mid(0, 20)) << 21 << endsAt(empty, 20);
    QTest::newRow("small: ends before the option states")
        << joinLines(small.mid(0, 55)) << 56 << endsAt(empty, 55);
    QTest::newRow("small: last option state missing")
        << joinLines(small.mid(0, 204)) << 205 << endsAt(empty, 204);
    QTest::newRow("small: letter in a points line")
        << joinLines(withLine(small, 15, "x")) << 15 << invalidIntegerMessage(QStringLiteral("x"));
    QTest::newRow("small: letter in an option state")
        << joinLines(withLine(small, 205, "l7408")) << 205
        << invalidIntegerMessage(QStringLiteral("l7408"));

    QByteArray huge = joinLines(big);
    huge += QByteArray(ScorecardFile::MaximumFileSize + 1 - huge.size(), 'x');
    QTest::newRow("over 1 MiB") << huge << 0
                                << QStringLiteral("not a scorecard file: it is larger than 1 MiB");
}

void TestScorecardFile::badFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bad.sc"));
    QVERIFY(writeBytes(path, bytes));

    ScorecardDocument document;
    // The document is given a selection, an edited comment and a refreshed summary before the
    // failed open. fullView then covers real state rather than defaults.
    setUpBig(document, Info);
    QVERIFY(document.SelectOption(9));
    document.editSummaryCell(4, 2, QStringLiteral("kept"));
    document.refreshSummary();
    const QStringList before = fullView(document);

    ScorecardFileError error;
    QVERIFY(!openFile(document, path, &error));
    QCOMPARE(error.line, line);
    QCOMPARE(error.reason, reason);
    QCOMPARE(error.path, path);
    const QString message = error.message();
    QVERIFY2(message.contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(message.contains(QStringLiteral("line %1:").arg(line)), line > 0);
    QCOMPARE(fullView(document), before);
}

void TestScorecardFile::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << QStringLiteral("missing.sc")
                                  << QStringLiteral("No such file or directory");
    // None of these may be opened for reading: a pipe would wait for a
    // writer for ever, a device may never end.
    QTest::newRow("a folder") << QStringLiteral("folder.sc")
                              << QStringLiteral("it is not a regular file");
    QTest::newRow("a named pipe") << QStringLiteral("pipe.sc")
                                  << QStringLiteral("it is not a regular file");
    // An absolute path, used as it stands rather than placed inside the temporary folder.
    QTest::newRow("a device") << QStringLiteral("/dev/zero")
                              << QStringLiteral("it is not a regular file");
    QTest::newRow("a link to a folder")
        << QStringLiteral("link.sc") << QStringLiteral("it is not a regular file");
}

void TestScorecardFile::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every row creates the folder, the pipe and the link in its own fresh folder, then picks one
    // of them by name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.sc")));
    // mkfifo returns 0 on success; a pipe that could not be made would leave the pipe row
    // meaningless.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.sc"))).constData(), 0600),
             0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder.sc")),
                        dir.filePath(QStringLiteral("link.sc"))));
    const QString path = QDir::isAbsolutePath(name) ? name : dir.filePath(name);

    ScorecardDocument document;
    setUpBig(document, Info);
    const QStringList before = fullView(document);
    ScorecardFileError error;
    QVERIFY(!openFile(document, path, &error));
    QCOMPARE(error.path, path);
    QCOMPARE(error.line, 0);
    QCOMPARE(error.message(), QStringLiteral("Cannot open \"%1\": %2").arg(path, reason));
    QCOMPARE(fullView(document), before);
}

void TestScorecardFile::staleBigFile()
{
    // Item 2's second option (breakdown row 9) ticked, yet its points line and
    // the total still say 0: the file was saved before the points were updated.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stale.sc"));
    QVERIFY(writeBytes(path, joinLines(withLine(bigLines(), 61 + 9, "17408"))));

    ScorecardDocument document;
    setUpBig(document, Info);
    // Column 1 of the breakdown grid holds each option's points; row 9 is worth 3.
    const QString optionPoints = document.breakDownGrid().cell(1, 9);
    QCOMPARE(optionPoints, QStringLiteral("3"));

    ScorecardFileError error;
    QVERIFY2(openFile(document, path, &error), qPrintable(error.message()));
    // For a big file the ticked option wins over the stale points line. Item 2's points, its
    // heading row and both the item's row and the total row 26 in the Summary show 3.
    QCOMPARE(document.optionState(9), OptionSelected);
    QCOMPARE(document.ItemPoints()[1], 3);
    QCOMPARE(document.breakDownGrid().cell(2, headingRow(2)), optionPoints);
    QCOMPARE(document.scorecardGrid().cell(3, 2), optionPoints);
    QCOMPARE(document.scorecardGrid().cell(3, 26), optionPoints);
}

void TestScorecardFile::smallFileStateRule_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("selected"); // option positions from 0
    QTest::addColumn<int>("pointsLine");
    QTest::addColumn<int>("keptOption"); // -1: no option stays selected

    const auto points = [](int item, int option) {
        return smallMunicipalityCatalogue()
            .items[std::size_t(item - 1)]
            .options[std::size_t(option)]
            .points;
    };
    // Item 1 is worth 5, 4, 3, 2, 0; item 2 5, 4, 3, 2, 1; item 21 2, 1, 0.
    QTest::newRow("one option, its points on the points line: kept")
        << 1 << QList<int>{1} << points(1, 1) << 1;
    // Position 1 is ticked (worth 4), but the points line says points(1, 2), which is 3, so
    // position 2 is selected instead.
    QTest::newRow("one option, other points on the points line: the line's option")
        << 1 << QList<int>{1} << points(1, 2) << 2;
    QTest::newRow("two options, the points line chooses")
        << 1 << QList<int>{1, 2} << points(1, 1) << 1;
    QTest::newRow("nothing selected: the points line chooses")
        << 1 << QList<int>{} << points(1, 2) << 2;
    QTest::newRow("0 points with its 0 option alone: kept") << 1 << QList<int>{4} << 0 << 4;
    QTest::newRow("0 points, nothing selected: unanswered") << 1 << QList<int>{} << 0 << -1;
    QTest::newRow("0 points, its 0 option and another selected: unanswered")
        << 1 << QList<int>{0, 4} << 0 << -1;
    QTest::newRow("0 points, another option selected: unanswered") << 1 << QList<int>{1} << 0 << -1;
    // Item 2 has no option worth 0, so 0 points means unanswered, whatever is ticked.
    QTest::newRow("0 points on an item without a 0 option: unanswered")
        << 2 << QList<int>{4} << 0 << -1;
    // Position 3 of item 1 is worth 2 and the line says 1. No option is worth 1, so the points are
    // kept and no option is selected.
    QTest::newRow("points no option offers: kept, nothing chosen") << 1 << QList<int>{3} << 1 << -1;
    QTest::newRow("999 points: kept, nothing chosen") << 2 << QList<int>{} << 999 << -1;
    // Item 21 has three options, so position 4 is an empty slot. A tick there is dropped.
    QTest::newRow("short item, state on its empty slot: dropped") << 21 << QList<int>{4} << 0 << -1;
    QTest::newRow("short item, its last option: kept") << 21 << QList<int>{2} << points(21, 2) << 2;
}

void TestScorecardFile::smallFileStateRule()
{
    QFETCH(int, item);
    QFETCH(QList<int>, selected);
    QFETCH(int, pointsLine);
    QFETCH(int, keptOption);

    QByteArrayList lines = smallLines();
    lines[9 + item - 1] = QByteArray::number(pointsLine);
    lines[9 + 22] = QByteArray::number(pointsLine); // the total
    for (const int option : selected)
        lines[55 + firstOptionRow(item) + option - 1] = "17408";
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("small.sc"));
    QVERIFY(writeBytes(path, joinLines(lines)));

    ScorecardDocument document;
    setUpBig(document, Info);
    ScorecardFileError error;
    QVERIFY2(openFile(document, path, &error), qPrintable(error.message()));

    QCOMPARE(document.globals().ScorecardVariant, QStringLiteral("SmallMunicipality"));
    // All five positions of the item are checked, so stray selections on a short item's empty
    // slots would also show.
    for (int option = 0; option < 5; ++option) {
        const int row = firstOptionRow(item) + option;
        QCOMPARE(document.optionState(row),
                 option == keptOption ? OptionSelected : OptionUnselected);
    }
    const QString shown = QString::number(pointsLine);
    QCOMPARE(document.ItemPoints()[std::size_t(item - 1)], pointsLine);
    QCOMPARE(document.breakDownGrid().cell(2, headingRow(item)), shown);
    QCOMPARE(document.scorecardGrid().cell(3, item), shown);
    // Row 23 of a small Summary grid is the total row.
    QCOMPARE(document.scorecardGrid().cell(3, 23), shown);
}

void TestScorecardFile::clickKeepsOtherItems_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("row");         // the option clicked after opening
    QTest::addColumn<QList<int>>("kept"); // points every item holds afterwards, in order

    // Every state 16384, yet the points lines carry values: item 1 worth 5,
    // item 2 worth 4, item 4 worth 1 (which no option of item 4 offers).
    QByteArrayList small = smallLines();
    // Points lines at indexes 9, 10 and 12 are items 1, 2 and 4. The total at index 31 is 10, that
    // is 5 + 4 + 1.
    small[9] = "5";
    small[10] = "4";
    small[12] = "1";
    small[9 + 22] = "10";
    // 22 items of a small file. After clicking row 16, item 3's third option, only item 3 should
    // change; it becomes 3.
    QList<int> smallKept(22, 0);
    smallKept[0] = 5;
    smallKept[1] = 4;
    smallKept[2] = 3; // item 3's third option, clicked
    smallKept[3] = 1;
    QTest::newRow("small: points without states survive a click") << small << 16 << smallKept;

    // Item 2 of a big file with two options ticked (rows 8 and 9).
    QByteArrayList big = bigLines();
    big[60 + 8] = "17408"; // breakdown row r is on line 61 + r
    big[60 + 9] = "17408";
    QList<int> bigKept(25, 0);
    bigKept[0] = 3;
    // Clicking row 3 answers item 1 with 3 points, while item 2's two ticks must still give its 3
    // points.
    bigKept[1] = 3;
    QTest::newRow("big: another item's two ticks survive a click") << big << 3 << bigKept;
}

void TestScorecardFile::clickKeepsOtherItems()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(int, row);
    QFETCH(QList<int>, kept);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("in.sc"));
    QVERIFY(writeBytes(path, joinLines(lines)));
    // Opened into a document that was never set up, so applyFile alone must bring it to a usable
    // state.
    ScorecardDocument document;
    ScorecardFileError error;
    QVERIFY2(openFile(document, path, &error), qPrintable(error.message()));

    QVERIFY(document.SelectOption(row));
    // Only the first kept.size() entries are compared: 22 for small and 25 for big.
    const QList<int> points(document.ItemPoints().begin(),
                            document.ItemPoints().begin() + kept.size());
    QCOMPARE(points, kept);

    // The next save writes them, and they come back.
    const QString saved = dir.filePath(QStringLiteral("out.sc"));
    QString writeError;
    QVERIFY2(saveFile(document, saved, &writeError), qPrintable(writeError));
    ScorecardDocument reopened;
    // Reopening the saved file must give the same values, so these kept points are written out,
    // not just held in memory.
    QVERIFY2(openFile(reopened, saved, &error), qPrintable(error.message()));
    QCOMPARE(contentView(reopened), contentView(document));
}

void TestScorecardFile::doubledTicksChooseTheLast_data()
{
    QTest::addColumn<QList<int>>("ticked"); // options of item 4 marked in the file
    QTest::addColumn<int>("chosen");

    QTest::newRow("options 1 and 3") << QList<int>{1, 3} << 3;
    QTest::newRow("options 2, 4 and 5") << QList<int>{2, 4, 5} << 5;
    QTest::newRow("option 2 alone") << QList<int>{2} << 2;
}

// A file from elsewhere may mark two options of one item. The last one counts
// for the points, and it is the one every report names as the answer.
void TestScorecardFile::doubledTicksChooseTheLast()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, chosen);

    constexpr int item = 4;
    QByteArrayList lines = bigLines();
    for (const int option : ticked)
        lines = withLine(lines, 61 + firstOptionRow(item) + option - 1, "17408");
    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(ScorecardFile::parse(joinLines(lines), &contents, &error), qPrintable(error.reason));
    ScorecardDocument document;
    document.applyFile(contents);

    QCOMPARE(document.chosenOption(item), chosen);
    const auto options = bigMunicipalityCatalogue().items[item - 1].answerOptions();
    QCOMPARE(document.ItemPoints()[item - 1], options[std::size_t(chosen - 1)].points);
    // However many ticks item 4 has, it counts as a single answered item.
    QCOMPARE(document.answeredItemCount(), 1);
}

void TestScorecardFile::damageWarnings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("warnings"); // "line: reason"

    // The missing line end is reported on the last scorecard line, 211 in a big file.
    const QString unended =
        QStringLiteral("211: the last line has no line end; the file may have been cut short");
    QTest::newRow("a clean file") << joinLines(bigLines()) << QStringList();
    QTest::newRow("LF line ends are no damage") << joinLines(bigLines(), "\n") << QStringList();
    QByteArray cut = joinLines(withLine(bigLines(), 211, "17408"));
    // Chopping 4 bytes from "17408\r\n" leaves "174" with no line end. That gives two warnings in
    // line order: the odd state and the missing end.
    cut.chop(4); // "17408\r\n" cut to "174"
    QTest::newRow("last state cut to 174")
        << cut
        << QStringList{QStringLiteral("211: option state 174 is neither 16384 nor 17408; it counts "
                                      "as not selected"),
                       unended};
    QByteArray noEnd = joinLines(bigLines());
    noEnd.chop(2);
    QTest::newRow("last line without its line end") << noEnd << QStringList{unended};
    QTest::newRow("a state of 0") << joinLines(withLine(bigLines(), 70, "0"))
                                  << QStringList{QStringLiteral(
                                         "70: option state 0 is neither 16384 nor 17408; it "
                                         "counts as not selected")};
    QTest::newRow("small item worth 999")
        << joinLines(withLine(smallLines(), 11, "999"))
        << QStringList{QStringLiteral("11: no option of item 2 is worth 999 points")};
    QTest::newRow("big item worth 5")
        << joinLines(withLine(bigLines(), 10, "5"))
        << QStringList{QStringLiteral("10: no option of item 1 is worth 5 points")};
    // A fresh small file has 0 on points lines of items without an option worth 0. It gives no
    // warning, since 0 there means unanswered.
    QTest::newRow("0 points on a small item without a 0 option")
        << joinLines(smallLines()) << QStringList();
    QTest::newRow("one line after the last")
        << joinLines(bigLines() << "extra")
        << QStringList{QStringLiteral("212: a line after the last line of the scorecard")};
    // Three lines follow the 205th: an empty one, "x" and an unended "y". They give one warning at
    // 206, and the missing end after "y" is not reported.
    QTest::newRow("lines after the last of a small file")
        << joinLines(smallLines() << ""
                                  << "x") +
               "y"
        << QStringList{QStringLiteral("206: 3 lines after the last line of the scorecard")};
    QTest::newRow("a contact line beyond its limit")
        << joinLines(withLine(bigLines(), 7, QByteArray(4097, 'x')))
        << QStringList{QStringLiteral(
               "7: the contact line is longer than 4096 characters; the rest is not read")};
}

void TestScorecardFile::damageWarnings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, warnings);

    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(ScorecardFile::parse(bytes, &contents, &error), qPrintable(error.reason));
    QStringList found;
    for (const ScorecardFileWarning &warning : contents.warnings)
        found.append(QStringLiteral("%1: %2").arg(warning.line).arg(warning.reason));
    QCOMPARE(found, warnings);
}

void TestScorecardFile::sizeLimitHoldsOnSave_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<qint64>("spare");   // bytes of the limit the file leaves free
    QTest::addColumn<bool>("zeroTotal"); // the total line says 0 instead of the total
    QTest::addColumn<bool>("accepted");

    // The reader sizes a save exactly as the writer writes it: CR LF line
    // ends, this program's version line, numbers written plainly and the
    // points worked out again.
    QTest::newRow("CR LF, exactly the limit, saved byte for byte the same")
        << QByteArray("\r\n") << qint64(0) << false << true;
    QTest::newRow("CR LF, one byte short of the limit")
        << QByteArray("\r\n") << qint64(1) << false << true;
    QTest::newRow("CR LF, at the limit, a total line of 0 that a save corrects")
        << QByteArray("\r\n") << qint64(0) << true << false;
    QTest::newRow("CR LF, room for the corrected total")
        << QByteArray("\r\n") << qint64(1) << true << true;
    QTest::newRow("LF near the limit: too large once saved with CR LF")
        << QByteArray("\n") << qint64(100) << false << false;
    QTest::newRow("LF well below the limit") << QByteArray("\n") << qint64(1000) << false << true;
}

void TestScorecardFile::sizeLimitHoldsOnSave()
{
    QFETCH(QByteArray, lineEnd);
    QFETCH(qint64, spare);
    QFETCH(bool, zeroTotal);
    QFETCH(bool, accepted);

    // The best answer of the first five items, as the program writes them,
    // then comments fill the file up to the chosen size.
    ScorecardDocument answered;
    setUpBig(answered, Info);
    for (int item = 1; item <= 5; ++item)
        QVERIFY(answered.SelectOption(firstOptionRow(item)));
    const QString total = QString::number(answered.total());
    // The total has two digits, so a total line of "0" grows by exactly one byte when a save
    // writes the real total.
    QCOMPARE(total.size(), 2);
    // The program's own bytes, with the trailing empty entry and each line's CR removed, so they
    // can be joined again with either line end.
    QByteArrayList lines = ScorecardFile::encode(answered.fileContents()).split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1); // the CR
    QCOMPARE(lines.at(9 + 25), total.toLatin1());
    if (zeroTotal)
        lines[9 + 25] = "0";
    const qint64 target = ScorecardFile::MaximumFileSize - spare;
    qint64 size = joinLines(lines, lineEnd).size();
    // Comments at indexes 35 to 60 are lengthened by up to 41000 characters each. 26 × 41000 is
    // more than 1 MiB, so the target is always reached.
    for (int i = 0; i < 26 && size < target; ++i) {
        const qint64 add = std::min<qint64>(target - size, 41000);
        lines[35 + i] += QByteArray(add, 'c');
        size += add;
    }
    const QByteArray bytes = joinLines(lines, lineEnd);
    QCOMPARE(qint64(bytes.size()), target);
    // Foreseen save size: the file size, plus one CR per line when the file uses LF, plus the
    // extra digit when the total line said 0.
    const qint64 savedSize =
        target + (lineEnd == "\n" ? lines.size() : 0) + (zeroTotal ? total.size() - 1 : 0);
    QCOMPARE(savedSize <= ScorecardFile::MaximumFileSize, accepted);

    ScorecardFileContents contents;
    ScorecardFileError error;
    QCOMPARE(ScorecardFile::parse(bytes, &contents, &error), accepted);
    if (!accepted) {
        QCOMPARE(error.line, 0);
        QCOMPARE(error.reason,
                 QStringLiteral("the scorecard would take %1 bytes once saved (each line ending "
                                "in CR LF and the points worked out again), more than the 1 MiB "
                                "a scorecard file may hold")
                     .arg(savedSize));
        return;
    }
    QCOMPARE(contents.savedSize, savedSize);
    // Whatever is accepted comes back from a save at the size foreseen, and
    // opens again.
    ScorecardDocument document;
    document.applyFile(contents);
    const QByteArray saved = ScorecardFile::encode(document.fileContents());
    QCOMPARE(qint64(saved.size()), savedSize);
    // A CR LF file with a correct total is saved byte for byte the same.
    if (lineEnd == "\r\n" && !zeroTotal)
        QVERIFY(saved == bytes);
    ScorecardFileContents again;
    QVERIFY2(ScorecardFile::parse(saved, &again, &error), qPrintable(error.reason));
    ScorecardDocument reopened;
    reopened.applyFile(again);
    // Parsing and encoding the saved file again gives the same bytes, so the foreseen size does
    // not drift from one save to the next.
    QCOMPARE(ScorecardFile::encode(reopened.fileContents()), saved);
}

void TestScorecardFile::savedSizeIsWhatASaveWrites_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Lines 10 to 35 (big) or 10 to 32 (small) are points, from line 62 (big)
    // or 56 (small) the option states.
    QTest::newRow("big: a state with a leading zero")
        << joinLines(withLine(bigLines(), 70, "017408"));
    QTest::newRow("big: a state that is no check box state")
        << joinLines(withLine(bigLines(), 70, "116384"));
    QTest::newRow("big: points lines that lag behind the states")
        << joinLines(withLine(withLine(bigLines(), 70, "17408"), 11, "0"));
    QTest::newRow("small: a state that is no check box state")
        << joinLines(withLine(smallLines(), 60, "116384"));
    // "  +5" is read as 5 and written as "5", three bytes shorter.
    QTest::newRow("small: points with a sign and blanks")
        << joinLines(withLine(smallLines(), 10, "  +5"));
    QTest::newRow("small: points no option offers, and a wrong total")
        << joinLines(withLine(withLine(smallLines(), 10, "77"), 32, "9"));
}

// The size the reader foresees for a save is, byte for byte, what the writer
// writes once the file is open: the one rule by which both refuse a
// scorecard too large.
void TestScorecardFile::savedSizeIsWhatASaveWrites()
{
    QFETCH(QByteArray, bytes);

    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(ScorecardFile::parse(bytes, &contents, &error), qPrintable(error.reason));
    ScorecardDocument document;
    document.applyFile(contents);
    // savedSize from parse must equal the length of what encode writes after applyFile, for every
    // row.
    QCOMPARE(qint64(ScorecardFile::encode(document.fileContents()).size()), contents.savedSize);
}

// A scorecard just under the limit, a comment lengthened in the program and
// saved: the saved file opens again, as long as the save was allowed.
void TestScorecardFile::savedNearTheLimitOpensAgain()
{
    ScorecardDocument document;
    setUpBig(document, Info);
    QVERIFY(document.SelectOption(firstOptionRow(2) + 1));
    const qint64 base = ScorecardFile::encode(document.fileContents()).size();
    // 1,048,000 bytes leaves 576 bytes below the 1,048,576-byte limit. That is room for the 400
    // characters typed below.
    const qint64 start = 1'048'000;
    for (int row = 1; row <= 26; ++row)
        document.editSummaryCell(4, row, QString(int((start - base) / 26), QLatin1Char('c')));
    document.editSummaryCell(4, 1,
                             document.scorecardGrid().cell(4, 1) +
                                 QString(int((start - base) % 26), QLatin1Char('c')));
    QCOMPARE(qint64(ScorecardFile::encode(document.fileContents()).size()), start);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("near-the-limit.sc"));
    QString saveError;
    QVERIFY2(saveFile(document, path, &saveError), qPrintable(saveError));
    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(ScorecardFile::read(path, &contents, &error), qPrintable(error.message()));

    // 400 characters typed into a comment, and saved: it opens again.
    document.applyFile(contents);
    document.editSummaryCell(4, 3,
                             document.scorecardGrid().cell(4, 3) + QString(400, QLatin1Char('t')));
    QVERIFY2(saveFile(document, path, &saveError), qPrintable(saveError));
    // Each 't' is one byte in Windows-1252, so the file grows by exactly 400.
    QCOMPARE(bytesOf(path).size(), qsizetype(start + 400));
    QVERIFY2(ScorecardFile::read(path, &contents, &error), qPrintable(error.message()));
    QCOMPARE(contents.comments.at(2).size(), document.scorecardGrid().cell(4, 3).size());
}

// A lone CR inside a line is read as the blank Save writes in its place, so
// what the pages show is what a save keeps.
void TestScorecardFile::carriageReturnInsideALine()
{
    const QByteArray bytes = joinLines(withLine(bigLines(), 36, "Meters\rread monthly"));
    ScorecardFileContents contents;
    ScorecardFileError error;
    QVERIFY2(ScorecardFile::parse(bytes, &contents, &error), qPrintable(error.reason));
    QCOMPARE(contents.comments.first(), QStringLiteral("Meters read monthly"));
    ScorecardDocument document;
    document.applyFile(contents);
    ScorecardFileContents again;
    QVERIFY(ScorecardFile::parse(ScorecardFile::encode(document.fileContents()), &again, &error));
    QCOMPARE(again.comments.first(), contents.comments.first());
    // The lone CR is read as a blank, so nothing differs from what a save writes and the document
    // is not marked modified.
    QCOMPARE(document.isModified(), false);
}

void TestScorecardFile::saveRefusesOversizedScorecard()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    ScorecardDocument document;
    setUpBig(document, Info);
    QString error;
    QVERIFY2(saveFile(document, path, &error), qPrintable(error));
    const QByteArray earlier = bytesOf(path);

    // 26 comments of 41000 characters come to 1,066,000 bytes, past 1 MiB.
    for (int row = 1; row <= 26; ++row)
        document.editSummaryCell(4, row, QString(41000, QLatin1Char('c')));
    QVERIFY(!saveFile(document, path, &error));
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": the scorecard would be larger than 1 MiB; "
                                   "shorten the longest comments and save again")
                        .arg(path));
    // The refused save leaves the earlier file's bytes untouched.
    QCOMPARE(bytesOf(path), earlier);
}

// Saves killed at random moments, as by a crash or a power cut: the file is
// always the whole earlier scorecard or the whole later one, and the next
// save leaves no temporary file behind.
void TestScorecardFile::killedSavesLeaveOldOrNew()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    // Long comments make a save take long enough to be caught half-way.
    ScorecardDocument earlier;
    ScorecardDocument later;
    setUpBig(earlier, Info);
    setUpBig(later, Info);
    // Around 750,000 bytes for the earlier scorecard and 800,000 for the later one. Both are under
    // the limit but long enough for a kill to land mid-write.
    for (int row = 1; row <= 25; ++row) {
        earlier.editSummaryCell(4, row, QString(30000, QLatin1Char('e')));
        later.editSummaryCell(4, row, QString(32000, QLatin1Char('l')));
    }
    QVERIFY(later.SelectOption(2));
    const QByteArray earlierBytes = ScorecardFile::encode(earlier.fileContents());
    const QByteArray laterBytes = ScorecardFile::encode(later.fileContents());
    QString error;
    QVERIFY2(saveFile(earlier, path, &error), qPrintable(error));

    // A fixed seed gives the same kill delays on every run.
    QRandomGenerator random(1606);
    for (int round = 0; round < 30; ++round) {
        // Each round writes whichever scorecard is not on disk now, so every round is a real
        // change of content.
        ScorecardDocument &next = bytesOf(path) == laterBytes ? earlier : later;
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child writes through ScorecardFile::write directly. _exit then ends it without
        // running exit handlers or static destructors inherited from the parent.
        if (child == 0) {
            QString childError;
            ScorecardFile::write(next.fileContents(), path, &childError);
            ::_exit(0);
        }
        ::usleep(useconds_t(random.bounded(60000)));
        ::kill(child, SIGKILL);
        QCOMPARE(::waitpid(child, nullptr, 0), child);

        const QByteArray now = bytesOf(path);
        QVERIFY2(now == earlierBytes || now == laterBytes,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        // A normal save of whatever is now on disk. It must succeed and clear any temporary file
        // the killed child left.
        QVERIFY2(saveFile(now == laterBytes ? later : earlier, path, &error), qPrintable(error));
        // QDir::Hidden makes dot-files count too, so a hidden leftover would fail the check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("scorecard.sc")});
    }
}

void TestScorecardFile::saveIntoReadOnlyFolder_data()
{
    QTest::addColumn<bool>("fileExists");

    QTest::newRow("a writable file there is written in place") << true;
    QTest::newRow("a new file is refused") << false;
}

void TestScorecardFile::saveIntoReadOnlyFolder()
{
    QFETCH(bool, fileExists);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("read-only")));
    const QString path =
        folder + (fileExists ? QStringLiteral("/scorecard.sc") : QStringLiteral("/new.sc"));
    const QString existing = folder + QStringLiteral("/scorecard.sc");

    ScorecardDocument earlier;
    setUpBig(earlier, Info);
    QString error;
    QVERIFY2(saveFile(earlier, existing, &error), qPrintable(error));
    const QByteArray earlierBytes = bytesOf(existing);

    // A folder that takes no new file: its permissions say so, and for the
    // superuser, whom permissions do not stop, the immutable attribute.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool immutable =
        ::geteuid() == 0 &&
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    // Restores the attribute and write permission so the temporary folder can be removed after the
    // test.
    const auto restore = qScopeGuard([&folder, immutable] {
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    {
        // If a new file can still be made, whether because the permissions or chattr did not hold
        // here, the test cannot say anything and is skipped.
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("No folder here refuses new files to this user");
        }
    }

    ScorecardDocument later;
    setUpBig(later, Info);
    QVERIFY(later.SelectOption(2));
    if (fileExists) {
        // The existing file is writable, so the save succeeds by writing it in place, since
        // nothing new can be created beside it.
        QVERIFY2(saveFile(later, path, &error), qPrintable(error));
        QCOMPARE(bytesOf(path), ScorecardFile::encode(later.fileContents()));
    } else {
        QVERIFY(!saveFile(later, path, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path)),
                 qPrintable(error));
        // The system error text, which differs depending on whether permissions or the immutable
        // attribute refused the file.
        QVERIFY2(error.endsWith(QStringLiteral("Permission denied")) ||
                     error.endsWith(QStringLiteral("Operation not permitted")),
                 qPrintable(error));
        QCOMPARE(bytesOf(existing), earlierBytes);
    }
    // In both rows nothing but the original file remains in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scorecard.sc")});
}

void TestScorecardFile::saveIntoMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("no such folder/scorecard.sc"));

    ScorecardDocument document;
    setUpBig(document, Info);
    QString error;
    QVERIFY(!saveFile(document, path, &error));
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": No such file or directory").arg(path));
    // The failed save creates nothing in the parent folder, neither the missing folder nor a
    // temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestScorecardFile::saveOntoPipeRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pipe.sc"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ScorecardDocument document;
    setUpBig(document);
    QString error;
    QVERIFY(!saveFile(document, path, &error));
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": it is not a regular file").arg(path));
    // The pipe is neither written to nor replaced by a regular file.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile()); // still the pipe
}

void TestScorecardFile::saveOnFullFileSystem()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mountPoint = dir.filePath(QStringLiteral("tiny"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tiny")));

    QProcess mount;
    // A 16 KiB tmpfs. Mounting needs root, so the test is skipped elsewhere.
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=16k"), QStringLiteral("tmpfs"), mountPoint});
    if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit ||
        mount.exitCode() != 0)
        QSKIP("A small file system cannot be mounted here (needs root).");
    const auto unmount =
        qScopeGuard([&mountPoint] { QProcess::execute(QStringLiteral("umount"), {mountPoint}); });

    const QString path = mountPoint + QStringLiteral("/scorecard.sc");
    ScorecardDocument earlier;
    setUpBig(earlier, Info);
    QString error;
    QVERIFY2(saveFile(earlier, path, &error), qPrintable(error));
    const QByteArray earlierBytes = bytesOf(path);

    // Take every block that is left.
    QFile filler(mountPoint + QStringLiteral("/filler"));
    // Unbuffered, so the first write the full file system refuses shows at once as a short write.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    int blocks = 0;
    // Writing stops at the first short write. The 64-block cap stops the loop if a 16 KiB file
    // system somehow never fills.
    while (filler.write(block) == block.size())
        QVERIFY2(++blocks < 64, "the small file system does not fill up");
    filler.close();

    ScorecardDocument later;
    setUpBig(later, Info);
    QVERIFY(later.SelectOption(2));
    QVERIFY(!saveFile(later, path, &error));
    // The save reports the system's out-of-space text and keeps the earlier bytes, leaving no
    // temporary file beside the filler.
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": No space left on device").arg(path));
    QCOMPARE(bytesOf(path), earlierBytes);
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files),
             (QStringList{QStringLiteral("filler"), QStringLiteral("scorecard.sc")}));
}

// A test main without a GUI application; no test here opens a window.
QTEST_GUILESS_MAIN(TestScorecardFile)
#include "tst_scorecardfile.moc"
