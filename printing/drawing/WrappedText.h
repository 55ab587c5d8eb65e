// A text wrapped to the width of a text box on a report page, laid out once:
// a table row measures it, splits it between pages and draws any run of its
// lines in time in proportion to that run, however long the whole text is.
#pragma once

#include <QFont>
#include <QString>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QRect;
class QTextLayout;

class WrappedText
{
public:
    // Where lines may end.
    enum class Breaks
    {
        // At word boundaries only, as the painter wraps text in a box (the
        // three fixed report sections): a word wider than the box runs on past
        // its right edge.
        AtWords,
        // At word boundaries, and inside a word where the word has no break
        // point that fits (the program's own reports): every character of the
        // text is inside the box's width.
        InsideLongWords,
    };

    // `text` in `font` on `device`, wrapped to `width` device dots. Line ends,
    // CRs and tabs count as the painter counts them when it draws a text in a
    // box: a line end starts a new line, a CR or a tab is a blank.
    WrappedText(const QString &text, const QFont &font, const QPaintDevice *device, int width,
                Breaks breaks);
    ~WrappedText();
    WrappedText(WrappedText &&) noexcept;
    WrappedText &operator=(WrappedText &&) noexcept;

    int lineCount() const { return int(m_lines.size()); }
    // Where line `line` starts and how many characters it holds (its trailing
    // blanks included), in the text as given.
    qsizetype lineStart(int line) const { return m_lines[std::size_t(line)].start; }
    qsizetype lineLength(int line) const { return m_lines[std::size_t(line)].length; }

    // The height of `count` lines from line `first` as the painter draws them
    // from the top of a box, which sets each line on a whole dot: the height
    // the painter measures for a text of just those lines. No lines measure as
    // one empty line, as an empty text does.
    int height(int first, int count) const;
    // From line `first` to the end.
    int height(int first = 0) const { return height(first, lineCount() - first); }

    // How many lines from line `first` fit in `room` dots: all that fit, but
    // at least one while any are left.
    int linesFitting(int first, int room) const;

    // Whether `count` lines from line `first` hold anything but blanks.
    bool hasVisibleText(int first, int count) const;

    // Whether the text from line `first` on, measured on one line, is no wider
    // than the width; from a later line, without the blanks at its ends (the
    // way a carried-on text is measured).
    bool fitsOnOneLine(int first = 0) const;

    // Draws `count` lines from line `first` with the painter's pen in `box`,
    // from its top, each line aligned left, right or centred in the box's
    // width, as the painter draws a text in a box: the lines start on whole
    // dots and none is drawn below the one that reaches the box's bottom.
    // Clipping is the caller's.
    void draw(QPainter &painter, const QRect &box, Qt::Alignment alignment, int first,
              int count) const;

private:
    struct Line
    {
        int window = 0; // which layout holds it
        int index = 0;  // its line number there
        qsizetype start = 0;
        qsizetype length = 0;
        double height = 0.0;  // ascent and descent
        double advance = 0.0; // width of its text, for alignment
        bool visible = false; // anything but blanks
    };

    void layOut(Breaks breaks);

    QString m_original; // as given, for measuring on one line
    QString m_text;     // as laid out
    QFont m_font;       // for the device
    int m_width = 0;
    double m_leading = 0.0;
    int m_emptyHeight = 0;
    // The text is laid out in consecutive pieces, each a layout of its own.
    std::vector<std::unique_ptr<QTextLayout>> m_windows;
    std::vector<Line> m_lines;
    // Top of each line when line 0 starts at 0, on whole dots.
    std::vector<double> m_tops;
    // Sum of the lines' natural widths from each line to the end, and the
    // number of lines with visible text before each line.
    std::vector<double> m_widthFrom;
    std::vector<int> m_visibleBefore;
};
