/*
 * Rasterises a model on the CPU into a picture of four panels. MeasureModel finds its centre and
 * radius once; RenderPreview then makes a PanelRenderer for each panel and calls Fit before Draw,
 * because Fit sets the scale and shift that Project applies. Both walk the same usable triangles,
 * so what is measured is what is drawn. A triangle goes from model to camera coordinates and then
 * to panel pixels, where the panel's own depth buffer decides what shows. Labels and dividing
 * lines go on last.
 */
#include "tools/abcimport/preview/PreviewRenderer.h"

#include "math/Vector3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

using V3 = Vector3d;

// A camera: `toward` points from the model to the eye; right and up span the picture.
struct View
{
    // Neither vector needs unit length, nor up a right angle to toward, since the renderer
    // rebuilds its axes from both. They must not be parallel, or the cross product giving the
    // right axis is zero.
    V3 toward, up;
    bool perspective;
    const char* label;
};

// The order matches the panels in RenderPreview: top left, top right, bottom left, bottom right. A
// new label may need new letters in kGlyphs.
const View kViews[4] = {
    {{0, 0, 1}, {0, 1, 0}, false, "FRONT"},
    {{1, 0, 0}, {0, 1, 0}, false, "RIGHT"},
    {{0, 1, 0}, {0, 0, -1}, false, "TOP"}, // the front at the bottom
    {{0.6, 0.5, 0.8}, {0, 1, 0}, true, "PERSPECTIVE"},
};

struct Bounds
{
    V3 centre{};
    double radius = 0;
    bool empty = true;
};

bool Finite(const std::array<float, 3>& p)
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

V3 Widen(const std::array<float, 3>& p)
{
    return {p[0], p[1], p[2]};
}

// Goes by triangle corners, not by the vertex list, so a vertex that no triangle uses does not
// enlarge the model. Corners with an index out of range or a non-finite coordinate are passed
// over.
Bounds MeasureModel(const HostModel& model)
{
    V3 low{}, high{};
    Bounds bounds;
    for (const HostMesh& mesh : model.meshes)
    {
        for (const HostTriangle& triangle : mesh.triangles)
        {
            for (const msWord index : triangle.vertexIndices)
            {
                if (index >= mesh.vertices.size() || !Finite(mesh.vertices[index].position))
                    continue;
                const V3 p = Widen(mesh.vertices[index].position);
                for (int axis = 0; axis < 3; ++axis)
                {
                    // The first corner sets both limits; starting from zero would pull the origin
                    // into the box.
                    low[axis] = bounds.empty ? p[axis] : std::min(low[axis], p[axis]);
                    high[axis] = bounds.empty ? p[axis] : std::max(high[axis], p[axis]);
                }
                bounds.empty = false;
            }
        }
    }
    bounds.centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    const V3 half = Sub(high, bounds.centre);
    // Half the box's diagonal: a box of 2 x 4 x 4 has half = (1, 2, 2) and radius 3. The floor of
    // 1e-6 keeps the eye's distance above zero for a model that is a single point.
    bounds.radius = std::max(std::sqrt(Dot(half, half)), 1e-6);
    return bounds;
}

// What a triangle is drawn in: one colour, or a picture at its corners' texture coordinates.
struct Surface
{
    Rgb colour{};
    const RgbaPicture* picture = nullptr;
    std::array<std::array<double, 2>, 3> uv{};
};

