// Tests of the rules every command of quorval-cli keeps: any file name, no
// warnings but check's, outputs whole or not at all and never over a
// scorecard, the endings each command writes, lists of files, help and
// version.
#include "CliTest.h"
#include "ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Joins the names with a NUL between each two. An empty last name adds a closing NUL, so {"a",
// "b", ""} gives "a\0b\0", NUL-ended as find -print0 writes it. Without one, the last name has no
// NUL after it: {"a", "b"} gives "a\0b".
QByteArray nulSeparated(const QList<QByteArray> &names)
{
    return names.join('\0');
}

} // namespace

// QTest runs the private slots in the order they are declared. Each slot with a _data partner runs
// once per row that partner adds. m_dir and the run, write, contents and path helpers come from
// CliTest.
class TestCliRules final : public CliTest
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot, so the files it writes are there for all the rows below.
    void initTestCase();
    // Runs once after every other slot.
    void cleanupTestCase();

    // Each _data slot only fills a table. The slot of the same name without _data reads one row of
    // it per run through QFETCH.
    void fileNames_data();
    void fileNames();
    void otherCommandsPrintNoWarnings_data();
    void otherCommandsPrintNoWarnings();
    // Has no _data partner, so it runs once.
    void fileSizeLimitIsAFailedWrite();
    void killedOutputsLeaveOldOrNew();
    void endedWorkbookLeavesNoTemporaryFiles();
    void fileLists_data();
    void fileLists();
    void emptyFileList_data();
    void emptyFileList();
    void fileListFailures_data();
    void fileListFailures();
    void outputEndings_data();
    void outputEndings();
    void optionGivenTwice_data();
    void optionGivenTwice();
    void outputNeverReplacesTheScorecard_data();
    void outputNeverReplacesTheScorecard();
    void outputNeverReplacesAnExistingScorecard_data();
    void outputNeverReplacesAnExistingScorecard();
    void helpAndVersion_data();
    void helpAndVersion();
};

void TestCliRules::initTestCase()
{
    // Every file below is written under m_dir, so the test stops here if the folder could not be
    // made.
    QVERIFY(m_dir.isValid());
    // Must come before the writes below, since the odd name copies the bytes of small.sc.
    writeSharedScorecards();
    // A name a NUL-separated list can hold and a line of a list cannot.
    write(QStringLiteral("odd name\r.sc"), contents(QStringLiteral("small.sc")));
    // Lists with a "name" longer than any file name, between real names
    // within the first read, and at their end without a line end.
    const QByteArray tooLong(5000, 'A');
    // 5000 bytes is over the 4096-byte limit the list reader names in its refusal. A real name
    // comes before and after it, so a reader that refused only that line would still print rows
    // for good.sc and e1.sc. fileListFailures requires an empty standard output.
    write(QStringLiteral("long-inside.txt"), "good.sc\n" + tooLong + "\ne1.sc\n");
    // The over-long name ends the file with no line end. The limit must also hold when the list
    // ends in the middle of a name.
    write(QStringLiteral("long-last.txt"), "good.sc\n" + tooLong);
    // The size is passed explicitly because the constructor that takes only a pointer stops at the
    // first NUL. Without the size the file would hold just "good.sc".
    write(QStringLiteral("nul-list.txt"), QByteArray("good.sc\0bad.sc\0", 16));
}

// QTemporaryDir cannot remove the names that are not UTF-8 the tests make;
// rm takes any name.
void TestCliRules::cleanupTestCase()
{
    // The "--" stops rm from reading the folder path as options. The third argument is standard
    // input, as in the runProgram calls of fileLists and emptyFileList.
    runProgram(QStringLiteral("/bin/rm"),
               {QStringLiteral("-rf"), QStringLiteral("--"), m_dir.path()}, QByteArray());
}

