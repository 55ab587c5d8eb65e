// The dashboard page of many scorecards: HTML written as UTF-8 bytes, its
// charts as SVG elements from the same geometry the program draws.
#include "DashboardPage.h"

#include "Catalogue.h"
#include "FileName.h"
#include "OutputTable.h"
#include "PlainText.h"
#include "RadarChart.h"
#include "ScorecardBasics.h"
#include "ScorecardRecord.h"
#include "TrendOutput.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Text from a scorecard or the catalogue, to be written escaped.
struct Escaped
{
    // Only a reference is held, not a copy. An Escaped must therefore be written within the
    // expression that made it, while the string it names still exists, as in `shown <<
    // escaped(shownName(provider.name))`.
    const QString &text;
};

// Wrapping a QString this way is what sends it to the escaping overload of Html's operator<<.
// Markup passed as char pointers or bytes is written unchanged.
Escaped escaped(const QString &text)
{
    return {text};
}

// Whole numbers written in decimal; a char is markup, a bool no number.
template <typename T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

// The page as it is written: markup and numbers go in as they are, text from
// a scorecard escaped. A page of a whole country is megabytes, so nothing is
// formed twice: no string per cell, no conversion of the whole page at the
// end.
class Html
{
public:
    // Room for `size` bytes; the pages are taken when they are written.
    void reserve(qsizetype size) { m_bytes.resize(std::max(size, m_size)); }
    // reserve() grows the buffer's size, not just its capacity, so the bytes past m_size are
    // filler. take() cuts them off before handing the buffer over and sets m_size back to 0. The
    // Html is then empty and can be written again.
    QByteArray take()
    {
        m_bytes.resize(std::exchange(m_size, 0));
        return std::move(m_bytes);
    }

    // Markup, ASCII or UTF-8.
    Html &operator<<(const char *markup)
    {
        // The markup must be NUL-terminated. strlen counts it, and the bytes are copied without
        // any escaping.
        put(markup, qsizetype(std::strlen(markup)));
        return *this;
    }
    // One byte, for example a quote closing an attribute or the '>' after numberCellStart.
    Html &operator<<(char markup)
    {
        *room(1) = markup;
        return *this;
    }
    // Bytes are copied as they are. Already escaped text, such as a provider's shownName or a
    // catalogueText result, is written through here so that it is not escaped a second time.
    Html &operator<<(QByteArrayView bytes)
    {
        put(bytes.data(), bytes.size());
        return *this;
    }
    // Forwards to the view overload, so a QByteArray is also copied without escaping.
    Html &operator<<(const QByteArray &bytes) { return *this << QByteArrayView(bytes); }
    // A 64-bit integer takes at most 20 characters in decimal, sign included, so 24 bytes always
    // hold it. The concept keeps bool and char out of this overload.
    Html &operator<<(Integer auto value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        put(digits, end - digits);
        return *this;
    }
    // In general notation with six significant digits, as QString::number.
    Html &operator<<(double value)
    {
        // Examples: 25.0 writes "25", 0.5 writes "0.5", 123.456789 writes "123.457" and 1234567.0
        // writes "1.23457e+06". SVG reads every one of these forms.
        char digits[32];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr;
        put(digits, end - digits);
        return *this;
    }
    Html &operator<<(Escaped text)
    {
        // Every Escaped goes through appendEscaped; none is copied raw.
        appendEscaped(text.text);
        return *this;
    }

private:
    // m_bytes.size() is the room held, which is usually more than the m_size bytes written.
    QByteArray m_bytes; // its first m_size bytes are written
    qsizetype m_size = 0;

    // The place for `count` more bytes, the buffer grown when they do not fit.
    char *room(qsizetype count)
    {
        // The buffer grows to twice its size or to exactly what is needed, whichever is larger.
        // Many small writes therefore cost amortised constant time. Example: with 100 bytes
        // written and 120 held, asking for 50 more grows the buffer to 240.
        if (m_size + count > m_bytes.size())
            m_bytes.resize(std::max(2 * m_bytes.size(), m_size + count));
        // The pointer returned is valid only until the next room() call, which may move the
        // buffer. Each caller fills its bytes before writing anything else.
        char *at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }
    void put(const char *bytes, qsizetype count) { std::memcpy(room(count), bytes, count); }

    // The five characters markup gives a meaning to become references, so no
    // name can open an element or end an attribute; control characters,
    // which HTML forbids, become U+FFFD.
    void appendEscaped(const QString &text)
    {
        // Most texts are printable ASCII without any of the five: copied as
        // they are, in one pass.
        const auto plainAscii = [](QChar c) {
            // Characters 0x20 to 0x7E are one byte each in UTF-8. Unless they are one of the five,
            // they can be narrowed to char unchanged.
            const char16_t u = c.unicode();
            return u >= 0x20 && u < 0x7F && u != u'&' && u != u'<' && u != u'>' && u != u'"' &&
                   u != u'\'';
        };
        if (std::all_of(text.begin(), text.end(), plainAscii)) {
            // Fast path: one byte per UTF-16 unit, claimed in a single room() call.
            char *out = room(text.size());
            for (const QChar c : text)
                *out++ = char(c.unicode());
            return;
        }
        // The scan runs on the cleaned copy, so every index below refers to `clean`, not to
        // `text`.
        const QString clean = withoutControlCharacters(text);
        // The text is written as runs between references. Example: "a&b" writes "a", then "&amp;",
        // and the final "b" after the loop.
        qsizetype plain = 0; // the start of the run not yet written
        for (qsizetype i = 0; i < clean.size(); ++i) {
            const char *reference = nullptr;
            switch (clean.at(i).unicode()) {
            case u'&':
                reference = "&amp;";
                break;
            case u'<':
                reference = "&lt;";
                break;
            case u'>':
                reference = "&gt;";
                break;
            case u'"':
                reference = "&quot;";
                break;
            case u'\'':
                reference = "&#39;";
                break;
            default:
                // Any other character stays in the current run, which is written when the next
                // reference or the end of the text is reached.
                continue;
            }
            // The run may be empty when two references follow each other, as in "<>".
            appendText(QStringView(clean).sliced(plain, i - plain));
            *this << reference;
            plain = i + 1;
        }
        // Writes the tail after the last reference, or the whole cleaned text when it holds none
        // of the five.
        appendText(QStringView(clean).sliced(plain));
    }

    // A run with any character of 0x80 or above is converted whole with toUtf8, which also joins
    // surrogate pairs. An ASCII run is copied byte for byte.
    void appendText(QStringView text)
    {
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii) {
            *this << text.toUtf8();
            return;
        }
        char *out = room(text.size());
        for (const QChar c : text)
            *out++ = char(c.unicode());
    }
};

// Only the shown text changes. Grouping keys on record.provider itself, so every file with an
// empty provider name falls into one provider.
QString shownName(const QString &provider)
{
    return provider.isEmpty() ? QStringLiteral("(no name)") : provider;
}

// The category scores in the order the ranking and the tables show them.
struct CategoryColumn
{
    // The key names the column in data-k and the label heads the tables.
    const char *key;
    const char *label;
    // A pointer to member, read as `record.*score`. For example, Categories[1] reads
    // record.technical.
    double ScorecardRecord::*score;
};