// The texel under (u, v), the picture repeated across the plane; v runs down the rows.
Rgb Texel(const RgbaPicture& picture, double u, double v)
{
    // Only the fraction of a coordinate counts: with size 4, 1.25 gives floor(0.25 * 4) = 1 and
    // -0.25 gives floor(0.75 * 4) = 3. The min is for a tiny negative t, whose fraction rounds to
    // 1.0 and would give index 4, one past the end. A size of zero would make size - 1 wrap
    // around, so Draw passes over pictures without pixels.
    const auto wrap = [](double t, std::uint32_t size)
    {
        const double scaled = std::floor((t - std::floor(t)) * size);
        return std::min<std::uint32_t>(static_cast<std::uint32_t>(scaled), size - 1);
    };
    const std::size_t at =
        (std::size_t{wrap(v, picture.height)} * picture.width + wrap(u, picture.width)) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

struct Panel
{
    int x0, y0, width, height;
};

// Draws into one panel of the picture, keeping a depth per pixel: larger is nearer.
class PanelRenderer
{
public:
    // Keeps a reference to the image, which must outlive the renderer. Depths start at minus
    // infinity, so the first finite depth at a pixel is accepted.
    PanelRenderer(Image& image, const Panel& panel, const View& view, const Bounds& bounds)
        : m_image(image), m_panel(panel), m_view(view), m_bounds(bounds),
          m_depth(static_cast<std::size_t>(panel.width) * panel.height,
                  -std::numeric_limits<double>::infinity())
    {
        m_back = Unit(view.toward);
        // For the TOP view this is (0, 0, -1) x (0, 1, 0) = (1, 0, 0), so the model's x runs to
        // the right. m_up needs no Unit, being the product of two perpendicular unit vectors.
        m_right = Unit(Cross(view.up, m_back));
        m_up = Cross(m_back, m_right);
        // The perspective eye stands 3 radii away, so no point is nearer than 2 radii.
        m_distance = 3 * bounds.radius;
        // Light comes over the viewer's left shoulder.
        m_light = Unit({-0.4, 0.6, 1.0});
    }

    // Scales and centres the projection so that the model's outline fills the panel.
    void Fit(const HostModel& model)
    {
        // With scale 1 and no shift, Project returns the raw outline that is measured here; values
        // left from an earlier fit would distort it.
        m_scale = 1;
        m_shift = {0, 0};
        double low[2] = {0, 0}, high[2] = {0, 0};
        bool first = true;
        ForEachTriangle(model,
                        [&](const std::array<V3, 3>& eye, const std::array<V3, 3>&, std::size_t,
                            const HostTriangle&)
                        {
                            for (const V3& e : eye)
                            {
                                const V3 p = Project(e);
                                for (int axis = 0; axis < 2; ++axis)
                                {
                                    low[axis] = first ? p[axis] : std::min(low[axis], p[axis]);
                                    high[axis] = first ? p[axis] : std::max(high[axis], p[axis]);
                                }
                                first = false;
                            }
                        });
        const double spanX = std::max(high[0] - low[0], 1e-12);
        const double spanY = std::max(high[1] - low[1], 1e-12);
        // The smaller ratio makes both directions fit, and 0.9 leaves a margin. A raw outline of 2
        // x 1 in a panel of 400 x 300 gives 0.9 * min(200, 300) = 180, so it is drawn 360 x 180
        // pixels. The shift then puts its middle at the panel's middle.
        m_scale = 0.9 * std::min(m_panel.width / spanX, m_panel.height / spanY);
        m_shift = {m_panel.width / 2.0 - m_scale * (low[0] + high[0]) / 2,
                   m_panel.height / 2.0 - m_scale * (low[1] + high[1]) / 2};
    }

    void Draw(const HostModel& model, const MaterialPictures& pictures)
    {
        ForEachTriangle(
            model,
            [&](const std::array<V3, 3>& eye, const std::array<V3, 3>& normals, std::size_t m,
                const HostTriangle& triangle)
            {
                const HostMesh& mesh = model.meshes[m];
                // The mesh colour stays in use unless all the tests below pass. A triangle with a
                // non-finite texture coordinate falls back to it alone, while the rest of its mesh
                // keeps the picture.
                Surface surface{MeshColour(m)};
                const auto material = static_cast<std::size_t>(mesh.materialIndex);
                if (mesh.materialIndex >= 0 && material < pictures.size() && pictures[material] &&
                    !pictures[material]->picture.rgba.empty() && UvUsable(mesh, triangle))
                {
                    surface.picture = &pictures[material]->picture;
                    for (int k = 0; k < 3; ++k)
                    {
                        const auto& uv = mesh.vertices[triangle.vertexIndices[k]].texCoords;
                        surface.uv[k] = {uv[0], uv[1]};
                    }
                }
                DrawTriangle(eye, normals, surface);
            });
    }

private:
    // Calls `visit` with the camera coordinates of every triangle whose corners are usable, and its
    // corners' normals in camera axes (all zero where the normals are not usable).
    template <class Visit> void ForEachTriangle(const HostModel& model, Visit visit) const
    {
        for (std::size_t m = 0; m < model.meshes.size(); ++m)
        {
            const HostMesh& mesh = model.meshes[m];
            for (const HostTriangle& triangle : mesh.triangles)
            {
                std::array<V3, 3> eye;
                bool usable = true;
                for (int k = 0; k < 3 && usable; ++k)
                {
                    const msWord index = triangle.vertexIndices[k];
                    // The range test comes before the access, and the loop stops at the first bad
                    // corner, so eye is complete only if usable is still true afterwards.
                    usable = index < mesh.vertices.size() && Finite(mesh.vertices[index].position);
                    if (usable)
                        eye[k] = ToEye(Widen(mesh.vertices[index].position));
                }
                if (usable)
                    visit(eye, CornerNormals(mesh, triangle), m, triangle);
            }
        }
    }

    // Reads the vertices without a range check, because ForEachTriangle passes on only triangles
    // whose corners exist.
    static bool UvUsable(const HostMesh& mesh, const HostTriangle& triangle)
    {
        for (const msWord index : triangle.vertexIndices)
        {
            const auto& uv = mesh.vertices[index].texCoords;
            if (!std::isfinite(uv[0]) || !std::isfinite(uv[1]))
                return false;
        }
        return true;
    }

    std::array<V3, 3> CornerNormals(const HostMesh& mesh, const HostTriangle& triangle) const
    {
        std::array<V3, 3> normals{};
        for (int k = 0; k < 3; ++k)
        {
            const msWord index = triangle.normalIndices[k];
            if (index >= mesh.normals.size() || !Finite(mesh.normals[index]))
                return {};
            const V3 n = Widen(mesh.normals[index]);
            normals[k] = {Dot(n, m_right), Dot(n, m_up), Dot(n, m_back)};
        }
        return normals;
    }

    // A modeller lights a face by its normals, blended across it, so a face whose normals point
    // inward shows dark; without a usable normal both sides are lit alike.
    double Light(const V3& normal, const V3& faceNormal) const
    {
        // A blended normal is rarely of unit length, so the length is divided out. The light runs
        // from 0.3 to 1: a normal pointing straight at it gives 0.3 + 0.7 * 1 = 1, one at right
        // angles or beyond 0.3. Since it does not exceed 1, a colour multiplied by it still fits
        // its byte.
        const double length = std::sqrt(Dot(normal, normal));
        if (length > 0 && std::isfinite(length))
            return 0.3 + 0.7 * std::max(0.0, Dot(normal, m_light) / length);
        return 0.3 + 0.7 * std::fabs(Dot(faceNormal, m_light));
    }

    // Camera coordinates: x right, y up, z toward the eye.
    V3 ToEye(const V3& p) const
    {
        const V3 d = Sub(p, m_bounds.centre);
        return {Dot(d, m_right), Dot(d, m_up), Dot(d, m_back)};
    }

    // Screen x, y and the depth key, all affine over the screen triangle.
    V3 Project(const V3& e) const
    {
        // The sign of y is flipped in both projections because picture rows run downward.
        if (!m_view.perspective)
            return {m_shift[0] + e[0] * m_scale, m_shift[1] - e[1] * m_scale, e[2]};
        // With radius r, a point at e[2] = r is 2r from the eye and one at -r is 4r, so their keys
        // are 1/(2r) and 1/(4r), the nearer one larger as in the parallel views. The reciprocal,
        // unlike the distance itself, can be blended linearly across the screen, which
        // DrawTriangle relies on.
        const double distance = std::max(m_distance - e[2], 1e-9);
        return {m_shift[0] + e[0] * m_scale / distance, m_shift[1] - e[1] * m_scale / distance,
                1 / distance};
    }

    void DrawTriangle(const std::array<V3, 3>& eye, const std::array<V3, 3>& normals,
                      const Surface& surface)
    {
        const V3 faceNormal = Unit(Cross(Sub(eye[1], eye[0]), Sub(eye[2], eye[0])));
        const V3 a = Project(eye[0]), b = Project(eye[1]), c = Project(eye[2]);
        // Twice the signed area, its sign following the winding. Zero means a triangle seen
        // edge-on, which covers nothing and would cause a division by zero below.
        const double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        if (area == 0 || !std::isfinite(area))
            return;
        // Coordinates are relative to the panel, so clamping to its size keeps the loops inside
        // m_depth and out of the neighbouring panels.
        const int xMin = std::max(0, static_cast<int>(std::floor(std::min({a[0], b[0], c[0]}))));
        const int xMax =
            std::min(m_panel.width - 1, static_cast<int>(std::ceil(std::max({a[0], b[0], c[0]}))));
        const int yMin = std::max(0, static_cast<int>(std::floor(std::min({a[1], b[1], c[1]}))));
        const int yMax =
            std::min(m_panel.height - 1, static_cast<int>(std::ceil(std::max({a[1], b[1], c[1]}))));
        for (int y = yMin; y <= yMax; ++y)
        {
            for (int x = xMin; x <= xMax; ++x)
            {
                const double px = x + 0.5, py = y + 0.5;
                // Weights are taken at the pixel's centre. Dividing by the signed area makes them
                // positive inside the triangle for either winding, so faces turned away are drawn
                // too. With a = (0, 0), b = (4, 0) and c = (0, 4) the area is 16, and pixel (0, 0)
                // gets w0 = (12.25 - 0.25) / 16 = 0.75, w1 = (0.25 + 1.75) / 16 = 0.125 and w2 =
                // 0.125.
                const double w0 = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area;
                const double w1 = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const double depth = w0 * a[2] + w1 * b[2] + w2 * c[2];
                double& stored = m_depth[static_cast<std::size_t>(y) * m_panel.width + x];
                // At equal depth the triangle drawn first keeps the pixel.
                if (depth <= stored)
                    continue;
                stored = depth;
                const V3 normal = {w0 * normals[0][0] + w1 * normals[1][0] + w2 * normals[2][0],
                                   w0 * normals[0][1] + w1 * normals[1][1] + w2 * normals[2][1],
                                   w0 * normals[0][2] + w1 * normals[1][2] + w2 * normals[2][2]};
                const double light = Light(normal, faceNormal);
                const Rgb colour = surface.picture
                                       ? SurfaceTexel(surface, {w0, w1, w2}, {a[2], b[2], c[2]})
                                       : surface.colour;
                m_image.Set(m_panel.x0 + x, m_panel.y0 + y,
                            {static_cast<std::uint8_t>(colour[0] * light),
                             static_cast<std::uint8_t>(colour[1] * light),
                             static_cast<std::uint8_t>(colour[2] * light)});
            }
        }
    }

    // The texel at a pixel's barycentric weights. In perspective each weight is taken over its
    // corner's distance (the depth key is one over it), so that the picture does not swim.
    Rgb SurfaceTexel(const Surface& surface, V3 weights, const V3& depthKeys) const
    {
        if (m_view.perspective)
        {
            // Screen weights (0.5, 0.5, 0) with keys 1 and 0.5 become 0.5 and 0.25, and after
            // division by their sum 2/3 and 1/3: the nearer corner counts for more.
            weights = {weights[0] * depthKeys[0], weights[1] * depthKeys[1],
                       weights[2] * depthKeys[2]};
            const double sum = weights[0] + weights[1] + weights[2];
            if (sum > 0)
                weights = {weights[0] / sum, weights[1] / sum, weights[2] / sum};
        }
        double u = 0, v = 0;
        for (int k = 0; k < 3; ++k)
        {
            u += weights[k] * surface.uv[k][0];
            v += weights[k] * surface.uv[k][1];
        }
        return Texel(*surface.picture, u, v);
    }

    Image& m_image;
    Panel m_panel;
    View m_view;
    Bounds m_bounds;
    std::vector<double> m_depth;
    V3 m_right{}, m_up{}, m_back{}, m_light{};
    double m_distance = 0, m_scale = 1;
    std::array<double, 2> m_shift{};
};

} // namespace

