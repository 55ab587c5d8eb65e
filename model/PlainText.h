// Text of a scorecard as it may travel outside the program: into a terminal,
// a spreadsheet, a document's metadata or an XML file. A control character
// other than tab, line feed and carriage return (an escape sequence could
// rewrite a terminal's screen; XML and spreadsheets refuse them) becomes
// U+FFFD.
#pragma once

#include <QString>

QString withoutControlCharacters(const QString &text);
