/*
 * Walks the key times once, judging each against the time last given out, not the one last stored.
 */
#include "convert/IncreasingKeyTimes.h"

#include <cmath>

std::vector<double> IncreasingKeyTimes(std::span<const double> milliseconds, bool& adjusted)
{
    adjusted = false;
    std::vector<double> times;
    times.reserve(milliseconds.size());
    double current = 0;
    for (std::size_t k = 0; k < milliseconds.size(); ++k)
    {
        const double stored = milliseconds[k];
        // Moves carry on: 0, 50, 20, 51.5 become 0, 50, 51, 52.
        if (std::isfinite(stored) && (k == 0 || stored >= current + 1))
            current = stored;
        else
        {
            adjusted = true;
            current = k == 0 ? 0 : current + 1;
        }
        times.push_back(current);
    }
    return times;
}
