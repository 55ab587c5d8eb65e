// Layout of the assessment and comparison reports.
#include "AssessmentReport.h"

#include "PageFrame.h"
#include "RadarChart.h"
#include "ReportBlocks.h"
#include "ReportSection.h"
#include "ReportTable.h"
#include "ScorecardComparison.h"
#include "ScorecardRecord.h"

#include <QLocale>
#include <QPainter>

namespace {

const QColor Highlight = QColor(rgbFromBgr(HighlightColour));
const QColor White(Qt::white);

CategoryScores scoresOf(const ScorecardRecord &record)
{
    return {record.financial, record.technical, record.institutional, record.social};
}

std::vector<CellLook> headerLooks(int columns)
{
    return std::vector<CellLook>(std::size_t(columns), {Highlight, Qt::black, Qt::AlignHCenter});
}

// The spider diagram centred on the page under `top`, 3.6 inches square;
// returns the y below it.
int drawDiagram(const PageGeometry &g, QPainter &painter, int top,
                const std::function<void(QPainter &)> &draw)
{
    const int width = inchesToDots(3.6, g.DpiX);
    const int left = (g.ContentLeft + g.ContentRight - width) / 2;
    const QRect box(left, top, width, inchesToDots(3.6, g.DpiY));
    drawPictureInBox(painter, box, QSize(RadarChart::ImageSize, RadarChart::ImageSize), draw);
    return box.bottom() + 1;
}

// A table under a heading line: the heading and the header row move to the
// next page together when fewer than two standard rows would follow them.
// Every character of its texts is printed: a word too long for its cell (a
// path, an address) is broken where the cell ends.
class HeadedTable
{
public:
    HeadedTable(ReportPager &pages, PageSink &sink, int top, std::vector<int> widths,
                QStringList header)
        : m_pages(pages), m_table(sink, pages.geometry(), inchesToDots(2.8, pages.geometry().DpiY),
                                  std::move(widths), screenPixels(20, pages.geometry().DpiY),
                                  WrappedText::Breaks::InsideLongWords),
          m_header(std::move(header))
    {
        m_table.setY(top);
        // The item number is shown again on every part of a carried-on row.
        RowFlow flow;
        flow.repeatedColumns = {0};
        m_table.setRowFlow(std::move(flow));
    }

    ReportTable &table() { return m_table; }

    bool begin(const QString &heading)
    {
        const PageGeometry &g = m_pages.geometry();
        const int headingHeight = inchesToDots(0.3, g.DpiY);
        if (m_table.y() + headingHeight + 3 * m_table.standardRowHeight() > g.FooterRuleY) {
            if (!m_pages.nextPage())
                return false;
            m_table.setY(m_table.top());
        }
        drawTextBlock(m_pages.painter(), g, m_table.y(), heading, g.infoPointSize, true);
        m_table.setY(m_table.y() + headingHeight);
        drawHeader();
        return true;
    }

    bool row(const QStringList &texts, const std::vector<CellLook> &looks, bool bold = false)
    {
        return m_table.drawFlowingRow(texts, looks, bold, [this] {
            if (!m_pages.nextPage())
                return false;
            m_table.setY(m_table.top());
            drawHeader();
            return true;
        });
    }

private:
    void drawHeader()
    {
        m_table.drawRow(m_header, headerLooks(int(m_header.size())), m_table.standardRowHeight(),
                        true);
    }

    ReportPager &m_pages;
    ReportTable m_table;
    QStringList m_header;
};

// Lines of a label and its value under the frame's three lines of basic
// information, in the same rhythm; returns the y below them.
int drawLabelledLines(QPainter &painter, const PageGeometry &g,
                      const QList<std::pair<QString, QString>> &lines)
{
    int y = inchesToDots(2.6, g.DpiY);
    for (const auto &[label, value] : lines) {
        drawLabelledLine(painter, g, y, label, value);
        y += inchesToDots(0.2, g.DpiY);
    }
    return y;
}

QString pointsOutOf(int points, int max)
{
    return QStringLiteral("%1 / %2").arg(points).arg(max);
}

// The items whose chosen option is worth more than the item's maximum: the
// small scorecard's item 13 offers 4 points at a maximum of 3, and stored
// files hold that answer. Their points are shown and counted as chosen, so the
// total can pass its maximum; the report says which items make it so instead
// of showing an impossible total without a word. The maximum stays the
// catalogue's.
struct AboveMaximum
{
    QList<int> items;
    int points = 0; // counted above the items' maxima in all
};

AboveMaximum aboveMaximum(const ScorecardRecord &record)
{
    AboveMaximum above;
    for (const ScorecardRecord::Item &item : record.items) {
        if (item.points > item.maxPoints) {
            above.items.append(item.number);
            above.points += item.points - item.maxPoints;
        }
    }
    return above;
}

// "item 13 counts 1 point above its maximum"; empty when no item does.
QString aboveMaximumNote(const AboveMaximum &above)
{
    if (above.items.isEmpty())
        return QString();
    QStringList numbers;
    for (int item : above.items)
        numbers.append(QString::number(item));
    const QString points = above.points == 1 ? QStringLiteral("1 point")
                                             : QStringLiteral("%1 points").arg(above.points);
    if (numbers.size() == 1)
        return QStringLiteral("item %1 counts %2 above its maximum").arg(numbers.first(), points);
    const QString last = numbers.takeLast();
    return QStringLiteral("items %1 and %2 count %3 above their maxima")
        .arg(numbers.join(QStringLiteral(", ")), last, points);
}

// Points out of the maximum, marked with an asterisk when above it.
QString markedPointsOutOf(int points, int max)
{
    return pointsOutOf(points, max) + (points > max ? QStringLiteral("*") : QString());
}

QString answeredLine(const ScorecardRecord &record)
{
    const QList<int> missing = record.unansweredItems();
    if (missing.isEmpty())
        return QStringLiteral("All items answered");
    QStringList numbers;
    for (int item : missing)
        numbers.append(QString::number(item));
    return QStringLiteral("Not answered: ") + numbers.join(QStringLiteral(", "));
}

} // namespace

