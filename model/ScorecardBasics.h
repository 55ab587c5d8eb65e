// Values and small rules that every part of the scorecard shares: the option
// states, the breakdown layout, reading numbers out of cell texts, rounding
// and the colour scale for points.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The states of an option row, not chosen and chosen (the Select cell draws
// them as an empty and a ticked check box); the scorecard file stores them as
// they are.
inline constexpr int OptionUnselected = 16384; // 0x4000
inline constexpr int OptionSelected = 17408;   // 0x4400

inline constexpr int OptionStateCount = 150; // breakdown rows 1 to 150
inline constexpr int ItemPointsCount = 25;

// The columns of the Summary table: one row per item, then the total.
namespace SummaryColumn {
enum : int
{
    Number,
    Description,
    MaxPoints,
    Points,
    Comments
};
} // namespace SummaryColumn

// The columns of the breakdown table: a heading row per item, then a row
// per answer option.
namespace BreakdownColumn {
enum : int
{
    Description,
    Points, // an option's worth; empty on heading rows
    Select  // the check box; on a heading row the item's points
};
} // namespace BreakdownColumn

// Item k (from 1) owns heading row 6k-5 and option rows 6k-4 to 6k.
constexpr int headingRow(int item)
{
    return 6 * item - 5;
}
constexpr int firstOptionRow(int item)
{
    return 6 * item - 4;
}
constexpr bool isHeadingRow(int row)
{
    return row % 6 == 1;
}
// The item whose option row `row` is (for option rows only; a heading row
// 6k-5 gives k-1).
constexpr int itemOfRow(int row)
{
    return (row + 4) / 6;
}

// Lenient integer value of a cell text: leading blanks skipped, an optional
// sign, then the digits up to the first other character; no digits give 0.
int cellIntegerValue(const QString &text);

// Strict conversion: the whole text must be a whole number in the int range;
// only leading blanks are tolerated, as files edited by hand may carry them.
bool toIntegerStrict(const QString &text, int *value);
// The same for a line of a file still in its bytes (digits, blanks and signs
// are the same in every code page the file may use).
bool toIntegerStrict(QByteArrayView bytes, int *value);

// The decimal text of `value`. Points and item numbers are small; their texts
// are made once and shared, so filling a table or reading a file allocates
// nothing for them.
QString numberText(int value);

// "''abc'' is not a valid integer value"
QString invalidIntegerMessage(const QString &text);

// The year box's text until the assessor picks a year; the completeness
// check refuses exactly this text.
inline constexpr char AssessmentDatePlaceholder[] = "------Date--------";

// The basic-information fields, in the order the dialog asks for them.
enum class BasicInformationField
{
    None, // nothing is missing
    ProviderName,
    AdditionalDetails,
    AssessmentDate
};

// The first field the completeness check finds missing. Only the date's
// placeholder counts as a missing date: any other text, an empty one
// included, is taken as the assessor's choice.
BasicInformationField firstMissingBasicInformation(const QString &providerName,
                                                   const QString &additionalDetails,
                                                   const QString &assessmentDate);

// Nearest integer, a half going to the even neighbour.
int roundHalfEven(double value);

// Colours are 0x00BBGGRR values.
using BgrColour = std::uint32_t;
inline constexpr BgrColour HighlightColour = 0x99FFFF; // light yellow
inline constexpr BgrColour WhiteColour = 0xFFFFFF;

// Fill of a points cell with the given value: 0 red, 1 orange, 2 yellow,
// 3 light yellow, 4 and 5 white. `isDefined` tells whether the value is on the
// scale at all; each view decides what other values look like.
BgrColour pointsColour(int points, bool *isDefined = nullptr);

// The same colour as Qt writes it, 0xAARRGGBB and opaque, ready for QColor(QRgb):
// every view turns a scorecard colour into a QColor through this.
constexpr std::uint32_t rgbFromBgr(BgrColour c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
