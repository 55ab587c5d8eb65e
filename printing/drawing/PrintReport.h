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
// PDF file at `dpi` dots per inch. The file is one document: its pages are
// numbered through from the first section to the last. On failure returns false with a message for
// the user in `error`; a half-written file is removed.
bool printSectionsToPdf(const QString &fileName, int dpi, const ScorecardDocument &document,
                        const QList<ReportSection> &sections, const QImage &logo,
                        const QDateTime &now = QDateTime(), QString *error = nullptr);

// Draws the pages of a report: the first page is open when it is called, in
// the orientation asked for; it returns false when a page could not be begun.
using PdfPages = std::function<bool(QPdfWriter &, PagedDeviceSink &)>;

// Writes A4 pages drawn by `draw` into a PDF file at `dpi` dots per inch,
// whole or not at all: on failure returns false with a message for the user in
// `error`, and an earlier file of that name is left as it was.
bool writePdfFile(const QString &fileName, int dpi, const QString &programVersion,
                  QPageLayout::Orientation firstPage, const PdfPages &draw, QString *error);
