// Line breaking, measuring and drawing of wrapped report text.
#include "WrappedText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// The text is laid out in pieces of about this many characters: the text
// layout's breaking inside a word costs in proportion to the square of the
// word's length (16 s for a word of a million characters); in pieces of
// bounded length it stays in proportion to the text.
constexpr qsizetype WindowLength = 2048;
// A line is taken from a piece only when it ends this far before the piece's
// end, so that what follows it (which decides where it may end) was part of
// the piece; the lines after it are laid out again in the next piece.
constexpr qsizetype Lookahead = 64;

// The painter's own preparation of a text it draws in a box: a line end
// starts a new line, a CR and a tab are blanks, and (for texts with length
// variants) only the text before the first U+009C is drawn.
QString preparedText(const QString &text, WrappedText::Breaks breaks)
{
    QString prepared = text;
    if (breaks == WrappedText::Breaks::AtWords) {
        const qsizetype variants = prepared.indexOf(QChar(0x9c));
        if (variants >= 0)
            prepared.truncate(variants);
    }
    for (qsizetype i = 0; i < prepared.size(); ++i) {
        const QChar c = prepared.at(i);
        if (c == u'\r' || c == u'\t')
            prepared[i] = u' ';
        else if (c == u'\n')
            prepared[i] = QChar::LineSeparator;
    }
    return prepared;
}

bool blankOnly(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

WrappedText::WrappedText(const QString &text, const QFont &font, const QPaintDevice *device,
                         int width, Breaks breaks)
    : m_original(text), m_text(preparedText(text, breaks)),
      m_font(device ? QFont(font, device) : font), m_width(width)
{
    const QFontMetricsF metrics(m_font);
    m_leading = metrics.leading();
    m_emptyHeight = int(std::ceil(metrics.height()));
    layOut(breaks);
}

WrappedText::~WrappedText() = default;
WrappedText::WrappedText(WrappedText &&) noexcept = default;
WrappedText &WrappedText::operator=(WrappedText &&) noexcept = default;

void WrappedText::layOut(Breaks breaks)
{
    QTextOption option;
    option.setWrapMode(breaks == Breaks::AtWords ? QTextOption::WordWrap
                                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lines are laid from the left; draw() aligns them, as the painter does.
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(QGuiApplication::layoutDirection());

    const qsizetype size = m_text.size();
    qsizetype start = 0;
    qsizetype length = WindowLength;
    while (start < size) {
        length = std::min(length, size - start);
        const bool last = start + length == size;
        auto layout = std::make_unique<QTextLayout>(m_text.mid(start, length), m_font);
        layout->setTextOption(option);
        // The shaped glyphs are kept for drawing, so that the lines a page
        // draws are not shaped again.
        layout->setCacheEnabled(true);

        std::vector<Line> lines;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(m_width);
            line.setPosition(QPointF(0, 0));
            Line l;
            l.window = int(m_windows.size());
            l.index = line.lineNumber();
            l.start = start + line.textStart();
            l.length = line.textLength();
            l.height = line.ascent() + line.descent();
            l.advance = line.horizontalAdvance();
            l.visible = !blankOnly(QStringView(m_text).mid(l.start, l.length));
            lines.push_back(l);
            m_widthFrom.push_back(line.naturalTextWidth());
        }
        layout->endLayout();

        // All lines of the last piece; of any other, those that end well
        // before its end, except its last one.
        std::size_t taken = lines.size();
        if (!last) {
            while (taken > 0 &&
                   (taken == lines.size() ||
                    lines[taken - 1].start + lines[taken - 1].length > start + length - Lookahead))
                --taken;
        }
        m_widthFrom.resize(m_lines.size() + taken);
        if (taken == 0) {
            // One line longer than the piece: a longer piece.
            length *= 2;
            continue;
        }
        m_lines.insert(m_lines.end(), lines.begin(), lines.begin() + qsizetype(taken));
        m_windows.push_back(std::move(layout));
        start = m_lines.back().start + m_lines.back().length;
        length = WindowLength;
    }

    // The painter sets each line on the next whole dot after the one above
    // it and the leading.
    const std::size_t count = m_lines.size();
    m_tops.assign(count, 0.0);
    for (std::size_t i = 1; i < count; ++i)
        m_tops[i] = std::ceil(m_tops[i - 1] + m_lines[i - 1].height + m_leading);
    for (std::size_t i = count; i-- > 1;)
        m_widthFrom[i - 1] += m_widthFrom[i];
    m_visibleBefore.assign(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        m_visibleBefore[i + 1] = m_visibleBefore[i] + (m_lines[i].visible ? 1 : 0);
}

int WrappedText::height(int first, int count) const
{
    if (count <= 0)
        return m_emptyHeight;
    const std::size_t last = std::size_t(first + count - 1);
    return int(std::ceil(m_tops[last] - m_tops[std::size_t(first)] + m_lines[last].height));
}

int WrappedText::linesFitting(int first, int room) const
{
    const int left = lineCount() - first;
    if (left <= 0)
        return 0;
    // The height grows with the number of lines: halve the range.
    int low = 1;
    int high = left;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (height(first, middle) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

bool WrappedText::hasVisibleText(int first, int count) const
{
    if (count <= 0)
        return false;
    return m_visibleBefore[std::size_t(first + count)] > m_visibleBefore[std::size_t(first)];
}

bool WrappedText::fitsOnOneLine(int first) const
{
    if (first >= lineCount())
        return true;
    // Lines whose own widths add up to clearly more than the width are wider
    // on one line too (only the blanks at their ends are not in their
    // widths); only a text about one line wide is measured again, on one line.
    if (m_widthFrom[std::size_t(first)] > m_width + m_emptyHeight)
        return false;
    QString rest = m_original.mid(lineStart(first));
    if (first > 0)
        rest = rest.trimmed();
    return QFontMetrics(m_font).horizontalAdvance(rest) <= m_width;
}

void WrappedText::draw(QPainter &painter, const QRect &box, Qt::Alignment alignment, int first,
                       int count) const
{
    const int end = std::min(first + count, lineCount());
    for (int i = first; i < end; ++i) {
        const Line &l = m_lines[std::size_t(i)];
        const double top = m_tops[std::size_t(i)] - m_tops[std::size_t(first)];
        double x = 0.0;
        if (alignment & Qt::AlignRight)
            x = box.width() - l.advance;
        else if (alignment & Qt::AlignHCenter)
            x = (box.width() - l.advance) / 2;
        m_windows[std::size_t(l.window)]->lineAt(l.index).draw(&painter,
                                                               QPointF(box.x() + x, box.y() + top));
        if (top + l.height >= box.height())
            break;
    }
}
