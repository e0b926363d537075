// The plug-in object of the export module: the exporter's kind and title, and the export command,
// which writes the host model to the file the user names.
#ifndef VORNICK_PLUGIN_EXPORT_CABCEXPORTPLUGIN_H
#define VORNICK_PLUGIN_EXPORT_CABCEXPORTPLUGIN_H

#include "framework/CString.h"
#include "host/PlugInInterface.h"

class CAbcExportPlugIn final : public PlugInInterface
{
    PLUGIN_DELETING_DESTRUCTOR(CAbcExportPlugIn)

public:
    CAbcExportPlugIn();

    int GetPlugInKind() override;
    const char* GetPlugInTitle() override;
    // Asks for a file name and writes `model` there: 0 when the file was written, -1 otherwise.
    // Every refusal is shown in a message box, and so are the warnings of a written file; nothing
    // is thrown out of it.
    int RunPlugIn(msModel* model) override;

private:
    int Export(msModel* model, CString& path);

    char m_title[64];
};

#endif
