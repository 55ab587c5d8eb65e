// The Introduction page's table: the items' numbers and descriptions, read
// row by row with a current cell in the description column.
#pragma once

#include "StringGrid.h"

#include <QFont>

class ScorecardDocument;

class IntroductionTable final : public StringGrid
{
    Q_OBJECT

public:
    IntroductionTable(const ScorecardDocument &document, QWidget *parent);

    static constexpr int DescriptionColumn = 1;

    AccessibleCell accessibleCell(int column, int row) const override;
    QPoint rowHeaderCell(int column, int row) const override;

protected:
    void drawCell(QPainter &painter, int column, int row, const QRect &rect) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void EvaluationGridDrawCell(QPainter &painter, int column, int row, const QRect &rect);

    QFont m_font;
};
