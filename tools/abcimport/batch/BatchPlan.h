// Which files a batch converts and where each result goes: inputs that are folders are searched
// for *.abc models and *.dtx textures (or, for textures written from pictures, *.png pictures) at
// every depth, and their results keep the folders below the input folder.
#ifndef VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHPLAN_H
#define VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHPLAN_H

#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/run/ConvertOne.h"

#include <string>
#include <vector>

struct BatchPlan
{
    std::vector<ConversionJob> jobs; // sorted by input, so that every run lists them alike
    std::string problem;             // why there is no plan; empty when there is one
};

// True for a name ending in ".abc" (".lta") in any letter case.
bool HasAbcExtension(const std::string& name);
bool HasLtaExtension(const std::string& name);

struct FoundInput
{
    std::string path;
    std::string relative; // below its input folder, or the file's own name
};

// The inputs with each folder replaced by the *.abc and *.dtx files below it (the *.png files with
// `pictures`), sorted by path; `problem` says why not when a folder cannot be read.
std::vector<FoundInput> FindInputs(const std::vector<std::string>& inputs, std::string& problem,
                                   bool pictures = false);

BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& outputFolder,
                    const ExportFormat& format);

// A batch of -f dtx: every PNG picture to a DTX texture of the same name.
BatchPlan PlanPictureBatch(const std::vector<std::string>& inputs, const std::string& outputFolder);

// True when any input is a folder: such a run is a batch even with one input.
bool AnyFolder(const std::vector<std::string>& inputs);

#endif
