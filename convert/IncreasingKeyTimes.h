// Key times in milliseconds as every animated output takes them: increasing by at least 1 ms.
#ifndef VORNICK_CONVERT_INCREASINGKEYTIMES_H
#define VORNICK_CONVERT_INCREASINGKEYTIMES_H

#include <span>
#include <vector>

// Times that do not increase (or are not finite numbers) are moved to 1 ms after the one before,
// a first one to 0; `adjusted` tells whether any was.
std::vector<double> IncreasingKeyTimes(std::span<const double> milliseconds, bool& adjusted);

#endif
