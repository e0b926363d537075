// The build step that turns a module's resource script into the C++ table compiled into it.
#include "dialogs/ResourceScript.h"
#include "dialogs/ResourceTableWriter.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Returns 2 for a wrong number of arguments and 1 when the script cannot be read or the output
// cannot be written, so that a build stops on either.
int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: rc2cpp SCRIPT.rc OUTPUT.cpp VARIABLE MODULE-NAME\n";
        return 2;
    }
    try
    {
        const auto script = dialogs::CResourceScript::Read(argv[1]);
        // The table is built in memory first: an error in the script leaves an earlier output file
        // as it was.
        std::ostringstream text;
        dialogs::WriteResourceTable(script, argv[3], argv[4], text);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << text.str();
        // The flush brings out a failed write, and a failed open too, since the stream is then
        // already in a failed state.
        if (!out.flush())
        {
            std::cerr << "rc2cpp: " << argv[2] << ": cannot be written\n";
            return 1;
        }
    }
    catch (const dialogs::CResourceScriptError& error)
    {
        std::cerr << "rc2cpp: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