// CategoryStyles and the line charts' legend use the same index, so a category's colour, dash and
// label stay matched.
constexpr std::array<CategoryColumn, 4> Categories{{
    {"financial", "Financial", &ScorecardRecord::financial},
    {"technical", "Technical", &ScorecardRecord::technical},
    {"institutional", "Institutional", &ScorecardRecord::institutional},
    {"social", "Social", &ScorecardRecord::social},
}};

// The points-scale class of a cell: the fills of the program's points cells.
QByteArray pointsClass(int points)
{
    // pointsColour is asked only whether it defines a colour for these points. Points above 4
    // share the class "p4" (6 gives "p4"). Points without a colour get "px", the white fill with a
    // dashed outline in the style sheet.
    bool defined = false;
    pointsColour(points, &defined);
    return defined ? "p" + QByteArray::number(std::min(points, 4)) : QByteArray("px");
}

// A category score with two decimals, as summary gives it.
QByteArray hundredths(double value)
{
    // The digits and full stop are ASCII, so the Latin-1 bytes go straight into the page.
    return hundredthsText(value).toLatin1();
}

// One municipality: its assessments in the order of their years, equal years
// in the order given.
struct Provider
{
    // The raw provider name, which is also the grouping key.
    QString name;
    // The anchor is "provider-N", with N counted from 1 in the order of the names.
    QByteArray anchor;
    // Escaped once, then written as bytes wherever the name appears.
    QByteArray shownName;               // escaped
    // Indexes into the input's records, appended in the order of their year keys.
    std::vector<qsizetype> assessments; // indexes into the records

