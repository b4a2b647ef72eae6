// The capability probe over recorded GL answers: the vendor and version rules, what compatibility and
// the software branch switch off, the limits tests, the entry points a flag needs, and the flags
// that no driver of this platform gets.

#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "Support/RecordingGL.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using Testing::RecordingGL;

// Every extension the probe tests, so that the flags are decided by the rules alone.
constexpr char const kEveryExtension[] =
    "GL_ARB_multitexture GL_ARB_texture_env_combine GL_ARB_texture_env_add GL_EXT_draw_range_elements "
    "GL_EXT_texture_edge_clamp GL_ARB_texture_border_clamp GL_ARB_texture_mirrored_repeat GL_ARB_texture_compression "
    "GL_EXT_texture_compression_s3tc GL_EXT_bgra GL_EXT_packed_pixels GL_ARB_texture_cube_map "
    "GL_ARB_texture_rectangle GL_EXT_texture_lod_bias GL_ARB_pixel_buffer_object GL_ARB_vertex_buffer_object "
    "GL_ARB_vertex_program GL_ARB_fragment_program GL_EXT_gpu_program_parameters GL_ARB_depth_texture GL_ARB_shadow "
    "GL_ARB_fragment_program_shadow GL_SGIS_generate_mipmap GL_EXT_framebuffer_object GL_EXT_texture_filter_anisotropic "
    "GL_ARB_occlusion_query GL_ARB_draw_buffers GL_ARB_texture_env_crossbar GL_ATI_envmap_bumpmap";
// Adjacent literals are joined with nothing between them, so a line that is continued has to end
// in a space. Without it the last name of one line and the first of the next would become a single
// unknown name, and the flags that need either would go off.
constexpr char const kEveryWindowSystemExtension[] =
    "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_multisample WGL_EXT_swap_control WGL_ARB_pbuffer "
    "WGL_ARB_render_texture WGL_NV_render_texture_rectangle WGL_NV_render_depth_texture";

// Kept at namespace scope because the callback set in SetUp captures nothing and can only reach a
// variable with static lifetime. SetUp empties it, so a test sees its own warnings only.
std::vector<std::string> gWarnings;

// Only its address matters: it is non-null, so a table slot that holds it counts as present. No
// test calls a slot filled with it.
void NoEntry() {}

// Every test starts from a driver that reports all the listed extensions and generous limits, with
// software mode off. A test then takes away or changes just what its rule depends on, so a flag
// that changes can be traced to that one change.
class GFXDeviceGLDetectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    gWarnings.clear();
    Log::SetWarningCallback([](int, char const* pText) { gWarnings.push_back(pText); });
    oGL.sExtensions = kEveryExtension;
    oGL.sWindowSystemExtensions = kEveryWindowSystemExtension;
    // Some of these answers are larger than the device will use, on purpose: the limits test
    // expects the 16 texture units and the 32 image units both to come out as 8.
    oGL.oIntegers = {{GL_MAX_ELEMENTS_VERTICES, 4096}, {GL_MAX_ELEMENTS_INDICES, 4096}, {GL_MAX_TEXTURE_UNITS_ARB, 16},
                     {GL_MAX_TEXTURE_IMAGE_UNITS_ARB, 32}, {GL_MAX_TEXTURE_SIZE, 8192}};
    // Software mode is static state of the function table and outlives a test. Several tests
    // switch it on and leave it on, so it has to be reset here.
    GLFunctionTable::SetSoftwareMode(false);
  }
  // The callback is global to the log, so it is taken out again; otherwise a later test's warnings
  // would still be added to this file's list.
  void TearDown() override { Log::SetWarningCallback(nullptr); }

  // Writes into the same oCaps each time. Tests that probe twice therefore also check that a flag
  // or limit from the earlier probe does not survive into the next.
  bool Probe(bool bCompatibility = false) { return GFXDeviceGL::ProbeOpenGLCaps(oCaps, nullptr, bCompatibility); }

  RecordingGL oGL;
  Caps oCaps = {};
};

