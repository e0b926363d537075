// The builder's pieces: one per lod group, each level a shape, each shape a mesh whose vertices
// take their weights from the shape's deformer.
#include "abc/AbcMessageText.h"
#include "lta/LtaModelBuilder.h"

namespace
{

// Builds the model's pieces from the groups and shapes gathered earlier. BuildPieces settles the
// groups and the number of levels, then hands each named shape to ReadShape, which reads the mesh
// first and the weights second, because the weight rows are counted against the vertices just
// read. Groups, shapes and deformers must all be known by then. The tree is walked by index: an
// item's first child is at index + 1 and After gives its next sibling.
constexpr std::uint32_t kMaxMeshVertices = 65536; // a corner names its vertex in a u16
constexpr std::uint16_t kUnusedLodLink = 0xCDCD;

} // namespace

// Meant to run once, after all commands: it moves m_groups away and marks the shapes it uses as
// taken.
void CLtaModelBuilder::BuildPieces()
{
    abc::Array<AbcPiecesPiece>& pieces = m_model->m_pieces;
    std::vector<Group> groups;
    if (m_haveGroups)
        groups = std::move(m_groups);
    else
    {
        // Without lod groups every shape is a piece of one level, named as the shape.
        for (const std::uint32_t shape : m_shapeOrder)
        {
            Group group;
            group.node = shape;
            group.name = AbcText(FirstAtom(shape), shape);
            // FirstAtom gives the item that holds the shape's name, so a made-up group has the
            // same form as one that ReadLodGroups read, and the code below treats both alike.
            group.shapes.push_back(FirstAtom(shape));
            groups.push_back(std::move(group));
        }
    }
    // The first group sets the number of levels for all. With no groups it comes from the
    // distances, which leave out level 0: two distances mean three levels.
    const std::uint32_t levels =
        groups.empty() ? static_cast<std::uint32_t>(m_model->m_header.lodDistances.size() + 1)
                       : static_cast<std::uint32_t>(groups[0].shapes.size());
    m_model->m_header.lodCount = levels;
    pieces.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        const Group& group = groups[g];
        if (group.shapes.size() != levels)
            Fail(LtaErrorKind::Malformed, group.node, group.node,
                 "names " + std::to_string(group.shapes.size()) + " shapes, but the first group " +
                     std::to_string(levels) + ": every piece has the same number of levels");
        AbcPiecesPiece& piece = pieces[g];
        piece.name = group.name;
        piece.specularPower = 5;
        piece.specularScale = 1;
        piece.lodWeight = 1;
        piece.unknown = 0;
        // Sized before any level is read, as ReadShape takes references into the list and compares
        // addresses to tell which one is level 0.
        piece.lods.resize(levels);
        for (std::uint32_t l = 0; l < levels; ++l)
        {
            const std::uint32_t item = group.shapes[l];
            const std::string name = String(item, group.node);
            const auto shape = m_shapes.find(name);
            if (shape == m_shapes.end())
                Fail(LtaErrorKind::BadReference, item, group.node,
                     "names the shape " + Quoted(name) + ", which the model does not hold");
            // A shape may serve as one level of one piece only, whether the second mention is in
            // the same group or another.
            if (shape->second.taken)
                Fail(LtaErrorKind::Malformed, item, group.node,
                     "names the shape " + Quoted(name) + ", which is a level of a piece already");
            shape->second.taken = true;
            ReadShape(shape->second, piece, piece.lods[l]);
        }
    }
    // Shapes that no group names are warned of and left out. Their meshes are never read, so an
    // error inside one goes unnoticed.
    for (const std::uint32_t shape : m_shapeOrder)
    {
        const std::string name = m_tree.StringValue(FirstAtom(shape));
        if (!m_shapes[name].taken)
            m_warnings.push_back({WarningKind::LtaShapeUnused, name, m_tree[shape].line, 0});
    }
}