    // The last index is the latest assessment because of the year order. It needs a non-empty
    // list, and groupProviders only makes a Provider when it adds an index to it.
    qsizetype latest() const { return assessments.back(); }
    // The latest assessment of `variant`, or -1.
    qsizetype latestOf(const QString &variant, const QList<ScorecardRecord> &records) const
    {
        // Searching from the back makes the first match the latest assessment of that variant.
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
        // Starts one before the latest. Example: 2019 of variant A, 2020 of B and 2021 of A give
        // 2019 as the previous one for 2021, skipping B.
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
    // Holds references to the input and its records, so the input must outlive the writer.
    // groupProviders runs here because every section reads m_providers and m_variants.
    explicit PageWriter(const DashboardInput &input) : m_input(input), m_records(input.records())
    {
        groupProviders();
    }

    QByteArray page();

private:
    const DashboardInput &m_input;
    const QList<ScorecardRecord> &m_records;
    // Sorted by name because they are taken from a std::map keyed on the name.
    std::vector<Provider> m_providers; // by name
    // Each variant met appears once, sorted after grouping. Heat maps and weakest-item tables
    // follow this order.
    QStringList m_variants;            // met, by name
    // Keyed by the pointer, not by the text. A catalogue string at one address is escaped once;
    // equal texts at different addresses are each escaped.
    QHash<const char *, QByteArray> m_catalogueTexts;
    // The one buffer the whole page is written into.
    Html m_html;

    void groupProviders();
    // A text of the catalogue, escaped once.
    QByteArray catalogueText(const char *latin1);

    // A cell of numbers a reader (and the tests) can take back: its column
    // in data-k, the value as summary gives it in data-v where the text shown
    // says more than the number.
    template <typename Value> void numberCell(const char *key, const Value &value)
    {
        // Example: numberCell("total", 57) writes <td data-k="total">57</td>.
        m_html << "<td data-k=\"" << key << "\">" << value << "</td>";
    }
    template <typename Value> Html &numberCellStart(const char *key, const Value &value)
    {
        // Leaves the cell's start tag open after data-v's closing quote. The caller writes '>',
        // the text shown and "</td>".
        return m_html << "<td data-k=\"" << key << "\" data-v=\"" << value << '"';
    }
    void categoryCells(const ScorecardRecord &record);
    void providerLink(const Provider &provider);

    void overview();
    void totalsChart(const std::array<int, 10> &bands);
    void ranking();
    void heatMap(const QString &variant);
    void weakest(const QString &variant);
    // The items of the variant with their maxima, folded under a table.
    void itemList(const QString &variant, const Catalogue &catalogue);
    void providerSection(const Provider &provider);
    void chartParts();
    void lineChartGrid(bool totals);
    void spider(const Provider &provider, const ScorecardRecord &record);
    void lineChart(const QByteArray &id, const char *title, const Provider &provider, bool totals);
};

void PageWriter::groupProviders()
{
    // Stable by year, so that equal years keep the order given.
    std::vector<std::pair<qint64, qsizetype>> byYear;
    // One (year key, record index) pair per record.
    byYear.reserve(std::size_t(m_records.size()));
    for (qsizetype i = 0; i < m_records.size(); ++i)
        byYear.emplace_back(assessmentYearKey(m_records.at(i).year), i);
    // Only the year is compared, so for equal years the stable sort keeps the indexes in the order
    // the records were given.
    std::stable_sort(byYear.begin(), byYear.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::map<QString, Provider> byName;
    for (const auto &[year, index] : byYear) {
        const ScorecardRecord &record = m_records.at(index);
        // operator[] makes the Provider on its name's first record. Later records only append
        // their index.
        Provider &provider = byName[record.provider];
        provider.name = record.provider;
        provider.assessments.push_back(index);
        if (!m_variants.contains(record.variant))
            m_variants.append(record.variant);
    }
    // The variants are sorted by name once they have been collected.
    m_variants.sort();
    m_providers.reserve(byName.size());
    for (auto &[name, provider] : byName) {
        // The numbers follow the sorted names, so an anchor depends on the set of providers, not
        // on the order of the files.
        provider.anchor = "provider-" + QByteArray::number(qsizetype(m_providers.size()) + 1);
        // A local Html escapes the name once; take() hands its bytes to the provider.
        Html shown;
        shown << escaped(shownName(provider.name));
        provider.shownName = shown.take();
        // Moving leaves the map's entries empty, but the map is local and is dropped at the end of
        // the function.
        m_providers.push_back(std::move(provider));
    }
}

QByteArray PageWriter::catalogueText(const char *latin1)
{
    // The lookup is by the pointer's address.
    auto it = m_catalogueTexts.find(latin1);
    if (it == m_catalogueTexts.end()) {
        Html text;
        // Some catalogue texts end in a blank, which a page has no use for.
        text << escaped(QString::fromLatin1(latin1).trimmed());
        // QHash::insert returns an iterator to the new entry, which is read below.
        it = m_catalogueTexts.insert(latin1, text.take());
    }
    return it.value();
}

void PageWriter::categoryCells(const ScorecardRecord &record)
{
    for (const CategoryColumn &column : Categories)
        numberCell(column.key, hundredths(record.*column.score));
}

void PageWriter::providerLink(const Provider &provider)
{
    m_html << "<a href=\"#" << provider.anchor << "\">" << provider.shownName << "</a>";
}

void PageWriter::overview()
{
    QSet<QString> years;
    // Years are trimmed before counting, so "2020" and " 2020 " count as one year.
    for (const ScorecardRecord &record : m_records)
        years.insert(record.year.trimmed());
    std::array<int, 10> bands{};
    for (const Provider &provider : m_providers)
        ++bands[std::size_t(std::clamp(m_records.at(provider.latest()).total / 10, 0, 9))];

    m_html << "<section id=\"overview\" aria-labelledby=\"overview-h\">"
              "<h2 id=\"overview-h\">Overview</h2><dl class=\"counts\">";
    // Each count is both shown and kept in data-v, where a reader or a test can take it back.
    const auto count = [&](const char *id, const char *label, qint64 value) {
        m_html << "<div><dt>" << label << "</dt><dd id=\"" << id << "\" data-v=\"" << value << "\">"
               << value << "</dd></div>";
    };
    count("count-providers", "Providers", qint64(m_providers.size()));
    count("count-assessments", "Assessments", m_records.size());
    count("count-years", "Assessment years", years.size());
    count("count-left-out", "Files left out (refused)", m_input.leftOut);
    m_html << "</dl>";
    // The paragraph appears only when some file was refused.
    if (m_input.leftOut > 0)
        m_html << "<p id=\"left-out\">" << m_input.leftOut
               << " of the files given could not be read and are left out of this page; "
                  "quorval-cli check names them and why.</p>";
    totalsChart(bands);
    m_html << "</section>";
}

QByteArray bandLabel(std::size_t band)
{
    // Example: band 3 gives "30–39". Band 9 also holds 100, as overview() clamps it.
    return band == 9 ? QByteArray("90\u2013100")
                     : QByteArray::number(band * 10) + "\u2013" + QByteArray::number(band * 10 + 9);
}

void PageWriter::totalsChart(const std::array<int, 10> &bands)
{
    // At least 1, so the heights below never divide by zero when no provider has a total. The top
    // label then reads 1.
    const int most = std::max(1, *std::max_element(bands.begin(), bands.end()));
    constexpr int Left = 40, Top = 10, Width = 440, Height = 160;
    // 440 / 10 gives 44 pixels per band.
    constexpr int BarWidth = Width / 10;
    m_html << "<div class=\"charts\"><figure><svg class=\"chart\" viewBox=\"0 0 500 210\" "
              "width=\"500\" height=\"210\" role=\"img\" aria-labelledby=\"bands-t bands-d\">"
              "<title id=\"bands-t\">Latest totals of the providers, by band of 10 points"
              "</title><desc id=\"bands-d\">Providers per band: ";
    // The description gives every band in words for a screen reader, for example "0–9: 2; 10–19:
    // 0; …".
    for (std::size_t i = 0; i < bands.size(); ++i)
        m_html << (i ? "; " : "") << bandLabel(i) << ": " << bands[i];
    m_html << ".</desc>";
    m_html << "<line x1=\"" << Left << "\" y1=\"" << Top + Height << "\" x2=\"" << Left + Width
           << "\" y2=\"" << Top + Height << "\" stroke=\"#1a1a1a\"/>";
    m_html << "<text x=\"" << Left - 4 << "\" y=\"" << Top + 10
           << "\" text-anchor=\"end\" font-size=\"11\">" << most << "</text><text x=\"" << Left - 4
           << "\" y=\"" << Top + Height << "\" text-anchor=\"end\" font-size=\"11\">0</text>";
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int x = Left + int(i) * BarWidth;
        // Heights are scaled to the largest band, which reaches the full 160 pixels. Example: with
        // 8 in the largest band, a band of 2 gets 2 * 160 / 8 = 40. The integer division rounds
        // down.
        const int height = bands[i] * Height / most;
        // Each bar is inset 3 pixels on both sides (38 wide) and rises from the baseline at y =
        // 170.
        m_html << "<rect x=\"" << x + 3 << "\" y=\"" << Top + Height - height << "\" width=\""
               << BarWidth - 6 << "\" height=\"" << height << "\" fill=\"#2f5f98\"><title>"
               << bandLabel(i) << ": " << bands[i] << "</title></rect>";
        m_html << "<text x=\"" << x + BarWidth / 2 << "\" y=\"" << Top + Height + 14
               << "\" text-anchor=\"middle\" font-size=\"10\">" << bandLabel(i) << "</text>";
    }
    m_html << "<text x=\"" << Left + Width / 2
           << "\" y=\"204\" text-anchor=\"middle\" font-size=\"11\">Latest total</text></svg>";
    m_html << "<figcaption>Distribution of the latest totals; the table gives the same "
              "numbers.</figcaption></figure>";
    // The table repeats the chart's numbers for readers who cannot see the chart.
    m_html << "<table id=\"bands\"><caption>Providers by band of their latest total</caption>"
              "<thead><tr><th scope=\"col\">Latest total</th><th scope=\"col\" class=\"n\">"
              "Providers</th></tr></thead><tbody>";
    for (std::size_t i = 0; i < bands.size(); ++i)
        m_html << "<tr><th scope=\"row\">" << bandLabel(i) << "</th><td data-k=\"band\" data-v=\""
               << bands[i] << "\">" << bands[i] << "</td></tr>";
    m_html << "</tbody></table></div>";
}

void PageWriter::ranking()
{
    // Best first; the script lets the reader sort by any other column.
    std::vector<const Provider *> order;
    order.reserve(m_providers.size());
    for (const Provider &provider : m_providers)
        order.push_back(&provider);
    // Highest latest total first. Equal totals keep the name order of m_providers, because the
    // sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](const Provider *a, const Provider *b) {
        return m_records.at(a->latest()).total > m_records.at(b->latest()).total;
    });

    m_html << "<section id=\"ranking-section\" aria-labelledby=\"ranking-h\">"
              "<h2 id=\"ranking-h\">Ranking</h2><p>Each provider's latest assessment, best total "
              "first. The change compares it with the provider's previous assessment of the same "
              "variant.</p><div id=\"filter-box\" hidden><label for=\"ranking-filter\">Show "
              "providers whose name contains</label> <input id=\"ranking-filter\" "
              "type=\"search\" autocomplete=\"off\"> <span id=\"ranking-status\" "
              "role=\"status\"></span></div><div class=\"scroll\" role=\"region\" "
              "aria-labelledby=\"ranking-h\" tabindex=\"0\"><table id=\"ranking\"><caption>"
              "Providers by their latest total</caption><thead><tr>";
    // Number columns get the "n" class and data-type "number", which the script reads to compare
    // them as numbers. Only Total is marked as sorted descending, which matches the order the rows
    // are written in.
    const auto header = [&](const char *label, bool number, const char *sort = nullptr) {
        m_html << "<th scope=\"col\"" << (number ? " class=\"n\"" : "") << " data-type=\""
               << (number ? "number" : "text") << '"';
        if (sort)
            m_html << " aria-sort=\"" << sort << '"';
        m_html << '>' << label << "</th>";
    };
    header("Provider", false);
    header("Variant", false);
    header("Year", false);
    header("Total", true, "descending");
    header("Change", true);
    for (const CategoryColumn &column : Categories)
        header(column.label, true);
    header("Answered", true);
    m_html << "</tr></thead><tbody>";
    for (const Provider *provider : order) {
        const ScorecardRecord &record = m_records.at(provider->latest());
        const qsizetype previous = provider->previous(m_records);
        // data-name holds the escaped shown name. The browser decodes it again when the script's
        // filter reads it with getAttribute.
        m_html << "<tr data-file=\"" << escaped(FileName::shown(record.file)) << "\" data-name=\""
               << provider->shownName << "\"><th scope=\"row\" data-sort=\"" << provider->shownName
               << "\">";
        providerLink(*provider);
        // The year cell's data-sort holds the year key, so the script sorts years by that key and
        // not by their text.
        m_html << "</th><td>" << escaped(record.variant) << "</td><td data-sort=\""
               << assessmentYearKey(record.year) << "\">" << escaped(record.year) << "</td>";
        numberCell("total", record.total);
        // With no earlier assessment of the same variant, data-v is empty. The script reads that
        // as null and puts those rows last in either direction.
        if (previous < 0) {
            m_html << "<td data-k=\"change\" data-v=\"\"><abbr title=\"no earlier assessment of "
                      "this variant\">\u2014</abbr></td>";
        } else {
            const ScorecardRecord &earlier = m_records.at(previous);
            // Example: 62 against 55 shows "▲ +7". 50 against 55 shows "▼ −5", with a minus sign
            // and the absolute value, while data-v keeps the signed -5 for sorting.
            const int change = record.total - earlier.total;
            numberCellStart("change", change)
                << " data-previous=\"" << escaped(FileName::shown(earlier.file))
                << "\"><span class=\""
                << (change > 0   ? "up\">\u25B2 +"
                    : change < 0 ? "down\">\u25BC \u2212"
                                 : "same\">= ")
                << std::abs(change) << "</span> <span class=\"since\">since "
                << escaped(earlier.year) << "</span></td>";
        }
        categoryCells(record);
        // Shown as "answered of item count", for example "18 of 25", and sorted by the answered
        // count in data-v.
        numberCellStart("answered", record.answered)
            << '>' << record.answered << " of " << record.items.size() << "</td></tr>";
    }
    m_html << "</tbody></table></div></section>";
}