void TestCliRules::fileNames_data()
{
    QTest::addColumn<QString>("script"); // "$0" is quorval-cli
    // Compared exactly, after the standard error.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // a part of standard output
    // Compared whole, and first, so a wrong message shows in the failure before a wrong exit code
    // does.
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QByteArray>("written"); // the name of a file it must write

    // 'lat\351.sc' is "lat" with e acute in Latin-1: not UTF-8.
    const QString latin = QStringLiteral("cp good.sc \"$(printf 'lat\\351.sc')\" && ");
    // latin copies good.sc under the name first. The && keeps the tool from running if the copy
    // failed. The QString itself is plain ASCII: the byte 0xE9 (octal 351) only exists once printf
    // runs in the shell.
    QTest::newRow("input name not UTF-8")
        << latin + QStringLiteral("\"$0\" check --strict \"$(printf 'lat\\351.sc')\"") << 0
        << QByteArray() << QByteArray() << QByteArray();
    // The CSV keeps the raw byte 0xE9. The "\r\n" in front shows the name opens a record after the
    // CRLF-ended header line.
    QTest::newRow("the CSV names it byte for byte")
        << latin + QStringLiteral("\"$0\" summary \"$(printf 'lat\\351.sc')\"") << 0
        << QByteArray("\r\nlat\xe9.sc,BigMunicipality,") << QByteArray() << QByteArray();
    // JSON text must be Unicode, so the byte is kept as a lone surrogate: 0xDC00 + 0xE9 = U+DCE9.
    // The expected bytes hold a backslash followed by udce9.
    QTest::newRow("the JSON keeps the byte as an escape")
        << latin + QStringLiteral("\"$0\" summary --format json \"$(printf 'lat\\351.sc')\"") << 0
        << QByteArray("\"file\": \"lat\\udce9.sc\"") << QByteArray() << QByteArray();
    // grep -o prints each data-file attribute of the page, and sort -u folds repeats. Standard
    // output is then exactly one line only when every attribute names the file the same way,
    // escaped as \xE9 like the messages.
    QTest::newRow("the dashboard names it as messages do")
        << latin + QStringLiteral("\"$0\" dashboard \"$(printf 'lat\\351.sc')\" -o d.html && "
                                  "grep -o 'data-file=\"[^\"]*\"' d.html | sort -u")
        << 0 << QByteArray("data-file=\"lat\\xE9.sc\"\n") << QByteArray() << QByteArray();
    // This row has no latin prefix. The folder "no" plus 0xE9 does not exist, so creating the PDF
    // fails with exit 1. The name appears in the message escaped, the same way as in the diagram
    // and check rows.
    QTest::newRow("a PDF in a missing folder not UTF-8: named as every output is")
        << QStringLiteral(
               "\"$0\" report good.sc --section summary -o \"$(printf 'no\\351/r.pdf')\"")
        << 1 << QByteArray() << QByteArray("no\\xE9/r.pdf: No such file or directory\n")
        << QByteArray();
    // The list comes from standard input, ending in a newline. The same CSV line as the
    // command-line row means the list reader passes the byte through unchanged.
    QTest::newRow("input name not UTF-8 from a list")
        << latin + QStringLiteral("printf 'lat\\351.sc\\n' | \"$0\" summary --files-from -") << 0
        << QByteArray("\r\nlat\xe9.sc,BigMunicipality,") << QByteArray() << QByteArray();
    QTest::newRow("a missing name not UTF-8 is shown escaped")
        << QStringLiteral("\"$0\" check \"$(printf 'miss\\351.sc')\"") << 1 << QByteArray()
        << QByteArray("miss\\xE9.sc: No such file or directory\n") << QByteArray();
    // A non-empty written column makes fileNames look the file up by its raw bytes after the run.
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
    // 251 bytes of 'n' plus ".png" is 255 bytes, the usual longest name a Linux folder entry can
    // hold.
    QTest::newRow("output name of 255 bytes")
        << QStringLiteral("\"$0\" diagram good.sc -o ") + QLatin1String(longest) << 0
        << QByteArray() << QByteArray() << longest;
    // good.sc copied under a picture's name makes an existing scorecard at the output path. This
    // is a refusal with exit 1 and no usage line, unlike the exit-2 case where the output is one
    // of the inputs.
    QTest::newRow("a refused output not UTF-8 is shown escaped")
        << QStringLiteral("cp good.sc \"$(printf 'keep\\351.png')\" && "
                          "\"$0\" diagram good.sc -o \"$(printf 'keep\\351.png')\"")
        << 1 << QByteArray()
        << QByteArray("keep\\xE9.png: it is a scorecard file; an output never replaces one\n")
        << QByteArray();
    // The message shows the newline as the two characters backslash and n, so the refusal for
    // bad.sc's contents stays on one line.
    QTest::newRow("newline in a refused file's name: one line")
        << QStringLiteral("cp bad.sc \"$(printf 'bad\\nname.sc')\" && "
                          "\"$0\" check \"$(printf 'bad\\nname.sc')\"")
        << 1 << QByteArray()
        << QByteArray("bad\\nname.sc: line 15: ''x'' is not a valid integer value\n")
        << QByteArray();
    // The folder named "no", newline, "folder" does not exist. This is the output-side counterpart
    // of the refused input above.
    QTest::newRow("newline in an output's name: one line")
        << QStringLiteral("\"$0\" diagram good.sc -o \"$(printf 'no\\nfolder/x.png')\"") << 1
        << QByteArray() << QByteArray("no\\nfolder/x.png: No such file or directory\n")
        << QByteArray();
    // lines-link.png is a symbolic link to the input itself. That is wrong usage (exit 2 and a Try
    // line), and the input's name, not the link's, is shown escaped.
    QTest::newRow("newline in the name of the file the output would replace")
        << QStringLiteral("cp good.sc \"$(printf 'two\\nlines.sc')\" && "
                          "ln -s \"$(printf 'two\\nlines.sc')\" lines-link.png && "
                          "\"$0\" diagram \"$(printf 'two\\nlines.sc')\" -o lines-link.png")
        << 2 << QByteArray()
        << QByteArray("quorval-cli diagram: the output would replace the scorecard file "
                      "two\\nlines.sc itself\n"
                      "Try 'quorval-cli diagram --help' for more information.\n")
        << QByteArray();
    // The tool and its drawing module are copied into a new folder whose name holds 0xE9, and the
    // copy is run. The diagram can only be drawn if the module is found beside the copy's own
    // path.
    QTest::newRow("the tool in a folder whose name is not UTF-8 finds its drawing module")
        << QStringLiteral("d=\"$(printf 'tool\\351')\" && mkdir \"$d\" && "
                          "cp \"$0\" \"$(dirname \"$0\")/quorval-cli-drawing.so\" \"$d/\" && "
                          "\"$d/quorval-cli\" diagram good.sc -o moved.png")
        << 0 << QByteArray() << QByteArray() << QByteArray("moved.png");
    // A byte order mark starts the name; the file without it is another one.
    QTest::newRow("a name that starts with a byte order mark is read as named")
        << QStringLiteral("cp small.sc \"$(printf '\\357\\273\\277mark.sc')\" && cp good.sc "
                          "mark.sc && \"$0\" summary \"$(printf '\\357\\273\\277mark.sc')\"")
        << 0 << QByteArray("\r\n\xEF\xBB\xBFmark.sc,SmallMunicipality,") << QByteArray()
        << QByteArray();
    // The octal bytes 357 273 277 are EF BB BF. out.csv holds "kept" beforehand. The tool must
    // write the marked name, which the written column checks, and leave out.csv as it was, which
    // cat shows.
    QTest::newRow("an output whose name starts with a byte order mark")
        << QStringLiteral("echo kept > out.csv && "
                          "\"$0\" summary good.sc -o \"$(printf '\\357\\273\\277out.csv')\" && "
                          "cat out.csv")
        << 0 << QByteArray("kept\n") << QByteArray() << QByteArray("\xEF\xBB\xBFout.csv");
    // Both names in the compare refusal go through the same escaping, here the second one, s plus
    // 0xE9.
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
void TestCliRules::fileNames()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    QFETCH(QByteArray, written);

    // The row's script is run by a shell in which "$0" is the tool, as the column note says.
    const Run result = runScript(script);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.exitCode, exitCode);
    // contains, not equality: the column holds only a part of standard output, and an empty part
    // always matches. On failure the whole output is printed.
    QVERIFY2(result.out.contains(output), result.out.constData());
    // Only rows that name a written file check it.
    if (!written.isEmpty())
        QVERIFY(existsByBytes(written));
}

