// What the tests of quorval-cli share: the tool run as a script runs it, in a
// temporary folder of the test's own, on scorecard files the test writes there.
#pragma once

#include "CliRun.h"
#include "PdfText.h"
#include "TestScorecards.h"

#include <QByteArray>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class ScorecardDocument;

// The base of each test class of quorval-cli.
class CliTest : public QObject
{
protected:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray contents(const QString &name) const;

    // Runs quorval-cli in the temporary folder; `outputFile`, when given,
    // takes its standard output.
    Run run(const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
            const QString &outputFile = QString()) const;
    // Runs `program` in the temporary folder; `input`, when given, is its
    // whole standard input.
    Run runProgram(const QString &program, const QStringList &arguments,
                   const std::optional<QByteArray> &input) const;
    // A shell script run in the temporary folder with "$0" the tool: the way
    // to hand it names that are not UTF-8, which QProcess's arguments cannot
    // carry.
    Run runScript(const QString &script) const;
    // Whether the file of the name given as bytes exists in the temporary folder.
    bool existsByBytes(const QByteArray &name) const;

    // A PDF the tool wrote into the folder, its words in the order the pages
    // draw them.
    PdfText pdf(const QString &name) const;

    // Writes the scorecards the tests of several commands read:
    //   good.sc        big, items 1, 2 and 3 answered with 4, 3 and 0 points
    //   stale.sc       big, item 5 ticked but its points line 0, item 6's
    //                  points line 4 with nothing ticked
    //   small.sc       small, items 1 and 2 answered (5 and 3 of 5 points)
    //   small-stale.sc small, a tick whose points line disagrees
    //   bad.sc         refused: a points line that is not a number (line 15)
    //   short.sc       refused: cut ten option states short (line 202)
    //   cut.sc         damaged: the last state cut to 174 without its line end
    //   odd.sc         damaged: a small item worth 999 points
    //   e1.sc, e2.sc, e3.sc  three years of "Exampleton", big
    //   s1.sc, s2.sc   two years of "Exampleton", small
    void writeSharedScorecards() const;
};

// The header of summary's CSV.
QByteArray csvHeader();

// The scorecard as the main window holds it after File > Open.
bool openAsTheProgramDoes(const QString &path, ScorecardDocument &document);
