// The native callbacks of the `music` package, called through the harness plug-in's table on the
// scene's music player, with the kernel's sound device on OpenAL Soft's null output (in a child
// process). A music fades out over the time given whichever callback asks for silence.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "Support/SoundOutput.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_MusicTest = NativeRowsGame;

TEST_F(AINativeAPI_MusicTest, TheScenesPlayerPlaysFadesOutAndFetchesMusicsByName) {
  Testing::InChildProcess([this] {
    Testing::UseNullSoundOutput();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    SNDDevice* pDevice = oKernel.GetSoundDevice();
    ASSERT_TRUE(pDevice && (pDevice->IsInitialized() || pDevice->Init()));
    // "Rain", the scene's only listed music, and "Theme", known only by name; a second each.
    std::string const sOgg = Testing::EncodeVorbis(Testing::SineSamples(44100, 1, 44100, 441.0, 8000.0), 1, 44100);
    ResourceFactory& oFactory = *oKernel.GetResourceFactory();
    SNDMusic* aMusics[2] = {static_cast<SNDMusic*>(oFactory.CreatePersistantResource(Resource::kTypeMusic, "Rain")),
                            static_cast<SNDMusic*>(oFactory.CreatePersistantResource(Resource::kTypeMusic, "Theme"))};
    for (SNDMusic* pMusic : aMusics) {
      ASSERT_NE(pMusic, nullptr);
      unsigned int iStream = 0;
      ASSERT_TRUE(pDevice->StreamOpen(iStream, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
      pMusic->SetStream(iStream, 1.0f);
    }
    SNDMusic* const pRain = aMusics[0];
    SNDMusic* const pTheme = aMusics[1];
    SceneSoundManager& o = *pScene->GetSoundManager();
    SceneSoundManager const& oHeard = o;
    o.AddReferencedMusic(pRain);
    std::string const s = H(Handle::kKindScene, pScene);

    // Another kind of handle is no scene.
    EXPECT_EQ(Rows("music.getPlaybackProgress | $s | 0 |\n"
                   "music.play | $o, 0, 0 | |\n"
                   "music.playAdditional | $o, \"\", 0 | false |\n",
                   {{"s", s}, {"o", H(Handle::kKindObject, AddRuntimeObject())}}),
              "");
    EXPECT_EQ(o.GetCurrentMusic(), nullptr);
    EXPECT_EQ(Rows("music.play | $s, 0.9, 0 | |\n"
                   "music.setVolume | $s, 0.25, 0 | |\n",
                   {{"s", s}}),
              "");
    EXPECT_EQ(o.GetCurrentMusic(), pRain);
    o.RunOneFrame(0.01f);
    EXPECT_EQ(oHeard.GetCurrentMusic(), pRain);
    EXPECT_FLOAT_EQ(o.GetMusicVolume(), 0.25f);

    // Each asks for silence over 2 seconds: the music is heard until the fade ends.
    char const* const aSilences[] = {"music.play | $s, -1, 2 | |\n", "music.stop | $s, 2 | |\n",
                                     "music.playAdditional | $s, \"\", 2 | true |\n"};
    for (char const* pSilence : aSilences) {
      SCOPED_TRACE(pSilence);
      o.SetNextMusic(0, 0.0f);
      o.RunOneFrame(0.01f);
      ASSERT_EQ(oHeard.GetCurrentMusic(), pRain);
      EXPECT_EQ(Rows(pSilence, {{"s", s}}), "");
      EXPECT_EQ(o.GetCurrentMusic(), nullptr);
      // The player ends a fade at the first frame after its time.
      o.RunOneFrame(1.95f);
      o.RunOneFrame(0.01f);
      EXPECT_EQ(oHeard.GetCurrentMusic(), pRain);
      o.RunOneFrame(0.1f);
      o.RunOneFrame(0.01f);
      EXPECT_EQ(oHeard.GetCurrentMusic(), nullptr);
    }
    EXPECT_EQ(Rows("music.getPlaybackProgress | $s | 0 |\n", {{"s", s}}), "");

    // A name is fetched as it stands; the fetched reference is let go once the player holds it.
    EXPECT_EQ(Rows("music.playAdditional | $s, \"Missing\", 0 | false |\n"
                   "music.playAdditional | $s, \"Theme\", 0 | true |\n",
                   {{"s", s}}),
              "");
    EXPECT_EQ(o.GetCurrentMusic(), pTheme);
    EXPECT_EQ(pTheme->GetRefCount(), 2u) << "the test's and the player's";

    pScene->GetSoundManager()->Clear();
    for (SNDMusic* pMusic : aMusics) pMusic->Release();
    pDevice->Shutdown();
  });
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
