// The spider diagram's four values: the average points per item of each
// category, on the diagram's 0 to 4 scale.
#pragma once

struct CategoryScores
{
    double financial = 0.0;
    double technical = 0.0;
    double institutional = 0.0;
    double social = 0.0;

    bool operator==(const CategoryScores &other) const = default;
};
