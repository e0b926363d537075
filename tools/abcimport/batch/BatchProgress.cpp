#include "tools/abcimport/batch/BatchProgress.h"

#include <algorithm>

namespace
{

class TerminalBar : public BatchProgress
{
public:
    TerminalBar(std::FILE* out, std::size_t total) : m_out(out), m_total(total) {}

    void Started(const std::string& shown) override
    {
        m_current = shown;
        Draw();
    }
    void Finished(const std::string&, bool, std::size_t done, std::size_t,
                  std::size_t refused) override
    {
        m_done = done;
        m_refused = refused;
        Draw();
    }
    void End() override
    {
        std::fprintf(m_out, "\r\033[K");
        std::fflush(m_out);
    }

private:
    void Draw()
    {
        constexpr std::size_t kWidth = 30;
        const std::size_t filled = m_total ? kWidth * m_done / m_total : kWidth;
        std::string current = m_current;
        // Long paths lose their beginning, where they resemble each other most.
        if (current.size() > 40)
            current = "..." + current.substr(current.size() - 37);
        std::fprintf(m_out, "\r\033[K[%s%s] %zu/%zu  refused %zu  %s",
                     std::string(filled, '#').c_str(), std::string(kWidth - filled, '-').c_str(),
                     m_done, m_total, m_refused, current.c_str());
        std::fflush(m_out);
    }

    std::FILE* m_out;
    std::size_t m_total;
    std::size_t m_done = 0, m_refused = 0;
    std::string m_current;
};

class PlainLines : public BatchProgress
{
public:
    explicit PlainLines(std::FILE* out) : m_out(out) {}

    void Started(const std::string&) override {}
    void Finished(const std::string& shown, bool imported, std::size_t done, std::size_t total,
                  std::size_t) override
    {
        std::fprintf(m_out, "[%zu/%zu] %s: %s\n", done, total, shown.c_str(),
                     imported ? "imported" : "refused");
        std::fflush(m_out);
    }
    void End() override {}

private:
    std::FILE* m_out;
};

class Silent : public BatchProgress
{
public:
    void Started(const std::string&) override {}
    void Finished(const std::string&, bool, std::size_t, std::size_t, std::size_t) override {}
    void End() override {}
};

} // namespace

std::unique_ptr<BatchProgress> MakeBatchProgress(std::FILE* out, bool bar, std::size_t total)
{
    if (bar)
        return std::make_unique<TerminalBar>(out, total);
    return std::make_unique<PlainLines>(out);
}

std::unique_ptr<BatchProgress> MakeSilentProgress()
{
    return std::make_unique<Silent>();
}
