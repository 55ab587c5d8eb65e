// Section dispatch and the PDF path of the report.
#include "PrintReport.h"

#include "PlainText.h"
#include "SafeFile.h"

#include "PagedDeviceSink.h"
#include "ReportInfo.h"
#include "ReportSections.h"
#include "ScorecardDocument.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The page geometry spans the whole A4 sheet, so the PDF page has no margins
// of its own.
QPageLayout a4Layout(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0));
}

} // namespace

// Joins the cleaned provider and year with a blank and puts them before the contents after " - ";
// when both clean to empty, the title is the contents alone. Example: provider "  North   Town ",
// year "" gives "North Town - contents".
QString reportTitle(const QString &provider, const QString &year, const QString &contents)
{
    // A title reaches the PDF's metadata and the printer queue: one line,
    // no control characters.
    QStringList who;
    for (const QString &part : {withoutControlCharacters(provider.simplified()),
                                withoutControlCharacters(year.simplified())}) {
        if (!part.isEmpty())
            who.append(part);
    }
    if (who.isEmpty())
        return contents;
    return who.join(QLatin1Char(' ')) + QStringLiteral(" - ") + contents;
}

QString reportTitle(const ScorecardDocument &document, const QList<ReportSection> &sections)
{
    QStringList names;
    // Section names keep the list's order and are joined with ", ", so the title names the
    // sections in the order they print.
    for (ReportSection section : sections)
        names.append(sectionName(section));
    return reportTitle(document.globals().ProviderName, document.globals().AssessmentDate,
                       names.join(QStringLiteral(", ")));
}

QString reportFileName(const QString &title)
{
    // The name's bytes stay well inside the 255 that file systems allow, with
    // room for the ending.
    constexpr qsizetype MaximumBytes = 200;
    const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        // A high surrogate followed by a low one is copied as a pair, so characters outside the
        // basic plane survive; a lone surrogate fails this test and becomes an underscore below.
        if (c.isHighSurrogate() && i + 1 < title.size() && title.at(i + 1).isLowSurrogate()) {
            name += c;
            name += title.at(++i);
            continue;
        }
        const bool unfit = c.category() == QChar::Other_Control ||
                           c.category() == QChar::Other_Format || c.isSurrogate() ||
                           refused.contains(c);
        name += unfit ? QChar(u'_') : c;
    }
    name = name.simplified();
    // Leading dots and dashes are dropped one at a time, together with any blanks each one
    // uncovers: ". -x" becomes "-x", then "x".
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        name = name.mid(1).trimmed();
    // The limit counts UTF-8 bytes, so a name of multi-byte characters is cut at fewer characters.
    // Lone surrogates were already replaced, so a trailing low surrogate always ends a pair, and
    // both units go together.
    while (name.toUtf8().size() > MaximumBytes)
        name.chop(name.back().isLowSurrogate() ? 2 : 1);
    // Cutting can leave a trailing blank, so the name is trimmed again.
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Report");
    return name + QStringLiteral(".pdf");
}

int printSection(PageSink &sink, const ScorecardDocument &document, ReportSection section,
                 const QString &layout, const ReportInfo &info, int firstPageNumber)
{
    switch (section) {
    case ReportSection::Indicators:
        return PrintIndicatorsSection(sink, layout, document.evaluationGrid(), info,
                                      firstPageNumber);
    case ReportSection::Summary:
        return PrintSummarySection(sink, layout, document.scorecardGrid(), info, firstPageNumber);
    case ReportSection::Breakdown:
        return PrintBreakdownSection(sink, layout, document.breakDownGrid(), info,
                                     document.isSmallMunicipality(), firstPageNumber);
    }
    // Reached only by a section value the switch does not name; nothing is drawn and no page is
    // counted.
    return 0;
}

int printReport(PageSink &sink, const ScorecardDocument &document, ReportSection section,
                const QImage &logo, const QDateTime &now)
{
    // One section, in its own layout, on a sink whose painter the caller already has active;
    // returns the number of pages drawn.
    return printSection(sink, document, section, sectionLayout(section),
                        ReportInfo::fromDocument(document, logo, now));
}

bool writePdfFile(const QString &fileName, int dpi, const QString &programVersion,
                  const QString &title, QPageLayout::Orientation firstPage, const PdfPages &draw,
                  QString *error)
{
    // Every failure goes through here: the message reaches the caller only if an error pointer was
    // given, and the result is false.
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (dpi <= 0)
        return fail(QStringLiteral("the resolution must be a positive number of dots per inch"));

    // Built in memory and written in one go, so a failure leaves an earlier
    // file of that name as it was.
    QString reason;
    // The target is checked before anything is drawn, so a name that cannot be written fails
    // without the cost of drawing.
    if (!SafeFile::isWritableTarget(fileName, &reason))
        return fail(reason);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);

    bool ok = true;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setCreator(QStringLiteral("Quorval ") + programVersion);
        writer.setTitle(title);
        writer.setPageLayout(a4Layout(firstPage));
        QPainter painter;
        if (!painter.begin(&writer)) {
            ok = false;
        } else {
            PagedDeviceSink sink(writer, painter);
            ok = draw(writer, sink);
            // end() is evaluated first, so the painter is ended even when drawing failed; either
            // failure makes the whole write fail.
            ok = painter.end() && ok;
        }
    }
    if (!ok)
        return fail(QStringLiteral("the report could not be drawn"));
    if (!SafeFile::write(fileName, buffer.data(), &reason))
        return fail(reason);
    return true;
}

bool printSectionsToPdf(const QString &fileName, int dpi, const ScorecardDocument &document,
                        const QList<ReportSection> &sections, const QImage &logo,
                        const QDateTime &now, QString *error)
{
    // An empty choice is refused before any file is checked or written.
    if (sections.isEmpty()) {
        if (error)
            *error = QStringLiteral("Please choose what to print");
        return false;
    }
    const ReportInfo info = ReportInfo::fromDocument(document, logo, now);
    return writePdfFile(
        fileName, dpi, document.globals().ProgramVersion, reportTitle(document, sections),
        sectionOrientation(sections.first()),
        [&](QPdfWriter &writer, PagedDeviceSink &sink) {
            // Pages are numbered across the whole file: if the first section used 3 pages, the
            // second starts at page 4.
            int pagesBefore = 0;
            for (qsizetype i = 0; i < sections.size(); ++i) {
                // The first section draws on the page the writer opened in that section's
                // orientation; each later one opens its own page.
                if (i > 0) {
                    // The layout set before newPage() is the next page's.
                    writer.setPageLayout(a4Layout(sectionOrientation(sections.at(i))));
                    // A refused page ends the drawing, and then nothing is written to the file.
                    if (!writer.newPage())
                        return false;
                }
                pagesBefore += printSection(sink, document, sections.at(i),
                                            sectionLayout(sections.at(i)), info, pagesBefore + 1);
            }
            return true;
        },
        error);
}
