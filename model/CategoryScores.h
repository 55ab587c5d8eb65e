// The spider diagram's four values: the average points per item of each
// category, on the diagram's 0 to 4 scale.
#pragma once

#include <span>

struct Catalogue;

struct CategoryScores
{
    double financial = 0.0;
    double technical = 0.0;
    double institutional = 0.0;
    double social = 0.0;

    bool operator==(const CategoryScores &other) const = default;

    // The scores of a scorecard of `catalogue`'s variant whose items hold
    // `itemPoints` (item 1 first; items beyond the catalogue are not read).
    // A big scorecard's category is the plain average of its items' points;
    // a small one's items have other maxima, so each is first put on the
    // 0 to 4 scale.
    static CategoryScores of(const Catalogue &catalogue, std::span<const int> itemPoints);
};
