#include "lta/LtaParallelRead.h"

#include "lta/LtaAnimsetParser.h"
#include "lta/LtaModelBuilder.h"
#include "lta/LtaTree.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

constexpr std::string_view kAnimset = "(animset";
constexpr unsigned kMaxThreads = 16;
// Below this many bytes of animsets a thread costs more than it saves.
constexpr std::size_t kBytesPerThread = std::size_t{1} << 20;

// The first "(animset" at or after `from` that is a whole kind, or npos.
std::size_t FindAnimset(std::string_view text, std::size_t from)
{
    while (true)
    {
        const std::size_t at = text.find(kAnimset, from);
        if (at == std::string_view::npos)
            return at;
        const std::size_t after = at + kAnimset.size();
        if (after < text.size() && (CLtaCursor::IsSpace(text[after]) || text[after] == '"'))
            return at;
        from = at + 1;
    }
}

struct Stretch
{
    std::size_t begin = 0;
    std::size_t end = 0; // where the next stretch begins, or the text's end for the last
    bool last = false;
    bool started = false;
    bool read = false;
    std::vector<LtaParsedAnimset> animsets;
};

// Reads animsets from the stretch's start until white space after one ends on the next
// stretch's start; the last stretch reads up to the model's ')' and the end of the text.
void ReadStretch(std::string_view text, Stretch& stretch, const std::atomic<bool>& stop)
{
    try
    {
        CLtaCursor cursor(text.substr(stretch.begin), 0, stretch.begin);
        CLtaAnimsetParser parser(cursor);
        const std::size_t end = stretch.end - stretch.begin;
        while (!stop.load(std::memory_order_relaxed))
        {
            cursor.SkipSpace();
            if (!stretch.last && cursor.Position() >= end)
            {
                stretch.read = cursor.Position() == end;
                return;
            }
            if (cursor.AtEnd())
                return;
            if (stretch.last && cursor.Peek() == ')')
            {
                cursor.Advance();
                cursor.SkipSpace();
                stretch.read = cursor.AtEnd();
                return;
            }
            if (!parser.Read(stretch.animsets.emplace_back()))
                return;
        }
    }
    catch (const std::bad_alloc&)
    {
        // Left unread: the tree reader meets the same shortage and reports it.
    }
}

// Reads the items of the model node before its first animset into the tree and builds all of the
// model that they hold; false when they do not end on that animset or are refused.
bool ReadFront(std::string_view text, std::size_t first, LtaTree& tree, CLtaModelBuilder& builder,
               CAbcPiecesModel& model)
{
    try
    {
        CLtaCursor cursor(text);
        CLtaTokenizer tokens(cursor);
        const LtaToken open = tokens.Next();
        if (open.kind != LtaTokenKind::Open)
            return false;
        const LtaToken head = tokens.Next();
        if (head.kind != LtaTokenKind::Symbol ||
            text.substr(head.begin, head.length) != "lt-model-0")
            return false;
        tree.Append(
            {static_cast<std::uint32_t>(open.begin), 0, open.line, LtaItemKind::Node, false});
        tree.Append({static_cast<std::uint32_t>(head.begin),
                     static_cast<std::uint32_t>(head.length), head.line, LtaItemKind::Symbol,
                     false});
        while (true)
        {
            cursor.SkipSpace();
            if (cursor.Position() >= first)
                break;
            if (cursor.AtEnd() || cursor.Peek() == ')')
                return false;
            ParseLtaItem(tokens, tree);
        }
        if (cursor.Position() != first)
            return false;
        tree.At(0).extent = tree.Size();
        builder.Begin(0, model);
        return true;
    }
    catch (const CLtaFileError&)
    {
        return false;
    }
}

} // namespace

bool ReadLtaInParallel(std::string_view text, CAbcPiecesModel& model, Warnings& warnings,
                       unsigned threads)
{
    if (text.size() > LtaTree::kMaxTextBytes)
        return false;
    const std::size_t first = FindAnimset(text, 0);
    if (first == std::string_view::npos)
        return false;
    if (threads == 0)
    {
        const std::size_t shares =
            std::max<std::size_t>(1, (text.size() - first) / kBytesPerThread);
        threads = static_cast<unsigned>(std::min<std::size_t>(
            shares, std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads)));
    }
    std::vector<Stretch> stretches(1);
    stretches[0].begin = first;
    for (unsigned k = 1; k < threads; ++k)
    {
        const std::size_t share = first + (text.size() - first) / threads * k;
        const std::size_t at = FindAnimset(text, std::max(share, stretches.back().begin + 1));
        if (at == std::string_view::npos)
            break;
        stretches.emplace_back().begin = at;
    }
    for (std::size_t s = 0; s + 1 < stretches.size(); ++s)
        stretches[s].end = stretches[s + 1].begin;
    stretches.back().end = text.size();
    stretches.back().last = true;

    std::atomic<bool> stop{false};
    bool fine = false;
    {
        std::vector<std::jthread> helpers;
        // On every way out, even an exception, the helpers stop before they are joined.
        struct Stopper
        {
            std::atomic<bool>& stop;
            ~Stopper() { stop = true; }
        };
        for (Stretch& stretch : stretches)
        {
            // A system that gives no more threads leaves the stretches to this one.
            try
            {
                helpers.emplace_back([text, &stretch, &stop] { ReadStretch(text, stretch, stop); });
                stretch.started = true;
            }
            catch (const std::system_error&)
            {
                break;
            }
        }
        Warnings found;
        LtaTree tree(text);
        CLtaModelBuilder builder(tree, found);
        {
            const Stopper stopper{stop};
            fine = ReadFront(text, first, tree, builder, model);
            for (Stretch& stretch : stretches)
                if (fine && !stretch.started)
                    ReadStretch(text, stretch, stop);
            if (fine)
                for (std::jthread& helper : helpers)
                    helper.join();
        }
        helpers.clear();
        std::size_t animations = model.m_animations.size();
        for (const Stretch& stretch : stretches)
        {
            fine = fine && stretch.read;
            animations += stretch.animsets.size();
        }
        if (fine)
        {
            model.m_animations.reserve(animations);
            for (Stretch& stretch : stretches)
                for (LtaParsedAnimset& animset : stretch.animsets)
                    fine = fine && builder.AddAnimset(animset);
        }
        if (fine)
        {
            try
            {
                builder.Finish();
            }
            catch (const CLtaFileError&)
            {
                fine = false;
            }
        }
        if (fine)
            warnings.insert(warnings.end(), found.begin(), found.end());
    }
    if (!fine)
        model.Reset();
    return fine;
}
