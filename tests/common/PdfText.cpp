// Reading back a PDF through pdftotext.
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// This is empty when no pdftotext executable is on the search path; pdftotextInstalled tests
// exactly that.
QString pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// What pdftotext writes for `arguments`; `failure`, when given, gets what it
// said if it did not end well.
QString runPdftotext(const QStringList &arguments, QString *failure = nullptr)
{
    // The process gets 60000 ms. On a timeout, a crash or a nonzero exit the error text goes to
    // failure, but whatever reached standard output is still returned, so a caller can see partial
    // output next to the reason.
    QProcess process;
    process.start(pdftotext(), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (failure)
            *failure = QStringLiteral("pdftotext %1: %2")
                           .arg(arguments.join(QLatin1Char(' ')),
                                QString::fromLocal8Bit(process.readAllStandardError()));
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescaped(QString text)
{
    // &amp; is replaced last, so a literal "&amp;lt;" becomes "&lt;" and not "<".
    return text.replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

bool pdftotextInstalled()
{
    return !pdftotext().isEmpty();
}

PdfText PdfText::read(const QString &path, Order order)
{
    // -bbox makes pdftotext write XHTML with a box for each word, and "-" sends it to standard
    // output. -raw is put in front only for DrawingOrder.
    QStringList arguments{QStringLiteral("-bbox"), path, QStringLiteral("-")};
    if (order == DrawingOrder)
        arguments.prepend(QStringLiteral("-raw"));
    PdfText pdf;
    const QString xhtml = runPdftotext(arguments, &pdf.failure);

    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    pdf.title = unescaped(title.match(xhtml).captured(1));
    static const QRegularExpression pattern(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                       "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // A single alternation matches page and word tags in the order they appear, so each word takes
    // the number of pages seen so far: words after the first page tag get 1.
    for (const QRegularExpressionMatch &m : pattern.globalMatch(xhtml)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            // The width and height come straight from the page tag's attributes, in points.
            pdf.pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        pdf.words.append({int(pdf.pageSizes.size()),
                          QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                 QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                          unescaped(m.captured(7))});
    }
    return pdf;
}

QString PdfText::joined() const
{
    QStringList texts;
    for (const PdfWord &word : words)
        texts.append(word.text);
    // The words are joined with one space each, whatever page or line they came from.
    return texts.join(QLatin1Char(' '));
}

QString pdfPlainText(const QString &path)
{
    return runPdftotext({QStringLiteral("-raw"), path, QStringLiteral("-")});
}
