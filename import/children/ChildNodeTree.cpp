/*
 * Compares the nodes of two models index by index and puts the first mismatch into words; an empty
 * string means agreement. The counts are compared first, which lets one index run over both lists.
 */
#include "import/children/ChildNodeTree.h"

#include "abc/AbcMessageText.h"

namespace
{

std::string Quoted(const AbcString& name)
{
    return "\"" + EscapedBytes(name.text.Bytes()) + "\"";
}

} // namespace

std::string NodeTreeDifference(const CAbcPiecesModel& model, const CAbcPiecesModel& child)
{
    const std::size_t count = model.m_nodes.size();
    if (child.m_nodes.size() != count)
        return "it has " + std::to_string(child.m_nodes.size()) + " nodes, the model " +
               std::to_string(count);
    for (std::size_t n = 0; n < count; ++n)
    {
        const AbcPiecesNode& own = model.m_nodes[n];
        const AbcPiecesNode& theirs = child.m_nodes[n];
        // The parent is checked before the name, so a node that differs in both is reported for
        // its parent. Node 0 has its parent checked too; only its name is exempt.
        if (theirs.parent != own.parent)
            return "node " + std::to_string(n) + " " + Quoted(theirs.name) + " hangs on node " +
                   std::to_string(theirs.parent) + ", in the model on node " +
                   std::to_string(own.parent);
        // The roots of a model and its children are named differently as a rule.
        if (n != 0 && theirs.name.text.Bytes() != own.name.text.Bytes())
            return "node " + std::to_string(n) + " is " + Quoted(theirs.name) + ", in the model " +
                   Quoted(own.name);
    }
    return {};
}
