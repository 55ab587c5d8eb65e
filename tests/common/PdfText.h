// A PDF a test wrote, read back by pdftotext (poppler-utils): its title, the
// size of each page, each word with its box, or its plain text.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTest>

// Whether pdftotext is on the path.
bool pdftotextInstalled();

// Skips the running test function when pdftotext is not installed.
#define SKIP_WITHOUT_PDFTOTEXT()                                                                   \
    do {                                                                                           \
        if (!pdftotextInstalled())                                                                 \
            QSKIP("pdftotext (poppler-utils) is not installed");                                   \
    } while (false)

// A word of a PDF as pdftotext reads it.
struct PdfWord
{
    int page = 0; // from 1
    QRectF box;   // in points, y downwards
    QString text;
};

struct PdfText
{
    // The order of the words: as pdftotext reads a page (by columns and
    // lines), or as the page draws them (pdftotext -raw).
    enum Order
    {
        ReadingOrder,
        DrawingOrder
    };

    QString title;
    QList<QSizeF> pageSizes; // in points, one a page
    QList<PdfWord> words;
    QString failure; // what pdftotext said when it could not read the file

    static PdfText read(const QString &path, Order order = ReadingOrder);

    // All words, one blank between them: a wrapped cell reads as one line.
    QString joined() const;
};

// The text of the PDF in the order the pages draw it, lines as pdftotext
// breaks them (pdftotext -raw).
QString pdfPlainText(const QString &path);
