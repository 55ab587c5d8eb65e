// Generated scorecards of many municipalities over many years.
#include "CountryFiles.h"

#include "Catalogue.h"
#include "ScorecardBasics.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

// Invented place names: every first part with every second one.
constexpr std::array<const char *, 20> FirstParts{
    "Amber", "Blue",  "Cedar", "Clay", "Copper", "Crane", "Eagle", "Elm", "Fern", "Gold",
    "Flint", "Green", "Heron", "Iron", "Lark",   "Maple", "Mist",  "Oak", "Red",  "Silver"};
// With 20 first parts and 13 second parts there are 260 names. scorecardBytes takes the first part
// from provider % 20 and the second from provider / 20 % 13, so providers 0 to 259 each get a
// different name; provider 21, for example, is "Bluebrook".
constexpr std::array<const char *, 13> SecondParts{"bank",  "brook", "dale", "field", "ford",
                                                   "hill",  "kloof", "mead", "mont",  "port",
                                                   "ridge", "stone", "vale"};

constexpr std::array<const char *, 4> Zones{"Northern supply zone", "Coastal towns",
                                            "Rural villages and the district town",
                                            "Metro area, eastern works"};

// What assessors write: a sentence or two of evidence, a plan or a doubt.
constexpr std::array<const char *, 10> Sentences{
    "Balance audited by the district engineer in March.",
    "Bulk meters at the treatment works were not read from April to June, so those months are "
    "estimates.",
    "Plan adopted by council; the budget covers the first two phases only.",
    "Leak repairs are done within 48 hours in the northern zone, within a week elsewhere.",
    "The asset register lists the pipes but not the pumps or the reservoirs.",
    "Two operators passed their certificates this year; one post is still vacant.",
    "Complaints are logged on paper at the satellite offices and captured monthly.",
    "Tariffs were raised by 6 percent; indigent households keep their free basic water.",
    "Water quality samples meet the standard except turbidity after heavy rain.",
    "Evidence seen: minutes of the steering committee and the signed service level agreement."};

// A linear congruential generator. Each step multiplies and adds modulo 2^32 through unsigned
// wraparound, so one seed always gives the same sequence.
class Random
{
public:
    explicit Random(quint32 seed) : m_state(seed) {}
    // A number from 0 to `below` - 1.
    int next(int below)
    {
        m_state = m_state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat over short cycles, so the eight lowest are
        // dropped before the modulo. `below` must be positive.
        return int((m_state >> 8) % quint32(below));
    }

private:
    quint32 m_state;
};

QString yearText(int year)
{
    // The assessment year as a split year: 2014 gives "2014/15" and 2099 gives "2099/00". The
    // second year is kept to two digits with a leading zero.
    return QStringLiteral("%1/%2").arg(year).arg((year + 1) % 100, 2, 10, QLatin1Char('0'));
}

// The file of municipality `provider` in its `year`-th assessment (from 0).
QByteArray scorecardBytes(int provider, int year, Random &random)
{
    const bool small = provider % 3 == 2;
    const Catalogue &catalogue = small ? smallMunicipalityCatalogue() : bigMunicipalityCatalogue();
    const QString name =
        QStringLiteral("%1%2 Local Municipality")
            .arg(QLatin1String(FirstParts[std::size_t(provider) % FirstParts.size()]),
                 QLatin1String(
                     SecondParts[std::size_t(provider) / FirstParts.size() % SecondParts.size()]));
    ScorecardDocument document;
    document.setBasicInformation(name, QLatin1String(Zones[std::size_t(provider) % Zones.size()]),
                                 yearText(2014 + year));
    document.setContactLines({QStringLiteral("T. Mokoena, water services manager"),
                              QStringLiteral("012 345 %1").arg(1000 + provider),
                              QStringLiteral("PO Box %1").arg(100 + provider),
                              QStringLiteral("water@municipality%1.example.org").arg(provider)});
    document.setScorecardVariant(QLatin1String(catalogue.key));
    document.FillNewScorecard();
    // Each municipality starts from a level of its own and improves over the
    // years; options count from the best.
    const int level = provider % 4;
    // Each item takes one roll. An answered item also takes one option draw and one or two
    // sentence draws, so changing how many draws an item takes changes every file generated after
    // it.
    for (const CatalogueItem &item : catalogue.items) {
        const int roll = random.next(100);
        // Rolls 94 to 99 leave about 6 percent of items unanswered. Of the answered items, rolls 0
        // to 29 get two sentences, 30 to 74 get one and 75 to 93 get none.
        if (roll >= 94)
            continue; // left unanswered
        // Option 0 is the best. The level plus a draw of -1, 0 or 1 improves by one option every
        // four years. Provider 3 in year 8 gets 3 + (-1..1) - 2, that is 0 to 2, and the clamp
        // keeps the result within the item's options.
        const int option =
            std::clamp(level + random.next(3) - 1 - year / 4, 0, item.optionCount - 1);
        document.SelectOption(firstOptionRow(item.number) + option);
        if (roll < 75) {
            QString comment = QLatin1String(Sentences[std::size_t(random.next(10))]);
            if (roll < 30)
                comment +=
                    QLatin1Char(' ') + QLatin1String(Sentences[std::size_t(random.next(10))]);
            document.editSummaryCell(SummaryColumn::Comments, item.number, comment);
        }
    }
    document.prepareForSaving();
    return ScorecardFile::encode(document.fileContents());
}

} // namespace

QStringList writeCountryFiles(const QTemporaryDir &dir, int providers, int years)
{
    // One generator with a fixed seed serves every file in the order written, provider by provider
    // and year by year. A file's contents therefore depend on all the files before it, and the set
    // is the same on each run.
    Random random(20140701);
    QStringList names;
    names.reserve(providers * years);
    for (int provider = 0; provider < providers; ++provider) {
        for (int year = 0; year < years; ++year) {
            // Names such as m001-2014.sc: the provider counted from 1 and padded to three digits,
            // then the calendar year the assessment starts in.
            const QString name = QStringLiteral("m%1-%2.sc")
                                     .arg(provider + 1, 3, 10, QLatin1Char('0'))
                                     .arg(2014 + year);
            QFile file(dir.filePath(name));
            const QByteArray bytes = scorecardBytes(provider, year, random);
            // A failed open or a short write ends the run with an empty list. Files already
            // written stay in `dir`.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return {};
            names.append(name);
        }
    }
    return names;
}