// A write past the file-size limit (ulimit -f, in blocks of 512 bytes) fails
// as a full disk does: one line, exit 1, the old output as it was and no
// temporary file left.
void TestCliRules::fileSizeLimitIsAFailedWrite()
{
    // The earlier output the failed run must leave alone.
    write(QStringLiteral("limited.json"), "old");
    // ulimit -f 1 allows 512 bytes, less than the JSON for four scorecards. The default action of
    // SIGXFSZ ends a process that passes the limit. So for the expected message, the write must
    // come back failing with EFBIG instead.
    const Run result = runScript(
        QStringLiteral("ulimit -f 1; \"$0\" summary --format json good.sc small.sc e1.sc e2.sc "
                       "-o limited.json"));
    QCOMPARE(result.err, QByteArray("limited.json: File too large\n"));
    QCOMPARE(result.exitCode, 1);
    // Still "old": the new bytes never reached the named file.
    QCOMPARE(contents(QStringLiteral("limited.json")), QByteArray("old"));
    // The temporary names start with a dot. QDir skips hidden entries unless QDir::Hidden is
    // given.
    QVERIFY(QDir(m_dir.path())
                .entryList({QStringLiteral(".limited.json.*")}, QDir::Hidden | QDir::Files)
                .isEmpty());
}

void TestCliRules::otherCommandsPrintNoWarnings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("summary") << QStringList{"summary", "cut.sc", "odd.sc"};
    QTest::newRow("diagram") << QStringList{"diagram", "cut.sc", "-o", "cut.png"};
    QTest::newRow("report") << QStringList{"report", "odd.sc", "--section", "summary",
                                           "--dpi",  "72",     "-o",        "odd.pdf"};
}

// Warnings are check's business: the other commands read damaged files as
// the program opens them, without a word, and Qt's notes on a server without
// a runtime folder stay out of their output too.
void TestCliRules::otherCommandsPrintNoWarnings()
{
    QFETCH(QStringList, arguments);
    // A copy of this process's environment without XDG_RUNTIME_DIR. Qt warns on standard error
    // when that variable is unset.
    QProcessEnvironment server = QProcessEnvironment::systemEnvironment();
    server.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // cut.sc and odd.sc are the damaged files. Exit 0 and an empty standard error mean they were
    // read without a warning.
    const Run result = run(arguments, server);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
}

