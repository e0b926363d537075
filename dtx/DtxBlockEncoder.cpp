/*
 * Cuts one level into 4x4 blocks and has libsquish compress them a row of blocks at a time.
 * EncodeDtxBlocks checks the sizes, then threads share one read-only BlockRows and draw row
 * numbers from an atomic counter. Each row goes to its own stretch of the output, so no lock is
 * needed.
 */
#include "dtx/DtxBlockEncoder.h"

#include "dtx/DtxFormatInfo.h"

#include <squish.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

// Below this many blocks a level is encoded on the calling thread: starting threads would cost
// more than they save.
constexpr std::uint64_t kBlocksForThreads = 4096;

// Takes whatever is neither DXT1 nor DXT3 as DXT5, so EncodeDtxBlocks refuses Bgra32 before
// calling it.
int SquishFlags(DtxFormat format)
{
    const int kind = format == DtxFormat::Dxt1   ? squish::kDxt1
                     : format == DtxFormat::Dxt3 ? squish::kDxt3
                                                 : squish::kDxt5;
    return kind | squish::kColourIterativeClusterFit;
}

struct BlockRows
{
    const RgbaPicture& level;
    std::uint8_t* blocks;
    std::uint32_t blocksWide;
    std::size_t blockBytes;
    int flags;

    void Encode(std::uint32_t row) const
    {
        // Used again for each block of the row: a slot outside the level keeps zeros or an earlier
        // block's bytes, and it is the mask that leaves it out.
        std::uint8_t texels[16 * 4] = {};
        for (std::uint32_t column = 0; column < blocksWide; ++column)
        {
            // Bit y * 4 + x marks a texel inside the level: a 2x1 level gives mask 3.
            int mask = 0;
            for (std::uint32_t y = 0; y < 4; ++y)
            {
                const std::uint32_t py = row * 4 + y;
                for (std::uint32_t x = 0; x < 4; ++x)
                {
                    const std::uint32_t px = column * 4 + x;
                    if (px >= level.width || py >= level.height)
                        continue;
                    const std::uint8_t* texel =
                        level.rgba.data() + (std::size_t{py} * level.width + px) * 4;
                    std::copy_n(texel, 4, texels + (y * 4 + x) * 4);
                    mask |= 1 << (y * 4 + x);
                }
            }
            squish::CompressMasked(texels, mask,
                                   blocks + (std::size_t{row} * blocksWide + column) * blockBytes,
                                   flags);
        }
    }
};

} // namespace

void EncodeDtxBlocks(DtxFormat format, const RgbaPicture& level, std::span<std::uint8_t> blocks)
{
    if (format == DtxFormat::Bgra32)
        throw std::invalid_argument("32-bit mips are not made of blocks");
    if (blocks.size() < DtxMipBytes(format, level.width, level.height) ||
        level.rgba.size() != std::size_t{level.width} * level.height * 4)
        throw std::invalid_argument("the blocks or the level are not of the level's size");
    const BlockRows rows{level, blocks.data(), std::max(1u, (level.width + 3) / 4),
                         format == DtxFormat::Dxt1 ? std::size_t{8} : std::size_t{16},
                         SquishFlags(format)};
    // Rounded up and at least 1, as in DtxMipBytes, so the size checked above covers the blocks
    // written.
    const std::uint32_t blocksHigh = std::max(1u, (level.height + 3) / 4);
    // A 256x256 level has 64 x 64 = 4096 blocks and is shared out. hardware_concurrency may return
    // 0, which the clamp lifts to 1.
    const unsigned threads = std::uint64_t{rows.blocksWide} * blocksHigh < kBlocksForThreads
                                 ? 1u
                                 : std::clamp(std::thread::hardware_concurrency(), 1u, blocksHigh);
    // Each thread takes the next row not yet taken, so that rows of unequal cost even out.
    std::atomic<std::uint32_t> next{0};
    const auto work = [&]
    {
        for (std::uint32_t row = next++; row < blocksHigh; row = next++)
            rows.Encode(row);
    };
    // Declared after the counter and the lambda, so it is destroyed first: each jthread joins
    // while what it refers to still exists.
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < threads; ++i)
    {
        // A system that gives no more threads leaves the rows to those that started.
        try
        {
            helpers.emplace_back(work);
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    // The calling thread takes rows too, so the level is finished even if no helper started.
    work();
}