// Fills one level from its shape. The piece itself takes only its texture index from here, and
// only from level 0.
void CLtaModelBuilder::ReadShape(Shape& shape, AbcPiecesPiece& piece, AbcPiecesLod& lod)
{
    const Parts parts = PartsOf(shape.node, {"geometry", "texture-indices"});
    if (parts[0] == kNone)
        Fail(LtaErrorKind::Missing, shape.node, shape.node, "has no (geometry ...)");
    const Parts geometry = PartsOf(parts[0], {"mesh"});
    if (geometry[0] == kNone)
        Fail(LtaErrorKind::Missing, parts[0], parts[0], "has no (mesh ...)");
    ReadMesh(geometry[0], lod);
    // The deformer was attached by ReadDeformer; a shape without one is refused, since its
    // vertices would have no weights.
    if (shape.deformer == kNone)
        Fail(LtaErrorKind::Missing, shape.node, shape.node,
             "has no (add-deformer ...) to give its vertices their weights");
    ReadWeights(shape.deformer, lod, geometry[0]);
    const bool first = &lod == &piece.lods[0];
    if (parts[1] != kNone && first)
    {
        const std::uint32_t indices = List(Value(parts[1]), parts[1]);
        const std::uint32_t count = Count(indices);
        if (count != 0)
            piece.textureIndex =
                static_cast<std::uint16_t>(Integer(indices + 1, parts[1], 0, 65535));
        // The piece has room for one texture index, so the first is kept and the warning tells how
        // many were dropped: 2 for a list of 3.
        if (count > 1)
            m_warnings.push_back({WarningKind::LtaTextureIndicesUnused,
                                  m_tree.StringValue(FirstAtom(shape.node)), m_tree[parts[1]].line,
                                  count - 1});
    }
}

// Reads positions, normals and triangles, and the uvs where there are any. Each count is checked
// before the lists are walked side by side, because the walks go by the number of vertices or
// corners and do not look for a list's end.
void CLtaModelBuilder::ReadMesh(std::uint32_t mesh, AbcPiecesLod& lod)
{
    const Parts parts = PartsOf(mesh, {"vertex", "normals", "uvs", "tex-fs", "tri-fs"});
    // Must keep the order of the names given to PartsOf, as the same index is used for both.
    const char* const names[] = {"vertex", "normals", "uvs", "tex-fs", "tri-fs"};
    for (const int required : {0, 1, 4})
        if (parts[required] == kNone)
            Fail(LtaErrorKind::Missing, mesh, mesh,
                 std::string("has no (") + names[required] + " ...)");
    const std::uint32_t positions = List(Value(parts[0]), parts[0]);
    const std::uint32_t vertices = Count(positions);
    // With at most 65536 vertices the highest index is 65535, which is what lets the corners below
    // be cast to a u16.
    if (vertices > kMaxMeshVertices)
        Fail(LtaErrorKind::TooLarge, positions, parts[0],
             "holds " + std::to_string(vertices) + " vertices; a mesh holds at most 65536");
    const std::uint32_t normals = List(Value(parts[1]), parts[1]);
    if (Count(normals) != vertices)
        Fail(LtaErrorKind::Malformed, normals, parts[1],
             "holds " + std::to_string(Count(normals)) + " normals for a mesh of " +
                 std::to_string(vertices) + " vertices");
    lod.vertices.resize(vertices);
    std::uint32_t p = positions + 1, n = normals + 1;
    for (AbcPiecesVertex& vertex : lod.vertices)
    {
        Floats(p, parts[0], &vertex.position.x, 3);
        Floats(n, parts[1], &vertex.normal.x, 3);
        vertex.lodLink = kUnusedLodLink;
        p = m_tree.After(p);
        n = m_tree.After(n);
    }

    const std::uint32_t corners = List(Value(parts[4]), parts[4]);
    const std::uint32_t cornerCount = Count(corners);
    if (cornerCount % 3 != 0)
        Fail(LtaErrorKind::Malformed, corners, parts[4],
             "holds " + std::to_string(cornerCount) + " corners, not three to a triangle");
    std::vector<UVPair> uvs;
    // Stays kNone without (tex-fs ...). The uvs are then read and checked but given to no corner.
    std::uint32_t uvCorners = kNone;
    if (parts[2] != kNone)
    {
        const std::uint32_t list = List(Value(parts[2]), parts[2]);
        uvs.resize(Count(list));
        std::uint32_t u = list + 1;
        for (UVPair& uv : uvs)
        {
            Floats(u, parts[2], &uv.u, 2);
            u = m_tree.After(u);
        }
    }
    if (parts[3] != kNone)
    {
        // A second list of corners, parallel to (tri-fs ...): corner number n of both is the same
        // corner, one naming its vertex and the other its uv.
        uvCorners = List(Value(parts[3]), parts[3]);
        if (Count(uvCorners) != cornerCount)
            Fail(LtaErrorKind::Malformed, uvCorners, parts[3],
                 "holds " + std::to_string(Count(uvCorners)) + " corners, but (tri-fs ...) " +
                     std::to_string(cornerCount));
    }
    lod.triangles.resize(cornerCount / 3);
    // Both lists are flat, so triangle i has corners 3i to 3i + 2; six corners make two triangles.
    std::uint32_t c = corners + 1;
    std::uint32_t t = uvCorners == kNone ? kNone : uvCorners + 1;
    for (AbcPiecesTriangle& triangle : lod.triangles)
        for (int k = 0; k < 3; ++k)
        {
            // Read with a wider range than a mesh allows, so that an index that is too high is
            // reported below as a bad reference, together with the number of vertices.
            const std::int64_t vertex = Integer(c, parts[4], 0, 0xFFFFFFFFll);
            if (vertex >= vertices)
                Fail(LtaErrorKind::BadReference, c, parts[4],
                     "names vertex " + std::to_string(vertex) + " of a mesh of " +
                         std::to_string(vertices));
            triangle.vertexIndex[k] = static_cast<std::uint16_t>(vertex);
            c = m_tree.After(c);
            if (t == kNone)
                continue;
            const std::int64_t uv = Integer(t, parts[3], 0, 0xFFFFFFFFll);
            // Without (uvs ...) the list is empty, so the first corner of a (tex-fs ...) already
            // fails here, as "uv 0 of 0" if it names 0.
            if (uv >= static_cast<std::int64_t>(uvs.size()))
                Fail(LtaErrorKind::BadReference, t, parts[3],
                     "names uv " + std::to_string(uv) + " of " + std::to_string(uvs.size()));
            triangle.uv[k] = uvs[static_cast<std::size_t>(uv)];
            t = m_tree.After(t);
        }
}