int PrintAssessmentReport(PageSink &sink, const ScorecardRecord &record, const ReportInfo &info)
{
    ReportPager pages(sink, QLatin1String(A4Portrait), info);
    const PageGeometry &g = pages.geometry();
    if (!g.valid)
        return 0;
    QPainter &painter = pages.painter();
    const QString aboveNote = aboveMaximumNote(aboveMaximum(record));
    QString totalLine = QStringLiteral("%1 of %2 points").arg(record.total).arg(record.maxTotal);
    if (!aboveNote.isEmpty())
        totalLine += QStringLiteral(" (") + aboveNote + QLatin1Char(')');

    int y = drawLabelledLines(painter, g,
                              {{QStringLiteral("Assessor:"), record.contacts.value(0)},
                               {QStringLiteral("Telephone:"), record.contacts.value(1)},
                               {QStringLiteral("Fax:"), record.contacts.value(2)},
                               {QStringLiteral("E-mail:"), record.contacts.value(3)},
                               {QStringLiteral("Total:"), totalLine}});
    y += drawTextBlock(painter, g, y, answeredLine(record), g.infoPointSize, true);

    y = drawDiagram(g, painter, y + inchesToDots(0.15, g.DpiY), [&](QPainter &p) {
        drawRadarChart(p, scoresOf(record), record.provider, QLocale());
    });

    // Item No, Description, Answer chosen, Points, Comments.
    const int content = g.ContentRight - g.ContentLeft;
    const std::vector<int> itemWidths{inchesToDots(0.45, g.DpiX), inchesToDots(1.5, g.DpiX),
                                      inchesToDots(2.3, g.DpiX), inchesToDots(0.7, g.DpiX),
                                      content - inchesToDots(0.45 + 1.5 + 2.3 + 0.7, g.DpiX)};
    HeadedTable items(pages, sink, y + inchesToDots(0.2, g.DpiY), itemWidths,
                      {QStringLiteral("No."), QStringLiteral("Description"),
                       QStringLiteral("Answer chosen"), QStringLiteral("Points"),
                       QStringLiteral("Comments")});
    if (!items.begin(QStringLiteral("Answers")))
        return pages.pageNumber();
    for (const ScorecardRecord::Item &item : record.items) {
        const QString answer = item.isAnswered() ? item.answerText() : QStringLiteral("No answer");
        const std::vector<CellLook> looks{{Highlight, Qt::black, Qt::AlignHCenter},
                                          {White, Qt::black, Qt::AlignLeft},
                                          {White, Qt::black, Qt::AlignLeft},
                                          {QColor(rgbFromBgr(pointsColour(item.points))),
                                           pointsTextColour(item.points), Qt::AlignHCenter},
                                          {White, Qt::black, Qt::AlignLeft}};
        if (!items.row({QString::number(item.number), item.description(), answer,
                        markedPointsOutOf(item.points, item.maxPoints), item.comment},
                       looks))
            return pages.pageNumber();
    }
    // The total row's comment cell explains a point marked above its maximum.
    QString totalNote;
    if (!aboveNote.isEmpty())
        totalNote = QStringLiteral("* ") + aboveNote.at(0).toUpper() + aboveNote.mid(1) +
                    QStringLiteral("; the points count as chosen.");
    if (!items.row({QString(), QStringLiteral("Total"), QString(),
                    markedPointsOutOf(record.total, record.maxTotal), totalNote},
                   headerLooks(5), true))
        return pages.pageNumber();

    // Item No, Description, Next better answer, Adds.
    const QList<ScorecardRecord::NextStep> steps = record.nextSteps();
    HeadedTable next(pages, sink, items.table().y() + inchesToDots(0.3, g.DpiY),
                     {itemWidths[0], itemWidths[1],
                      content - itemWidths[0] - itemWidths[1] - itemWidths[3], itemWidths[3]},
                     {QStringLiteral("No."), QStringLiteral("Description"),
                      QStringLiteral("Next better answer"), QStringLiteral("Adds")});
    if (!next.begin(QStringLiteral("Next steps")))
        return pages.pageNumber();
    if (steps.isEmpty()) {
        next.row({QString(),
                  record.answered == 0 ? QStringLiteral("No item is answered yet.")
                                       : QStringLiteral("Every answered item has its maximum."),
                  QString(), QString()},
                 {{Highlight}, {White}, {White}, {White}});
    }
    for (const ScorecardRecord::NextStep &step : steps) {
        if (!next.row({QString::number(step.item), step.description, step.optionText,
                       QStringLiteral("+%1").arg(step.gain)},
                      {{Highlight, Qt::black, Qt::AlignHCenter},
                       {White},
                       {White},
                       {White, Qt::black, Qt::AlignHCenter}}))
            break;
    }
    return pages.pageNumber();
}