// The tool killed at random moments while it writes a 750 kB bitmap: the
// output is always the whole earlier picture or the whole later one, and the
// next run leaves no temporary file behind.
void TestCliRules::killedOutputsLeaveOldOrNew()
{
    // A folder of its own, so the entry list at the end of each round sees only this output and
    // its temporary files. mkpath also succeeds when the folder is already there.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("killed")));
    const QString out = QStringLiteral("killed/diagram.bmp");
    // Returns the picture's bytes, or an empty array when the run failed, which the check below
    // catches.
    const auto draw = [&](const char *file) {
        const Run result = run({"diagram", file, "-o", out});
        return result.exitCode == 0 ? contents(out) : QByteArray();
    };
    const QByteArray small = draw("small.sc");
    const QByteArray good = draw("good.sc");
    // The two pictures must differ, so each round can tell the earlier picture from the later.
    QVERIFY(!small.isEmpty() && !good.isEmpty() && small != good);

    // Seed 19 gives the same sleeps on every test run, so a failing round can be reproduced.
    QRandomGenerator random(19);
    for (int round = 0; round < 16; ++round) {
        // Each round draws the picture not in the file now. A torn write would then mix two
        // different pictures instead of repeating the same one.
        const bool goodBefore = contents(out) == good;
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        // Started by hand, not through run, so the test can kill it while it writes.
        process.start(QStringLiteral(QUORVAL_CLI),
                      {QStringLiteral("diagram"),
                       goodBefore ? QStringLiteral("small.sc") : QStringLiteral("good.sc"),
                       QStringLiteral("-o"), out});
        QVERIFY(process.waitForStarted());
        // bounded(90) gives 0 to 89 ms, enough for some kills to land before, during and after the
        // write.
        QTest::qSleep(int(random.bounded(90)));
        ::kill(pid_t(process.processId()), SIGKILL);
        // The kill is SIGKILL, so the process cannot clean up. Waiting makes the output's state
        // final before it is read.
        QVERIFY(process.waitForFinished());

        const QByteArray now = contents(out);
        // Any other size means a partly written file. The message gives the round and the size
        // found.
        QVERIFY2(now == small || now == good,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        // Redraws the same picture, so the file must keep its bytes. This is also the next run the
        // note above refers to.
        QCOMPARE(draw(now == good ? "good.sc" : "small.sc"), now);
        // After that run only diagram.bmp is left: any temporary file the killed run left beside
        // it has gone.
        QCOMPARE(QDir(path(QStringLiteral("killed"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("diagram.bmp")});
    }
}

// A workbook is built before it is written, in the temporary folder: a kill,
// Ctrl+C or logout in the middle leaves nothing there.
void TestCliRules::endedWorkbookLeavesNoTemporaryFiles()
{
    // TMPDIR points the tool at this folder, so the check below sees only what these runs leave.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("workbook-tmp")));
    const QString temporary = path(QStringLiteral("workbook-tmp"));
    // 1500 copies of two names make 3000 files to read, so the run is still going when the signal
    // comes.
    write(QStringLiteral("many.txt"), QByteArray("good.sc\nsmall.sc\n").repeated(1500));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // Seed 23, so each test run sends the signals at the same moments.
    QRandomGenerator random(23);
    for (int round = 0; round < 12; ++round) {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUORVAL_CLI),
                      {QStringLiteral("summary"), QStringLiteral("--files-from"),
                       QStringLiteral("many.txt"), QStringLiteral("-o"),
                       QStringLiteral("ended.xlsx")});
        QVERIFY(process.waitForStarted());
        // 40 to 239 ms after the start.
        QTest::qSleep(int(random.bounded(40, 240)));
        // round % 3 cycles through SIGTERM, SIGINT and SIGHUP, standing for a kill, Ctrl+C and a
        // logout. Round 4, for instance, sends SIGINT.
        const int signal = std::array{SIGTERM, SIGINT, SIGHUP}[std::size_t(round % 3)];
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished());
        // AllEntries also lists folders, so a leftover folder fails too. NoDotAndDotDot leaves out
        // "." and "..". The folder must be empty after every round, not just the last.
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
}

void TestCliRules::fileLists_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("list");    // list.txt, or standard input for "-"
    QTest::addColumn<QStringList>("sameAs"); // the same files on the command line
    QTest::addColumn<int>("exitCode");
    // -1 stops fileLists after the comparison with the plain command line.
    QTest::addColumn<int>("records"); // of summary, -1 for the other commands

    // The list is given before e1.sc, yet sameAs puts e1.sc first: names on the line come before
    // listed ones. bad.sc is refused, so the exit is 1 and 3 of the 4 files give records.
    QTest::newRow("summary: names given first, then a newline list with a refused file")
        << QStringList{"summary", "--files-from", "list.txt", "e1.sc"}
        << QByteArray("good.sc\nbad.sc\nsmall.sc\n")
        << QStringList{"summary", "e1.sc", "good.sc", "bad.sc", "small.sc"} << 1 << 3;
    // The CR LF ends are removed and the two empty lines skipped; the last name has no line end.
    // That gives 2 names and 2 records.
    QTest::newRow("summary: CR LF lines, blank lines, no line end at the last")
        << QStringList{"summary", "--files-from", "list.txt"}
        << QByteArray("good.sc\r\n\r\n\nsmall.sc") << QStringList{"summary", "good.sc", "small.sc"}
        << 0 << 2;
    // The mark before the first name is dropped, so the list names good.sc.
    QTest::newRow("summary: a list saved with a byte-order mark")
        << QStringList{"summary", "--files-from", "-"} << QByteArray("\xEF\xBB\xBFgood.sc\r\n")
        << QStringList{"summary", "good.sc"} << 0 << 1;
    // One of the four files gives no record, so the exit is 1. There must still be just one header
    // and one --stats block.
    QTest::newRow("summary --stats: one block over standard input")
        << QStringList{"summary", "--stats", "--files-from", "-"}
        << QByteArray("good.sc\nstale.sc\nbad.sc\nsmall.sc\n")
        << QStringList{"summary", "--stats", "good.sc", "stale.sc", "bad.sc", "small.sc"} << 1 << 3;
    // The empty last name adds a closing NUL. missing.sc does not exist, so the exit is 1, and the
    // 3 others give 3 array elements.
    QTest::newRow("summary JSON: NUL-separated from standard input, one array")
        << QStringList{"summary", "--format", "json", "--null", "--files-from", "-"}
        << nulSeparated({"good.sc", "small.sc", "missing.sc", "e1.sc", ""})
        << QStringList{"summary", "--format", "json", "good.sc", "small.sc", "missing.sc", "e1.sc"}
        << 1 << 3;
    // Read from list.txt. The carriage return stays part of the name, which matches the file
    // initTestCase made.
    QTest::newRow("summary: a CR inside a NUL-separated name is kept")
        << QStringList{"summary", "--null", "--files-from", "list.txt"}
        << nulSeparated({"odd name\r.sc", "good.sc"})
        << QStringList{"summary", "odd name\r.sc", "good.sc"} << 0 << 2;
    // Each --files-from reads the list again, and the duplicate is kept: small.sc twice plus
    // good.sc is 3 records.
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
void TestCliRules::fileLists()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, sameAs);
    QFETCH(int, exitCode);
    QFETCH(int, records);

    // A "-" argument means the list comes on standard input; otherwise it goes to list.txt.
    const bool standardInput = arguments.contains(QStringLiteral("-"));
    if (!standardInput)
        write(QStringLiteral("list.txt"), list);
    // The list is handed as standard input only when it is read from there.
    const Run result = runProgram(QStringLiteral(QUORVAL_CLI), arguments,
                                  standardInput ? std::optional(list) : std::nullopt);
    // The reference is the tool itself on the same files given directly, so the row checks equal
    // output, not fixed text.
    const Run expected = run(sameAs);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, expected.err);
    QCOMPARE(result.out, expected.out);
    // The reference must also end with the row's code, so both runs agree with the row.
    QCOMPARE(expected.exitCode, exitCode);
    if (records < 0)
        return;
    // A JSON run must print one array with one element per record.
    if (arguments.contains(QStringLiteral("json"))) {
        const QJsonDocument document = QJsonDocument::fromJson(result.out);
        QVERIFY(document.isArray());
        QCOMPARE(document.array().size(), records);
    } else {
        // The bool from startsWith counts as 0 or 1. A header at the start or after any CRLF is
        // counted, and exactly one is allowed.
        QCOMPARE(result.out.count("\r\nfile,") + result.out.startsWith("file,"), 1);
        // Four lines of statistics for each variant follow the records.
        const qsizetype variantLines =
            result.out.count(",BigMunicipality,") + result.out.count(",SmallMunicipality,");
        // Each "count," line stands for one variant's block. With --stats, 3 records over two
        // variants give 3 + 8 = 11 variant lines, and 11 - 4 * 2 = 3. Without --stats no block is
        // printed, and the variant lines are the records.
        QCOMPARE(variantLines - 4 * result.out.count("\r\ncount,"), records);
    }
}

