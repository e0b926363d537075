// Host models for the tests: one imported from an ABC fixture, as abcimport makes them, small ones
// built straight through the model library for cases an import never makes, and one occupied
// before an import.
#ifndef VORNICK_TESTS_SUPPORT_HOSTFIXTURES_H
#define VORNICK_TESTS_SUPPORT_HOSTFIXTURES_H

#include "modellib/HostModel.h"
#include "tests/fixtures/AbcFixture.h"

#include <array>
#include <string>
#include <vector>

// Imports the model's file through the plug-in's import steps; throws on a refusal.
HostModelPtr ImportFixture(const fixture::Model& model);

struct FixtureCorner
{
    std::array<float, 3> position;
    std::array<float, 3> normal;
    std::array<float, 2> uv{};
};

// Adds a mesh whose triangles are the corners three by three, each corner a vertex and a normal
// of its own; material 0.
void AddMesh(msModel* host, const std::string& name, const std::vector<FixtureCorner>& corners);

// A model with the one material an import adds.
HostModelPtr HostWithMaterial();

// A host model that holds something before an import: a material, a mesh with a triangle and an
// empty mesh. An import replaces all of it; a refusal keeps all of it.
HostModelPtr OccupiedHost();

// A fresh, empty folder for a test's output files, apart from those of every other test.
std::string CTempFolder(const std::string& name);

#endif
