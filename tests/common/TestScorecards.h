// Scorecards for tests, built through the document's own operations the way
// the basic-information dialog and the assessor's clicks build them.
#pragma once

#include <QString>
#include <QStringList>

class ScorecardDocument;

// What the basic-information dialog hands over.
struct BasicInformation
{
    QString provider = QStringLiteral("Amberkloof Local Municipality");
    QString details = QStringLiteral("Eastern supply zone");
    QString date = QStringLiteral("2010");
    QStringList contacts{QString(), QString(), QString(), QString()};
};

// A fresh scorecard of `variant` as "Continue >" sets it up after Yes: the
// basic information and contact lines stored, the tables filled, nothing
// chosen. (The dialog always starts a big one; a small one otherwise comes
// only from a file, but its fresh tables are the same.)
void setUpScorecard(ScorecardDocument &document, const QString &variant,
                    const BasicInformation &info = {});
void setUpBig(ScorecardDocument &document, const BasicInformation &info = {});

// A scorecard of `variant` with its basic information, one option chosen in
// every item (the points cycling through 4, 3, 2, 1, 0) and a short comment
// on every item, ready to print.
void fillAnsweredScorecard(ScorecardDocument &document, const QString &variant);
