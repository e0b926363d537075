// The animations of the models a file's ChildModels section names, joined to the file's own
// right after its load, so that whatever takes animations from the model gets them too. A child
// that cannot be used is left out with its record; the model's own content never depends on one.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDMODELS_H
#define VORNICK_IMPORT_CHILDREN_CHILDMODELS_H

#include "abc/AbcPiecesModel.h"
#include "import/children/ChildModelFiles.h"
#include "import/children/ChildModelFolder.h"
#include "import/children/ChildModelRecord.h"

// Reads each child of `model` through `files`, one level deep (a child's own children are not
// followed), and appends the animations of each whose node tree is the model's, in ChildModels
// order. Never throws for a child: memory that runs out reading one leaves that one out.
ChildModelsOutcome JoinChildModels(CAbcPiecesModel& model, CChildModelFiles& files);

// The records of a model whose children are not looked for.
ChildModelsOutcome ChildModelsNotLookedFor(const CAbcPiecesModel& model);

// The import's step: with `lookFor`, the children found beside `inputPath` (then in `folders`)
// joined, each read by `read` (the framework's read of a whole file when empty); otherwise listed
// unread.
ChildModelsOutcome ChildModelsStep(CAbcPiecesModel& model, const std::string& inputPath,
                                   bool lookFor, const ReadChildFileBytes& read,
                                   const std::vector<std::string>& folders = {});

#endif