Rgb MeshColour(std::size_t index)
{
    // The whole part of hue picks a row of rgb and its fraction f the place within that sector.
    // Index 0 has hue 0.08 * 6 = 0.48, so row 0 gives (0.95, 0.6289, 0.3325), stored as (242, 160,
    // 84); index 1 has hue 4.19 and gives (114, 84, 242).
    const double hue = std::fmod(0.08 + index * 0.618033988749895, 1.0) * 6;
    const double f = hue - std::floor(hue);
    const double s = 0.65, v = 0.95;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const auto& c = rgb[static_cast<int>(hue) % 6];
    return {static_cast<std::uint8_t>(c[0] * 255), static_cast<std::uint8_t>(c[1] * 255),
            static_cast<std::uint8_t>(c[2] * 255)};
}

Image RenderPreview(const HostModel& model, int width, int height, const MaterialPictures& pictures)
{
    Image image(width, height, kPreviewBackground);
    const Bounds bounds = MeasureModel(model);
    const int halfW = width / 2, halfH = height / 2;
    // The right and lower panels take the odd pixel: a width of 801 is split into 400 and 401.
    const Panel panels[4] = {{0, 0, halfW, halfH},
                             {halfW, 0, width - halfW, halfH},
                             {0, halfH, halfW, height - halfH},
                             {halfW, halfH, width - halfW, height - halfH}};
    for (int i = 0; i < 4; ++i)
    {
        // A model without a usable corner leaves the background bare, with labels and lines still
        // drawn.
        if (bounds.empty || panels[i].width == 0 || panels[i].height == 0)
            continue;
        PanelRenderer renderer(image, panels[i], kViews[i], bounds);
        renderer.Fit(model);
        renderer.Draw(model, pictures);
    }
    // Labels grow with the picture; they sit over the model where the two meet.
    const int scale = std::max(1, std::min(width, height) / 400);
    // A picture of 1200 x 900 has scale 900 / 400 = 2, so its labels are 14 pixels high and start
    // 8 pixels inside the panel; smaller pictures keep at least scale 1.
    for (int i = 0; i < 4; ++i)
        DrawLabel(image, panels[i].x0 + 4 * scale, panels[i].y0 + 4 * scale, kViews[i].label,
                  scale);
    // Thin lines between the panels.
    const Rgb line = {70, 76, 88};
    // The lines cover the first column of the right panels and the first row of the lower ones, so
    // they must come after the drawing.
    for (int y = 0; y < height; ++y)
        image.Set(halfW, y, line);
    for (int x = 0; x < width; ++x)
        image.Set(x, halfH, line);
    return image;
}

