// What assistive technology sees of the owner-drawn grids: a table of cells
// with their texts, column and row headers, and the Select cells of the
// breakdown table as check boxes.
#pragma once

#include <memory>
#include <vector>

class QAccessibleEvent;
class StringGrid;

// Registers the grids' accessibility interface with Qt; safe to call often.
void installGridAccessibility();

// The current cell of a focused grid moved.
void notifyAccessibleFocus(StringGrid *grid, int column, int row);
// The table's rows, texts or check marks may have changed: whatever did is
// announced while assistive technology listens.
void notifyAccessibleTableChange(StringGrid *grid);
// The events that announce what changed in the table since assistive
// technology was last told of it (or since it first asked for the table):
// a table model change, then a state change for each check mark and a name
// and value change for each text. Taking them counts as telling.
std::vector<std::unique_ptr<QAccessibleEvent>> accessibleTableChanges(StringGrid *grid);
