/*
 * Converts key times to seconds in two passes: the times are first made increasing as doubles,
 * then checked again as floats, since rounding can make neighbours equal. AddKeyTimes writes the
 * result as one accessor and warns if either pass moved a time.
 */
#include "tools/abcimport/animated/KeySeconds.h"

#include "convert/IncreasingKeyTimes.h"

#include <cmath>

std::vector<double> KeySeconds(std::span<const double> milliseconds, bool& adjusted)
{
    std::vector<double> seconds = IncreasingKeyTimes(milliseconds, adjusted);
    float previous = 0;
    for (std::size_t k = 0; k < seconds.size(); ++k)
    {
        auto time = static_cast<float>(seconds[k] / 1000);
        // Far from zero, single precision cannot tell 1 ms apart.
        if (k > 0 && !(time > previous))
        {
            adjusted = true;
            // Keys at 40,000,000 and 40,000,001 ms both round to 40000 s, so the second becomes
            // the next float, 40000.00390625.
            time = std::nextafter(previous, INFINITY);
        }
        previous = time;
        // Holds exactly a float's value, so the cast in AddKeyTimes cannot round two keys together
        // again.
        seconds[k] = time;
    }
    return seconds;
}

int AddKeyTimes(gltf::Document& document, std::span<const double> milliseconds,
                const std::string& name, AbcFamily family, Warnings& warnings)
{
    bool adjusted = false;
    const std::vector<double> seconds = KeySeconds(milliseconds, adjusted);
    if (adjusted)
        warnings.push_back(
            {WarningKind::ClipTimesAdjusted, name, static_cast<std::uint64_t>(family)});
    const std::size_t begin = document.BeginView();
    for (const double time : seconds)
        document.Put(static_cast<float>(time));
    return document.AddFloatAccessor(document.EndView(begin, gltf::BufferTarget::kNone),
                                     seconds.size(), gltf::AccessorType::kScalar, true);
}