// The first row's text holds a second vendor-like name after the first, and the first must win.
// The two last rows have the same text and differ only in software mode, which shows that the text
// alone does not make a renderer the software one.
TEST_F(GFXDeviceGLDetectionTest, TheVendorIsTheFirstKnownNameTheVendorTextHolds) {
  struct Case {
    char const* pVendor;
    bool bSoftwareMode;
    unsigned int iVendor;
  };
  Case const aCases[] = {
      {"Intel with Microsoft inside", false, GFXDevice::kVendorIntel},
      {"NVIDIA Corporation", false, GFXDevice::kVendorNVIDIA},
      {"ATI Technologies Inc.", false, GFXDevice::kVendorATI},
      {"Imagination Technologies", false, GFXDevice::kVendorImagination},
      {"Nobody we know", false, GFXDevice::kVendorUnknown},
      // Mesa's hardware and llvmpipe drivers alike say Mesa; only the asked-for software renderer counts.
      {"Mesa/X.org", false, GFXDevice::kVendorUnknown},
      {"Mesa/X.org", true, GFXDevice::kVendorSoftware},
  };
  for (Case const& oCase : aCases) {
    oGL.sVendor = oCase.pVendor;
    // Has to come before the probe, which reads the mode while it picks the vendor, and has to be
    // set in both directions because the value stays from one row to the next.
    GLFunctionTable::SetSoftwareMode(oCase.bSoftwareMode);
    ASSERT_TRUE(Probe()) << oCase.pVendor;
    EXPECT_EQ(oCaps.iVendor, oCase.iVendor) << oCase.pVendor;
  }
}

// The code is the major digit times ten plus the minor digit, and 32 is the ceiling: "2.1 Mesa
// 22.3.6" gives 21 with the rest ignored, "3.1" gives 31, and "4.2" and "4.5" both give 32.
TEST_F(GFXDeviceGLDetectionTest, TheVersionCodeComesFromTheFirstThreeCharactersAndOpenGL10Fails) {
  std::pair<char const*, unsigned int> const aCases[] = {
      {"1.1.0", 11}, {"1.5.0", 15}, {"2.1 Mesa 22.3.6", 21}, {"3.1", 31}, {"4.2", 32}, {"4.5 (Compatibility Profile)", 32}};
  for (auto const& [pVersion, iVersion] : aCases) {
    oGL.sVersion = pVersion;
    ASSERT_TRUE(Probe()) << pVersion;
    EXPECT_EQ(oCaps.iVersion, iVersion) << pVersion;
    // The driver name keeps the whole version text, not just the three characters the code is
    // taken from.
    EXPECT_STREQ(oCaps.sDriverName, pVersion);
  }
  // This would be code 10, below the lowest accepted row, 11. The probe reports failure as a whole
  // instead of returning reduced capabilities.
  oGL.sVersion = "1.0";
  EXPECT_FALSE(Probe());
}

// The extension list is the same for both probes, so the compatibility argument is the only thing
// that can turn these flags off.
TEST_F(GFXDeviceGLDetectionTest, CompatibilitySwitchesTheAdvancedFeaturesOffWhateverTheExtensionsSay) {
  unsigned int const aAdvanced[] = {Caps::kBumpMapping,       Caps::kAnisotropicFiltering, Caps::kRectangleTextures,
                                    Caps::kDepthTextures,     Caps::kShadowComparison,     Caps::kMultisampleFormats,
                                    Caps::kVertexPrograms,    Caps::kFragmentPrograms,     Caps::kFragmentProgramShadows,
                                    Caps::kFramebufferObjects, Caps::kPixelBufferObjects,  Caps::kOcclusionQueries,
                                    Caps::kProgramParameterBlocks, Caps::kNonPowerOfTwoTextures};
  // The first pass proves that each flag can be on with this driver; without it the second pass
  // could succeed for the wrong reason. The extension list lacks GL_ARB_texture_non_power_of_two,
  // so kNonPowerOfTwoTextures is on here through the recorder's default version, which must stay
  // at 2.0 or later.
  ASSERT_TRUE(Probe(false));
  for (unsigned int iFlag : aAdvanced) EXPECT_TRUE(oCaps.Has(iFlag)) << iFlag;
  ASSERT_TRUE(Probe(true));
  for (unsigned int iFlag : aAdvanced) EXPECT_FALSE(oCaps.Has(iFlag)) << iFlag;
  // Compatibility leaves the basic features alone, and the limits of a feature it switches off go
  // to zero with the flag, so code that reads only the limit also sees no vertex programs.
  EXPECT_TRUE(oCaps.Has(Caps::kMultitexture));
  EXPECT_EQ(oCaps.oVertexProgram.iInstructions, 0u);
}

