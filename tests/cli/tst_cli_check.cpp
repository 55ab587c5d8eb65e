// Tests of quorval-cli check: refused, stale, damaged and small-variant files,
// --strict, the files it cannot read, and a manual page that names every
// warning.
#include "CliTest.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

// Each test runs quorval-cli check through CliTest's run() and compares its exit code, standard
// error and standard output; all file names are read from the shared directory m_dir.
class TestCliCheck final : public CliTest
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every row of both tests, so the files it makes are shared by all rows.
    void initTestCase();

    void check_data();
    void check();
    void manualNamesEveryWarning_data();
    void manualNamesEveryWarning();
};

void TestCliCheck::initTestCase()
{
    // Nothing can be written until the temporary directory exists.
    QVERIFY(m_dir.isValid());
    // Rows read good.sc, bad.sc, cut.sc and the other fixtures; none of these is written anywhere
    // else in this file.
    writeSharedScorecards();
    ScorecardLines lowerCase = ScorecardLines::big();
    lowerCase.variant = "bigmunicipality";
    write(QStringLiteral("lowercase.sc"), lowerCase.bytes());
    // Opening a FIFO for reading blocks until a writer appears, so the pipe row can pass only if
    // check refuses the file before opening it; mode 0600 keeps it private, and a failed mkfifo
    // stops the whole test case.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.sc"))).constData(), 0600), 0);
}

void TestCliCheck::check_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    // Stale and small-variant files raise no warning and no error.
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
        << QByteArray("short.sc: line 202: '''' is not a valid integer value (the file ends at "
                      "line 201)\n");
    QTest::newRow("missing file") << QStringList{"check", "missing.sc"} << 1
                                  << QByteArray("missing.sc: No such file or directory\n");
    // Files that pass stay silent, and a single refused file is enough to make the exit code 1.
    QTest::newRow("only the refused one of several is named")
        << QStringList{"check", "good.sc", "bad.sc", "small.sc"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value\n");
    const QByteArray cutWarnings =
        "cut.sc: line 211: warning: option state 174 is neither 16384 nor 17408; it counts as "
        "not selected\n"
        "cut.sc: line 211: warning: the last line has no line end; the file may have been cut "
        "short\n";
    // Warnings alone leave the exit code at 0.
    QTest::newRow("damage is a warning")
        << QStringList{"check", "cut.sc", "good.sc"} << 0 << cutWarnings;
    // --strict changes only the exit code; the warning text is the same.
    QTest::newRow("--strict: a warning is a refusal")
        << QStringList{"check", "--strict", "good.sc", "cut.sc"} << 1 << cutWarnings;
    QTest::newRow("--strict over clean files")
        << QStringList{"check", "--strict", "good.sc", "small.sc"} << 0 << QByteArray();
    QTest::newRow("points no option offers")
        << QStringList{"check", "odd.sc"} << 0
        << QByteArray("odd.sc: line 11: warning: no option of item 2 is worth 999 points\n");
    // good.sc, listed after the pipe, is still checked and prints nothing.
    QTest::newRow("a named pipe is refused at once")
        << QStringList{"check", "pipe.sc", "good.sc"} << 1
        << QByteArray("pipe.sc: it is not a regular file\n");
    QTest::newRow("a device") << QStringList{"check", "/dev/zero"} << 1
                              << QByteArray("/dev/zero: it is not a regular file\n");
    // -- ends option parsing, so the name after it is read as a file.
    QTest::newRow("file name after --")
        << QStringList{"check", "--", "good.sc"} << 0 << QByteArray();
    // Usage errors exit with 2, which keeps them apart from exit 1 for a refused file.
    QTest::newRow("no file") << QStringList{"check"} << 2
                             << QByteArray(
                                    "quorval-cli check: no file given\n"
                                    "Try 'quorval-cli check --help' for more information.\n");
    QTest::newRow("unknown option")
        << QStringList{"check", "--frobnicate", "good.sc"} << 2
        << QByteArray("quorval-cli check: Unknown option 'frobnicate'.\n"
                      "Try 'quorval-cli check --help' for more information.\n");
}

void TestCliCheck::check()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, errors);
    // check reports only on standard error.
    QCOMPARE(result.out, QByteArray());
}

void TestCliCheck::manualNamesEveryWarning_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("warning"); // a part of check's warning
    QTest::addColumn<QString>("manual");     // the words the manual page gives it

    QByteArray cut = ScorecardLines::big().bytes();
    // The last 7 bytes are dropped; the "no line end" row then puts "174" in their place with no
    // line end after it.
    cut.chop(7);
    ScorecardLines stateless = ScorecardLines::big();
    stateless.states[3] = 5;
    ScorecardLines odd = ScorecardLines::small();
    // Index 1 is the second item, which is why the expected warning names item 2.
    odd.points[1] = "999";
    ScorecardLines contact = ScorecardLines::big();
    // 5000 characters is past the 4096-character limit named in the warning.
    contact.contacts[1] = QByteArray(5000, '7');

    QTest::newRow("option state") << stateless.bytes()
                                  << QByteArray("option state 5 is neither 16384 nor 17408")
                                  << "an option state that is neither 16384 nor 17408";
    QTest::newRow("points no option offers")
        << odd.bytes() << QByteArray("no option of item 2 is worth 999 points")
        << "a points value that none of its item's options offers";
    // The manual writes 4,096 with a comma, so its phrase is not the warning's text.
    QTest::newRow("contact line too long")
        << contact.bytes()
        << QByteArray("the contact line is longer than 4096 characters; the rest is not read")
        << "a contact line longer than 4,096 characters";
    QTest::newRow("no line end at the end")
        << cut + "174" << QByteArray("the last line has no line end")
        << "a last line without its line end";
    // One extra CRLF line after a complete big scorecard.
    QTest::newRow("lines after the last")
        << ScorecardLines::big().bytes() + "more\r\n"
        << QByteArray("a line after the last line of the scorecard") << "lines after the last";
}

// Every warning check prints is described in the manual page.
void TestCliCheck::manualNamesEveryWarning()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, warning);
    QFETCH(QString, manual);

    write(QStringLiteral("warned.sc"), file);
    const Run result = run({"check", "warned.sc"});
    QCOMPARE(result.exitCode, 0);
    // Only a substring is matched, because one file can raise more than one warning; on failure
    // the whole error output is shown.
    QVERIFY2(result.err.contains(warning), result.err.constData());

    // The page is read from the source tree, not from an installed copy.
    QFile page(QStringLiteral(QUORVAL_SOURCE_DIR "/packaging/man/quorval-cli.1"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // The page's text without its requests and escapes, on one line.
    QStringList words;
    for (QString line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        // Lines that begin with .\" are roff comments, so text in them does not count as
        // described.
        if (line.startsWith(QLatin1String(".\\\"")))
            continue;
        if (line.startsWith(QLatin1Char('.')))
            line = line.section(QLatin1Char(' '), 1);
        // Roff writes a plain hyphen as \-, so it is unescaped before matching.
        words.append(line.replace(QLatin1String("\\-"), QLatin1String("-")));
    }
    // Joining the lines and collapsing their whitespace lets a phrase that is split across lines
    // or requests still match.
    const QString text = words.join(QLatin1Char(' ')).simplified();
    QVERIFY2(text.contains(manual), qPrintable(manual));
}

QTEST_MAIN(TestCliCheck)
#include "tst_cli_check.moc"