void PageWriter::heatMap(const QString &variant)
{
    const Catalogue *catalogue = findCatalogue(variant);
    // A variant without a catalogue gets no heat map and no item list.
    if (!catalogue)
        return;
    // The id comes from the lowercased variant, with "-h" added for the heading that labels the
    // scroll region.
    const QByteArray id = "heat-" + variant.toLower().toUtf8();
    m_html << "<h3 id=\"" << id << "-h\">" << escaped(variant)
           << "</h3><div class=\"scroll\" role=\"region\" aria-labelledby=\"" << id
           << "-h\" tabindex=\"0\"><table class=\"heat\" id=\"" << id
           << "\"><caption>Points of each item in each provider's latest " << escaped(variant)
           << " assessment (the items' descriptions follow the map)</caption><thead>"
              "<tr><th scope=\"col\">Provider</th>";
    // One column per catalogue item. Its abbr title gives the description and the maximum points.
    for (const CatalogueItem &item : catalogue->items)
        m_html << "<th scope=\"col\" class=\"n\"><abbr title=\"" << catalogueText(item.description)
               << " (at most " << item.maxPoints << ")\">" << item.number << "</abbr></th>";
    m_html << "</tr></thead><tbody>";
    for (const Provider &provider : m_providers) {
        // Each row is the provider's latest assessment of this variant, which may be older than
        // its overall latest. Providers without one get no row.
        const qsizetype index = provider.latestOf(variant, m_records);
        if (index < 0)
            continue;
        const ScorecardRecord &record = m_records.at(index);
        m_html << "<tr data-file=\"" << escaped(FileName::shown(record.file))
               << "\"><th scope=\"row\">";
        providerLink(provider);
        m_html << " <span class=\"since\">" << escaped(record.year) << "</span></th>";
        // One cell per item of the record. DashboardInput::add keeps the items of exactly this
        // assessment.
        for (const ScorecardRecord::Item &item : record.items) {
            // An item with points is filled by pointsClass. One without points gets the grey "na"
            // cell with an empty data-v.
            if (item.hasPoints())
                m_html << "<td class=\"" << pointsClass(item.points) << "\" data-k=\"item"
                       << item.number << "\">" << item.points << "</td>";
            else
                m_html << "<td class=\"na\" data-k=\"item" << item.number
                       << "\" data-v=\"\"><abbr title=\"unanswered\">n/a</abbr></td>";
        }
        m_html << "</tr>";
    }
    m_html << "</tbody></table></div>";
    // The folded list of the items' descriptions follows each map.
    itemList(variant, *catalogue);
}

