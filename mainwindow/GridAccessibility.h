// What assistive technology sees of the owner-drawn grids: a table of cells
// with their texts, column and row headers, and the Select cells of the
// breakdown table as check boxes.
#pragma once

class StringGrid;

// Registers the grids' accessibility interface with Qt; safe to call often.
void installGridAccessibility();

// The current cell of a focused grid moved.
void notifyAccessibleFocus(StringGrid *grid, int column, int row);
// The check box of cell (column, row) was checked or cleared.
void notifyAccessibleCheckChange(StringGrid *grid, int column, int row);
// Texts changed; `reset` when rows came or went.
void notifyAccessibleTableChange(StringGrid *grid, bool reset);
