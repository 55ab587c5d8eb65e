// Scorecard text made safe to leave the program.
#include "PlainText.h"

#include <algorithm>

QString withoutControlCharacters(const QString &text)
{
    // Counts as control: C0 below U+0020 except tab, LF and CR; DEL; and C1 from U+0080 to U+009F.
    // ESC (0x1B) becomes U+FFFD.
    const auto isControl = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F ||
               (u >= 0x80 && u < 0xA0);
    };
    // Text with no control character is returned as given, without a copy.
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString clean = text;
    for (QChar &c : clean) {
        if (isControl(c))
            c = QChar::ReplacementCharacter;
    }
    return clean;
}
