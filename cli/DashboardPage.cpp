// The dashboard page of many scorecards: HTML written as text, its charts as
// SVG elements from the same geometry the program draws.
#include "DashboardPage.h"

#include "Catalogue.h"
#include "OutputTable.h"
#include "RadarChart.h"
#include "ScorecardBasics.h"
#include "ScorecardRecord.h"
#include "TrendOutput.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

// Text from a scorecard as HTML text or attribute value: the five characters
// markup gives a meaning to become references, so no name can open an
// element or end an attribute; control characters, which HTML forbids,
// become U+FFFD.
QString escaped(const QString &text)
{
    const QString clean = withoutControlCharacters(text);
    QString out;
    out.reserve(clean.size() + 16);
    for (const QChar c : clean) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString shownName(const QString &provider)
{
    return provider.isEmpty() ? QStringLiteral("(no name)") : provider;
}

QString integer(qint64 value)
{
    return QString::number(value);
}

// A change with its sign and an arrow, so that neither colour nor the sign
// alone carries it.
QString changeText(int change)
{
    if (change > 0)
        return QStringLiteral("\u25B2 +%1").arg(change);
    if (change < 0)
        return QStringLiteral("\u25BC \u2212%1").arg(-change);
    return QStringLiteral("= 0");
}

// The category scores in the order the ranking and the tables show them.
struct CategoryColumn
{
    const char *key;
    const char *label;
    double ScorecardRecord::*score;
};

constexpr std::array<CategoryColumn, 4> Categories{{
    {"financial", "Financial", &ScorecardRecord::financial},
    {"technical", "Technical", &ScorecardRecord::technical},
    {"institutional", "Institutional", &ScorecardRecord::institutional},
    {"social", "Social", &ScorecardRecord::social},
}};

// The points-scale class of a cell: the fills of the program's points cells.
QString pointsClass(int points)
{
    bool defined = false;
    pointsColour(points, &defined);
    return defined ? QStringLiteral("p%1").arg(std::min(points, 4)) : QStringLiteral("px");
}

QString colourOf(BgrColour colour)
{
    return QStringLiteral("#%1").arg(rgbFromBgr(colour) & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// One municipality: its assessments in the order of their years, equal years
// in the order given.
struct Provider
{
    QString name;
    QString anchor;
    std::vector<qsizetype> assessments; // indexes into the records

    qsizetype latest() const { return assessments.back(); }
    // The latest assessment of `variant`, or -1.
    qsizetype latestOf(const QString &variant, const QList<ScorecardRecord> &records) const
    {
        for (auto it = assessments.rbegin(); it != assessments.rend(); ++it) {
            if (records.at(*it).variant == variant)
                return *it;
        }
        return -1;
    }
    // The assessment before the latest one of the same variant, or -1: the
    // totals of two variants are out of different items.
    qsizetype previous(const QList<ScorecardRecord> &records) const
    {
        const QString &variant = records.at(latest()).variant;
        for (auto it = assessments.rbegin() + 1; it < assessments.rend(); ++it) {
            if (records.at(*it).variant == variant)
                return *it;
        }
        return -1;
    }
};

class PageWriter
{
public:
    explicit PageWriter(const DashboardInput &input) : m_input(input), m_records(input.records)
    {
        groupProviders();
    }

    QByteArray page();

private:
    const DashboardInput &m_input;
    const QList<ScorecardRecord> &m_records;
    std::vector<Provider> m_providers; // by name
    QStringList m_variants;            // met, by name
    QString m_html;

    void groupProviders();
    void add(const QString &text) { m_html += text; }

    // A cell of numbers a reader (and the tests) can take back: its column
    // in data-k, the value as summary gives it in data-v where the text shown
    // says more than the number, else the text itself.
    QString numberCell(const char *key, const QString &value, const QString &shown,
                       const QString &extra = QString()) const;
    QString categoryCells(const ScorecardRecord &record) const;
    QString providerLink(const Provider &provider) const;

    void overview();
    void totalsChart(const std::array<int, 10> &bands);
    void ranking();
    void heatMap(const QString &variant);
    void weakest(const QString &variant);
    void providerSection(const Provider &provider);
    void spider(const Provider &provider, const ScorecardRecord &record);
    void lineChart(const QString &id, const QString &title, const Provider &provider, bool totals);
};

void PageWriter::groupProviders()
{
    std::map<QString, Provider> byName;
    QList<TrendRow> rows;
    for (const ScorecardRecord &record : m_records) {
        TrendRow row = TrendRow::fromRecord(record);
        // The index rides in the file column through the sort.
        row.file = QString::number(rows.size());
        rows.append(row);
    }
    sortByAssessmentYear(rows);
    for (const TrendRow &row : rows) {
        const qsizetype index = row.file.toLongLong();
        Provider &provider = byName[m_records.at(index).provider];
        provider.name = m_records.at(index).provider;
        provider.assessments.push_back(index);
        if (!m_variants.contains(m_records.at(index).variant))
            m_variants.append(m_records.at(index).variant);
    }
    m_variants.sort();
    for (auto &[name, provider] : byName) {
        provider.anchor = QStringLiteral("provider-%1").arg(m_providers.size() + 1);
        m_providers.push_back(std::move(provider));
    }
}

QString PageWriter::numberCell(const char *key, const QString &value, const QString &shown,
                               const QString &extra) const
{
    if (value == shown && extra.isEmpty())
        return QStringLiteral("<td data-k=\"%1\">%2</td>").arg(QLatin1String(key), value);
    return QStringLiteral("<td data-k=\"%1\" data-v=\"%2\"%3>%4</td>")
        .arg(QLatin1String(key), value, extra, shown);
}

QString PageWriter::categoryCells(const ScorecardRecord &record) const
{
    QString cells;
    for (const CategoryColumn &column : Categories) {
        const QString value = hundredthsText(record.*column.score);
        cells += numberCell(column.key, value, value);
    }
    return cells;
}

QString PageWriter::providerLink(const Provider &provider) const
{
    return QStringLiteral("<a href=\"#%1\">%2</a>")
        .arg(provider.anchor, escaped(shownName(provider.name)));
}

void PageWriter::overview()
{
    QSet<QString> years;
    for (const ScorecardRecord &record : m_records)
        years.insert(record.year.trimmed());
    std::array<int, 10> bands{};
    for (const Provider &provider : m_providers)
        ++bands[std::size_t(std::clamp(m_records.at(provider.latest()).total / 10, 0, 9))];

    add(QStringLiteral("<section id=\"overview\" aria-labelledby=\"overview-h\">"
                       "<h2 id=\"overview-h\">Overview</h2><dl class=\"counts\">"));
    const auto count = [&](const char *id, const char *label, qint64 value) {
        add(QStringLiteral("<div><dt>%1</dt><dd id=\"%2\" data-v=\"%3\">%3</dd></div>")
                .arg(QLatin1String(label), QLatin1String(id), integer(value)));
    };
    count("count-providers", "Providers", qint64(m_providers.size()));
    count("count-assessments", "Assessments", m_records.size());
    count("count-years", "Assessment years", years.size());
    count("count-left-out", "Files left out (refused)", m_input.leftOut);
    add(QStringLiteral("</dl>"));
    if (m_input.leftOut > 0)
        add(QStringLiteral("<p id=\"left-out\">%1 of the files given could not be read and are "
                           "left out of this page; quorval-cli check names them and why.</p>")
                .arg(m_input.leftOut));
    totalsChart(bands);
    add(QStringLiteral("</section>"));
}

QString bandLabel(std::size_t band)
{
    return band == 9 ? QStringLiteral("90\u2013100")
                     : QStringLiteral("%1\u2013%2").arg(band * 10).arg(band * 10 + 9);
}

void PageWriter::totalsChart(const std::array<int, 10> &bands)
{
    const int most = std::max(1, *std::max_element(bands.begin(), bands.end()));
    constexpr int Left = 40, Top = 10, Width = 440, Height = 160;
    const int barWidth = Width / 10;
    QString description;
    for (std::size_t i = 0; i < bands.size(); ++i)
        description +=
            QStringLiteral("%1%2: %3")
                .arg(i ? QStringLiteral("; ") : QString(), bandLabel(i), integer(bands[i]));
    add(QStringLiteral("<div class=\"charts\"><figure><svg class=\"chart\" viewBox=\"0 0 500 210\" "
                       "width=\"500\" "
                       "height=\"210\" role=\"img\" aria-labelledby=\"bands-t bands-d\">"
                       "<title id=\"bands-t\">Latest totals of the providers, by band of 10 "
                       "points</title><desc id=\"bands-d\">Providers per band: %1.</desc>")
            .arg(description));
    add(QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#1a1a1a\"/>")
            .arg(Left)
            .arg(Top + Height)
            .arg(Left + Width));
    add(QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\" font-size=\"11\">%3</text>"
                       "<text x=\"%1\" y=\"%4\" text-anchor=\"end\" font-size=\"11\">0</text>")
            .arg(Left - 4)
            .arg(Top + 10)
            .arg(most)
            .arg(Top + Height));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int x = Left + int(i) * barWidth;
        const int height = bands[i] * Height / most;
        add(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#2f5f98\">"
                           "<title>%5: %6</title></rect>")
                .arg(x + 3)
                .arg(Top + Height - height)
                .arg(barWidth - 6)
                .arg(height)
                .arg(bandLabel(i), integer(bands[i])));
        add(QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" "
                           "font-size=\"10\">%3</text>")
                .arg(x + barWidth / 2)
                .arg(Top + Height + 14)
                .arg(bandLabel(i)));
    }
    add(QStringLiteral("<text x=\"%1\" y=\"204\" text-anchor=\"middle\" font-size=\"11\">Latest "
                       "total</text></svg>")
            .arg(Left + Width / 2));
    add(QStringLiteral("<figcaption>Distribution of the latest totals; the table gives the "
                       "same numbers.</figcaption></figure>"));
    add(QStringLiteral("<table id=\"bands\"><caption>Providers by band of their latest total"
                       "</caption><thead><tr><th scope=\"col\">Latest total</th><th scope=\"col\" "
                       "class=\"n\">Providers</th></tr></thead><tbody>"));
    for (std::size_t i = 0; i < bands.size(); ++i)
        add(QStringLiteral("<tr><th scope=\"row\">%1</th><td data-k=\"band\" "
                           "data-v=\"%2\">%2</td></tr>")
                .arg(bandLabel(i), integer(bands[i])));
    add(QStringLiteral("</tbody></table></div>"));
}