void TestCliRules::emptyFileList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");

    // check prints nothing for no files.
    QTest::newRow("check") << QStringList{"check", "--files-from", "-"} << QByteArray();
    // The same header as a summary with files in front of it.
    QTest::newRow("summary: the header alone")
        << QStringList{"summary", "--files-from", "-"} << csvHeader();
    // An empty JSON array, on two lines.
    QTest::newRow("summary JSON: an empty array")
        << QStringList{"summary", "--format", "json", "--files-from", "-"} << QByteArray("[\n]\n");
    // trend prints only its column header.
    QTest::newRow("trend: the header alone")
        << QStringList{"trend", "--files-from", "-"}
        << QByteArray("year,total,financial,technical,institutional,social,answered\r\n");
}

// A search that found nothing is no mistake: the table is empty.
void TestCliRules::emptyFileList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    // Standard input holds two blank lines: a list that was read but names no file.
    const Run result = runProgram(QStringLiteral(QUORVAL_CLI), arguments, QByteArray("\n\n"));
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, output);
}

void TestCliRules::fileListFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    // good.sc on the line must not be read either: standard output has to stay empty.
    QTest::newRow("a list that does not exist")
        << QStringList{"summary", "good.sc", "--files-from", "nolist.txt"} << 1
        << QByteArray("nolist.txt: cannot read the list of files: No such file or directory\n");
    // "." can be opened but not read as a list, hence the "Is a directory" text.
    QTest::newRow("a folder as the list")
        << QStringList{"check", "--files-from", "."} << 1
        << QByteArray(".: cannot read the list of files: Is a directory\n");
    // fileListFailures also checks that nolist.png was not made.
    QTest::newRow("trend: a list that does not exist, no chart")
        << QStringList{"trend", "e1.sc", "--files-from", "nolist.txt", "-o", "nolist.png"} << 1
        << QByteArray("nolist.txt: cannot read the list of files: No such file or directory\n");
    // Devices that never end: with --null, /dev/zero is nothing but empty
    // names; /dev/urandom is short "names" without end.
    for (const QStringList &arguments :
         {QStringList{"summary", "--files-from", "/dev/zero"},
          QStringList{"summary", "--null", "--files-from", "/dev/zero"},
          QStringList{"check", "--files-from", "/dev/urandom"}})
        QTest::newRow(qPrintable(arguments.join(u' ')))
            << arguments << 1
            << arguments.last().toUtf8() +
                   ": cannot read the list of files: it is a device, not a list of files\n";
    // Without --null a NUL byte is refused. The hint points to --null.
    QTest::newRow("a NUL-separated list without --null")
        << QStringList{"check", "--strict", "--files-from", "nul-list.txt"} << 1
        << QByteArray("nul-list.txt: cannot read the list of files: it holds a NUL byte; a list "
                      "of NUL-ended names (find -print0) needs --null\n");
    // Both files hold a 5000-byte name. One has it between real names, the other at the end
    // without a line end.
    for (const char *list : {"long-inside.txt", "long-last.txt"})
        QTest::newRow(list) << QStringList{"summary", "--files-from", list} << 1
                            << QByteArray(list) +
                                   ": cannot read the list of files: it holds a name longer "
                                   "than 4096 bytes; is it a list of files?\n";
    // Unlike trend with no output, which prints the header alone, an empty list with a chart to
    // draw is an error, exit 1. none.png must not be made.
    QTest::newRow("trend: an empty list draws no chart")
        << QStringList{"trend", "--files-from", "/dev/null", "-o", "none.png"} << 1
        << QByteArray("quorval-cli trend: no scorecard file to draw\n");
    // Wrong usage, so exit 2 and a Try line.
    QTest::newRow("--null without a list")
        << QStringList{"trend", "--null", "e1.sc"} << 2
        << QByteArray("quorval-cli trend: --null goes with --files-from\n"
                      "Try 'quorval-cli trend --help' for more information.\n");
    // The message text comes from the option parser.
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
    // .bmp is not an ending trend writes. The ending is refused before the list is read.
    QTest::newRow("trend: a wrong chart before a list on standard input")
        << QStringList{"trend", "--files-from", "-", "-o", "chart.bmp"} << 2
        << QByteArray("quorval-cli trend: the output must end in .png, .svg, .pdf, .csv or "
                      ".xlsx\nTry 'quorval-cli trend --help' for more information.\n");
}

