// The entry of quorval-cli's drawing module. diagram and report need Qt Gui,
// and Qt Gui brings D-Bus, fonts and a platform plug-in with it; built as a
// module of their own, loaded only when one of them runs, they leave check
// and summary (the batch commands) on Qt Core alone.
#pragma once

#include <QtGlobal>

// The name main() resolves in the module.
inline constexpr char CliDrawingEntry[] = "quorvalCliDrawingMain";

// Makes the QGuiApplication and runs the whole command line in the module;
// returns the exit status.
extern "C" Q_DECL_EXPORT int quorvalCliDrawingMain(int *argc, char **argv);
