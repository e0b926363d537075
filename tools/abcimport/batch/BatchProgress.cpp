/*
 * Shows how far a batch has come, in one of three ways behind a common interface: a bar redrawn in
 * place, a line per finished file, or nothing. The runner calls Started and Finished for each file
 * and End once after the last. The classes have no locking of their own, so the caller must let in
 * one call at a time.
 */
#include "tools/abcimport/batch/BatchProgress.h"

#include "tools/abcimport/texture/TextureConversion.h"

#include <algorithm>

namespace
{

// Started changes only the file shown and Finished only the counts. With several workers the name
// on the bar is therefore the one started last, which may already be done while others still run.
class TerminalBar : public CBatchProgress
{
public:
    TerminalBar(std::FILE* out, std::size_t total, std::size_t columns)
        : m_out(out), m_total(total), m_columns(columns)
    {
    }

    void Started(const std::string& shown) override
    {
        m_current = shown;
        Draw();
    }
    void Finished(const std::string&, ExitStatus, std::size_t done, std::size_t,
                  std::size_t refused) override
    {
        m_done = done;
        m_refused = refused;
        Draw();
    }
    void End() override
    {
        // Goes back to the first column and erases the line, so that whatever is printed next does
        // not start behind the remains of the bar.
        std::fprintf(m_out, "\r\033[K");
        std::fflush(m_out);
    }

private:
    void Draw()
    {
        constexpr std::size_t kWidth = 30;
        // The division rounds down, so the bar is full only when every file is done: 99 of 100
        // fill 29 of the 30 places. A total of zero shows a full bar and avoids dividing by zero.
        const std::size_t filled = m_total ? kWidth * m_done / m_total : kWidth;
        const std::string head = "[" + std::string(filled, '#') +
                                 std::string(kWidth - filled, '-') + "] " + std::to_string(m_done) +
                                 "/" + std::to_string(m_total) + "  refused " +
                                 std::to_string(m_refused) + "  ";
        // The line must not wrap, or the next one would not draw over it; long paths lose their
        // beginning, where they resemble each other most.
        const std::size_t room = m_columns > head.size() + 4 ? m_columns - 1 - head.size() : 0;
        // `room` is either 0 or at least 4. With 80 columns and a head of 51 characters it is 28,
        // one column staying free, and a longer path is cut to "..." and its last 25 characters.
        std::string current = m_current;
        if (current.size() > room)
            current = room > 3 ? "..." + current.substr(current.size() - (room - 3)) : "";
        std::fprintf(m_out, "\r\033[K%s%s", head.c_str(), current.c_str());
        // The text has no newline, so a line-buffered stream would hold it back without the flush.
        std::fflush(m_out);
    }

    std::FILE* m_out;
    std::size_t m_total;
    std::size_t m_columns;
    std::size_t m_done = 0, m_refused = 0;
    std::string m_current;
};

class PlainLines : public CBatchProgress
{
public:
    explicit PlainLines(std::FILE* out) : m_out(out) {}

    void Started(const std::string&) override {}
    // A batch plans every file named *.dtx as a texture, which is converted rather than imported.
    void Finished(const std::string& shown, ExitStatus status, std::size_t done, std::size_t total,
                  std::size_t) override
    {
        // Any status other than the two named here, a usage error included, reads as "refused".
        std::fprintf(m_out, "[%zu/%zu] %s: %s\n", done, total, shown.c_str(),
                     status == kExitImported ? (HasDtxExtension(shown) ? "converted" : "imported")
                     : status == kExitCannotWrite ? "not written"
                                                  : "refused");
        // Output to a pipe or a file is normally buffered in blocks; flushing lets a reader follow
        // the batch line by line.
        std::fflush(m_out);
    }
    void End() override {}

private:
    std::FILE* m_out;
};

// RunBatch takes its progress by reference and calls it without a test, so a quiet run needs an
// object too.
class Silent : public CBatchProgress
{
public:
    void Started(const std::string&) override {}
    void Finished(const std::string&, ExitStatus, std::size_t, std::size_t, std::size_t) override {}
    void End() override {}
};

} // namespace

std::unique_ptr<CBatchProgress> MakeBatchProgress(std::FILE* out, bool bar, std::size_t total,
                                                  std::size_t columns)
{
    // `columns` matters to the bar alone. Either object keeps `out` without closing it, so the
    // stream must stay open as long as the object is used.
    if (bar)
        return std::make_unique<TerminalBar>(out, total, columns);
    return std::make_unique<PlainLines>(out);
}

std::unique_ptr<CBatchProgress> MakeSilentProgress()
{
    return std::make_unique<Silent>();
}