// A list that cannot be read stops the command before any file is read: no
// half table.
void TestCliRules::fileListFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);

    // The list is given as a file name here, never through standard input.
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, errors);
    // Nothing on standard output: no part of a table.
    QCOMPARE(result.out, QByteArray());
    // indexOf gives -1 when there is no -o. -o never comes first, so > 0 is enough.
    const qsizetype o = arguments.indexOf(QStringLiteral("-o"));
    if (o > 0)
        QVERIFY(!QFileInfo::exists(path(arguments.at(o + 1))));
}

void TestCliRules::outputEndings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("refusal"); // empty when the ending is accepted

    // Ends at "-o", so each row adds only the output's name.
    const QStringList report{"report", "good.sc", "--section", "summary", "--dpi", "72", "-o"};
    // The refusals lack their final line end and Try line. outputEndings adds both.
    const QByteArray picture = "quorval-cli diagram: the picture must end in .png or .bmp";
    const QByteArray table =
        "quorval-cli compare: the output must end in .png, .bmp, .pdf, .csv, .json or .xlsx";
    const QByteArray chart =
        "quorval-cli trend: the output must end in .png, .svg, .pdf, .csv or .xlsx";

    QTest::newRow("diagram: .png")
        << QStringList{"diagram", "good.sc", "-o", "end.png"} << QByteArray();
    // Upper case is accepted: endings are compared without regard to case.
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
    // Only the last ending counts; ".png" in the middle does not.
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
    // compare also draws pictures, so .bmp is a table ending too.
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
void TestCliRules::outputEndings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, refusal);

    // Every row has -o, followed by the output's name.
    const QString output = arguments.at(arguments.indexOf(QStringLiteral("-o")) + 1);
    const Run result = run(arguments);
    if (refusal.isEmpty()) {
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        // Something was written, not just an empty file made.
        QVERIFY(QFileInfo(path(output)).size() > 0);
    } else {
        // A wrong ending is wrong usage. The Try line names the command, the first argument.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err, refusal + "\nTry 'quorval-cli " + arguments.first().toUtf8() +
                                 " --help' for more information.\n");
        // Refused before anything is created.
        QVERIFY(!QFileInfo::exists(path(output)));
    }
}

