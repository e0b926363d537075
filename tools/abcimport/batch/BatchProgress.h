// What a batch shows while it runs: on a terminal one bar redrawn in place (files done of all,
// refusals so far, the file being worked on); elsewhere one plain line per finished file. The
// reasons for refusals wait for the summary. Calls come from the workers one at a time.
#ifndef VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHPROGRESS_H
#define VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHPROGRESS_H

#include "tools/abcimport/output/Conversion.h"

#include <cstdio>
#include <memory>
#include <string>

class CBatchProgress
{
public:
    virtual ~CBatchProgress() = default;
    virtual void Started(const std::string& shown) = 0;
    // `refused` counts the files refused so far, not those imported but left unwritten.
    virtual void Finished(const std::string& shown, ExitStatus status, std::size_t done,
                          std::size_t total, std::size_t refused) = 0;
    virtual void End() = 0;
};

// `bar` for a terminal `columns` wide, else plain lines, written to `out`.
std::unique_ptr<CBatchProgress> MakeBatchProgress(std::FILE* out, bool bar, std::size_t total,
                                                  std::size_t columns = 80);

// Shows nothing.
std::unique_ptr<CBatchProgress> MakeSilentProgress();

#endif