TEST_F(GFXDeviceGLDetectionTest, PixelBufferRenderTexturesNeedTheirExtensionsAndEntriesAndTheOthersAreNeverOffered) {
  struct Case {
    bool bSoftware;
    char const* pWindowSystemExtensions;
    bool bEntries;
    bool bPixelBuffers;
  };
  // The first row has everything and is the only one that gets the flag. The others each take one
  // thing away: the entry points, the render-texture extension, the pixel-buffer extension, and
  // last the hardware driver.
  Case const aCases[] = {
      {false, kEveryWindowSystemExtension, true, true},
      {false, kEveryWindowSystemExtension, false, false},
      {false, "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_pbuffer", true, false},
      {false, "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_render_texture", true, false},
      {true, kEveryWindowSystemExtension, true, false},
  };
  for (Case const& c : aCases) {
    GLFunctionTable::SetSoftwareMode(c.bSoftware);
    oGL.sVendor = c.bSoftware ? "Mesa/X.org" : "NVIDIA Corporation";
    oGL.sWindowSystemExtensions = c.pWindowSystemExtensions;
    // Stand-ins for the pixel-buffer entries: the probe only asks whether they are there.
    for (char const* pName : {"wglChoosePixelFormatARB", "wglCreatePbufferARB", "wglDestroyPbufferARB", "wglGetPbufferDCARB",
                              "wglReleasePbufferDCARB", "wglQueryPbufferARB", "wglBindTexImageARB", "wglReleaseTexImageARB"}) {
      unsigned int iIndex = 0;
      // Looks up the slot by name. The assertion stops the test if the table does not know the
      // name, as iIndex would otherwise stay 0 and the next line would overwrite an unrelated
      // entry.
      ASSERT_TRUE(GLFunctionTable::FindEntry(pName, iIndex));
      // The null is written explicitly because the table is static and the row before has filled
      // these slots. Simply not setting them would leave the entries present in the second row.
      GLFunctionTable::oTheTable.SetEntry(iIndex, c.bEntries ? reinterpret_cast<void*>(&NoEntry) : nullptr);
    }
    ASSERT_TRUE(Probe());
    EXPECT_EQ(oCaps.Has(Caps::kPBufferRenderTextures), c.bPixelBuffers) << c.pWindowSystemExtensions << c.bEntries;
    // Three of the five rows list the rectangle and depth render-texture extensions, and the first
    // of them has the entries too, yet both flags must stay off in all five.
    for (unsigned int iFlag : {Caps::kRectangleRenderTextures, Caps::kDepthRenderTextures}) {
      EXPECT_FALSE(oCaps.Has(iFlag)) << iFlag << (c.bSoftware ? " software" : " hardware");
    }
  }
}

// Either condition is enough on hardware: 1.5 needs the extension, while 2.0 and 4.5 do without
// it. Compatibility and software mode each override both, as the two last rows show with 4.5 and
// the extension present.
TEST_F(GFXDeviceGLDetectionTest, AnySizeMakesA2DTextureWithItsExtensionOrFromOpenGL20) {
  struct Case {
    char const* pVersion;
    bool bExtension, bCompatibility, bSoftware;
    bool bAnySize;
  };
  Case const aCases[] = {
      {"1.5", false, false, false, false}, {"1.5", true, false, false, true},   {"2.0", false, false, false, true},
      {"4.5", false, false, false, true},  {"4.5", true, true, false, false},   {"4.5", true, false, true, false},
  };
  for (Case const& c : aCases) {
    oGL.sVersion = c.pVersion;
    // The leading space keeps the added name apart from the last one in kEveryExtension. Without
    // it the two would run together, and the 1.5 row with the extension would fail.
    oGL.sExtensions = std::string(kEveryExtension) + (c.bExtension ? " GL_ARB_texture_non_power_of_two" : "");
    GLFunctionTable::SetSoftwareMode(c.bSoftware);
    oGL.sVendor = c.bSoftware ? "Mesa/X.org" : "NVIDIA Corporation";
    ASSERT_TRUE(Probe(c.bCompatibility));
    EXPECT_EQ(oCaps.Has(Caps::kNonPowerOfTwoTextures), c.bAnySize)
        << c.pVersion << (c.bExtension ? " with the extension" : "") << (c.bCompatibility ? " compatibility" : "")
        << (c.bSoftware ? " software" : "");
  }
}