void PageWriter::weakest(const QString &variant)
{
    const Catalogue *catalogue = findCatalogue(variant);
    if (!catalogue)
        return;
    // One tally per catalogue item over the providers' latest answers: how many answered, the
    // points summed, how many reached the maximum, and how often each of options 1 to 5 was
    // chosen.
    struct ItemShare
    {
        const CatalogueItem *item;
        int answered = 0;
        int points = 0;
        int atMaximum = 0;
        std::array<int, 5> chosen{};
    };
    std::vector<ItemShare> shares;
    // Item number n is counted into shares[n - 1], in catalogue order.
    for (const CatalogueItem &item : catalogue->items)
        shares.push_back({&item});
    int providers = 0;
    for (const Provider &provider : m_providers) {
        const qsizetype index = provider.latestOf(variant, m_records);
        if (index < 0)
            continue;
        ++providers;
        for (const ScorecardRecord::Item &item : m_records.at(index).items) {
            // Unanswered items and numbers outside 1 to the catalogue's item count are skipped.
            if (!item.isAnswered() || item.number < 1 || std::size_t(item.number) > shares.size())
                continue;
            ItemShare &share = shares[std::size_t(item.number - 1)];
            ++share.answered;
            share.points += item.points;
            share.atMaximum += item.points >= item.maxPoints ? 1 : 0;
            // Choices above option 5 still count in the other figures, but not among the options
            // chosen.
            if (item.selected <= 5)
                ++share.chosen[std::size_t(item.selected - 1)];
        }
    }
    // An unanswered item is not a weak one: the share is of the answers given,
    // and items nobody answered come last.
    const auto ratio = [](const ItemShare &share) {
        // Example: three answers with 5 points in all, at most 4 each, give 5 / 12 ≈ 0.42. An item
        // nobody answered gets 2.0, which sorts it after items whose answers all reach their
        // maximum (1.0).
        return share.answered == 0
                   ? 2.0
                   : double(share.points) / (double(share.answered) * share.item->maxPoints);
    };
    // Equal shares keep catalogue order.
    std::stable_sort(shares.begin(), shares.end(),
                     [&](const ItemShare &a, const ItemShare &b) { return ratio(a) < ratio(b); });

    const QByteArray id = "weakest-" + variant.toLower().toUtf8();
    // The caption counts only the providers with an assessment of this variant, in the singular
    // for one.
    m_html << "<div class=\"scroll\" role=\"region\" aria-labelledby=\"" << id
           << "-c\" tabindex=\"0\"><table id=\"" << id << "\"><caption id=\"" << id << "-c\">"
           << escaped(variant) << ": items by the share of their maximum the " << providers
           << (providers == 1 ? " provider's" : " providers'")
           << " latest answers reach, lowest first</caption><thead><tr><th "
              "scope=\"col\">Item</th><th scope=\"col\" class=\"n\">Share of maximum</th><th "
              "scope=\"col\" class=\"n\">Answered</th><th scope=\"col\" class=\"n\">At the "
              "maximum</th><th scope=\"col\">Answer most chose</th></tr></thead><tbody>";
    for (const ItemShare &share : shares) {
        m_html << "<tr data-item=\"" << share.item->number << "\"><th scope=\"row\">"
               << share.item->number << ". " << catalogueText(share.item->description) << "</th>";
        if (share.answered == 0) {
            m_html << "<td data-k=\"share\" data-v=\"\">no answers</td>";
        } else {
            // The same share as a percentage. Example: 5 / 12 gives 41.67, shown as 42%. A value
            // exactly half-way rounds to even, so 12.5 gives 12.
            const int percent =
                roundHalfEven(100.0 * share.points / (share.answered * share.item->maxPoints));
            numberCellStart("share", percent) << '>' << percent << "%</td>";
        }
        numberCellStart("answered", share.answered)
            << '>' << share.answered << " of " << providers << "</td>";
        numberCellStart("at-maximum", share.atMaximum) << '>' << share.atMaximum << "</td>";
        // max_element returns the first of equal counts, so a tie goes to the lower option number.
        const auto most = std::max_element(share.chosen.begin(), share.chosen.end());
        // No choice among options 1 to 5 was counted, so a dash is shown.
        if (*most == 0) {
            m_html << "<td>\u2014</td>";
        } else {
            const std::size_t option = std::size_t(most - share.chosen.begin());
            // data-v holds the option's number from 1; the text shows the option, the number of
            // providers who chose it and its points.
            numberCellStart("most-chosen", option + 1)
                << '>' << catalogueText(share.item->options[option].text)
                << " <span class=\"since\">(" << *most
                << (*most == 1 ? " provider, " : " providers, ")
                << share.item->options[option].points
                << (share.item->options[option].points == 1 ? " point)" : " points)")
                << "</span></td>";
        }
        m_html << "</tr>";
    }
    m_html << "</tbody></table></div>";
    itemList(variant, *catalogue);
}

// The vertices of a ring or the data polygon, without the closing one.
void polygonPoints(Html &html, const RadarPolygon &polygon)
{
    // The last vertex repeats the first and is left out. Pairs are written as "x,y" separated by
    // spaces, in the form that both an SVG polygon and a path's implicit line-tos accept.
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i)
        html << (i ? " " : "") << polygon[i].x() << ',' << polygon[i].y();
}

// What the charts of every provider share, once on the page: the spider
// diagram's background, rings and axes under the data and its labels above
// it, and the line charts' grids.
void PageWriter::itemList(const QString &variant, const Catalogue &catalogue)
{
    // The ol numbers the entries by their place in the catalogue's list of items.
    m_html << "<details><summary>Items of the " << escaped(variant) << " scorecard</summary><ol>";
    for (const CatalogueItem &item : catalogue.items)
        m_html << "<li>" << catalogueText(item.description) << " (at most " << item.maxPoints
               << ")</li>";
    m_html << "</ol></details>";
}

void PageWriter::chartParts()
{
    using namespace RadarChart;
    // Geometry for default scores is taken only for its rings. Each spider() draws its own data
    // polygon over this grid.
    const RadarGeometry geometry = radarGeometry(CategoryScores{});
    m_html << "<svg class=\"parts\" width=\"0\" height=\"0\"><symbol id=\"spider-grid\">"
              "<rect width=\""
           << ImageSize << "\" height=\"" << ImageSize << "\" fill=\"#fff\"/><path d=\"";
    for (const RadarPolygon &ring : geometry.rings) {
        // Every ring becomes one closed subpath "M x,y x,y … Z" of a single path element.
        m_html << 'M';
        polygonPoints(m_html, ring);
        m_html << 'Z';
    }
    m_html << "\" fill=\"none\" stroke=\"#8a8a8a\"/>";
    const RadarPolygon &outer = geometry.rings.front();
    // Joining outer vertices 0 to 2 and 1 to 3 draws the two axes across the centre.
    for (std::size_t i = 0; i < 2; ++i)
        m_html << "<line x1=\"" << outer[i].x() << "\" y1=\"" << outer[i].y() << "\" x2=\""
               << outer[i + 2].x() << "\" y2=\"" << outer[i + 2].y() << "\" stroke=\"#1a1a1a\"/>";
    m_html << "</symbol><symbol id=\"spider-labels\">";
    // The labels where the program puts them: Financial above, Institutional
    // below, Social left and Technical right of the outer ring.
    const auto label = [&](Category category, int x, int y, const char *anchor) {
        // The label text comes from categoryLabel and is escaped; the coordinates are offsets from
        // Centre and OuterRadius.
        m_html << "<text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor
               << "\" font-size=\"18\">" << escaped(categoryLabel(category)) << "</text>";
    };
    label(Category::Financial, Centre, Centre - OuterRadius - 16, "middle");
    label(Category::Institutional, Centre, Centre + OuterRadius + 34, "middle");
    label(Category::Social, Centre - OuterRadius - 12, Centre + 6, "end");
    label(Category::Technical, Centre + OuterRadius + 12, Centre + 6, "start");
    // The whole numbers of the scale, 1 to 4.
    for (int ring = 2; ring <= RingCount; ring += 2)
        m_html << "<text x=\"" << Centre + 5 << "\" y=\"" << Centre - ring * RingStep - 3
               << "\" font-size=\"12\" fill=\"#333\">" << ring * 0.5 << "</text>";
    m_html << "</symbol>";
    // Both grids are defined in the same hidden svg. Its size is 0 and the style sheet positions
    // it absolutely, so it takes no room on the page.
    lineChartGrid(true);
    lineChartGrid(false);
    m_html << "</svg>";
}

void PageWriter::spider(const Provider &provider, const ScorecardRecord &record)
{
    using namespace RadarChart;
    const RadarGeometry geometry = radarGeometry(
        CategoryScores{record.financial, record.technical, record.institutional, record.social});
    // The id comes from the anchor, for example "provider-3-spider"; each provider has one spider,
    // so the ids are unique.
    const QByteArray id = provider.anchor + "-spider";
    m_html << "<svg class=\"chart\" viewBox=\"0 0 " << ImageSize << ' ' << ImageSize
           << "\" width=\"320\" height=\"320\" role=\"img\" aria-labelledby=\"" << id << "-t " << id
           << "-d\"><title id=\"" << id << "-t\">Spider diagram of " << provider.shownName << ", "
           << escaped(record.year) << "</title><desc id=\"" << id << "-d\">";
    // The description gives the four scores as summary does, for example "Financial 2.50;
    // Technical 3.00; …".
    for (const CategoryColumn &column : Categories)
        m_html << column.label << ' ' << hundredths(record.*column.score) << "; ";
    // The order sets the stacking: grid first, then the data polygon, then the labels on top.
    m_html << "on a scale of 0 to 4.</desc><use href=\"#spider-grid\"/><polygon points=\"";
    polygonPoints(m_html, geometry.data);
    m_html << "\" fill=\"#ff0000\" fill-opacity=\"0.55\" stroke=\"#b00000\" "
              "stroke-width=\"2\"/><use href=\"#spider-labels\"/></svg>";
}