void PageWriter::ranking()
{
    // Best first; the script lets the reader sort by any other column.
    std::vector<const Provider *> order;
    for (const Provider &provider : m_providers)
        order.push_back(&provider);
    std::stable_sort(order.begin(), order.end(), [&](const Provider *a, const Provider *b) {
        return m_records.at(a->latest()).total > m_records.at(b->latest()).total;
    });

    add(QStringLiteral(
        "<section id=\"ranking-section\" aria-labelledby=\"ranking-h\">"
        "<h2 id=\"ranking-h\">Ranking</h2><p>Each provider's latest assessment, best total "
        "first. The change compares it with the provider's previous assessment of the same "
        "variant.</p><div id=\"filter-box\" hidden><label for=\"ranking-filter\">Show providers "
        "whose name contains</label> <input id=\"ranking-filter\" type=\"search\" "
        "autocomplete=\"off\"> <span id=\"ranking-status\" role=\"status\"></span></div>"
        "<div class=\"scroll\" role=\"region\" aria-labelledby=\"ranking-h\" tabindex=\"0\">"
        "<table id=\"ranking\"><caption>Providers by their latest total</caption><thead><tr>"));
    const auto header = [&](const char *label, bool number, const char *sort = nullptr) {
        add(QStringLiteral("<th scope=\"col\"%1 data-type=\"%2\"%3>%4</th>")
                .arg(number ? QStringLiteral(" class=\"n\"") : QString(),
                     number ? QStringLiteral("number") : QStringLiteral("text"),
                     sort ? QStringLiteral(" aria-sort=\"%1\"").arg(QLatin1String(sort))
                          : QString(),
                     QLatin1String(label)));
    };
    header("Provider", false);
    header("Variant", false);
    header("Year", false);
    header("Total", true, "descending");
    header("Change", true);
    for (const CategoryColumn &column : Categories)
        header(column.label, true);
    header("Answered", true);
    add(QStringLiteral("</tr></thead><tbody>"));
    for (const Provider *provider : order) {
        const ScorecardRecord &record = m_records.at(provider->latest());
        const qsizetype previous = provider->previous(m_records);
        add(QStringLiteral("<tr data-file=\"%1\" data-name=\"%2\"><th scope=\"row\" "
                           "data-sort=\"%2\">%3</th><td>%4</td>"
                           "<td data-sort=\"%5\">%6</td>")
                .arg(escaped(record.file), escaped(shownName(provider->name)),
                     providerLink(*provider), escaped(record.variant),
                     integer(assessmentYearKey(record.year)), escaped(record.year)));
        add(numberCell("total", integer(record.total), integer(record.total)));
        if (previous < 0) {
            add(QStringLiteral("<td data-k=\"change\" data-v=\"\">"
                               "<abbr title=\"no earlier assessment of this variant\">"
                               "\u2014</abbr></td>"));
        } else {
            const ScorecardRecord &earlier = m_records.at(previous);
            const int change = record.total - earlier.total;
            add(numberCell(
                "change", integer(change),
                QStringLiteral("<span class=\"%1\">%2</span> <span class=\"since\">since %3</span>")
                    .arg(change > 0   ? QStringLiteral("up")
                         : change < 0 ? QStringLiteral("down")
                                      : QStringLiteral("same"),
                         changeText(change), escaped(earlier.year)),
                QStringLiteral(" data-previous=\"%1\"").arg(escaped(earlier.file))));
        }
        add(categoryCells(record));
        add(numberCell("answered", integer(record.answered),
                       QStringLiteral("%1 of %2").arg(record.answered).arg(record.items.size())));
        add(QStringLiteral("</tr>"));
    }
    add(QStringLiteral("</tbody></table></div></section>"));
}