void TestCliRules::optionGivenTwice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("refusal");

    QTest::newRow("diagram: two outputs")
        << QStringList{"diagram", "good.sc", "-o", "twice-a.png", "-o", "twice-b.png"}
        << QByteArray("quorval-cli diagram: -o is given more than once");
    // The two spellings count as one option. This message names --output, the one given first
    // here.
    QTest::newRow("diagram: the short and the long name")
        << QStringList{"diagram", "good.sc", "--output", "twice-a.png", "-o", "twice-b.png"}
        << QByteArray("quorval-cli diagram: --output is given more than once");
    QTest::newRow("report: two sections")
        << QStringList{"report",    "good.sc", "--section", "summary",
                       "--section", "all",     "-o",        "twice.pdf"}
        << QByteArray("quorval-cli report: --section is given more than once");
    QTest::newRow("summary: two formats")
        << QStringList{"summary", "--format", "csv", "--format", "json", "good.sc"}
        << QByteArray("quorval-cli summary: --format is given more than once");
}

// An option that takes one value and is given two is wrong usage: the second
// was once taken without a word, and a slip chose the output.
void TestCliRules::optionGivenTwice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, refusal);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, refusal + "\nTry 'quorval-cli " + arguments.first().toUtf8() +
                             " --help' for more information.\n");
    // Nothing is printed either.
    QCOMPARE(result.out, QByteArray());
    // Every row checks all three names, since together they cover each output these rows name.
    for (const char *output : {"twice-a.png", "twice-b.png", "twice.pdf"})
        QVERIFY(!QFileInfo::exists(path(QLatin1String(output))));
}

void TestCliRules::outputNeverReplacesTheScorecard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstError");

    // keep-hard.png is a hard link to keep.sc, made below. The names differ, so only the file
    // itself shows that they are one.
    QTest::newRow("diagram, through a hard link")
        << QStringList{"diagram", "keep.sc", "-o", "keep-hard.png"}
        << QByteArray("quorval-cli diagram: the output would replace the "
                      "scorecard file keep.sc itself");
    // keep-link.pdf is a symbolic link to keep.sc, given with "./" so the path differs as well.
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
    // The list file itself is the output. The message calls it the file list, not a scorecard.
    QTest::newRow("summary over the list it reads")
        << QStringList{"summary", "--files-from", "keep-list.csv", "-o", "keep-list.csv"}
        << QByteArray("quorval-cli summary: the output would replace the file list "
                      "keep-list.csv itself");
    // The list comes from keep-list.csv through a shell redirection. The message names standard
    // input, not a file.
    QTest::newRow("summary over the list it reads on standard input")
        << QStringList{"summary", "--files-from", "-", "-o", "keep-list.csv"}
        << QByteArray("quorval-cli summary: the output would replace the file list read from "
                      "standard input itself");
}

void TestCliRules::outputNeverReplacesTheScorecard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstError);

    // keep.sc is written for every row, with the known bytes it must still hold after the run.
    const QByteArray bytes = ScorecardLines::big().bytes();
    write(QStringLiteral("keep.sc"), bytes);
    write(QStringLiteral("keep-list.csv"), "keep.sc\n");
    // QFile::link makes symbolic links. The target "keep.sc" is relative, so it is found in the
    // same folder as the link.
    for (const char *link : {"keep-link.png", "keep-link.svg", "keep-link.pdf"})
        QFile::link(QStringLiteral("keep.sc"), path(QLatin1String(link)));
    ::link(QFile::encodeName(path(QStringLiteral("keep.sc"))).constData(),
           QFile::encodeName(path(QStringLiteral("keep-hard.png"))).constData());
    // A list on standard input comes from the list file, as a shell hands it.
    const Run result =
        arguments.contains(QStringLiteral("-"))
            ? runScript(QStringLiteral("\"$0\" ") + arguments.join(QLatin1Char(' ')) +
                        QStringLiteral(" < keep-list.csv"))
            : run(arguments);
    // Exit 2: wrong usage, caught before anything is written.
    QCOMPARE(result.exitCode, 2);
    // Only the first line is compared; the second is the Try line.
    QCOMPARE(result.err.split('\n').first(), firstError);
    QFile kept(path(QStringLiteral("keep.sc")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // keep.sc is read back whole and must match byte for byte.
    QCOMPARE(kept.readAll(), bytes);
    // The list file keeps its one line too.
    QCOMPARE(contents(QStringLiteral("keep-list.csv")), QByteArray("keep.sc\n"));
}

void TestCliRules::outputNeverReplacesAnExistingScorecard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("existing"); // the bytes of the output before the run
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QByteArray>("errors"); // empty when the output is to be replaced

    const QByteArray scorecard = ScorecardLines::big().bytes();
    ScorecardLines damaged = ScorecardLines::big();
    // "x" where a number belongs: the reader refuses the file, yet it still counts as a scorecard.
    damaged.points[5] = "x";
    // Larger than the reader takes, as another program could make it: still
    // someone's work.
    ScorecardLines large = ScorecardLines::big();
    // 1100 * 1000 = 1,100,000 bytes of comment, more than 1 MiB (1,048,576 bytes).
    large.comments[0] = QByteArray(1100 * 1000, 'c');
    QByteArray lineFeeds = ScorecardLines::small().bytes();
    // The small scorecard with every CRLF turned into a bare line feed.
    lineFeeds.replace("\r\n", "\n");
    // Appended to the output's name to give the whole expected message.
    const QByteArray never = ": it is a scorecard file; an output never replaces one\n";

    QTest::newRow("diagram over a scorecard named .png")
        << QStringList{"diagram", "good.sc", "-o", "kept.png"} << scorecard << false
        << "kept.png" + never;
    QTest::newRow("report over a small scorecard named .pdf")
        << QStringList{"report", "good.sc", "--section", "all", "-o", "kept.pdf"}
        << ScorecardLines::small().bytes() << false << "kept.pdf" + never;
    QTest::newRow("compare table over a scorecard with plain line feeds")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "kept.csv"} << lineFeeds << false
        << "kept.csv" + never;
    QTest::newRow("compare picture over a scorecard the reader refuses")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "kept.bmp"} << damaged.bytes() << false
        << "kept.bmp" + never;
    QTest::newRow("trend chart over a scorecard larger than 1 MiB")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "kept.svg"} << large.bytes() << false
        << "kept.svg" + never;
    // The second line, which names the variant, far from the head of the file.
    ScorecardLines longFirstLine = ScorecardLines::big();
    // 70,000 spaces at the end of the first line put the variant line more than 70,000 bytes into
    // the file.
    longFirstLine.version += QByteArray(70000, ' ');
    QTest::newRow("summary table over a scorecard whose first line is 70,000 bytes")
        << QStringList{"summary", "e1.sc", "-o", "kept.csv"} << longFirstLine.bytes() << false
        << "kept.csv" + never;
    // true makes outputNeverReplacesAnExistingScorecard take all write permission away before the
    // run.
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
    // A compare header and one row: a file the tool could have written, and not a scorecard.
    QTest::newRow("an earlier table is replaced")
        << QStringList{"compare", "e1.sc", "e2.sc", "-o", "earlier.csv"}
        << QByteArray("item,description,max,earlier,later,change\r\n1,x,4,,,\r\n") << false
        << QByteArray();
    // The second line starts with the variant's name but goes on, so the file is not taken for a
    // scorecard and is replaced.
    QTest::newRow("a second line that only starts like a variant")
        << QStringList{"trend", "e1.sc", "e2.sc", "-o", "earlier.svg"}
        << QByteArray("<?xml?>\nBigMunicipality and more\n") << false << QByteArray();
}

