// The program's own two reports, besides the three fixed sections: the whole
// assessment of one scorecard, and the comparison of two assessments of one
// municipality.
#pragma once

class PageSink;
struct ReportInfo;
struct ScorecardRecord;

// Portrait pages, each with the frame and its number: the contact lines, the
// total out of its maximum and which items are unanswered; the spider diagram;
// one row per item with the chosen option's text, the points out of the item's
// maximum and the comment; and the next steps, largest gain first. Points
// above an item's maximum are shown and counted as chosen, marked with an
// asterisk that the total row and the total line explain. Starts on
// the sink's current page; returns the number of pages used.
int PrintAssessmentReport(PageSink &sink, const ScorecardRecord &record, const ReportInfo &info);

// Portrait pages: both totals, the spider diagram with both assessments, and
// the table of changes of every item, the total, the category scores and the
// answered count, with every row that went down marked.
int PrintComparisonReport(PageSink &sink, const ScorecardRecord &earlier,
                          const ScorecardRecord &later, const ReportInfo &info);