void PageWriter::heatMap(const QString &variant)
{
    const Catalogue *catalogue = findCatalogue(variant);
    if (!catalogue)
        return;
    const QString id = QStringLiteral("heat-") + variant.toLower();
    add(QStringLiteral("<h3 id=\"%1-h\">%2</h3><div class=\"scroll\" role=\"region\" "
                       "aria-labelledby=\"%1-h\" tabindex=\"0\"><table class=\"heat\" id=\"%1\">"
                       "<caption>Points of each item in each provider's latest %2 assessment "
                       "(hover or focus an item number for its description)</caption><thead><tr>"
                       "<th scope=\"col\">Provider</th>")
            .arg(id, escaped(variant)));
    for (const CatalogueItem &item : catalogue->items)
        add(QStringLiteral("<th scope=\"col\" class=\"n\"><abbr title=\"%1 (at most %2)\">%3"
                           "</abbr></th>")
                .arg(escaped(QLatin1String(item.description)), integer(item.maxPoints),
                     integer(item.number)));
    add(QStringLiteral("</tr></thead><tbody>"));
    for (const Provider &provider : m_providers) {
        const qsizetype index = provider.latestOf(variant, m_records);
        if (index < 0)
            continue;
        const ScorecardRecord &record = m_records.at(index);
        add(QStringLiteral("<tr data-file=\"%1\"><th scope=\"row\">%2 <span class=\"since\">%3"
                           "</span></th>")
                .arg(escaped(record.file), providerLink(provider), escaped(record.year)));
        for (const ScorecardRecord::Item &item : record.items) {
            if (item.isAnswered())
                add(QStringLiteral("<td class=\"%1\" data-k=\"item%2\">%3</td>")
                        .arg(pointsClass(item.points), integer(item.number), integer(item.points)));
            else
                add(QStringLiteral("<td class=\"na\" data-k=\"item%1\" data-v=\"\"><abbr "
                                   "title=\"unanswered\">n/a</abbr></td>")
                        .arg(item.number));
        }
        add(QStringLiteral("</tr>"));
    }
    add(QStringLiteral("</tbody></table></div>"));
}

