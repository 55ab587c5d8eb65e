// Printing report sections of a scorecard without the print options dialog:
// onto any page sink, or straight into a PDF file.
#pragma once

#include "ReportSection.h"

#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class PageSink;
class PagedDeviceSink;
class QPdfWriter;
class QImage;
class ScorecardDocument;
struct ReportInfo;

// The name of a report on paper and on disk: the provider and the year of the
// assessment, then what the report holds, "Riverbend 2010 - Summary". The
// print job, the PDF's title and the file name suggested for it carry it, so
// a printer queue and a folder of reports tell the jobs apart. Blanks and
// line ends are simplified; a missing provider or year is left out.
QString reportTitle(const QString &provider, const QString &year, const QString &contents);
// The title of a print job or PDF of `sections` of the document, the
// sections named in order: "Riverbend 2010 - Indicators, Summary, Breakdown".
QString reportTitle(const ScorecardDocument &document, const QList<ReportSection> &sections);

// `title` as the name of a PDF file, "Riverbend 2010 - Summary.pdf": any
// character that a common file system refuses or a shell treats specially in
// a name (slashes, colons, wildcards, quotes, control characters) becomes a
// '_'; a name does not start with a dot, a dash or a blank, and keeps to 200
// bytes; so the suggestion is never hidden, never a path, never taken for an
// option and never refused.
QString reportFileName(const QString &title);

// Prints `section` of the document as it stands, starting on the sink's
// current page, numbered `firstPageNumber`, in `layout`. Returns the number of
// pages used.
int printSection(PageSink &sink, const ScorecardDocument &document, ReportSection section,
                 const QString &layout, const ReportInfo &info, int firstPageNumber = 1);

// The same in the section's own layout; an invalid `now` stamps each page with
// the moment it was drawn.
int printReport(PageSink &sink, const ScorecardDocument &document, ReportSection section,
                const QImage &logo, const QDateTime &now = QDateTime());

// Writes the sections, each starting on a new page in its own layout, into a
// PDF file at `dpi` dots per inch, titled with reportTitle(). The file is one
// document: its pages are numbered through from the first section to the
// last. On failure returns false with the reason in `error` (the caller
// names the file); a half-written file is removed.
bool printSectionsToPdf(const QString &fileName, int dpi, const ScorecardDocument &document,
                        const QList<ReportSection> &sections, const QImage &logo,
                        const QDateTime &now = QDateTime(), QString *error = nullptr);

// Draws the pages of a report: the first page is open when it is called, in
// the orientation asked for; it returns false when a page could not be begun.
using PdfPages = std::function<bool(QPdfWriter &, PagedDeviceSink &)>;

// Writes A4 pages drawn by `draw` into a PDF file at `dpi` dots per inch,
// with `title` as the document's title, whole or not at all: on failure
// returns false with the reason in `error` (the caller names the file), and
// an earlier file of that name is left as it was.
bool writePdfFile(const QString &fileName, int dpi, const QString &programVersion,
                  const QString &title, QPageLayout::Orientation firstPage, const PdfPages &draw,
                  QString *error);
