// The scorecards of a whole country for the dashboard figures: many
// municipalities, each assessed once a year, as an assessor fills them in.
#pragma once

#include <QStringList>

class QTemporaryDir;

// `providers` municipalities over `years` assessment years, one file each,
// written into `dir`: a third of the municipalities small, the rest big;
// answers that vary by municipality and improve over the years, a comment of
// one or two sentences on most items and a few items left unanswered.
// Returns the file names in the order written, or an empty list when a
// file could not be written.
QStringList writeCountryFiles(const QTemporaryDir &dir, int providers, int years);