void PageWriter::weakest(const QString &variant)
{
    const Catalogue *catalogue = findCatalogue(variant);
    if (!catalogue)
        return;
    struct ItemShare
    {
        const CatalogueItem *item;
        int answered = 0;
        int points = 0;
        int atMaximum = 0;
        std::array<int, 5> chosen{};
    };
    std::vector<ItemShare> shares;
    for (const CatalogueItem &item : catalogue->items)
        shares.push_back({&item});
    int providers = 0;
    for (const Provider &provider : m_providers) {
        const qsizetype index = provider.latestOf(variant, m_records);
        if (index < 0)
            continue;
        ++providers;
        for (const ScorecardRecord::Item &item : m_records.at(index).items) {
            if (!item.isAnswered() || item.number < 1 || std::size_t(item.number) > shares.size())
                continue;
            ItemShare &share = shares[std::size_t(item.number - 1)];
            ++share.answered;
            share.points += item.points;
            share.atMaximum += item.points >= item.maxPoints ? 1 : 0;
            if (item.selected <= 5)
                ++share.chosen[std::size_t(item.selected - 1)];
        }
    }
    // An unanswered item is not a weak one: the share is of the answers given,
    // and items nobody answered come last.
    const auto ratio = [](const ItemShare &share) {
        return share.answered == 0
                   ? 2.0
                   : double(share.points) / (double(share.answered) * share.item->maxPoints);
    };
    std::stable_sort(shares.begin(), shares.end(),
                     [&](const ItemShare &a, const ItemShare &b) { return ratio(a) < ratio(b); });

    const QString id = QStringLiteral("weakest-") + variant.toLower();
    add(QStringLiteral("<div class=\"scroll\" role=\"region\" aria-labelledby=\"%1-c\" "
                       "tabindex=\"0\"><table id=\"%1\"><caption id=\"%1-c\">%2: items by the "
                       "share of their maximum the %3 providers' latest answers reach, lowest "
                       "first</caption><thead><tr><th scope=\"col\">Item</th><th scope=\"col\" "
                       "class=\"n\">Share of maximum</th><th scope=\"col\" class=\"n\">Answered"
                       "</th><th scope=\"col\" class=\"n\">At the maximum</th><th scope=\"col\">"
                       "Answer most chose</th></tr></thead><tbody>")
            .arg(id, escaped(variant), integer(providers)));
    for (const ItemShare &share : shares) {
        add(QStringLiteral("<tr data-item=\"%1\"><th scope=\"row\">%1. %2</th>")
                .arg(integer(share.item->number), escaped(QLatin1String(share.item->description))));
        if (share.answered == 0) {
            add(QStringLiteral("<td data-k=\"share\" data-v=\"\">no answers</td>"));
        } else {
            const int percent =
                roundHalfEven(100.0 * share.points / (share.answered * share.item->maxPoints));
            add(QStringLiteral("<td data-k=\"share\" data-v=\"%1\">%1%</td>").arg(percent));
        }
        add(QStringLiteral("<td data-k=\"answered\" data-v=\"%1\">%1 of %2</td>"
                           "<td data-k=\"at-maximum\" data-v=\"%3\">%3</td>")
                .arg(integer(share.answered), integer(providers), integer(share.atMaximum)));
        const auto most = std::max_element(share.chosen.begin(), share.chosen.end());
        if (*most == 0) {
            add(QStringLiteral("<td>\u2014</td>"));
        } else {
            const std::size_t option = std::size_t(most - share.chosen.begin());
            add(QStringLiteral("<td data-k=\"most-chosen\" data-v=\"%1\">%2 <span class=\"since\">"
                               "(%3 providers, %4 points)</span></td>")
                    .arg(integer(qint64(option) + 1),
                         escaped(QLatin1String(share.item->options[option].text)), integer(*most),
                         integer(share.item->options[option].points)));
        }
        add(QStringLiteral("</tr>"));
    }
    add(QStringLiteral("</tbody></table></div>"));
}

