// Collecting the record of an opened scorecard document.
#include "ScorecardRecord.h"

#include "Catalogue.h"
#include "ScorecardDocument.h"

#include <algorithm>

QString ScorecardRecord::Item::description() const
{
    // Some descriptions end in a blank, which the program's tables keep; a
    // record's readers (tables, reports, the dashboard) show the words.
    return entry ? QString::fromLatin1(entry->description).trimmed() : QString();
}

QString ScorecardRecord::Item::answerText() const
{
    if (!entry || selected < 1 || selected > entry->optionCount)
        return QString();
    return QLatin1String(entry->options[std::size_t(selected - 1)].text);
}

QList<int> ScorecardRecord::unansweredItems() const
{
    QList<int> numbers;
    for (const Item &item : items) {
        if (!item.isAnswered())
            numbers.append(item.number);
    }
    return numbers;
}

QList<ScorecardRecord::NextStep> ScorecardRecord::nextSteps() const
{
    QList<NextStep> steps;
    for (const Item &item : items) {
        // The best option has no better one; an unanswered item has no
        // "next" option, only a first answer to give. An item at or above its
        // maximum has nothing to gain: the small scorecard's item 13 at 3
        // points is at its maximum although its best option is worth 4.
        if (!item.entry || item.selected < 2 || item.points >= item.maxPoints)
            continue;
        const CatalogueOption &better = item.entry->options[std::size_t(item.selected - 2)];
        const int gain = std::min(better.points, item.maxPoints) - item.points;
        if (gain <= 0)
            continue;
        steps.append({item.number, item.description(), QLatin1String(better.text), gain});
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const NextStep &a, const NextStep &b) { return a.gain > b.gain; });
    return steps;
}

ScorecardRecord ScorecardRecord::fromDocument(const QString &file,
                                              const ScorecardDocument &document)
{
    const Globals &globals = document.globals();
    const CellTable &summary = document.scorecardGrid();
    const Catalogue &catalogue =
        document.isSmallMunicipality() ? smallMunicipalityCatalogue() : bigMunicipalityCatalogue();
    ScorecardRecord record;
    record.file = file;
    record.variant = globals.ScorecardVariant;
    record.provider = globals.ProviderName;
    record.details = globals.AdditionalDetails;
    record.year = globals.AssessmentDate;
    for (int i = 0; i < 4; ++i)
        record.contacts.append(document.contactLines().value(i));

    const int itemCount = document.scoredItemCount();
    record.items.reserve(itemCount);
    record.maxTotal = 0;
    for (int k = 1; k <= itemCount; ++k) {
        Item item;
        item.entry = &catalogue.items[std::size_t(k - 1)];
        item.number = k;
        item.maxPoints = item.entry->maxPoints;
        item.points = document.itemPoints(k);
        item.selected = document.chosenOption(k);
        item.comment = summary.cell(SummaryColumn::Comments, k);
        if (item.isAnswered())
            ++record.answered;
        record.maxTotal += item.maxPoints;
        record.items.append(item);
    }
    record.total = document.total();
    const CategoryScores scores = document.categoryScores();
    record.financial = scores.financial;
    record.technical = scores.technical;
    record.institutional = scores.institutional;
    record.social = scores.social;
    return record;
}