// The driver here offers as much as in the other tests, so whatever is missing from the result is
// missing because of the software branch and not because of the driver's answers.
TEST_F(GFXDeviceGLDetectionTest, TheSoftwareBranchHasTheFixedFunctionFeaturesOnlyAndTestsNoExtension) {
  GLFunctionTable::SetSoftwareMode(true);
  oGL.sVendor = "Mesa/X.org";
  // On the hardware path this text gives version code 32. The software branch has to answer 11 all
  // the same, and 2 texture units although the driver reports 16.
  oGL.sVersion = "4.5";
  ASSERT_TRUE(Probe());
  EXPECT_EQ(oCaps.iVendor, GFXDevice::kVendorSoftware);
  EXPECT_EQ(oCaps.iVersion, 11u);
  EXPECT_EQ(oCaps.iTextureUnits, 2u);
  std::vector<unsigned int> aSet;
  // Flag numbers start at 1 and kFlagCount is itself a valid flag, hence the inclusive bound.
  // Walking upward leaves aSet in ascending order, which the comparison below depends on.
  for (unsigned int iFlag = 1; iFlag <= Caps::kFlagCount; ++iFlag) {
    if (oCaps.Has(iFlag)) aSet.push_back(iFlag);
  }
  // The whole set is compared, so a flag gained fails the test just as a flag lost does. Adding a
  // feature to the software branch, or renumbering the flags, means changing this list.
  EXPECT_EQ(aSet, (std::vector<unsigned int>{1, 2, 11, 12, 13, 14, 17, 18, 19, 21, 24, 25, 33, 40, 48, 49}));
  // The results alone could not show that the window system's extensions were not queried, so the
  // calls are counted. Swap control is not set up on this path either.
  EXPECT_EQ(oGL.CountOf("wglGetExtensionsStringARB"), 0);
  EXPECT_EQ(oGL.CountOf("wglSwapIntervalEXT"), 0);
}

TEST_F(GFXDeviceGLDetectionTest, ARendererThatRastersOnTheProcessorFiltersWithoutAnisotropy) {
  // Anisotropic filtering on Mesa's processor renderers walks whole footprints: the demo's ground
  // toward the horizon stalled the game for good. Hardware keeps it, Mesa's included.
  oGL.oFloats[GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT] = 16.0f;
  // The last row mentions LLVM and still keeps 16, so a renderer must not be taken for a processor
  // one on that word alone; the first row has to be recognised by something else in its text.
  std::pair<char const*, unsigned int> const aCases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", 1},
                                                         {"softpipe", 1},
                                                         {"Software Rasterizer", 1},
                                                         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16},
                                                         {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", 16}};
  for (auto const& [pRenderer, iMaxAnisotropy] : aCases) {
    oGL.sRenderer = pRenderer;
    ASSERT_TRUE(Probe()) << pRenderer;
    // The expected limit also serves as the expected flag: 16 means on, 1 means off. When the
    // feature is off the limit is 1, not 0, although the driver reports 16 in all the rows.
    EXPECT_EQ(oCaps.Has(Caps::kAnisotropicFiltering), iMaxAnisotropy > 1) << pRenderer;
    EXPECT_EQ(oCaps.iMaxAnisotropy, iMaxAnisotropy) << pRenderer;
  }
}

TEST_F(GFXDeviceGLDetectionTest, AFlagGatedOnTheTrustedVendorsFollowsItsOwnExtension) {
  // Neither vendor's driver: occlusion queries and shadow comparison still come with their extensions.
  ASSERT_TRUE(Probe());
  EXPECT_TRUE(oCaps.Has(Caps::kOcclusionQueries));
  EXPECT_TRUE(oCaps.Has(Caps::kShadowComparison));
  EXPECT_TRUE(oCaps.Has(Caps::kNeitherATINorNVIDIA));
  // The vendor extension is added to an otherwise unchanged list, so the flag that flips can only
  // depend on it. The leading space keeps it a name of its own.
  oGL.sExtensions += " GL_NVX_gpu_memory_info";
  ASSERT_TRUE(Probe());
  EXPECT_FALSE(oCaps.Has(Caps::kNeitherATINorNVIDIA));

  // Names are matched whole. "GL_ATI_meminfo_extended" contains an accepted name as its beginning
  // but is a different extension, so a plain substring search would wrongly accept it. The
  // accepted name may stand anywhere in the list, as the second row shows.
  std::pair<char const*, bool> const aCases[] = {{"GL_NVX_gpu_memory_info", true},
                                                 {"GL_ARB_multitexture GL_ATI_meminfo", true},
                                                 {"GL_ATI_meminfo_extended", false},
                                                 {"GL_AMD_performance_monitor", false},
                                                 {"", false}};
  for (auto const& [pExtensions, bTrusted] : aCases) {
    EXPECT_EQ(GFXDeviceGL::IsTrustedVendorDriver(pExtensions), bTrusted) << pExtensions;
  }
}

