// The one error an LTA read raises: its kind, the line, the node kind it concerns and what is
// wrong. It is a CAbcFileError too, so that everything that reports a refused model file reports
// an LTA file the same way ("line 812: (tri-fs ...) names vertex 912 of a mesh of 900").
#ifndef VORNICK_LTA_LTAFILEERROR_H
#define VORNICK_LTA_LTAFILEERROR_H

#include "abc/AbcFileError.h"

#include <cstdint>
#include <string>

enum class LtaErrorKind
{
    Syntax,       // the text breaks the grammar: a group left open, a string cut short, a stray ')'
    NotAModel,    // well-formed text whose one item is not an (lt-model-0 ...) node
    Missing,      // a node or value the model needs is not there
    Malformed,    // a value of the wrong kind or shape, or a list whose length does not fit
    BadReference, // a name or an index that names nothing: a node, a shape, a vertex, a uv
    TooLarge,     // more than the compiled model's fields can hold
};

class CLtaFileError : public CAbcFileError
{
public:
    // `nodeKind` is empty for a fault of the text itself; `offset` is the byte of the text.
    CLtaFileError(LtaErrorKind kind, std::uint32_t line, std::string nodeKind, std::string problem,
                  std::uint64_t offset)
        : CAbcFileError("line " + std::to_string(line),
                        nodeKind.empty() ? problem : "(" + nodeKind + " ...) " + problem, offset,
                        kind == LtaErrorKind::NotAModel ? Kind::NotAnAbc : Kind::Damaged),
          m_ltaKind(kind), m_line(line), m_nodeKind(std::move(nodeKind))
    {
    }

    LtaErrorKind LtaKind() const { return m_ltaKind; }
    std::uint32_t Line() const { return m_line; }
    const std::string& NodeKind() const { return m_nodeKind; }

private:
    LtaErrorKind m_ltaKind;
    std::uint32_t m_line;
    std::string m_nodeKind;
};

#endif