// Line styles that tell the four categories apart without colour.
struct SeriesStyle
{
    const char *colour;
    const char *dash;
};
// Indexed like Categories. The first style has no dash, so its line is solid.
constexpr std::array<SeriesStyle, 4> CategoryStyles{{
    {"#1f4e99", ""},
    {"#a4161a", "8 4"},
    {"#0b6b1f", "2 4"},
    {"#6a3d9a", "10 4 2 4"},
}};

void dashAttribute(Html &html, const SeriesStyle &style)
{
    // An empty dash writes no attribute at all.
    if (*style.dash)
        html << " stroke-dasharray=\"" << style.dash << '"';
}

// The place of the line charts' plot, and the height of a value in it when
// `top` is at its top.
constexpr int PlotLeft = 44, PlotTop = 14, PlotWidth = 420, PlotHeight = 150;

int plotY(double value, double top)
{
    // The value is clamped to 0 to top and scaled to 150 pixels above the baseline at y = 164.
    // Example: a total of 60 out of 100 gives 164 − 90 = 74. A category score of 5 is clamped to 4
    // and gives 14.
    return PlotTop + PlotHeight - roundHalfEven(std::clamp(value, 0.0, top) / top * PlotHeight);
}

// The grid and scale of the totals' or the categories' line charts, the
// same in every provider's, and the categories' legend.
void PageWriter::lineChartGrid(bool totals)
{
    // The scale is 0 to 100 for totals and 0 to 4 for categories, with lines at each quarter: 0,
    // 25, 50, 75, 100 or 0, 1, 2, 3, 4.
    const double top = totals ? 100.0 : 4.0;
    m_html << "<symbol id=\"" << (totals ? "totals" : "categories") << "-grid\">";
    for (int step = 0; step <= 4; ++step) {
        const double value = top * step / 4;
        const int y = plotY(value, top);
        m_html << "<line x1=\"" << PlotLeft << "\" y1=\"" << y << "\" x2=\"" << PlotLeft + PlotWidth
               << "\" y2=\"" << y << "\" stroke=\"#d0d0d0\"/><text x=\"" << PlotLeft - 4
               << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" font-size=\"11\">" << value
               << "</text>";
    }
    // Only the categories' grid gets the legend: four entries 110 pixels apart at y = 214, which
    // is why lineChart makes those charts 230 high instead of 200.
    for (std::size_t c = 0; !totals && c < Categories.size(); ++c) {
        const int legendX = PlotLeft + int(c) * 110;
        m_html << "<line x1=\"" << legendX << "\" y1=\"214\" x2=\"" << legendX + 28
               << "\" y2=\"214\" stroke=\"" << CategoryStyles[c].colour << "\" stroke-width=\"2\"";
        dashAttribute(m_html, CategoryStyles[c]);
        m_html << "/><text x=\"" << legendX + 32 << "\" y=\"218\" font-size=\"11\">"
               << Categories[c].label << "</text>";
    }
    m_html << "</symbol>";
}

void PageWriter::lineChart(const QByteArray &id, const char *title, const Provider &provider,
                           bool totals)
{
    const double top = totals ? 100.0 : 4.0;
    const int count = int(provider.assessments.size());
    const auto x = [&](int i) {
        // One assessment is placed at the centre, x = 254. Otherwise the assessments are spread
        // evenly from 44 to 464; three give 44, 254 and 464.
        return count == 1 ? PlotLeft + PlotWidth / 2 : PlotLeft + i * PlotWidth / (count - 1);
    };
    m_html << "<svg class=\"chart\" viewBox=\"0 0 520 " << (totals ? 200 : 230)
           << "\" width=\"520\" height=\"" << (totals ? 200 : 230)
           << "\" role=\"img\" aria-labelledby=\"" << id << "-t\"><title id=\"" << id << "-t\">"
           << title << provider.shownName
           << " over the years (the table of the years gives the numbers)</title><use href=\"#"
           << (totals ? "totals" : "categories") << "-grid\"/>";
    m_html << "<g text-anchor=\"middle\" font-size=\"10\">";
    // One year label under each point, in the order of the assessments.
    for (int i = 0; i < count; ++i)
        m_html << "<text x=\"" << x(i) << "\" y=\"" << PlotTop + PlotHeight + 16 << "\">"
               << escaped(m_records.at(provider.assessments[std::size_t(i)]).year) << "</text>";
    m_html << "</g>";
    // One polyline per series. valueOf reads the plotted number from each record.
    const auto series = [&](const auto &valueOf, const SeriesStyle &style) {
        m_html << "<polyline points=\"";
        for (int i = 0; i < count; ++i)
            m_html << (i ? " " : "") << x(i) << ','
                   << plotY(valueOf(m_records.at(provider.assessments[std::size_t(i)])), top);
        m_html << "\" fill=\"none\" stroke=\"" << style.colour << "\" stroke-width=\"2\"";
        dashAttribute(m_html, style);
        m_html << "/>";
        // A line needs two points; one assessment is a dot.
        if (count == 1)
            m_html << "<circle cx=\"" << x(0) << "\" cy=\""
                   << plotY(valueOf(m_records.at(provider.assessments.front())), top)
                   << "\" r=\"4\" fill=\"" << style.colour << "\"/>";
    };
    // The totals chart has one series in the first style. The categories chart has one series per
    // category, in the style of the same index.
    if (totals) {
        series([](const ScorecardRecord &record) { return double(record.total); },
               CategoryStyles[0]);
    } else {
        for (std::size_t c = 0; c < Categories.size(); ++c) {
            const auto score = Categories[c].score;
            series([score](const ScorecardRecord &record) { return record.*score; },
                   CategoryStyles[c]);
        }
    }
    m_html << "</svg>";
}

