// Checker textures and the materials that hold them, beside the shared builder's own (the ground's
// DemoChecker, the orange DemoPaint): "texture NAME SIDE CELL RRGGBB RRGGBB", "material NAME TEXTURE".

#include "VoxDemo.h"

#include "Support/DemoSceneBuilder.h"

namespace VoxDemo {
namespace {

namespace Demo = Veldra::Testing::DemoScene;

bool TextureLine(Build& oBuild, Line const& oLine) {
  float a[2];
  unsigned int iLight = 0, iDark = 0;
  if (oLine.Size() != 6 || !Numbers(oLine, 2, 2, a) || !Colour(oLine[4], iLight) || !Colour(oLine[5], iDark) ||
      a[0] < 1.0f || a[0] > 1024.0f || a[1] < 1.0f) {
    return oBuild.Bad(oLine, "texture NAME SIDE CELL RRGGBB RRGGBB");
  }
  if (!Demo::WriteCheckerTexture(oBuild.oOut.string(), oLine[1].c_str(), unsigned(a[0]), unsigned(a[1]), iLight, iDark)) {
    return oBuild.Bad(oLine, "the texture is not written");
  }
  return true;
}

bool MaterialLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 3) return oBuild.Bad(oLine, "material NAME TEXTURE");
  if (!Demo::WriteMaterial(oBuild.pFactory, oLine[1].c_str(), oLine[2].c_str())) {
    return oBuild.Bad(oLine, "the material is not written");
  }
  return true;
}

LineKinds::Registration const oKinds({
    {"texture", Phase::kResources, &TextureLine},
    {"material", Phase::kResources, &MaterialLine},
});

}  // namespace
}  // namespace VoxDemo
