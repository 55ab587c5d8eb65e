// The four category scores: which items count towards each axis, and how.
#include "CategoryScores.h"

#include "Catalogue.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Category membership of the spider diagram's four axes, by item number.
struct CategoryItems
{
    std::initializer_list<int> financial, technical, institutional, social;
};

// Item numbers count from 1, and one item may count towards several axes; items 3 and 4 of the big
// variant, for instance, are both financial and technical.
const CategoryItems BigCategories{{1, 3, 4, 5, 7, 8, 9, 10, 14, 15},
                                  {2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 18},
                                  {11, 19, 20},
                                  {21, 22, 23, 24, 25}};

const CategoryItems SmallCategories{{1, 3, 4, 5, 6, 7, 8, 11, 12},
                                    {2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 20, 21},
                                    {15, 16},
                                    {17, 18, 19, 22}};

} // namespace

CategoryScores CategoryScores::of(const Catalogue &catalogue, std::span<const int> itemPoints)
{
    // The variant is told by the catalogue's address, so any catalogue other than the big one's
    // own object is scored as small.
    const bool big = &catalogue == &bigMunicipalityCatalogue();
    const auto points = [&](int item) {
        // An item past the end of `itemPoints` scores 0, but it still counts in its category's
        // divisor.
        return item <= int(itemPoints.size()) ? itemPoints[std::size_t(item - 1)] : 0;
    };
    const auto score = [&](std::initializer_list<int> items) {
        if (big) {
            // Big items are averaged as they stand, summed in 64 bits: ten financial items at 3
            // points each give 30 / 10 = 3.0.
            qint64 total = 0;
            for (const int item : items)
                total += points(item);
            return double(total) / double(items.size());
        }
        double sum = 0.0;
        for (const int item : items) {
            const int max = catalogue.items[std::size_t(item - 1)].maxPoints;
            // Each small item is put on the 0 to 4 scale before averaging: 5 of 10 points gives
            // 2.0, and points below 0 or above the maximum are held to 0 or 4.
            sum += std::clamp(points(item) * 4.0 / max, 0.0, 4.0);
        }
        return sum / double(items.size());
    };
    const CategoryItems &categories = big ? BigCategories : SmallCategories;
    return {score(categories.financial), score(categories.technical),
            score(categories.institutional), score(categories.social)};
}
