// The dashboard at the scale of a country: 257 municipalities over ten years,
// one page over their 2,570 scorecard files.
#pragma once

#include "Figures.h"

struct DashboardFigures
{
    Measurement pageSize; // the page written, in MB (10^6 bytes)
    Measurement time;     // quorval-cli dashboard against summary of the same files
    Measurement load;     // headless Chromium, from navigating to the end of the load event
};

// Writes the files into a temporary folder and measures over them: the
// commands `rounds` times each, the page's load `loadRounds` times.
// `cliPath` empty means the tool is not built; `loadTimeScript` is
// tests/web/load_time.py.
DashboardFigures measureDashboard(const QString &cliPath, const QString &loadTimeScript, int rounds,
                                  int loadRounds);
