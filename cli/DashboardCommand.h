// quorval-cli dashboard: many scorecard files as one HTML page that opens
// offline. Built into the drawing module, whose spider geometry it draws.
#pragma once

#include <QStringList>

// Runs the command on its own command line (program name first, the command
// word removed) and returns the exit status.
int runDashboard(const QStringList &arguments);