// No command replaces an existing file that holds a scorecard, nor a
// read-only one: exit 1 naming it, its bytes untouched.
void TestCliRules::outputNeverReplacesAnExistingScorecard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, existing);
    QFETCH(bool, readOnly);
    QFETCH(QByteArray, errors);

    // Every row has -o, followed by the output's name.
    const QString output = arguments.at(arguments.indexOf(QStringLiteral("-o")) + 1);
    // Removed first, so the output holds only this row's bytes.
    QFile::remove(path(output));
    write(output, existing);
    if (readOnly)
        QVERIFY(QFile::setPermissions(path(output),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Run result = run(arguments);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.out, QByteArray());
    // An empty errors column means the file is to be replaced: exit 0 and different bytes.
    if (errors.isEmpty()) {
        QCOMPARE(result.exitCode, 0);
        QVERIFY(contents(output) != existing);
    } else {
        // A refusal: exit 1 and the old bytes exactly.
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(contents(output), existing);
    }
}

void TestCliRules::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("outputStart");
    QTest::addColumn<QByteArray>("errorStart");

    // The whole first line, with the version text the program is built with.
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << (QByteArray("quorval-cli ") + ProgramVersionText + "\n")
                             << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << QByteArray("Usage: quorval-cli [options] COMMAND [ARGS...]\n")
                          << QByteArray();
    QTest::newRow("help of a command")
        << QStringList{"summary", "--help"} << 0
        << QByteArray("Usage: quorval-cli summary [options] FILE...\n") << QByteArray();
    // -h works as --help does.
    QTest::newRow("help of the report")
        << QStringList{"report", "-h"} << 0
        << QByteArray("Usage: quorval-cli report [options] FILE --section SECTION -o OUT.pdf\n")
        << QByteArray();
    // No command is wrong usage, exit 2.
    QTest::newRow("no command") << QStringList() << 2 << QByteArray()
                                << QByteArray("quorval-cli: no command given\n");
    QTest::newRow("unknown command") << QStringList{"convert", "good.sc"} << 2 << QByteArray()
                                     << QByteArray("quorval-cli: unknown command 'convert'\n");
}

void TestCliRules::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, outputStart);
    QFETCH(QByteArray, errorStart);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // left() compares only the beginning. An empty start always matches, which is why the two
    // checks below require the stream to be wholly empty then.
    QCOMPARE(result.out.left(outputStart.size()), outputStart);
    QCOMPARE(result.err.left(errorStart.size()), errorStart);
    if (outputStart.isEmpty())
        QCOMPARE(result.out, QByteArray());
    if (errorStart.isEmpty())
        QCOMPARE(result.err, QByteArray());
}

// Makes the main function, which runs all the slots above.
QTEST_MAIN(TestCliRules)
#include "tst_cli_rules.moc"
