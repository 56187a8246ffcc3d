// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/FontFit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinStretch = 50;
constexpr int MaxStretch = 200;
constexpr int SearchSpan = 10;

} // namespace

int StretchForAverageWidth(double targetWidth, const std::function<double(int stretch)>& averageAt) {
    const double normal = averageAt(100);
    // Written as !(x > 0) so that a NaN measure also falls back to 100.
    if (!(normal > 0) || !(targetWidth > 0))
        return 100;
    // For example a target of 6 and a normal average of 8 give 75. A ratio outside the range is
    // clamped to 50 or 200.
    const int guess =
        std::clamp(static_cast<int>(std::lround(100 * targetWidth / normal)), MinStretch, MaxStretch);
    int best = guess;
    double bestError = std::abs(averageAt(guess) - targetWidth);
    // Tries guess-1, guess+1, guess-2 and so on up to 10 away: at most 22 measurements with the
    // two above. Nearer stretches come first and only a strictly smaller error wins, so a tie
    // keeps the nearer one, and at equal distance the lower one.
    for (int distance = 1; distance <= SearchSpan; ++distance) {
        for (int stretch : {guess - distance, guess + distance}) {
            if (stretch < MinStretch || stretch > MaxStretch)
                continue;
            const double error = std::abs(averageAt(stretch) - targetWidth);
            if (error < bestError) {
                best = stretch;
                bestError = error;
            }
        }
    }
    return best;
}