TEST_F(GFXDeviceGLDetectionTest, AFeatureWithoutItsEntryPointsOrLimitsIsOff) {
  struct Case {
    char const* pMissing;
    unsigned int iFlag;
  };
  // Each extension is still reported, so the missing function alone must turn the flag off.
  // glProgramStringARB appears twice because vertex and fragment programs both depend on it.
  Case const aCases[] = {{"glGetQueryObjectuivARB", Caps::kOcclusionQueries},
                         {"glDrawRangeElementsEXT", Caps::kRangedDraws},
                         {"glGetTexBumpParameterfvATI", Caps::kBumpMapping},
                         {"wglSwapIntervalEXT", Caps::kSwapControl},
                         {"glProgramStringARB", Caps::kVertexPrograms},
                         {"glProgramStringARB", Caps::kFragmentPrograms}};
  for (Case const& oCase : aCases) {
    // Removing an entry changes the static table, so a full copy is taken first and put back at
    // the end of the pass. Each row then lacks only its own function.
    GLFunctionTable const oComplete = GLFunctionTable::oTheTable;
    ASSERT_TRUE(oGL.Remove(oCase.pMissing));
    ASSERT_TRUE(Probe());
    EXPECT_FALSE(oCaps.Has(oCase.iFlag)) << oCase.pMissing;
    GLFunctionTable::oTheTable = oComplete;
  }

  // A driver that counts no samples has no occlusion queries; a fragment program of no instruction
  // none; vertex programs go with them.
  oGL.iQueryCounterBits = 0;
  // It is the native limit that is set to zero. Fragment program shadows have no limit of their
  // own changed here, and go off together with the fragment programs they build on.
  oGL.oProgramValues[{GL_FRAGMENT_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB}] = 0;
  ASSERT_TRUE(Probe());
  EXPECT_FALSE(oCaps.Has(Caps::kOcclusionQueries));
  EXPECT_FALSE(oCaps.Has(Caps::kFragmentPrograms));
  EXPECT_FALSE(oCaps.Has(Caps::kFragmentProgramShadows));
  // A second probe with the earlier zeros still in place. No native attributes means no vertex
  // programs, and their instruction limit must read 0 afterwards.
  oGL.oProgramValues[{GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_ATTRIBS_ARB}] = 0;
  ASSERT_TRUE(Probe());
  EXPECT_FALSE(oCaps.Has(Caps::kVertexPrograms));
  EXPECT_EQ(oCaps.oVertexProgram.iInstructions, 0u);
}

TEST_F(GFXDeviceGLDetectionTest, TheLimitsAreTheSmallerOfEachValueAndItsNativeTwinWithinTheDeviceRange) {
  // Assigning the map drops the recorder's earlier program values. Instructions give 1024 against
  // a native 512, so 512 is expected. The 96 parameters and 256 local parameters both come out as
  // 64, below what the driver reports.
  oGL.oProgramValues = {{{GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_INSTRUCTIONS_ARB}, 1024},
                        {{GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB}, 512},
                        {{GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_PARAMETERS_ARB}, 96},
                        {{GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_LOCAL_PARAMETERS_ARB}, 256}};
  oGL.oFloats = {{GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 16.0f}, {GL_MAX_TEXTURE_LOD_BIAS_EXT, 2.5f}};
  ASSERT_TRUE(Probe());
  EXPECT_EQ(oCaps.oVertexProgram.iInstructions, 512u);
  EXPECT_EQ(oCaps.oVertexProgram.iParameters, 64u);
  EXPECT_EQ(oCaps.oVertexProgram.iLocalParameters, 64u);
  EXPECT_EQ(oCaps.iTextureUnits, 8u);
  EXPECT_EQ(oCaps.oFragmentProgram.iTextureImageUnits, 8u);
  EXPECT_EQ(oCaps.iMaxAnisotropy, 16u);
  EXPECT_FLOAT_EQ(oCaps.fMaxMipmapBias, 2.5f);
  EXPECT_EQ(oCaps.iMaxElementsVertices, 4096u);
  EXPECT_EQ(oCaps.iVertexStreams, 16u);
  EXPECT_EQ(oGL.CountOf("wglSwapIntervalEXT"), 1) << "swap control starts at one frame";
  // An extension found is a message, one not found a warning; the window system's are GLX's here,
  // and their warning names no other system's.
  oGL.sExtensions = "GL_ARB_multitexture";
  oGL.sWindowSystemExtensions = "WGL_ARB_extensions_string";
  ASSERT_TRUE(Probe());
  EXPECT_NE(std::find(gWarnings.begin(), gWarnings.end(), "GL Extension Not Found : GL_ARB_vertex_program"),
            gWarnings.end());
  EXPECT_NE(std::find(gWarnings.begin(), gWarnings.end(), "Window System Extension Not Found : WGL_ARB_pbuffer"),
            gWarnings.end());
  // The driver still answers 4096 for this limit, but the ranged-draw extension is no longer
  // listed, so the limit must be 0 and not the value of the probe before.
  EXPECT_EQ(oCaps.iMaxElementsVertices, 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
