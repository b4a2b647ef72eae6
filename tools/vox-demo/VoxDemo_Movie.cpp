// A movie in the demo's HUD:
//   movie NAME SECONDS RRGGBB SECONDS RRGGBB   an Ogg Theora clip of 64 x 48 at 25 frames a second:
//                                              the first colour for its seconds, then the second
//                                              (the engine plays Theora but has no encoder;
//                                              libtheoraenc makes the clip)
//   moviescreen TEMPLATE TAG X Y W H MOVIE      a HUD template of one movie element showing the clip,
//                                              its top-left corner and size in the screen's frame
//                                              (-1..1, y up)
// The clip plays once the template is loaded and, played to its end, keeps showing its last frame.
// The element's colour is mid-grey: the device doubles it, so the picture shows as it is.

#include "VoxDemo.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TheoraEncoder.h"

namespace VoxDemo {
namespace {

constexpr unsigned int kFramesPerSecond = 25;

// Studio-range BT.601, as Theora pictures are coded.
Veldra::Testing::YCbCr ToYCbCr(unsigned int iColour) {
  double const r = ((iColour >> 16) & 0xFF) / 255.0, g = ((iColour >> 8) & 0xFF) / 255.0, b = (iColour & 0xFF) / 255.0;
  auto const Byte = [](double f) { return static_cast<unsigned char>(std::clamp(std::lround(f), 0L, 255L)); };
  return {Byte(16.0 + 65.481 * r + 128.553 * g + 24.966 * b), Byte(128.0 - 37.797 * r - 74.203 * g + 112.0 * b),
          Byte(128.0 + 112.0 * r - 93.786 * g - 18.214 * b)};
}

bool MovieLine(Build& oBuild, Line const& oLine) {
  float aFirst = 0.0f, aThen = 0.0f;
  unsigned int iFirst = 0, iThen = 0;
  if (oLine.Size() != 6 || !Numbers(oLine, 2, 1, &aFirst) || !Colour(oLine[3], iFirst) || !Numbers(oLine, 4, 1, &aThen) ||
      !Colour(oLine[5], iThen) || aFirst < 0.04f || aThen < 0.04f || aFirst + aThen > 20.0f) {
    return oBuild.Bad(oLine, "movie NAME SECONDS RRGGBB SECONDS RRGGBB (a frame to 20 seconds in all)");
  }
  Veldra::Testing::MovieClip oClip;
  unsigned int const iFirstFrames = static_cast<unsigned int>(std::lround(aFirst * kFramesPerSecond));
  oClip.iFrames = iFirstFrames + static_cast<unsigned int>(std::lround(aThen * kFramesPerSecond));
  oClip.iFpsNumerator = kFramesPerSecond;
  Veldra::Testing::YCbCr const oFirst = ToYCbCr(iFirst), oThen = ToYCbCr(iThen);
  oClip.fPixel = [=](unsigned int f, unsigned int, unsigned int) { return f < iFirstFrames ? oFirst : oThen; };
  std::string const sOgg = Veldra::Testing::EncodeMovie(oClip);
  if (!oBuild.Folder("Resources/Movies")) return false;
  fs::path const oPath = oBuild.oOut / "Resources/Movies" / (oLine[1] + ".ogg");
  std::ofstream oFile(oPath, std::ios::binary);
  return (!sOgg.empty() && oFile.write(sOgg.data(), std::streamsize(sOgg.size()))) ||
         oBuild.Bad(oLine, ("cannot write " + oPath.string()).c_str());
}

bool ScreenLine(Build& oBuild, Line const& oLine) {
  float a[4];
  if (oLine.Size() != 8 || !Numbers(oLine, 3, 4, a) || a[2] <= 0.0f || a[3] <= 0.0f) {
    return oBuild.Bad(oLine, "moviescreen TEMPLATE TAG X Y W H MOVIE");
  }
  if (!oBuild.Folder("Resources/HUD")) return false;
  // Named, not loaded: the template stores the movie's name.
  auto* pMovie = static_cast<MOVMovie*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeMovie, oLine[7].c_str()));
  auto* pTemplate =
      static_cast<HUDTemplate*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, oLine[1].c_str()));
  HUDTemplate::ElementDesc* p = pMovie && pTemplate ? pTemplate->CreateElement(String(oLine[2].c_str()), HUDElement::kTypeMovie) : nullptr;
  if (p) {
    p->SetVisible(true);
    p->iOrigin = HUDElement::kOriginTopLeft;
    p->vPosition = Vector2(a[0], a[1]);
    p->vSize = Vector2(a[2], a[3]);
    p->iOpacity = 255;
    p->iZOrder = 127;
    p->oBackgroundColor = GFXColor(0u);
    p->oForegroundColor = GFXColor(0x808080FFu);
    p->oBorderColor = GFXColor(0u);
    p->vImageScale = Vector2(1.0f, 1.0f);
    p->iWrapU = p->iWrapV = 1;
    p->SetMovieClip(pMovie);
  }
  bool const bDone = p && pTemplate->Save();
  if (pTemplate) pTemplate->Release();
  if (pMovie) pMovie->Release();
  return bDone || oBuild.Bad(oLine, "the movie's template is not written");
}

LineKinds::Registration const oKinds({
    {"movie", Phase::kResources, &MovieLine},
    {"moviescreen", Phase::kResources, &ScreenLine},
});

}  // namespace
}  // namespace VoxDemo
