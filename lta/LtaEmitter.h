// Writes LTA text laid out as real files are: a node opens with "(kind " and its atoms, each
// followed by one space; a group without group items closes on its own line, one with them ends
// its line, puts each group one tab deeper and closes with ")" alone at its own depth. Atoms of
// a group are written before its groups.
#ifndef VORNICK_LTA_LTAEMITTER_H
#define VORNICK_LTA_LTAEMITTER_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when the text would pass the emitter's limit.
class CLtaTooLong : public std::runtime_error
{
public:
    CLtaTooLong() : std::runtime_error("the text would be larger than 4 GiB") {}
};

class CLtaEmitter
{
public:
    // Appends to `out`; the first group opens at `depth` tabs. The text may grow to `limit`.
    explicit CLtaEmitter(std::string& out, unsigned depth = 0, std::uint64_t limit = 0xFFFFFFFFu)
        : m_out(out), m_depth(depth), m_limit(limit)
    {
    }

    void BeginNode(std::string_view kind);
    void BeginList();
    void End();

    void String(std::string_view bytes);
    void Symbol(std::string_view bytes);
    void Integer(std::int64_t value);
    // Only finite values: a writer checks its model before.
    void Float(float value);

    // A node of one atom, closed on its line: (name "Idle" ).
    void StringNode(std::string_view kind, std::string_view value);
    void IntegerNode(std::string_view kind, std::int64_t value);
    void FloatNode(std::string_view kind, float value);
    // A node whose one value is a list of numbers on its own line: (dims \n (1 2 3 ) \n).
    void FloatsNode(std::string_view kind, const float* values, std::size_t count);
    void FloatList(const float* values, std::size_t count);

    std::string& Out() { return m_out; }

    // Floats from now on as "%.9g", which gives every float back exactly, in place of the "%f"
    // of real files.
    void WriteExactFloats() { m_exact = true; }

private:
    void BeginGroup();
    char* FormatFloat(char* out, float value) const;

    std::string& m_out;
    unsigned m_depth;
    std::uint64_t m_limit;
    // For each open group: whether it holds a group already (its opening line has ended).
    std::vector<bool> m_open;
    bool m_exact = false;
};

#endif
