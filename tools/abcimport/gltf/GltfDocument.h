// A glTF 2.0 document as plain data: the parts of the JSON by index, and the one binary buffer
// they point into. Builders fill it in order; GltfWriter writes it as .glb or .gltf with .bin.
// Names are UTF-8; an index of -1 means the property is absent.
#ifndef VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFDOCUMENT_H
#define VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFDOCUMENT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gltf
{

enum class ComponentType : std::uint32_t
{
    kUnsignedByte = 5121,
    kUnsignedShort = 5123,
    kUnsignedInt = 5125,
    kFloat = 5126,
};

enum class AccessorType
{
    kScalar,
    kVec2,
    kVec3,
    kVec4,
    kMat4,
};

// How many components one element of the type has.
int ComponentCount(AccessorType type);

enum class BufferTarget : std::uint32_t
{
    kNone = 0, // animation data, inverse bind matrices
    kArrayBuffer = 34962,
    kElementArrayBuffer = 34963,
};

struct BufferView
{
    std::size_t byteOffset = 0;
    std::size_t byteLength = 0;
    std::uint32_t byteStride = 0; // 0: tightly packed, and not written
    BufferTarget target = BufferTarget::kNone;
};

struct Accessor
{
    int bufferView = -1;
    std::size_t byteOffset = 0;
    ComponentType componentType = ComponentType::kFloat;
    bool normalized = false;
    std::size_t count = 0;
    AccessorType type = AccessorType::kScalar;
    // One value per component; written only when not empty. glTF requires them for POSITION
    // (also of morph targets) and for animation inputs.
    std::vector<float> min, max;
};

// An attribute by its glTF semantic: "POSITION", "NORMAL", "TEXCOORD_0", "JOINTS_0",
// "WEIGHTS_0"; in a morph target "POSITION" and "NORMAL" are displacements.
struct Attribute
{
    std::string semantic;
    int accessor = -1;
};
using Attributes = std::vector<Attribute>;

struct Primitive
{
    Attributes attributes;
    int indices = -1;
    int material = -1;
    std::vector<Attributes> targets; // morph targets
};

struct Mesh
{
    std::string name;
    std::vector<Primitive> primitives;
    std::vector<float> weights; // default morph weights, one per target
    // Written as extras.targetNames when not empty, the convention viewers read.
    std::vector<std::string> targetNames;
};

struct Node
{
    std::string name;
    std::vector<int> children;
    int mesh = -1;
    int skin = -1;
    std::optional<std::array<float, 3>> translation;
    std::optional<std::array<float, 4>> rotation; // x, y, z, w
    std::optional<std::array<float, 3>> scale;
    std::vector<float> weights; // morph weights of the node's mesh instance
};

struct Material
{
    std::string name;
    std::array<float, 4> baseColorFactor{1, 1, 1, 1};
    float metallicFactor = 1;
    float roughnessFactor = 1;
    int baseColorTexture = -1;
};

// A picture named by a URI, or held in the buffer: a view of its bytes and their MIME type.
struct Image
{
    std::string name;
    std::string uri;
    int bufferView = -1;
    std::string mimeType;
};

// How a texture is filtered and repeated; the numbers are glTF's (and OpenGL's) own.
struct Sampler
{
    std::uint32_t magFilter = 9729; // LINEAR
    std::uint32_t minFilter = 9987; // LINEAR_MIPMAP_LINEAR
    std::uint32_t wrapS = 10497;    // REPEAT
    std::uint32_t wrapT = 10497;
};

struct Texture
{
    int sampler = -1;
    int source = -1; // the image
};

struct Skin
{
    std::string name;
    std::vector<int> joints;
    int inverseBindMatrices = -1; // an accessor of MAT4, one per joint
    int skeleton = -1;
};

enum class Interpolation
{
    kLinear,
    kStep,
};

enum class TargetPath
{
    kTranslation,
    kRotation,
    kScale,
    kWeights,
};

struct AnimationSampler
{
    int input = -1;  // key times in seconds, scalar floats with min and max
    int output = -1; // values, one (or, for weights, one per target) per key
    Interpolation interpolation = Interpolation::kLinear;
};

struct AnimationChannel
{
    int sampler = -1;
    int node = -1;
    TargetPath path = TargetPath::kTranslation;
};

// A string a key carries (a sound, a footstep, a message to the game), at the key's time.
struct KeyString
{
    float time = 0; // seconds, as the animation's inputs
    std::string text;
};

struct Animation
{
    std::string name;
    std::vector<AnimationSampler> samplers;
    std::vector<AnimationChannel> channels;
    // Written as extras.keyStrings when not empty.
    std::vector<KeyString> keyStrings;
};

struct Scene
{
    std::string name; // not written when empty
    std::vector<int> nodes;
};

struct Document
{
    std::string generator = "abcimport";
    int scene = -1;
    std::vector<Scene> scenes;
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Texture> textures;
    std::vector<Sampler> samplers;
    std::vector<Image> images;
    std::vector<Accessor> accessors;
    std::vector<BufferView> bufferViews;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    // The one buffer. No buffer is written while it is empty.
    std::vector<std::uint8_t> buffer;

    // Reserve the whole buffer before filling it: growing it would copy it and fault in new
    // pages again and again.
    void ReserveBuffer(std::size_t bytes) { buffer.reserve(bytes); }

    // Starts a buffer view at the next multiple of four bytes, the alignment of every component
    // type; returns its offset for EndView.
    std::size_t BeginView();

    // Appends to the view being filled.
    template <typename T> void Put(T value)
    {
        const std::size_t at = buffer.size();
        buffer.resize(at + sizeof value);
        std::memcpy(buffer.data() + at, &value, sizeof value);
    }
    template <typename T> void Put(std::span<const T> values)
    {
        const std::size_t at = buffer.size();
        buffer.resize(at + values.size_bytes());
        if (!values.empty())
            std::memcpy(buffer.data() + at, values.data(), values.size_bytes());
    }

    // Ends the view begun at `begin` and adds it; returns its index.
    int EndView(std::size_t begin, BufferTarget target, std::uint32_t byteStride = 0);

    // Adds the accessor; returns its index.
    int AddAccessor(Accessor accessor);

    // A float accessor over a whole view, with its min and max read from the buffer when
    // `bounds`.
    int AddFloatAccessor(int view, std::size_t count, AccessorType type, bool bounds);
};

} // namespace gltf

#endif