QString polygonPoints(const RadarPolygon &polygon)
{
    QStringList points;
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i)
        points.append(QStringLiteral("%1,%2").arg(polygon[i].x()).arg(polygon[i].y()));
    return points.join(QLatin1Char(' '));
}

void PageWriter::spider(const Provider &provider, const ScorecardRecord &record)
{
    using namespace RadarChart;
    const RadarGeometry geometry = radarGeometry(
        CategoryScores{record.financial, record.technical, record.institutional, record.social});
    const QString id = provider.anchor + QStringLiteral("-spider");
    add(QStringLiteral("<svg class=\"chart\" viewBox=\"0 0 %1 %1\" width=\"320\" height=\"320\" "
                       "role=\"img\" aria-labelledby=\"%2-t %2-d\"><title id=\"%2-t\">Spider "
                       "diagram of %3, %4</title><desc id=\"%2-d\">")
            .arg(ImageSize)
            .arg(id, escaped(shownName(provider.name)), escaped(record.year)));
    for (const CategoryColumn &column : Categories)
        add(QStringLiteral("%1 %2; ").arg(QLatin1String(column.label),
                                          hundredthsText(record.*column.score)));
    add(QStringLiteral("on a scale of 0 to 4.</desc><rect width=\"%1\" height=\"%1\" "
                       "fill=\"#fff\"/>")
            .arg(ImageSize));
    QString rings;
    for (const RadarPolygon &ring : geometry.rings)
        rings += QStringLiteral("M%1Z").arg(polygonPoints(ring));
    add(QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#8a8a8a\"/>").arg(rings));
    const RadarPolygon &outer = geometry.rings.front();
    for (std::size_t i = 0; i < 2; ++i)
        add(QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"#1a1a1a\"/>")
                .arg(outer[i].x())
                .arg(outer[i].y())
                .arg(outer[i + 2].x())
                .arg(outer[i + 2].y()));
    add(QStringLiteral("<polygon points=\"%1\" fill=\"#ff0000\" fill-opacity=\"0.55\" "
                       "stroke=\"#b00000\" stroke-width=\"2\"/>")
            .arg(polygonPoints(geometry.data)));
    // The labels where the program puts them: Financial above, Institutional
    // below, Social left and Technical right of the outer ring.
    const auto label = [&](Category category, int x, int y, const char *anchor) {
        add(QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\" font-size=\"18\">%4</text>")
                .arg(x)
                .arg(y)
                .arg(QLatin1String(anchor), categoryLabel(category)));
    };
    label(Category::Financial, Centre, Centre - OuterRadius - 16, "middle");
    label(Category::Institutional, Centre, Centre + OuterRadius + 34, "middle");
    label(Category::Social, Centre - OuterRadius - 12, Centre + 6, "end");
    label(Category::Technical, Centre + OuterRadius + 12, Centre + 6, "start");
    for (int ring = 1; ring <= RingCount; ring += 2)
        add(QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"12\" fill=\"#333\">%3</text>")
                .arg(Centre + 5)
                .arg(Centre - ring * RingStep - 3)
                .arg(QString::number(ring * 0.5)));
    add(QStringLiteral("</svg>"));
}

// Line styles that tell the four categories apart without colour.
struct SeriesStyle
{
    const char *colour;
    const char *dash;
};
constexpr std::array<SeriesStyle, 4> CategoryStyles{{
    {"#1f4e99", ""},
    {"#a4161a", "8 4"},
    {"#0b6b1f", "2 4"},
    {"#6a3d9a", "10 4 2 4"},
}};

