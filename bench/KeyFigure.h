// The key press figure of the benchmark: the breakdown table answered by
// keyboard, beside the click figure.
#pragma once

#include "Figures.h"

// An arrow key that moves the current cell onto an option and Space that
// chooses it, with the table's repaint, against the repaint alone; needs a
// QApplication.
Measurement measureKeyPress(int rounds);
