// Typed table cells and their CSV.
#include "OutputTable.h"

#include "FileName.h"
#include "PlainText.h"

#include <algorithm>

TableCell TableCell::ofText(const QString &text)
{
    TableCell cell;
    cell.kind = Kind::Text;
    cell.text = text;
    return cell;
}

TableCell TableCell::ofInteger(qint64 value)
{
    return ofNumber(double(value), 0);
}

TableCell TableCell::ofHundredths(double value)
{
    return ofNumber(shownHundredths(value), 2);
}

TableCell TableCell::ofNumber(double value, int decimals)
{
    TableCell cell;
    cell.kind = Kind::Number;
    cell.value = value;
    cell.decimals = decimals;
    return cell;
}

TableCell TableCell::ofPoints(int points)
{
    TableCell cell = ofInteger(points);
    cell.points = true;
    return cell;
}

TableCell TableCell::ofYear(const QString &year)
{
    // Only a text that reads back the same from the number: no sign, no
    // leading zero, no blank, and few enough digits to stay exact.
    const bool plain =
        !year.isEmpty() && year.size() <= 9 && (year.size() == 1 || year.front() != u'0') &&
        std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return plain ? ofInteger(year.toLongLong()) : ofText(year);
}

QString TableCell::shown() const
{
    switch (kind) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return text;
    case Kind::Number:
        break;
    }
    const QString number =
        decimals > 0 ? QString::number(value, 'f', decimals) : QString::number(qint64(value));
    return withSign && value > 0.0 ? QLatin1Char('+') + number : number;
}

QString hundredthsText(double value)
{
    return QString::number(value, 'f', 2);
}

double shownHundredths(double value)
{
    return hundredthsText(value).toDouble();
}

bool looksLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

QString csvTextField(const QString &text)
{
    QString field = withoutControlCharacters(text);
    // The apostrophe is what a spreadsheet user types to keep a cell text;
    // spreadsheets show it, and a script that wants the bare text drops it.
    if (looksLikeFormula(field))
        field.prepend(QLatin1Char('\''));
    const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
    if (!needsQuotes)
        return field;
    field.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QByteArray csvLine(const TableRow &row)
{
    QString line;
    line.reserve(row.size() * 6);
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        const TableCell &cell = row.at(i);
        // Numbers are never touched: "-0.67" is a change, not a formula.
        line += cell.kind == TableCell::Kind::Text ? csvTextField(cell.text) : cell.shown();
    }
    line += QLatin1String("\r\n");
    return FileName::toNative(line);
}

QByteArray csvHeaderLine(const QStringList &header)
{
    return (header.join(QLatin1Char(',')) + QLatin1String("\r\n")).toUtf8();
}

QByteArray csvTable(const Table &table)
{
    QByteArray text = csvHeaderLine(table.header);
    for (const TableRow &row : table.rows)
        text += csvLine(row);
    return text;
}

QByteArray withEscapedControlCharacters(QByteArray json)
{
    // Structure and escapes are ASCII, so these bytes occur only inside
    // strings, where a \u escape reads as the same character. 0xC2 starts no
    // other UTF-8 sequence than U+0080 to U+00BF.
    QByteArray escaped;
    qsizetype start = 0;
    const auto escape = [&](qsizetype at, qsizetype length, int code) {
        escaped.append(json.constData() + start, at - start);
        escaped += "\\u00";
        escaped += QByteArray::number(code, 16).rightJustified(2, '0');
        start = at + length;
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json.at(i));
        if (byte == 0x7F) {
            escape(i, 1, byte);
        } else if (byte == 0xC2 && i + 1 < json.size()) {
            const auto next = static_cast<unsigned char>(json.at(i + 1));
            if (next >= 0x80 && next < 0xA0) {
                escape(i, 2, next);
                ++i;
            }
        }
    }
    if (start == 0)
        return json;
    escaped.append(json.constData() + start, json.size() - start);
    return escaped;
}