void PageWriter::lineChart(const QString &id, const QString &title, const Provider &provider,
                           bool totals)
{
    constexpr int Left = 44, Top = 14, Width = 420, Height = 150;
    const double top = totals ? 100.0 : 4.0;
    const int count = int(provider.assessments.size());
    const auto x = [&](int i) {
        return count == 1 ? Left + Width / 2 : Left + i * Width / (count - 1);
    };
    const auto y = [&](double value) {
        return Top + Height - roundHalfEven(std::clamp(value, 0.0, top) / top * Height);
    };
    add(QStringLiteral("<svg class=\"chart\" viewBox=\"0 0 520 %1\" width=\"520\" height=\"%1\" "
                       "role=\"img\" aria-labelledby=\"%2-t\"><title id=\"%2-t\">%3 (the table "
                       "of the years gives the numbers)</title>")
            .arg(totals ? 200 : 230)
            .arg(id, title));
    for (int step = 0; step <= 4; ++step) {
        const double value = top * step / 4;
        add(QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#d0d0d0\"/>"
                           "<text x=\"%4\" y=\"%5\" text-anchor=\"end\" font-size=\"11\">%6</text>")
                .arg(Left)
                .arg(y(value))
                .arg(Left + Width)
                .arg(Left - 4)
                .arg(y(value) + 4)
                .arg(QString::number(value)));
    }
    add(QStringLiteral("<g text-anchor=\"middle\" font-size=\"10\">"));
    for (int i = 0; i < count; ++i)
        add(QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                .arg(x(i))
                .arg(Top + Height + 16)
                .arg(escaped(m_records.at(provider.assessments[std::size_t(i)]).year)));
    add(QStringLiteral("</g>"));
    const auto series = [&](const auto &valueOf, const SeriesStyle &style) {
        QStringList points;
        for (int i = 0; i < count; ++i)
            points.append(QStringLiteral("%1,%2").arg(x(i)).arg(
                y(valueOf(m_records.at(provider.assessments[std::size_t(i)])))));
        add(QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                           "stroke-width=\"2\"%3/>")
                .arg(points.join(QLatin1Char(' ')), QLatin1String(style.colour),
                     *style.dash
                         ? QStringLiteral(" stroke-dasharray=\"%1\"").arg(QLatin1String(style.dash))
                         : QString()));
        // A line needs two points; one assessment is a dot.
        if (count == 1) {
            const QStringList xy = points.first().split(QLatin1Char(','));
            add(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"%3\"/>")
                    .arg(xy[0], xy[1], QLatin1String(style.colour)));
        }
    };
    if (totals) {
        series([](const ScorecardRecord &record) { return double(record.total); },
               CategoryStyles[0]);
    } else {
        for (std::size_t c = 0; c < Categories.size(); ++c) {
            const auto score = Categories[c].score;
            series([score](const ScorecardRecord &record) { return record.*score; },
                   CategoryStyles[c]);
            const int legendX = Left + int(c) * 110;
            add(QStringLiteral("<line x1=\"%1\" y1=\"214\" x2=\"%2\" y2=\"214\" stroke=\"%3\" "
                               "stroke-width=\"2\"%4/><text x=\"%5\" y=\"218\" "
                               "font-size=\"11\">%6</text>")
                    .arg(legendX)
                    .arg(legendX + 28)
                    .arg(QLatin1String(CategoryStyles[c].colour),
                         *CategoryStyles[c].dash ? QStringLiteral(" stroke-dasharray=\"%1\"")
                                                       .arg(QLatin1String(CategoryStyles[c].dash))
                                                 : QString())
                    .arg(legendX + 32)
                    .arg(QLatin1String(Categories[c].label)));
        }
    }
    add(QStringLiteral("</svg>"));
}

void PageWriter::providerSection(const Provider &provider)
{
    const ScorecardRecord &latest = m_records.at(provider.latest());
    const QString name = escaped(shownName(provider.name));
    add(QStringLiteral("<section class=\"provider\" id=\"%1\" aria-labelledby=\"%1-h\">"
                       "<h3 id=\"%1-h\">%2</h3><p>%3 scorecard; latest assessment %4%5. "
                       "<a href=\"#ranking-section\">Back to the ranking</a></p>")
            .arg(provider.anchor, name, escaped(latest.variant), escaped(latest.year),
                 latest.details.trimmed().isEmpty()
                     ? QString()
                     : QStringLiteral(", %1").arg(escaped(latest.details.trimmed()))));
    add(QStringLiteral("<div class=\"charts\">"));
    spider(provider, latest);
    add(QStringLiteral("<div>"));
    lineChart(provider.anchor + QStringLiteral("-totals"),
              QStringLiteral("Total of %1 over the years").arg(name), provider, true);
    lineChart(provider.anchor + QStringLiteral("-categories"),
              QStringLiteral("Category scores of %1 over the years").arg(name), provider, false);
    add(QStringLiteral("</div></div>"));

    add(QStringLiteral("<div class=\"scroll\" role=\"region\" aria-labelledby=\"%1-years\" "
                       "tabindex=\"0\"><table class=\"years\"><caption id=\"%1-years\">%2 over "
                       "the years</caption><thead><tr><th scope=\"col\">Year</th><th scope=\"col\">"
                       "Variant</th><th scope=\"col\" class=\"n\">Total</th>")
            .arg(provider.anchor, name));
    for (const CategoryColumn &column : Categories)
        add(QStringLiteral("<th scope=\"col\" class=\"n\">%1</th>")
                .arg(QLatin1String(column.label)));
    add(QStringLiteral("<th scope=\"col\" class=\"n\">Answered</th></tr></thead><tbody>"));
    for (const qsizetype index : provider.assessments) {
        const ScorecardRecord &record = m_records.at(index);
        add(QStringLiteral("<tr data-file=\"%1\"><th scope=\"row\">%2</th><td>%3</td>")
                .arg(escaped(record.file), escaped(record.year), escaped(record.variant)));
        add(numberCell("total", integer(record.total), integer(record.total)));
        add(categoryCells(record));
        add(numberCell("answered", integer(record.answered), integer(record.answered)));
        add(QStringLiteral("</tr>"));
    }
    add(QStringLiteral("</tbody></table></div>"));

    add(QStringLiteral("<table class=\"answers\"><caption>Answers of the %1 assessment</caption>"
                       "<thead><tr><th scope=\"col\">Item</th><th scope=\"col\">Answer</th>"
                       "<th scope=\"col\" class=\"n\">Points</th><th scope=\"col\">Comment</th>"
                       "</tr></thead><tbody data-file=\"%2\">")
            .arg(escaped(latest.year), escaped(latest.file)));
    for (const ScorecardRecord::Item &item : latest.items) {
        add(QStringLiteral("<tr><th scope=\"row\">%1. %2</th>")
                .arg(integer(item.number), escaped(item.description())));
        if (item.isAnswered())
            add(QStringLiteral("<td>%1</td><td class=\"n %2\" data-k=\"item%3\" data-v=\"%4\">%4 "
                               "of %5</td>")
                    .arg(escaped(item.answerText()), pointsClass(item.points), integer(item.number),
                         integer(item.points), integer(item.maxPoints)));
        else
            add(QStringLiteral("<td><em>unanswered</em></td><td class=\"n na\" data-k=\"item%1\" "
                               "data-v=\"\">\u2014</td>")
                    .arg(item.number));
        add(QStringLiteral("<td>%1</td></tr>").arg(escaped(item.comment)));
    }
    add(QStringLiteral("</tbody></table>"));

    const QList<ScorecardRecord::NextStep> steps = latest.nextSteps();
    add(QStringLiteral("<h4>Next steps</h4>"));
    if (steps.isEmpty()) {
        add(QStringLiteral("<p>No answered item has a better option to move to.</p>"));
    } else {
        add(QStringLiteral("<ol class=\"steps\">"));
        for (const ScorecardRecord::NextStep &step : steps)
            add(QStringLiteral("<li>Item %1, %2: %3 <strong>(+%4 %5)</strong></li>")
                    .arg(integer(step.item), escaped(step.description), escaped(step.optionText),
                         integer(step.gain),
                         step.gain == 1 ? QStringLiteral("point") : QStringLiteral("points")));
        add(QStringLiteral("</ol>"));
    }
    add(QStringLiteral("</section>"));
}

