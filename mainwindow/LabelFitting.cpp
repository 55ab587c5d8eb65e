// Deferred fitting of labels to their texts.
#include "LabelFitting.h"

#include <QLabel>
#include <QWidget>

namespace {

// Name of a dynamic property that marks a label as waiting to be fitted.
constexpr char FitToText[] = "quorvalFitToText";

} // namespace

void fitToTextWhenShown(QLabel *label)
{
    label->setProperty(FitToText, true);
}

void fitMarkedLabels(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->property(FitToText).toBool())
            continue;
        // The mark is cleared first, so later shows leave the label's size alone.
        label->setProperty(FitToText, false);
        const bool wrap = label->wordWrap();
        // With wrapping off, adjustSize takes the one-line size; wrapping is restored afterwards.
        label->setWordWrap(false);
        label->adjustSize();
        label->setWordWrap(wrap);
    }
}
