// The tables quorval-cli writes, as typed cells: text, numbers shown with a
// fixed number of decimals, and empty cells. One table is written as CSV or
// as a worksheet, so both show the same values.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TableCell
{
    enum class Kind
    {
        Empty,
        Text,
        Number,
    };

    Kind kind = Kind::Empty;
    QString text;          // of a Text cell
    double value = 0.;     // of a Number cell, exactly as shown
    int decimals = 0;      // a Number's decimals as shown: 0 or 2
    bool withSign = false; // a change, shown "+1" when it went up
    bool points = false;   // an item's points: coloured on the points scale in a workbook

    static TableCell empty() { return {}; }
    static TableCell ofText(const QString &text);
    static TableCell ofInteger(qint64 value);
    // `value` as shown with two decimals: the shown text is the value, so a
    // sum or a mean a spreadsheet computes from the table agrees with it.
    static TableCell ofHundredths(double value);
    // A number with `decimals` decimals (0 or 2), as it is.
    static TableCell ofNumber(double value, int decimals);
    static TableCell ofPoints(int points);
    // An assessment year: a number when the text is a plain year ("2010"),
    // text otherwise ("2009/10"); either way it reads as the text.
    static TableCell ofYear(const QString &year);

    // The cell as CSV shows it before quoting: a number with its decimals
    // (and sign), text as it is.
    QString shown() const;
};

using TableRow = QList<TableCell>;

// One sheet's worth: a header row and the rows under it.
struct Table
{
    QString name; // the worksheet's name
    QStringList header;
    QList<TableRow> rows;
};

// The number as shown with two decimals and a full stop, whatever the locale.
QString hundredthsText(double value);
// The same number read back: what a reader of the table gets.
double shownHundredths(double value);

// Whether a spreadsheet would take `text` in a CSV file as a formula: it
// starts with =, +, -, @, a tab or a carriage return.
bool looksLikeFormula(const QString &text);

// One text field of CSV: without control characters, a leading apostrophe
// before a text a spreadsheet would run as a formula, then quoted as RFC 4180
// asks (in double quotes, quotes doubled) when it holds a comma, a quote, a CR
// or an LF.
QString csvTextField(const QString &text);

// One line of CSV, CR LF included. Text is UTF-8, except that a byte of a
// file name that is not UTF-8 is written as that byte, so a script can open
// the file the table names.
QByteArray csvLine(const TableRow &row);
QByteArray csvHeaderLine(const QStringList &header);
// The header and every row.
QByteArray csvTable(const Table &table);

// The byte-order mark a spreadsheet on Windows needs to read CSV as UTF-8.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// JSON text made safe for a terminal: C1 control characters and DEL, which
// QJsonDocument writes raw, become \u escapes; the value read is the same.
QByteArray withEscapedControlCharacters(QByteArray json);