// The style sheet. Pure black text on every fill of the points scale keeps
// a contrast above 4.5:1, the red one included; the page's dark grey or white
// on red would not.
QString styleSheet()
{
    QString css = QStringLiteral(
        ":root{color:#1a1a1a;background:#fff;font-family:sans-serif;line-height:1.4}"
        "body{margin:0 auto;max-width:80rem;padding:1rem}"
        "table{border-collapse:collapse;margin:.5rem 0 1.5rem}"
        "caption{text-align:left;font-weight:bold;padding:.25rem 0}"
        "th,td{border:1px solid #767676;padding:.2rem .4rem;text-align:left;vertical-align:top}"
        ".n,td[data-k]{text-align:right}thead th{background:#e8e8e8}"
        "th button{font:inherit;font-weight:bold;color:inherit;background:none;border:0;"
        "padding:0;cursor:pointer;text-align:inherit}"
        "th[aria-sort=ascending] button::after{content:\" \\25B2\"}"
        "th[aria-sort=descending] button::after{content:\" \\25BC\"}"
        ".scroll{overflow-x:auto}table.heat td{text-align:center;min-width:1.7rem}"
        ".heat th[scope=row]{white-space:nowrap}"
        ".na{background:#eee}.px{background:#fff;outline:2px dashed #1a1a1a}"
        ".up{color:#0b6b1f}.down{color:#a4161a}.since{color:#4a4a4a;font-size:.85em}"
        "a{color:#0645ad}:focus-visible{outline:3px solid #0645ad;outline-offset:2px}"
        "dl.counts{display:flex;flex-wrap:wrap;gap:1rem 2rem}dl.counts dt{font-size:.9em}"
        "dl.counts dd{margin:0;font-size:1.6em;font-weight:bold}"
        ".charts{display:flex;flex-wrap:wrap;gap:1rem;align-items:flex-start}"
        "svg.chart{max-width:100%;height:auto}svg text{font-family:sans-serif;fill:#1a1a1a}"
        ".provider{border-top:2px solid #444;margin-top:2rem}"
        "#filter-box{margin:.5rem 0}nav ul{display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;"
        "list-style:none;padding:0}"
        "@media print{@page{size:A4;margin:15mm}body{max-width:none;padding:0;font-size:9pt}"
        "#filter-box,nav{display:none}.scroll{overflow:visible}a{color:inherit;"
        "text-decoration:none}.provider{break-before:page;border:0;margin:0}"
        "tr,svg,figure{break-inside:avoid}thead{display:table-header-group}"
        "th[aria-sort] button::after{content:none}}");
    for (int points = 0; points <= 4; ++points)
        css += QStringLiteral(".p%1{background:%2;color:#000}")
                   .arg(points)
                   .arg(colourOf(pointsColour(points)));
    return css;
}

