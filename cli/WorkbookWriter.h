// Tables written as a spreadsheet workbook (.xlsx) through libxlsxwriter:
// one worksheet per table, numbers as numbers, text as text.
#pragma once

#include "OutputTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct WorkbookProperties
{
    QString title;
    QString subject;
};

// The workbook of `sheets`, in order: on each sheet the header row frozen and
// with filters, column widths that fit, numbers with the decimals they show,
// a change with its sign, points in the colours of the points scale. Text is
// stored as text, so no spreadsheet runs it as a formula. False with the
// reason when a table does not fit in a workbook (a text longer than a cell
// holds, more rows than a sheet holds) or the library fails.
bool workbookBytes(const QList<Table> &sheets, const WorkbookProperties &properties,
                   QByteArray *bytes, QString *reason);

// Writes the workbook to `out` as writeOutputFile() writes any output: whole
// or not at all. A failure is reported on standard error.
bool writeWorkbook(const QString &out, const QList<Table> &sheets,
                   const WorkbookProperties &properties);
