/*
 * Appends a material to the host model and fills it through the index the host returned: name,
 * opaque white diffuse colour, texture text.
 */
#include "convert/PlaceholderMaterial.h"

void AddPlaceholderMaterial(msModel* hostModel, const char* name)
{
    const int index = msModel_AddMaterial(hostModel);
    msMaterial* material = msModel_GetMaterialAt(hostModel, index);
    msMaterial_SetName(material, name);
    msVec4 colour = {1.0f, 1.0f, 1.0f, 1.0f};
    msMaterial_SetDiffuse(material, colour);
    msMaterial_SetDiffuseTexture(material, "Load your texture here");
}
