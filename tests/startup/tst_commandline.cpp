// The program's command line, run as a file manager or a user runs it: a
// refused command line ends with a usage line and status 2 before any window
// exists; a file name is taken and left to File > Open's checks.
#include <QProcess>
#include <QTest>

#include <sys/resource.h>

namespace {

struct Run
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The platform plug-in named here does not exist: a program that got as far
// as its application object would fail on it, so a clean exit with status 2
// shows that the command line was refused before any window could open.
Run runProgram(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // A program that fails on the platform aborts; it leaves no core file.
    process.setChildProcessModifier([] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    process.start(QStringLiteral(QUORVAL_PROGRAM), arguments);
    Run run;
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestCommandLine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedCommandLine_data();
    void refusedCommandLine();
    void fileNameIsLeftToTheOpenCommand();
};

void TestCommandLine::refusedCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("unknown long option")
        << QStringList{"--verbose"} << QByteArray("unknown option '--verbose'");
    QTest::newRow("help is no option of the program either")
        << QStringList{"--help"} << QByteArray("unknown option '--help'");
    QTest::newRow("Qt's own options are not taken")
        << QStringList{"-reverse"} << QByteArray("unknown option '-reverse'");
    QTest::newRow("option before a file")
        << QStringList{"-x", "a.sc"}
        << QByteArray("only one scorecard file can be opened at a time");
    QTest::newRow("two files") << QStringList{"a.sc", "b.sc"}
                               << QByteArray("only one scorecard file can be opened at a time");
    QTest::newRow("empty file name") << QStringList{""} << QByteArray("the file name is empty");
    QTest::newRow("standard input") << QStringList{"-"} << QByteArray("unknown option '-'");
    QTest::newRow("two files after the end of the options")
        << QStringList{"--", "a.sc", "-b.sc"}
        << QByteArray("only one scorecard file can be opened at a time");
}

void TestCommandLine::refusedCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, reason);

    const Run run = runProgram(arguments);
    QVERIFY2(run.finished, run.err.constData());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, "quorval: " + reason + "\nUsage: quorval [FILE.sc]\n");
    QCOMPARE(run.out, QByteArray());
}

void TestCommandLine::fileNameIsLeftToTheOpenCommand()
{
    // A name that does not exist passes the command line; the program gets
    // as far as its windows (here: the missing platform plug-in), where File
    // > Open's checks will refuse the file with their message.
    // "--" ends the options: a name starting with "-" is a file, too.
    for (const QStringList &arguments : {QStringList{"/nonexistent/folder/scorecard.sc"},
                                         QStringList{"--", "-scorecard.sc"}, QStringList{"--"}}) {
        const Run run = runProgram(arguments);
        QVERIFY2(!run.err.contains("Usage:"), run.err.constData());
        QVERIFY2(run.err.contains("no-such-platform"), run.err.constData());
        QVERIFY(!run.finished || run.exitCode != 2);
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
