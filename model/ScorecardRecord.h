// What one opened scorecard amounts to, for reports and batch outputs: the
// basic information, each item's points and answer, the total, the category
// scores, and what the assessor could do next to gain points.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ScorecardDocument;
struct CatalogueItem;

struct ScorecardRecord
{
    struct Item
    {
        int number = 0;
        int maxPoints = 0;
        int points = 0;
        int selected = 0; // 1-based answer option; 0 when none is chosen
        QString comment;
        const CatalogueItem *entry = nullptr; // the item in its variant's catalogue

        QString description() const;
        bool isAnswered() const { return selected > 0; }
        // Whether the item shows points: those of its chosen option, or
        // points a file held without one, which count in the total as the
        // program shows it. A table shows them, so that its items add up to
        // its total.
        bool hasPoints() const { return selected > 0 || points != 0; }
        // The chosen option's text; empty when none is chosen.
        QString answerText() const;
    };

    // An answered item below its maximum and the next better option it could
    // move to.
    struct NextStep
    {
        int item = 0;
        QString description;
        QString optionText;
        int gain = 0; // points the next better option adds
    };

    QString file; // as the user named it
    QString variant;
    QString provider;
    QString details;
    QString year;
    QStringList contacts; // always four lines: name, telephone, fax, e-mail
    QList<Item> items;    // the variant's items only: 25 or 22
    int total = 0;
    int maxTotal = 100;
    double financial = 0.0;
    double technical = 0.0;
    double institutional = 0.0;
    double social = 0.0;
    int answered = 0; // items with a chosen option

    // The numbers of the items without a chosen option, in order.
    QList<int> unansweredItems() const;

    // For every answered item below its maximum: the option just above the
    // chosen one and the points it adds; largest gain first, then by item.
    QList<NextStep> nextSteps() const;

    // The record of `document` as its answers stand, whether or not its
    // pages were refreshed.
    static ScorecardRecord fromDocument(const QString &file, const ScorecardDocument &document);
};
