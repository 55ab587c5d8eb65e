// Labels sized to their text when their window is first shown rather than
// when it is made: sizing a label loads its font, and the windows that start
// hidden need none of that before the main window's first frame.
#pragma once

class QLabel;
class QWidget;

// `label` is to fit its text on one line (its top-left corner stays).
void fitToTextWhenShown(QLabel *label);

// Fits every label of `window` so marked, once; call it from the window's
// showEvent. A label that wraps its text is fitted as one line, then wraps
// inside that size.
void fitMarkedLabels(QWidget *window);
