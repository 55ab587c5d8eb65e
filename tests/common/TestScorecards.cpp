// Test scorecards built through the document's operations.
#include "TestScorecards.h"

#include "Catalogue.h"
#include "ScorecardDocument.h"

void setUpScorecard(ScorecardDocument &document, const QString &variant,
                    const BasicInformation &info)
{
    document.setBasicInformation(info.provider, info.details, info.date);
    document.setContactLines(info.contacts);
    document.setScorecardVariant(variant);
    document.FillNewScorecard();
}

void setUpBig(ScorecardDocument &document, const BasicInformation &info)
{
    setUpScorecard(document, QLatin1String(BigMunicipality), info);
}

void fillAnsweredScorecard(ScorecardDocument &document, const QString &variant)
{
    setUpScorecard(document, variant,
                   {QStringLiteral("Kaborra Local Municipality"),
                    QStringLiteral("Eastern district, bulk supply"), QStringLiteral("2024"),
                    BasicInformation().contacts});
    const int items = document.scoredItemCount();
    for (int k = 1; k <= items; ++k) {
        int option = (k - 1) % 5;
        // Short items of a small scorecard have fewer options.
        while (option > 0 && !document.isOptionRow(firstOptionRow(k) + option))
            --option;
        document.SelectOption(firstOptionRow(k) + option);
        document.editSummaryCell(4, k, QStringLiteral("Checked on site"));
    }
    document.prepareForPrinting();
}