// Gives each vertex its weights, one row of the deformer to a vertex, in the same order. `mesh`
// serves only to name the mesh's line in an error.
void CLtaModelBuilder::ReadWeights(std::uint32_t deformer, AbcPiecesLod& lod, std::uint32_t mesh)
{
    const Parts parts = PartsOf(deformer, {"target", "influences", "weightsets"});
    const std::uint32_t influenceList = List(Value(parts[1]), parts[1]);
    // The rows name nodes by their place in this list, not by the model's own index. With
    // influences naming nodes 4 and 7, a row's 1 means node 7.
    std::vector<std::uint32_t> influences;
    for (std::uint32_t i = influenceList + 1; i < m_tree.ItemsEnd(influenceList);
         i = m_tree.After(i))
        influences.push_back(NodeNamed(i, parts[1]));
    const std::uint32_t rows = List(Value(parts[2]), parts[2]);
    if (Count(rows) != lod.vertices.size())
        Fail(LtaErrorKind::Malformed, rows, parts[2],
             "holds " + std::to_string(Count(rows)) + " rows for the " +
                 std::to_string(lod.vertices.size()) + " vertices of the mesh on line " +
                 std::to_string(m_tree[mesh].line));
    std::uint32_t row = rows + 1;
    for (AbcPiecesVertex& vertex : lod.vertices)
    {
        List(row, parts[2]);
        // A row alternates influence and bias: (0 0.75 1 0.25) has 4 items and gives two weights.
        // Three items are refused as half a pair, an empty row as no weight at all, and 14 items
        // as 7 weights, one more than fit.
        const std::uint32_t items = Count(row);
        if (items == 0 || items % 2 != 0)
            Fail(LtaErrorKind::Malformed, row, parts[2],
                 "holds a row of " + std::to_string(items) +
                     " items; a row is pairs of an influence and its bias, at least one");
        if (items / 2 > AbcPiecesVertex::kMaxWeights)
            Fail(LtaErrorKind::TooLarge, row, parts[2],
                 "gives a vertex " + std::to_string(items / 2) +
                     " weights; a vertex has at most 6");
        // Set only after the limit is checked, as it bounds the writes into the vertex's fixed
        // number of weights.
        vertex.weightCount = static_cast<std::uint16_t>(items / 2);
        std::uint32_t i = row + 1;
        for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
        {
            const std::int64_t influence = Integer(i, parts[2], 0, 0xFFFFFFFFll);
            if (influence >= static_cast<std::int64_t>(influences.size()))
                Fail(LtaErrorKind::BadReference, i, parts[2],
                     "names influence " + std::to_string(influence) + " of " +
                         std::to_string(influences.size()));
            i = m_tree.After(i);
            // What is stored is the model's node index, so the influence list is not needed once
            // this returns. The bias is kept as read, with no scaling to a sum of one.
            vertex.weights[w].node = influences[static_cast<std::size_t>(influence)];
            vertex.weights[w].bias = Float(i, parts[2]);
            i = m_tree.After(i);
        }
        row = m_tree.After(row);
    }
}