void PageWriter::providerSection(const Provider &provider)
{
    // The section shows the overall latest assessment, whatever its variant.
    const ScorecardRecord &latest = m_records.at(provider.latest());
    const QByteArray &name = provider.shownName;
    m_html << "<section class=\"provider\" id=\"" << provider.anchor << "\" aria-labelledby=\""
           << provider.anchor << "-h\"><h3 id=\"" << provider.anchor << "-h\">" << name
           << "</h3><p>" << escaped(latest.variant) << " scorecard; latest assessment "
           << escaped(latest.year);
    // The details appear only when they are not blank after trimming.
    if (const QString details = latest.details.trimmed(); !details.isEmpty())
        m_html << ", " << escaped(details);
    m_html << ". <a href=\"#ranking-section\">Back to the ranking</a></p><div class=\"charts\">";
    spider(provider, latest);
    m_html << "<div>";
    lineChart(provider.anchor + "-totals", "Total of ", provider, true);
    lineChart(provider.anchor + "-categories", "Category scores of ", provider, false);
    m_html << "</div></div>";

    m_html << "<div class=\"scroll\" role=\"region\" aria-labelledby=\"" << provider.anchor
           << "-years\" tabindex=\"0\"><table class=\"years\"><caption id=\"" << provider.anchor
           << "-years\">" << name
           << " over the years</caption><thead><tr><th scope=\"col\">Year</th><th scope=\"col\">"
              "Variant</th><th scope=\"col\" class=\"n\">Total</th>";
    for (const CategoryColumn &column : Categories)
        m_html << "<th scope=\"col\" class=\"n\">" << column.label << "</th>";
    m_html << "<th scope=\"col\" class=\"n\">Answered</th></tr></thead><tbody>";
    // The years table lists every assessment in year order. Earlier ones still hold their totals
    // and scores after add() has cleared their items.
    for (const qsizetype index : provider.assessments) {
        const ScorecardRecord &record = m_records.at(index);
        m_html << "<tr data-file=\"" << escaped(FileName::shown(record.file))
               << "\"><th scope=\"row\">" << escaped(record.year) << "</th><td>"
               << escaped(record.variant) << "</td>";
        numberCell("total", record.total);
        categoryCells(record);
        numberCell("answered", record.answered);
        m_html << "</tr>";
    }
    m_html << "</tbody></table></div>";

    m_html << "<table class=\"answers\"><caption>Answers of the " << escaped(latest.year)
           << " assessment</caption><thead><tr><th scope=\"col\">Item</th><th scope=\"col\">"
              "Answer</th><th scope=\"col\" class=\"n\">Points</th><th scope=\"col\">Comment</th>"
              "</tr></thead><tbody data-file=\""
           << escaped(FileName::shown(latest.file)) << "\">";
    // Only the latest assessment's answers are shown. DashboardInput::add keeps this one's items,
    // because the latest overall is also the latest of its provider and variant.
    for (const ScorecardRecord::Item &item : latest.items) {
        m_html << "<tr><th scope=\"row\">" << item.number << ". "
               << (item.entry ? catalogueText(item.entry->description) : QByteArray()) << "</th>";
        // The option's text is written only when the chosen number is within the entry's option
        // count; otherwise the cell is left empty.
        if (item.isAnswered())
            m_html << "<td>"
                   << (item.selected <= item.entry->optionCount
                           ? catalogueText(item.entry->options[std::size_t(item.selected - 1)].text)
                           : QByteArray())
                   << "</td>";
        else
            m_html << "<td><em>unanswered</em></td>";
        if (item.hasPoints())
            m_html << "<td class=\"n " << pointsClass(item.points) << "\" data-k=\"item"
                   << item.number << "\" data-v=\"" << item.points << "\">" << item.points << " of "
                   << item.maxPoints << "</td>";
        else
            m_html << "<td class=\"n na\" data-k=\"item" << item.number
                   << "\" data-v=\"\">\u2014</td>";
        m_html << "<td>" << escaped(item.comment) << "</td></tr>";
    }
    m_html << "</tbody></table>";

    // The steps come from nextSteps(); with none, a sentence takes the list's place.
    const QList<ScorecardRecord::NextStep> steps = latest.nextSteps();
    m_html << "<h4>Next steps</h4>";
    if (steps.isEmpty()) {
        m_html << "<p>No answered item has a better option to move to.</p>";
    } else {
        m_html << "<ol class=\"steps\">";
        for (const ScorecardRecord::NextStep &step : steps)
            m_html << "<li>Item " << step.item << ", " << escaped(step.description) << ": "
                   << escaped(step.optionText) << " <strong>(+" << step.gain << ' '
                   << (step.gain == 1 ? "point" : "points") << ")</strong></li>";
        m_html << "</ol>";
    }
    m_html << "</section>";
}
// The style sheet. Pure black text on every fill of the points scale keeps
// a contrast above 4.5:1, the red one included; the page's dark grey or white
// on red would not.
QByteArray styleSheet()
{
    QByteArray css(
        ":root{color:#1a1a1a;background:#fff;font-family:sans-serif;line-height:1.4}"
        "body{margin:0 auto;max-width:80rem;padding:1rem}"
        "table{border-collapse:collapse;margin:.5rem 0 1.5rem}"
        "caption{text-align:left;font-weight:bold;padding:.25rem 0}"
        "th,td{border:1px solid #767676;padding:.2rem .4rem;text-align:left;vertical-align:top}"
        // A long word (a path, an address) wraps rather than running off the
        // window or the paper; numbers stay whole.
        "th,td,caption,h1,h2,h3,h4,p,li,dd{overflow-wrap:anywhere}"
        ".n,td[data-k],#ranking td{overflow-wrap:normal}.n,td[data-k]{text-align:right}"
        "thead th{background:#e8e8e8}"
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
        "svg.chart{max-width:100%;height:auto}svg.parts{position:absolute}svg "
        "text{font-family:sans-serif;fill:#1a1a1a}"
        // The heat maps, the weakest items and each provider's details are
        // laid out when they come near the window, not all before the page
        // shows; the sizes are about theirs for a few hundred providers.
        "#heat-section,#weakest-section{content-visibility:auto;"
        "contain-intrinsic-size:auto 4000px}"
        ".provider{content-visibility:auto;contain-intrinsic-size:auto 2800px;"
        "border-top:2px solid #444;margin-top:2rem}"
        "#filter-box{margin:.5rem 0}nav ul{display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;"
        "list-style:none;padding:0}"
        "@media print{@page{size:A4;margin:15mm}body{max-width:none;padding:0;font-size:9pt}"
        "#filter-box,nav{display:none}.scroll{overflow:visible}a{color:inherit;"
        "text-decoration:none}.provider{break-before:page;border:0;margin:0}"
        "section{content-visibility:visible}"
        // On paper the lists of items are open: nobody can unfold them there.
        "details::details-content{content-visibility:visible;display:block}"
        "tr,svg,figure{break-inside:avoid}thead{display:table-header-group}"
        // A heat map takes the width of the paper, whatever its provider names.
        "th,td{padding:.1rem .25rem}#ranking{font-size:8pt}"
        "table.heat{table-layout:fixed;width:100%;font-size:7pt}"
        ".heat thead th:first-child{width:22%}.heat th[scope=row]{white-space:normal}"
        "table.heat td,.heat thead th{min-width:0;padding:.1rem 0;text-align:center}"
        "th[aria-sort] button::after{content:none}}");
    // The classes .p0 to .p4 take their fills from pointsColour. The colour's low 24 bits become
    // lowercase hex padded to 6 digits, so 0xff00 becomes "00ff00".
    for (int points = 0; points <= 4; ++points)
        css += ".p" + QByteArray::number(points) + "{background:#" +
               QByteArray::number(rgbFromBgr(pointsColour(points)) & 0xFFFFFFu, 16)
                   .rightJustified(6, '0') +
               ";color:#000}";
    return css;
}

