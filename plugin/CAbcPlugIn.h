// The plug-in object the host creates: the importer's kind and title, and the import command
// with the model every run loads into.
#ifndef VORNICK_PLUGIN_CABCPLUGIN_H
#define VORNICK_PLUGIN_CABCPLUGIN_H

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "host/PlugInInterface.h"

class CAbcPlugIn final : public PlugInInterface
{
    PLUGIN_DELETING_DESTRUCTOR(CAbcPlugIn)

public:
    CAbcPlugIn();

    int GetPlugInKind() override;
    const char* GetPlugInTitle() override;
    // Asks for a file and imports it into `model`: 0 when the model was rebuilt, -1 otherwise.
    // Nothing is thrown out of it; an unexpected failure is shown in a message box.
    int RunPlugIn(msModel* model) override;

private:
    int Import(msModel* model, CString& path);

    char m_title[64];
    CAbcModel m_geometryModel;
    CAbcPiecesModel m_piecesModel; // holds a file of the later versions instead
};

#endif
