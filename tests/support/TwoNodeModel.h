// The model the shell's tests import: a root with one child, at rest, of any size.
#ifndef VORNICK_TESTS_SUPPORT_TWONODEMODEL_H
#define VORNICK_TESTS_SUPPORT_TWONODEMODEL_H

#include "tests/fixtures/AbcFixture.h"

namespace plugintest
{

inline fixture::Model TwoNodeModel(std::size_t triangles, std::size_t vertices)
{
    fixture::Model m;
    m.vertices.resize(vertices);
    m.triangles.resize(triangles);
    m.root.children = {{"child", 1, {}, {}, {}, {}, 0}};
    m.animations = {fixture::StillAnimation(m.root, 1)};
    return m;
}

} // namespace plugintest

#endif