int PrintComparisonReport(PageSink &sink, const ScorecardRecord &earlier,
                          const ScorecardRecord &later, const ReportInfo &info)
{
    ReportPager pages(sink, QLatin1String(A4Portrait), info);
    const PageGeometry &g = pages.geometry();
    if (!g.valid)
        return 0;
    QPainter &painter = pages.painter();

    const auto assessment = [](const ScorecardRecord &record) {
        return QStringLiteral("%1: %2 of %3 points, %4 of %5 items answered")
            .arg(record.year)
            .arg(record.total)
            .arg(record.maxTotal)
            .arg(record.answered)
            .arg(record.items.size());
    };
    int y = drawLabelledLines(painter, g,
                              {{QStringLiteral("Earlier assessment:"), assessment(earlier)},
                               {QStringLiteral("Later assessment:"), assessment(later)}});
    // As the assessment report does, say which items take a total past its
    // maximum.
    QStringList notes;
    for (const auto &[which, record] : {std::pair{QStringLiteral("earlier"), &earlier},
                                        std::pair{QStringLiteral("later"), &later}}) {
        const QString note = aboveMaximumNote(aboveMaximum(*record));
        if (!note.isEmpty())
            notes.append(QStringLiteral("In the %1 assessment, %2.").arg(which, note));
    }
    if (!notes.isEmpty())
        y += drawTextBlock(painter, g, y, notes.join(QLatin1Char(' ')), g.infoPointSize, false);

    const RadarComparison comparison{scoresOf(earlier), scoresOf(later), later.provider,
                                     earlier.year, later.year};
    y = drawDiagram(g, painter, y + inchesToDots(0.1, g.DpiY),
                    [&](QPainter &p) { drawRadarComparison(p, comparison, QLocale()); });

    // Item, Description, Max, Earlier, Later, Change.
    const int content = g.ContentRight - g.ContentLeft;
    const int number = inchesToDots(0.45, g.DpiX);
    const int value = inchesToDots(0.7, g.DpiX);
    HeadedTable changes(pages, sink, y + inchesToDots(0.2, g.DpiY),
                        {number, content - number - 4 * value, value, value, value, value},
                        {QStringLiteral("No."), QStringLiteral("Description"),
                         QStringLiteral("Max"), QStringLiteral("Earlier"), QStringLiteral("Later"),
                         QStringLiteral("Change")});
    if (!changes.begin(QStringLiteral("Changes")))
        return pages.pageNumber();
    for (const ScoreChange &row : compareScorecards(earlier, later)) {
        const bool item = row.isItem();
        const bool down = row.wentDown();
        // A fall is marked in the red of 0 points, with an arrow that also
        // shows on a black and white print.
        const QString change =
            down ? QStringLiteral("\u25BC ") + row.changeText() : row.changeText();
        const std::vector<CellLook> looks{{Highlight, Qt::black, Qt::AlignHCenter},
                                          {item ? White : Highlight, Qt::black, Qt::AlignLeft},
                                          {Highlight, Qt::black, Qt::AlignHCenter},
                                          {White, Qt::black, Qt::AlignHCenter},
                                          {White, Qt::black, Qt::AlignHCenter},
                                          {down ? QColor(rgbFromBgr(pointsColour(0))) : White,
                                           down ? White : QColor(Qt::black), Qt::AlignHCenter}};
        if (!changes.row({item ? row.key : QString(), row.description, row.valueText(row.max),
                          row.valueText(row.earlier), row.valueText(row.later), change},
                         looks, !item))
            break;
    }
    return pages.pageNumber();
}
