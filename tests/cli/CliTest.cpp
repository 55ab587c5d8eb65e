// The temporary folder, the runs and the shared scorecards of the tests of
// quorval-cli.
#include "CliTest.h"

#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <array>

#include <sys/stat.h>

void CliTest::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray CliTest::contents(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Run CliTest::run(const QStringList &arguments, const QProcessEnvironment &environment,
                 const QString &outputFile) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(QUORVAL_CLI), arguments);
    return Run::of(process);
}

Run CliTest::runProgram(const QString &program, const QStringList &arguments,
                        const std::optional<QByteArray> &input) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(program, arguments);
    if (input) {
        process.write(*input);
        process.closeWriteChannel();
    }
    return Run::of(process);
}

Run CliTest::runScript(const QString &script) const
{
    return runProgram(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(QUORVAL_CLI)}, QByteArray());
}

bool CliTest::existsByBytes(const QByteArray &name) const
{
    struct stat status;
    return ::stat((QFile::encodeName(m_dir.path()) + '/' + name).constData(), &status) == 0;
}

PdfText CliTest::pdf(const QString &name) const
{
    return PdfText::read(path(name), PdfText::DrawingOrder);
}

void CliTest::writeSharedScorecards() const
{
    // Items 1, 2 and 3 answered with 4, 3 and 0 points.
    ScorecardLines good = ScorecardLines::big();
    good.choose(1, 1, 4);
    good.choose(2, 2, 3);
    good.choose(3, 5, 0);
    good.points[25] = "7";
    good.comments[0] = "Balance audited";
    write(QStringLiteral("good.sc"), good.bytes());

    // Item 5's option ticked, but saved before the points were brought up to
    // date; item 6's points line claims 4 with nothing ticked.
    ScorecardLines stale = ScorecardLines::big();
    stale.choose(5, 1, 0);
    stale.points[5] = "4";
    write(QStringLiteral("stale.sc"), stale.bytes());

    // Small items have other maxima: item 1 is worth 5 at best, item 2's third
    // option 3 of 5.
    ScorecardLines small = ScorecardLines::small();
    small.choose(1, 1, 5);
    small.choose(2, 3, 3);
    small.points[22] = "8";
    write(QStringLiteral("small.sc"), small.bytes());

    // A small file's points lines are the truth: a tick whose points line
    // disagrees is dropped.
    ScorecardLines smallStale = ScorecardLines::small();
    smallStale.choose(1, 1, 0);
    write(QStringLiteral("small-stale.sc"), smallStale.bytes());

    ScorecardLines badPoints = ScorecardLines::big();
    badPoints.points[5] = "x";
    write(QStringLiteral("bad.sc"), badPoints.bytes());

    // Two assessments of one municipality: a year later item 2 is better,
    // item 4 is answered for the first time, item 19 fell (and with it the
    // institutional score), items 5 to 18 stay unanswered.
    const auto answered = [](ScorecardLines file,
                             std::initializer_list<std::array<int, 3>> choices) {
        for (const auto &[item, option, points] : choices)
            file.choose(item, option, points);
        return file;
    };
    ScorecardLines earlier =
        answered(ScorecardLines::big(),
                 {{1, 1, 4}, {2, 2, 3}, {3, 4, 1}, {19, 1, 4}, {20, 1, 4}, {21, 3, 2}});
    earlier.points[25] = "18";
    write(QStringLiteral("e1.sc"), earlier.bytes());
    ScorecardLines later = answered(ScorecardLines::big(), {{1, 1, 4},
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
    ScorecardLines best = ScorecardLines::big();
    best.year = "2011/12";
    best.provider = "  Exampleton ";
    for (int item = 1; item <= 25; ++item)
        best.choose(item, 1, 4);
    best.points[25] = "100";
    write(QStringLiteral("e3.sc"), best.bytes());
    ScorecardLines smallEarlier = answered(ScorecardLines::small(), {{1, 1, 5}, {22, 2, 2}});
    smallEarlier.points[22] = "7";
    write(QStringLiteral("s1.sc"), smallEarlier.bytes());
    ScorecardLines smallLater = answered(ScorecardLines::small(), {{1, 2, 4}, {22, 1, 3}});
    smallLater.points[22] = "7";
    write(QStringLiteral("s2.sc"), smallLater.bytes());

    // Damage the reader lets through: the last state cut from 17408 to 174
    // without its line end; a small item worth a value no option offers.
    QByteArray cut = ScorecardLines::big().bytes();
    cut.chop(7);
    write(QStringLiteral("cut.sc"), cut + "174");
    ScorecardLines odd = ScorecardLines::small();
    odd.points[1] = "999";
    write(QStringLiteral("odd.sc"), odd.bytes());

    // Ten option states short (seven bytes each): line 202 is the first missing.
    write(QStringLiteral("short.sc"),
          ScorecardLines::big().bytes().left(ScorecardLines::big().bytes().size() - 70));
}

QByteArray csvHeader()
{
    QByteArray header = "file,variant,provider,details,year";
    for (int k = 1; k <= 25; ++k)
        header += ",item" + QByteArray::number(k);
    return header + ",total,financial,technical,institutional,social,answered\r\n";
}

bool openAsTheProgramDoes(const QString &path, ScorecardDocument &document)
{
    ScorecardFileContents contents;
    ScorecardFileError error;
    if (!ScorecardFile::read(path, &contents, &error))
        return false;
    document.applyFile(contents);
    return true;
}