// Sorting and filtering of the ranking, nothing more: every table is on the
// page without it. It adds the sort buttons and the filter itself, so that a
// reader without scripts meets no control that does nothing. One listener on
// the table's head serves every sort button, and nothing in it reads the
// layout, so the page's load does not wait on it. Text compares the numbers
// in it as numbers: years 99, 2010, 10000; "Ward 9" before "Ward 10".
QByteArray script()
{
    // key() reads a cell's data-sort, then its data-v, then its text. An empty numeric value
    // counts as null and sorts last. A click sorts the column ascending unless it is already
    // ascending, so the first click on Total, which starts descending, sorts it ascending. The
    // filter box is shown only once the script has run.
    return QByteArray(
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
        "var d=num?x-y:x.localeCompare(y,undefined,{numeric:true});return up?d:-d;});"
        "rows.forEach(function(r){body.appendChild(r);});"
        "for(var i=0;i<heads.length;++i)heads[i].removeAttribute('aria-sort');"
        "th.setAttribute('aria-sort',up?'ascending':'descending');}"
        "Array.prototype.forEach.call(heads,function(th){"
        "var b=document.createElement('button');b.type='button';"
        "while(th.firstChild)b.appendChild(th.firstChild);th.appendChild(b);});"
        "table.tHead.addEventListener('click',function(e){var b=e.target.closest('button');"
        "if(b)sortBy(b.parentNode.cellIndex);});"
        "var box=document.getElementById('filter-box'),input=document.getElementById("
        "'ranking-filter'),status=document.getElementById('ranking-status');"
        "function filter(){var q=input.value.trim().toLowerCase(),shown=0;"
        "Array.prototype.forEach.call(body.rows,function(r){"
        "var hide=q!==''&&r.getAttribute('data-name').toLowerCase().indexOf(q)<0;"
        "r.hidden=hide;if(!hide)++shown;});"
        "status.textContent=shown+' of '+body.rows.length+' providers shown';}"
        "input.addEventListener('input',filter);box.hidden=false;})();");
}

QByteArray sha256(const QByteArray &text)
{
    // The base64 SHA-256 digest in quotes, the form of a Content-Security-Policy hash source.
    return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
}

QByteArray PageWriter::page()
{
    // The exact bytes hashed for the policy are the bytes placed in the style and script elements.
    // If they ever differed, the browser would refuse to apply them.
    const QByteArray css = styleSheet();
    const QByteArray js = script();
    // About what a provider's section, its assessments and the tables of the
    // whole group take.
    m_html.reserve(16384 + 16384 * qsizetype(m_providers.size()) + 1024 * m_records.size());
    // Nothing may be loaded from anywhere: no file, font, picture or frame,
    // and the inline style sheet and script only by their hashes, so text
    // that slipped past the escaping still could not run.
    m_html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
              "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
              "style-src "
           << sha256(css) << "; script-src " << sha256(js)
           << "; img-src 'none'; font-src 'none'; connect-src 'none'; base-uri 'none'; "
              "form-action 'none'\"><meta name=\"viewport\" content=\"width=device-width, "
              "initial-scale=1\"><meta name=\"generator\" content=\"quorval-cli dashboard\">"
              "<title>"
           << escaped(m_input.title) << "</title><style>" << css << "</style></head><body>";
    // The header line uses the singular for one file read.
    m_html << "<header><h1>" << escaped(m_input.title) << "</h1><p>" << m_records.size()
           << (m_records.size() == 1 ? " scorecard file read" : " scorecard files read");
    if (m_input.leftOut > 0)
        m_html << ", " << m_input.leftOut
               << (m_input.leftOut == 1 ? " left out because it could not be read"
                                        : " left out because they could not be read");
    m_html << ".</p></header>";
    m_html << "<nav aria-label=\"Sections\"><ul><li><a href=\"#overview\">Overview</a></li>"
              "<li><a href=\"#ranking-section\">Ranking</a></li><li><a href=\"#heat-section\">"
              "Heat maps</a></li><li><a href=\"#weakest-section\">Where the group is weakest"
              "</a></li><li><a href=\"#providers\">Providers</a></li></ul></nav><main>";
    overview();
    ranking();
    m_html << "<section id=\"heat-section\" aria-labelledby=\"heat-h\"><h2 id=\"heat-h\">"
              "Heat maps</h2><p>One map per variant: their items are different questions. Each "
              "cell holds the points, filled in the colours of the points scale (0 red, 1 "
              "orange, 2 yellow, 3 light yellow, 4 and more white); n/a marks an unanswered "
              "item.</p>";
    // One heat map per variant, in name order.
    for (const QString &variant : std::as_const(m_variants))
        heatMap(variant);
    m_html << "</section><section id=\"weakest-section\" aria-labelledby=\"weakest-h\">"
              "<h2 id=\"weakest-h\">Where the group is weakest</h2><p>The share is of the "
              "points the answers given reach out of the item's maximum; unanswered items do "
              "not count as 0.</p>";
    for (const QString &variant : std::as_const(m_variants))
        weakest(variant);
    m_html << "</section><section id=\"providers\" aria-labelledby=\"providers-h\">"
              "<h2 id=\"providers-h\">Providers</h2>";
    // The shared symbols are written only when a provider exists to use them.
    if (!m_providers.empty())
        chartParts();
    for (const Provider &provider : m_providers)
        providerSection(provider);
    // The script sits at the end of the body, so the ranking table already exists when it runs.
    m_html << "</section></main><script>" << js << "</script></body></html>\n";
    return m_html.take();
}

} // namespace

// The latest record of each provider and variant pair is kept whole. When a pair's record is
// replaced, the one that loses has its items, contacts and details cleared. Example: 2021 then
// 2020 for one pair clears the newly added 2020; 2020 then 2021 clears the 2020 already held.
void DashboardInput::add(ScorecardRecord record)
{
    // The page shows the items of each provider's latest assessment of each
    // variant only. The answers and comments of the others are let go as the
    // files are read, so that a country's files do not all stay in memory.
    const qsizetype index = m_records.size();
    const qint64 year = assessmentYearKey(record.year);
    const auto [latest, first] =
        m_latest.try_emplace({record.provider, record.variant}, Latest{index, year});
    m_records.append(std::move(record));
    // The first record of a pair keeps everything and is not compared with anything.
    if (first)
        return;
    // Of equal years the one given later is the later one, as on the page.
    qsizetype earlier = index;
    // With ">=", a record with the same year key given later replaces the latest. This matches the
    // stable year sort of groupProviders.
    if (year >= latest->second.year)
        earlier = std::exchange(latest->second, Latest{index, year}).index;
    // The reference is taken after the append, so it stays valid.
    ScorecardRecord &kept = m_records[earlier];
    kept.items = {};
    kept.contacts = {};
    kept.details = {};
}

QByteArray dashboardPage(const DashboardInput &input)
{
    // A PageWriter is made for each call and lives only while this page is written.
    return PageWriter(input).page();
}
