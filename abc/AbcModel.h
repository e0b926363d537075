// The in-memory LithTech ABC model and the loader that fills it from a file, section by section.
#ifndef VORNICK_ABC_ABCMODEL_H
#define VORNICK_ABC_ABCMODEL_H

#include "abc/AbcCursor.h"
#include "abc/AbcRecords.h"
#include "abc/AbcSectionChain.h"
#include "framework/CArchive.h"
#include "framework/CObject.h"
#include "math/Matrix4.h"

#include <cstdint>

class CAbcScatteredRead;

class CAbcModel : public CObject
{
public:
    CAbcModel() = default;
    ~CAbcModel() override;
    CAbcModel(const CAbcModel&) = delete;
    CAbcModel& operator=(const CAbcModel&) = delete;

    // With a loading archive: loads the file behind it and bakes the rest pose. A file that breaks
    // the layout raises CAbcFileError; after any failure the model is empty again.
    void Serialize(CArchive& archive) override;

    // The same load without the bake: vertex positions stay relative to their nodes, as read.
    // For converters that carry the node tree and its animations over, and for the import, which
    // checks the size limits before it bakes with BakeLoadedModel.
    void LoadUnbaked(CArchive& archive);

protected:
    virtual void ReadGeometry(CAbcCursor& f);
    virtual void ReadHeader(CAbcCursor& f);
    virtual void ReadNodes(CAbcCursor& f);
    virtual void ReadAnimDims(CAbcCursor& f);
    virtual void ReadAnimation(CAbcCursor& f);

public:
    // Releases everything a load left and returns to the state of a new model.
    void Reset();

    std::uint32_t CountNodes() const;

    // The rest-pose bake: model-space matrices from keyframe 0 of `rootTrack`, then every vertex
    // moved by its node's matrix, scale and offset, and its normal turned with it. A vertex that a
    // vertex-animated node names stands at frame 0 of the first animation instead, moved by the
    // matrices alone.
    void BakeRestPose(const AbcNodeTrack& rootTrack, Matrix4* matrices);
    // Moves each vertex that a vertex-animated node names to its place in frame 0 of the
    // animation of `rootTrack`, in that node's space; where a vertex is named more than once the
    // first naming wins, in pre-order and then in word order. Returns a flag per vertex, set where
    // a frame placed it. Does nothing to a model whose frames were not read.
    abc::Array<std::uint8_t> PlaceFrameVertices(const AbcNodeTrack& rootTrack);
    Matrix4* ComputeNodeMatrices(const AbcNode& node, const AbcNodeTrack& track, Matrix4 parent,
                                 Matrix4* cursor);
    void TransformNodeVertices(const AbcNode& node);
    static void TransformPoint(Vec3& out, const Matrix4& matrix, const Vec3& in);

    AbcSectionHeader m_headerSection;
    AbcString m_headerText1;
    AbcString m_headerText2;
    AbcSectionHeader m_geometrySection;
    Vec3 m_geometryVector1;
    Vec3 m_geometryVector2;
    std::uint32_t m_wordTableCount = 0;
    abc::Array<std::uint16_t> m_wordTable;
    std::uint32_t m_triangleCount = 0;
    abc::Array<AbcTriangle> m_triangles;
    std::uint32_t m_vertexCount = 0;
    std::uint32_t m_geometryValue = 0;
    abc::Array<AbcVertex> m_vertices;
    AbcSectionHeader m_nodesSection;
    AbcNode m_rootNode;
    AbcSectionHeader m_animationSection;
    std::uint32_t m_animationCount = 0;
    abc::Array<AbcAnimation> m_animations;
    AbcSectionHeader m_animDimsSection;
    abc::Array<Vec3> m_animDims;
    std::int32_t m_matrixIndex = 0;
    std::int32_t m_headerOffset = 0;
    std::int32_t m_geometryOffset = 0;
    std::int32_t m_nodesOffset = 0;
    std::int32_t m_animationOffset = 0;
    std::int32_t m_animDimsOffset = 0;
    abc::Array<Matrix4> m_nodeMatrices;
    // Each vertex's unit normal after the bake, turned as its position was; empty where no bake
    // ran, and the stored bytes stand.
    abc::Array<Vec3> m_bakedNormals;

    // The known sections, in the order the loader reads them; the `known` of a kept section.
    enum SectionId
    {
        kHeader,
        kGeometry,
        kNodes,
        kAnimation,
        kAnimDims,
        kSectionCount,
    };
    static const char* SectionName(int id);

    // Every section of the chain in chain order, with the bytes of those not read and the bytes
    // after the records of those read; empty for a model made in code, which is written with the
    // known sections in the order above.
    abc::Array<AbcKeptSection> m_keptSections;
    // Set once the rest-pose bake has moved the vertices: the positions no longer are the file's.
    bool m_baked = false;

    // The last load's walk of the section chain with the loader's verdict on each section; kept
    // after a failed load, as far as the walk got.
    AbcSectionChain m_sectionChain;

    // How the node tracks of the Animation section were laid out in the file. Files written by the
    // game's own exporter carry vertex frames in the tracks of nodes that have words: all the
    // transforms and then the frames, or each keyframe's transform followed by its frame.
    enum class TrackLayout
    {
        Plain,
        VertexFrames,
        InterleavedFrames,
    };
    TrackLayout m_trackLayout = TrackLayout::Plain;

    // Deeper node trees are refused: every walk of the tree recurses once per level.
    static constexpr unsigned kMaxTreeDepth = 1024;

    // The bake that ends Serialize, for a caller that loaded with LoadUnbaked and checked the
    // model first.
    void BakeLoadedModel();

protected:
    void ScanSections(CAbcCursor& f);
    // Reads every section into the model, without the bake.
    void LoadSections(CAbcCursor& f);
    void Load(CArchive& archive, bool bake);

private:
    void ReadNode(CAbcCursor& f, AbcNode& node, unsigned depth, std::uint64_t& preorder,
                  std::uint64_t& promised);
    void ReadAnimationBody(CAbcCursor& f, TrackLayout layout);
    void ReadAnimationRecord(CAbcCursor& f, AbcAnimation& animation, TrackLayout layout);
    void ReadNodeTrack(CAbcScatteredRead& tracks, AbcNode& node, AbcNodeTrack& track,
                       std::uint32_t keyFrames, TrackLayout layout);
    void ChooseFrameOrder(CAbcCursor& f, std::uint64_t bodyStart);
    void ReleaseAnimations();
    void CheckTriangleCorners(CAbcCursor& f, std::uint64_t trianglesOffset);
    void Release();
    void KeepChain(CAbcCursor& f, const std::uint64_t (&recordsEnds)[kSectionCount]);
};

#endif