namespace
{

struct Glyph
{
    char letter;
    std::array<std::uint8_t, 7> rows; // five bits a row, the leftmost pixel highest
};

// Only the letters of the view names.
constexpr Glyph kGlyphs[] = {
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

const Glyph* Find(char letter)
{
    for (const Glyph& glyph : kGlyphs)
    {
        if (glyph.letter == letter)
            return &glyph;
    }
    return nullptr;
}

} // namespace

void DrawLabel(Image& image, int x, int y, std::string_view text, int scale)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const Glyph* glyph = Find(text[i]);
        if (!glyph)
            continue;
        // Each letter takes six font columns, five drawn and one of space. The position follows
        // from i, so a letter the font lacks still takes its width.
        const int left = x + static_cast<int>(i) * 6 * scale;
        for (int row = 0; row < 7; ++row)
        {
            for (int column = 0; column < 5; ++column)
            {
                if (!(glyph->rows[row] & (0x10 >> column)))
                    continue;
                for (int dy = 0; dy < scale; ++dy)
                {
                    for (int dx = 0; dx < scale; ++dx)
                    {
                        const int px = left + column * scale + dx, py = y + row * scale + dy;
                        if (px >= 0 && py >= 0 && px < image.width && py < image.height)
                            image.Set(px, py, kPreviewLabel);
                    }
                }
            }
        }
    }
}