// Sorting and filtering of the ranking, nothing more: every table is on the
// page without it. It adds the sort buttons and the filter itself, so that a
// reader without scripts meets no control that does nothing.
QString script()
{
    return QStringLiteral(
        "(function(){'use strict';"
        "var table=document.getElementById('ranking');if(!table)return;"
        "var body=table.tBodies[0],heads=table.tHead.rows[0].cells;"
        "function key(row,c,num){var e=row.cells[c],v=e.hasAttribute('data-sort')?"
        "e.getAttribute('data-sort'):e.hasAttribute('data-v')?e.getAttribute('data-v'):"
        "e.textContent;"
        "if(num)return v===''?null:parseFloat(v);return v;}"
        "function sortBy(c){var th=heads[c],num=th.getAttribute('data-type')==='number';"
        "var up=th.getAttribute('aria-sort')!=='ascending';"
        "var rows=Array.prototype.slice.call(body.rows);"
        "rows.sort(function(a,b){var x=key(a,c,num),y=key(b,c,num);"
        "if(x===y)return 0;if(x===null)return 1;if(y===null)return -1;"
        "var d=num?x-y:x.localeCompare(y);return up?d:-d;});"
        "rows.forEach(function(r){body.appendChild(r);});"
        "for(var i=0;i<heads.length;++i)heads[i].removeAttribute('aria-sort');"
        "th.setAttribute('aria-sort',up?'ascending':'descending');}"
        "Array.prototype.forEach.call(heads,function(th,c){"
        "var b=document.createElement('button');b.type='button';"
        "while(th.firstChild)b.appendChild(th.firstChild);th.appendChild(b);"
        "b.addEventListener('click',function(){sortBy(c);});});"
        "var box=document.getElementById('filter-box'),input=document.getElementById("
        "'ranking-filter'),status=document.getElementById('ranking-status');"
        "function filter(){var q=input.value.trim().toLowerCase(),shown=0;"
        "Array.prototype.forEach.call(body.rows,function(r){"
        "var hide=q!==''&&r.getAttribute('data-name').toLowerCase().indexOf(q)<0;"
        "r.hidden=hide;if(!hide)++shown;});"
        "status.textContent=shown+' of '+body.rows.length+' providers shown';}"
        "input.addEventListener('input',filter);box.hidden=false;})();");
}

QString sha256(const QString &text)
{
    return QStringLiteral("'sha256-%1'")
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

QByteArray PageWriter::page()
{
    const QString css = styleSheet();
    const QString js = script();
    const QString title = escaped(m_input.title);
    // Nothing may be loaded from anywhere: no file, font, picture or frame,
    // and the inline style sheet and script only by their hashes, so text
    // that slipped past the escaping still could not run.
    const QString policy = QStringLiteral("default-src 'none'; style-src %1; script-src %2; "
                                          "img-src 'none'; font-src 'none'; connect-src 'none'; "
                                          "base-uri 'none'; form-action 'none'")
                               .arg(sha256(css), sha256(js));
    m_html.reserve(1 << 20);
    add(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<meta name=\"generator\" content=\"quorval-cli dashboard\">"
                       "<title>%2</title><style>%3</style></head><body>")
            .arg(policy, title, css));
    add(QStringLiteral("<header><h1>%1</h1><p>%2 scorecard files read%3.</p></header>")
            .arg(title, integer(m_records.size()),
                 m_input.leftOut > 0
                     ? QStringLiteral(", %1 left out because they could not be read")
                           .arg(m_input.leftOut)
                     : QString()));
    add(QStringLiteral("<nav aria-label=\"Sections\"><ul><li><a href=\"#overview\">Overview</a>"
                       "</li><li><a href=\"#ranking-section\">Ranking</a></li><li><a "
                       "href=\"#heat-section\">Heat maps</a></li><li><a href=\"#weakest-section\">"
                       "Where the group is weakest</a></li><li><a href=\"#providers\">Providers"
                       "</a></li></ul></nav><main>"));
    overview();
    ranking();
    add(QStringLiteral("<section id=\"heat-section\" aria-labelledby=\"heat-h\"><h2 id=\"heat-h\">"
                       "Heat maps</h2><p>One map per variant: their items are different "
                       "questions. Each cell holds the points, filled in the colours of the "
                       "points scale (0 red, 1 orange, 2 yellow, 3 light yellow, 4 and more "
                       "white); n/a marks an unanswered item.</p>"));
    for (const QString &variant : std::as_const(m_variants))
        heatMap(variant);
    add(QStringLiteral("</section><section id=\"weakest-section\" aria-labelledby=\"weakest-h\">"
                       "<h2 id=\"weakest-h\">Where the group is weakest</h2><p>The share is of "
                       "the points the answers given reach out of the item's maximum; "
                       "unanswered items do not count as 0.</p>"));
    for (const QString &variant : std::as_const(m_variants))
        weakest(variant);
    add(QStringLiteral("</section><section id=\"providers\" aria-labelledby=\"providers-h\">"
                       "<h2 id=\"providers-h\">Providers</h2>"));
    for (const Provider &provider : m_providers)
        providerSection(provider);
    add(QStringLiteral("</section></main><script>%1</script></body></html>\n").arg(js));
    return m_html.toUtf8();
}

} // namespace

QByteArray dashboardPage(const DashboardInput &input)
{
    return PageWriter(input).page();
}
