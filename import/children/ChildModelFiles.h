// Where the child models of one input are found: a file name, the last component of what the
// model stores, becomes the bytes of one file read with the care of any input, or why not.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDMODELFILES_H
#define VORNICK_IMPORT_CHILDREN_CHILDMODELFILES_H

#include "import/children/ChildModelRecord.h"

#include <string>
#include <vector>

struct ChildFile
{
    // Taken when read; otherwise Missing, TheModelItself, AlreadyRead or Unreadable.
    ChildModelFate fate = ChildModelFate::Missing;
    std::string path; // the file found, empty when none was
    std::vector<unsigned char> bytes;
    // Why it was not read, in the system's words; for a missing file the folder looked in, and
    // for one read already the path it was read as.
    std::string reason;
};

class CChildModelFiles
{
public:
    // Memory that runs out for the bytes throws std::bad_alloc.
    virtual ChildFile Read(const std::string& fileName) = 0;

protected:
    ~CChildModelFiles() = default;
};

#endif
