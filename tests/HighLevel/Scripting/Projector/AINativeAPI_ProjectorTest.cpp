// The native callbacks of the `projector` package, called through the harness plug-in's table on
// runtime objects of a running game: a projector, an object without the projector bit, a texture
// and a movie to project.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AINativeAPI_ProjectorTest : public NativeRowsGame {
protected:
  void SetUp() override {
    NativeRowsGame::SetUp();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    pProjector = AddRuntimeObject();
    ASSERT_TRUE(pProjector->CreateProjectorAttributes());
    pPlain = AddRuntimeObject();
    oNames = {{"p", H(Handle::kKindObject, pProjector)}, {"o", H(Handle::kKindObject, pPlain)}};
  }

  ObjectProjectorAttributes* Attributes() const { return pProjector->GetProjectorAttributes(); }

  Object* pProjector = nullptr;
  Object* pPlain = nullptr;
  std::map<std::string, std::string> oNames;
};

TEST_F(AINativeAPI_ProjectorTest, ColourKeepsTheOpacityAndTheProjectionHoldsToItsBounds) {
  std::string const sReport = Rows(
      "projector.setOpacity | $p, 0.25 | |\n"
      "projector.setColor | $p, 2, -1, 0.5 | |\n"
      "projector.getColor | $p | 1, 0, 0.49803924560546875 |\n"
      "projector.getOpacity | $p | 0.247058824 | 0.000001\n"
      "projector.setMinClipDistance | $p, 0 | |\nprojector.getMinClipDistance | $p | 0.001 |\n"
      "projector.setMinClipDistance | $p, 2.5 | |\nprojector.getMinClipDistance | $p | 2.5 |\n"
      "projector.setMaxClipDistance | $p, 0 | |\nprojector.getMaxClipDistance | $p | 0 |\n"
      "projector.setMaxClipDistance | $p, -3 | |\nprojector.getMaxClipDistance | $p | -3 |\n"
      "projector.setFieldOfView | $p, 90 | |\nprojector.getFieldOfView | $p | 90 | 0.0001\n"
      "projector.setFieldOfView | $p, 1000 | |\nprojector.getFieldOfView | $p | 360 | 0.0001\n"
      "projector.setFieldOfView | $p, 0 | |\nprojector.getFieldOfView | $p | 0.0572958 | 0.0001\n"
      // An object without the projector bit, and a scene handle, are no projector.
      "projector.setColor | $o, 1, 1, 1 | |\n"
      "projector.getColor | $o | 0, 0, 0 |\n"
      "projector.getFieldOfView | $o | 0 |\n"
      "projector.getColor | $s | 0, 0, 0 |\n",
      [&] {
        auto o = oNames;
        o["s"] = H(Handle::kKindScene, pScene);
        return o;
      }());
  EXPECT_EQ(sReport, "");
  EXPECT_EQ(Attributes()->GetColor().GetValue(), 0xFF007F3Fu) << "red 255, green 0, blue 127, the opacity 63 kept";
  EXPECT_EQ(pPlain->GetProjectorAttributes(), nullptr);
}

TEST_F(AINativeAPI_ProjectorTest, MapsByNameAndKindAndTheMapMoviesPlayback) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  Resource* pSlide = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Slide");
  auto* pClip = static_cast<MOVMovie*>(pFactory->CreatePersistantResource(Resource::kTypeMovie, "Clip"));
  ASSERT_TRUE(pSlide && pClip);
  ObjectProjectorAttributes const* p = Attributes();

  // A name that finds nothing, or a kind that names no map, keeps the map there is.
  struct Step {
    char const* pRow;
    unsigned char iType;
    Resource* pMap;
  };
  for (Step const& o : {Step{"projector.setMap | $p, \"Slide\", 1 | |\n", 1, pSlide},
                        Step{"projector.setMap | $p, \"Missing\", 1 | |\n", 1, pSlide},
                        Step{"projector.setMap | $p, \"Slide\", 6 | |\n", 1, pSlide},
                        Step{"projector.setMap | $p, \"Clip\", 1 | |\n", 1, pSlide},
                        Step{"projector.setMap | $p, \"\", 1 | |\n", 0, nullptr},
                        Step{"projector.setMap | $p, \"Clip\", 260 | |\n", 4, pClip}}) {
    EXPECT_EQ(Rows(o.pRow, oNames), "") << o.pRow;
    EXPECT_EQ(p->GetMapType(), o.iType) << o.pRow;
    EXPECT_EQ(p->GetMapAsUnknown(), o.pMap) << o.pRow;
  }

  // Pause and play; stop asks for the rewind as well, which a later play leaves standing.
  EXPECT_EQ(Rows("projector.pauseMapMovie | $p | |\n", oNames), "");
  EXPECT_TRUE(pClip->IsPaused());
  EXPECT_FALSE(pClip->IsStopped());
  EXPECT_EQ(Rows("projector.playMapMovie | $p | |\n", oNames), "");
  EXPECT_FALSE(pClip->IsPaused());
  EXPECT_EQ(Rows("projector.stopMapMovie | $p | |\n", oNames), "");
  EXPECT_TRUE(pClip->IsPaused());
  EXPECT_TRUE(pClip->IsStopped());
  EXPECT_EQ(Rows("projector.playMapMovie | $p | |\n", oNames), "");
  EXPECT_FALSE(pClip->IsPaused());
  EXPECT_TRUE(pClip->IsStopped());

  // The controls touch only a movie map.
  EXPECT_EQ(Rows("projector.setMap | $p, \"Slide\", 1 | |\nprojector.pauseMapMovie | $p | |\n", oNames), "");
  EXPECT_FALSE(pClip->IsPaused());
  EXPECT_EQ(Rows("projector.setMap | $p, \"\", 0 | |\n", oNames), "");
  pClip->Release();
  pSlide->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
