// Program keys, texts and caches: how pipeline settings pack into keys, the generated texts of two
// keys against texts written out line by line, every key field and a seeded sample of combinations
// compiled by llvmpipe, the caches keeping what compiled and refusing again what failed, and a
// special fragment program drawing on the test display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Platform/GLWindowSystem.h"
#include "Support/RecordingGL.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;

// Each test gets a device that runs on both generated vertex and fragment programs in a hidden
// window. Tests that need another path shut that device down and call Init again on the same
// object with other flags. SetupRS, SetupVPU, SetupFPU and SetupVPU2 leave their results in the
// current GFXDeviceContext, so several tests read the context instead of pixels.
class GFXDeviceProgramsTest : public KernelTesting::KernelTest {
protected:
  // The base SetUp must run first because oKernel comes from it. A failed ASSERT here is fatal, so
  // gtest skips the test body and pDevice is not used half set up.
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    // The last two flags are the ones the tests below vary. The final one set to true gives the
    // software path, where keys are zero and the combiners draw. The one before it set to true
    // gives a device without rectangle textures.
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    ASSERT_TRUE(pDevice->UseVertexPrograms());
    ASSERT_TRUE(pDevice->UseFragmentPrograms());
  }

  // Compiles a text the way the device does and answers the driver's error position and whether it
  // stays under the native limits.
  static void CompileRaw(GLenum iTarget, char const* pText, GLint& iErrorPosition, GLint& iNative) {
    // Goes straight to the GL function table, past the device and its caches, so a text is judged
    // by the driver alone and leaves no cache entry behind.
    GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
    GLuint iName = 0;
    oGL.glGenProgramsARB(1, &iName);
    oGL.glBindProgramARB(iTarget, iName);
    oGL.glProgramStringARB(iTarget, GL_PROGRAM_FORMAT_ASCII_ARB, GLsizei(std::strlen(pText)), pText);
    // The extension reports -1 for a text that compiled and an offset of zero or more for an
    // error. Starting from -2 means a query that writes nothing fails the checks instead of
    // passing as success.
    iErrorPosition = -2;
    iNative = -2;
    // The error position belongs to the latest glProgramStringARB call, not to a program object,
    // so it has to be read before another text is sent.
    oGL.glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &iErrorPosition);
    oGL.glGetProgramivARB(iTarget, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB, &iNative);
    // Unbinding and deleting do not touch the error string, so ErrorString still describes this
    // text after CompileRaw returns.
    oGL.glBindProgramARB(iTarget, 0);
    oGL.glDeleteProgramsARB(1, &iName);
  }
  // Describes the last text sent to the driver, whichever target it was for. A null from the
  // driver becomes an empty string, since building a std::string from null is undefined.
  static std::string ErrorString() {
    auto p = reinterpret_cast<char const*>(GLFunctionTable::oTheTable.glGetString(GL_PROGRAM_ERROR_STRING_ARB));
    return p ? p : "";
  }

  // The steps a draw takes before its primitives: the material over the quad as a strip, identity
  // matrices and no lights.
  bool SetUpQuadDraw(GFXMaterial* pMaterial, GFXVertexBuffer* pQuad) {
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    // Starts from no overrides, so settings left by an earlier draw cannot change the
    // configuration derived from this material.
    pDevice->ResetMaterialOverrides();
    pDevice->SetMaterial(pMaterial);
    pDevice->SetVertexSource(pQuad);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetupViewport();
    pDevice->FillPassLights(0, 0);
    // The chain stops at the first step that fails, and the later ones then do not run. On success
    // the context holds the programs or combiner stages, and DrawPrimitives_GL can follow.
    return pDevice->SetupRS() && pDevice->SetupVPU() && pDevice->SetupFPU() && pDevice->SetupVPU2();
  }

  // Belongs to oKernel and is only borrowed here. The pointer stays the same across a Shutdown and
  // a new Init.
  GFXDevice* pDevice = nullptr;
};

// A key is the identity of a generated program, so two fields sharing a bit would make two
// different configurations draw with one program. The test checks a mixed key, then each field on
// its own.
TEST_F(GFXDeviceProgramsTest, KeysPackTheFieldsAtTheirBitsAndLeaveTheFloatsOut) {
  GFXDevice::VPUConfig oVertex = {};
  oVertex.iSkinWeights = 4;
  oVertex.iDirLights = 2;
  oVertex.bFog = 1;
  // Four weights at bit 0 give 1 << 2, two directional lights at bit 3 give 2 << 3 = 1 << 4, and
  // fog is bit 24, so the key is 0x1000014.
  EXPECT_EQ(pDevice->GetGenericVertexProgramID(oVertex), (1u << 2) | (1u << 4) | (1u << 24));

  GFXDevice::FPUConfig oFragment = {};
  oFragment.iTextureEffect = 1;
  oFragment.bBaseLighting = 1;
  EXPECT_EQ(pDevice->GetGenericFragmentProgramID(oFragment), (1u << 0) | (1u << 8));
  GFXDevice::FPUConfig oOther = oFragment;
  // The intensities reach the program as parameters, not as text. Were they part of the key, each
  // new intensity would cost another compilation.
  oOther.fEffectIntensity = 0.25f;
  oOther.fNormalIntensity = 0.5f;
  EXPECT_EQ(pDevice->GetGenericFragmentProgramID(oOther), pDevice->GetGenericFragmentProgramID(oFragment));

  // Each field alone at its largest value lands on its own bits.
  struct Field {
    // A pointer to member lets one loop set a different field per row, so a new key field needs
    // only a new row in the table.
    unsigned char GFXDevice::VPUConfig::*pField;
    unsigned char iValue;
    unsigned int iKey;
  };
  using V = GFXDevice::VPUConfig;
  // The skin weights take three bits and each light count two. Bits 9 to 20 have no row because
  // they belong to the four texture units, which the loop after this one covers.
  Field const aVertexFields[] = {
      {&V::iSkinWeights, 4, 4u << 0},       {&V::iDirLights, 3, 3u << 3},       {&V::iPntLights, 3, 3u << 5},
      {&V::bVertexColor, 1, 1u << 7},       {&V::bPerPixelLighting, 1, 1u << 8}, {&V::bNormalMapping, 1, 1u << 21},
      {&V::bLightMap, 1, 1u << 22},         {&V::bVertexAlpha, 1, 1u << 23},    {&V::bFog, 1, 1u << 24},
      {&V::bHeightFog, 1, 1u << 25},        {&V::bSecondTexCoord, 1, 1u << 26}, {&V::bOutputNormal, 1, 1u << 27},
      {&V::bShadowPass, 1, 1u << 28},       {&V::bShadowNormalAttenuation, 1, 1u << 29},
  };
  for (Field const& oField : aVertexFields) {
    V oConfig = {};
    oConfig.*oField.pField = oField.iValue;
    EXPECT_EQ(pDevice->GetGenericVertexProgramID(oConfig), oField.iKey) << oField.iKey;
  }
  // Each unit owns three bits from 9 + 3k: two for the coordinate generation and one for the
  // matrix flag. Unit 0 gives 0xE00, and unit 3 ends at bit 20, just below the normal mapping flag
  // at 21.
  for (unsigned int k = 0; k < 4; ++k) {
    V oConfig = {};
    oConfig.aTexGen[k] = 3;
    oConfig.aTexMatrix[k] = 1;
    EXPECT_EQ(pDevice->GetGenericVertexProgramID(oConfig), (3u << (9 + 3 * k)) | (1u << (11 + 3 * k))) << k;
  }
  using F = GFXDevice::FPUConfig;
  struct FragmentField {
    unsigned char F::*pField;
    unsigned char iValue;
    unsigned int iKey;
  };
  // The rectangle units are a five-bit mask split in two: the low four bits go to bits 4 to 7 and
  // the fifth to bit 31, so 0x1F gives 0xF0 | 1 << 31. The texture effect has only bits 0 to 3,
  // which is why 200 has to be held to 15 and not spill into the mask.
  FragmentField const aFragmentFields[] = {
      {&F::iTextureEffect, 9, 9u},          {&F::bBaseLighting, 1, 1u << 8},        {&F::bFog, 1, 1u << 9},
      {&F::iDirLights, 3, 3u << 10},        {&F::iPntLights, 3, 3u << 12},          {&F::bSpecularMap, 1, 1u << 14},
      {&F::bNormalMap, 1, 1u << 15},        {&F::bSharpLighting, 1, 1u << 16},      {&F::bSpecular, 1, 1u << 17},
      {&F::bNormalMapBaseUVs, 1, 1u << 18}, {&F::bSpecularMapBaseUVs, 1, 1u << 19}, {&F::bReserved10, 1, 1u << 20},
      {&F::bLightMap, 1, 1u << 21},         {&F::bNormalMapAlpha, 1, 1u << 22},     {&F::bBaseMapAlphaMode2, 1, 1u << 23},
      {&F::bFresnelOpacity, 1, 1u << 24},   {&F::bFresnelColor, 1, 1u << 25},       {&F::bFresnelInvOpacity, 1, 1u << 26},
      {&F::bReserved19, 1, 1u << 27},       {&F::bEffectIntensity, 1, 1u << 28},    {&F::bNormalIntensity, 1, 1u << 29},
      {&F::bAlphaTest, 1, 1u << 30},        {&F::iRectangleUnits, 0x1F, 0xF0u | (1u << 31)},
      // Every type above 9 draws as no base map: it stays below the rectangle units.
      {&F::iTextureEffect, 200, 15u},
  };
  for (FragmentField const& oField : aFragmentFields) {
    F oConfig = {};
    oConfig.*oField.pField = oField.iValue;
    EXPECT_EQ(pDevice->GetGenericFragmentProgramID(oConfig), oField.iKey) << oField.iKey;
  }

  // The fragment key fills the upper 32 bits and the vertex key the lower 32, so a pair maps to
  // one number without collisions. Vertex 0x12 with fragment 0x345 gives 0x345 followed by
  // 00000012.
  EXPECT_EQ(GFXDevice::GetLinkedProgramID(0x12u, 0x345u), 0x0000034500000012ull);
  EXPECT_NE(GFXDevice::GetLinkedProgramID(0x345u, 0x12u), GFXDevice::GetLinkedProgramID(0x12u, 0x345u));

  // Without programs there is no key.
  pDevice->Shutdown();
  // The same two configurations gave non-zero keys above, so the zeros come from the missing
  // programs. Zero by itself does not mean that, because it is also the key of an all-zero
  // configuration.
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, true));
  EXPECT_EQ(pDevice->GetGenericVertexProgramID(oVertex), 0u);
  EXPECT_EQ(pDevice->GetGenericFragmentProgramID(oFragment), 0u);
}

// The texts are compared character by character, so any change to the generator, even in spacing
// or declaration order, has to be repeated here.
TEST_F(GFXDeviceProgramsTest, TheKeyZeroVertexTextAndTheBaseLightingFragmentTextAreExact) {
  // The expected vertex text writes four texture coordinate outputs. The test stops here on a
  // device with fewer units instead of reporting a long text difference.
  ASSERT_GE(pDevice->GetCaps()->iTextureUnits, 4u);
  std::string sVertex =
      "!!ARBvp1.0\n"
      "ATTRIB aPosition = vertex.position;\n"
      "ATTRIB aNormal = vertex.normal;\n"
      "ATTRIB aTexCoord0 = vertex.texcoord[0];\n"
      "PARAM uVPModelViewProjRow0 = state.matrix.mvp.row[0];\n"
      "PARAM uVPModelViewProjRow1 = state.matrix.mvp.row[1];\n"
      "PARAM uVPModelViewProjRow2 = state.matrix.mvp.row[2];\n"
      "PARAM uVPModelViewProjRow3 = state.matrix.mvp.row[3];\n"
      "PARAM uVPConstant0 = { 3.0, 2.0, 1.0, 0.0 };\n"
      "PARAM uVPEmissive = state.material.emission;\n"
      "OUTPUT vColor = result.color;\n"
      "OUTPUT vTexCoord0 = result.texcoord[0];\n"
      "OUTPUT vTexCoord1 = result.texcoord[1];\n"
      "OUTPUT vTexCoord2 = result.texcoord[2];\n"
      "OUTPUT vTexCoord3 = result.texcoord[3];\n"
      "TEMP     rTmp1;\n"
      "TEMP     rTmp2;\n"
      "TEMP     rTmp3;\n"
      "TEMP     rTmp4;\n"
      "TEMP     rObjPos;\n"
      "MOV rObjPos, aPosition;\n"
      "MOV rTmp4,   aNormal;\n"
      "DP4 rTmp1.x, uVPModelViewProjRow0, rObjPos;\n"
      "DP4 rTmp1.y, uVPModelViewProjRow1, rObjPos;\n"
      "DP4 rTmp1.z, uVPModelViewProjRow2, rObjPos;\n"
      "DP4 rTmp1.w, uVPModelViewProjRow3, rObjPos;\n"
      "MOV result.position, rTmp1;\n"
      "MOV vColor,   uVPEmissive;\n"
      "MOV vColor.w, uVPConstant0.z;\n"
      "MOV vTexCoord0, aTexCoord0;\n"
      "MOV vTexCoord1, aTexCoord0;\n"
      "MOV vTexCoord2, aTexCoord0;\n"
      "MOV vTexCoord3, aTexCoord0;\n"
      "END";
  // Starts at 99 so that the zero checked below must have been written by the generator: a program
  // without skinning reports room for no matrices.
  unsigned short iMatrices = 99;
  EXPECT_EQ(pDevice->GenGenericVertexProgramString_ARBVP(0, &iMatrices, false), sVertex);
  EXPECT_EQ(iMatrices, 0);

  // The draw's opacity reaches the alpha through local 0.
  std::string sFragment =
      "!!ARBfp1.0\n"
      "OPTION ARB_precision_hint_fastest;\n"
      "PARAM  uFPConstant1 = { 2.0, 0.5, 0.01, 1.0 };\n"
      "PARAM  uFPAlphaParams  = program.local[0];\n"
      "PARAM  uFPEffectParams = program.local[1];\n"
      "TEMP rOut0;\n"
      "TEMP rTmp0;\n"
      "ATTRIB vColor = fragment.color;\n"
      "MOV rOut0, uFPConstant1.w;\n"
      "MUL rOut0.rgb, rOut0, vColor;\n"
      "MUL rOut0.a, rOut0.a, uFPAlphaParams.a;\n"
      "MUL rOut0.rgb, rOut0, uFPConstant1.x;\n"
      "MOV result.color, rOut0;\n"
      "END";
  // Bit 8 alone is base lighting without a base map, so the text samples no texture. The
  // multiplication by uFPConstant1.x doubles the colour, which is why a quarter-grey emissive
  // comes out half bright in the drawing tests.
  EXPECT_EQ(pDevice->GenGenericFragmentProgramString_ARBFP(1u << 8, false), sFragment);
}

// The number of matrices a skinning program can hold depends on the driver's limit, so the
// expected values are computed from the capabilities and not written as constants.
TEST_F(GFXDeviceProgramsTest, SkinningTakesTheLocalParametersTheProgramLeaves) {
  // Four weights and nothing else: 5 rows of the transform and 1 of the emissive colour are taken.
  unsigned short iMatrices = 0;
  std::string sText = pDevice->GenGenericVertexProgramString_ARBVP(4, &iMatrices, false);
  unsigned int iLocal = pDevice->GetCaps()->oVertexProgram.iLocalParameters;
  // Each matrix takes three rows, and the count is capped at 64. With 96 locals this is (96 - 6) /
  // 3 = 30; with 256 it would be 83 and becomes 64. The subtraction is unsigned and relies on at
  // least 6 locals.
  unsigned int n = (iLocal - 6) / 3 < 64 ? (iLocal - 6) / 3 : 64;
  EXPECT_EQ(iMatrices, n);
  // The matrix rows start at local 2, and 3n of them end at 3n + 1, so 30 matrices occupy 2 to 91.
  // Matrix m therefore starts at local 2 + 3m, which the skinning draw at the end of the tests
  // relies on.
  EXPECT_NE(sText.find("PARAM mMat[] = { program.local[2.." + std::to_string(3 * n + 1) + "] };\n"), std::string::npos);
  // The x and w slots are the first and last of four, so finding both shows that the text goes
  // through to the fourth weight.
  for (char const* pLine : {"ARL a0.x, rTmp1.x;\n", "ARL a0.x, rTmp1.w;\n", "ADDRESS  a0;\n"}) {
    EXPECT_NE(sText.find(pLine), std::string::npos) << pLine;
  }
  // Two weights use the x and y slots only; seven behave as four.
  sText = pDevice->GenGenericVertexProgramString_ARBVP(2, nullptr, false);
  EXPECT_NE(sText.find("ARL a0.x, rTmp1.y;\n"), std::string::npos);
  // A third index load would mean the generator ignored the weight count and read a slot the key
  // did not ask for.
  EXPECT_EQ(sText.find("ARL a0.x, rTmp1.z;\n"), std::string::npos);
  // The weight field has three bits and can hold 5 to 7, although four is the most a vertex uses.
  // Both results are wrapped in std::string so that the contents are compared and not the
  // pointers.
  EXPECT_EQ(std::string(pDevice->GenGenericVertexProgramString_ARBVP(7, nullptr, false)),
            std::string(pDevice->GenGenericVertexProgramString_ARBVP(4, nullptr, false)));
}

TEST_F(GFXDeviceProgramsTest, EveryKeyFieldAndASampleOfCombinationsCompilesOnLlvmpipe) {
  struct Range {
    // iShift is the field's lowest bit and iLast its largest value, not its width: {0, 4} means
    // the values 0 to 4 at bit 0.
    unsigned int iShift, iLast;
  };
  // Vertex fields by position and their largest legal value.
  std::vector<Range> const aVertex = {{0, 4},  {3, 3},  {5, 3},  {7, 1},  {8, 1},  {9, 3},  {11, 1}, {12, 3},
                                      {14, 1}, {15, 3}, {17, 1}, {18, 3}, {20, 1}, {21, 1}, {22, 1}, {23, 1},
                                      {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}};
  // The rectangle unit mask (bits 4 to 7 and 31) and the two reserved flags (bits 20 and 27) are
  // left out, so this test says nothing about keys that set them.
  std::vector<Range> const aFragment = {{0, 9},  {8, 1},  {9, 1},  {10, 3}, {12, 3}, {14, 1}, {15, 1},
                                        {16, 1}, {17, 1}, {18, 1}, {19, 1}, {21, 1}, {22, 1}, {23, 1},
                                        {24, 1}, {25, 1}, {26, 1}, {28, 1}, {29, 1}, {30, 1}};
  // Prints the key in hex, the driver's words and the whole text on a failure, so a broken
  // combination can be reproduced from the log. ErrorString is still valid there because no other
  // text has been sent since.
  auto Check = [&](GLenum iTarget, unsigned int iKey) {
    char const* pText = iTarget == GL_VERTEX_PROGRAM_ARB ? pDevice->GenGenericVertexProgramString_ARBVP(iKey, nullptr, false)
                                                         : pDevice->GenGenericFragmentProgramString_ARBFP(iKey, false);
    GLint iError, iNative;
    CompileRaw(iTarget, pText, iError, iNative);
    EXPECT_EQ(iError, -1) << std::hex << iKey << " " << ErrorString() << "\n" << pText;
    EXPECT_EQ(iNative, 1) << std::hex << iKey;
  };
  for (auto const& [iTarget, aFields] : {std::pair{GLenum(GL_VERTEX_PROGRAM_ARB), aVertex},
                                         std::pair{GLenum(GL_FRAGMENT_PROGRAM_ARB), aFragment}}) {
    Check(iTarget, 0);
    for (Range const& oField : aFields) {
      // Tries each value of each field with the others at zero, so a failure here points at one
      // field. The random keys after it look for fields that only clash together.
      for (unsigned int v = 1; v <= oField.iLast; ++v) Check(iTarget, v << oField.iShift);
    }
    // The seed is fixed and the output of mt19937 is set by the standard, so the same 300 keys are
    // tried on each run and a failure repeats.
    std::mt19937 oRandom(23);
    for (unsigned int i = 0; i < 300; ++i) {
      unsigned int iKey = 0;
      // The remainder by iLast + 1 keeps a field within its legal values: with iLast 4 it yields 0
      // to 4 and not the 5 to 7 that three bits could hold.
      for (Range const& oField : aFields) iKey |= (oRandom() % (oField.iLast + 1)) << oField.iShift;
      Check(iTarget, iKey);
    }
  }
}

// Follows programs through creation, lookup, failure and flush. Steps build on each other: the
// warning counts and the driver names saved early are compared again after ReloadShaders.
TEST_F(GFXDeviceProgramsTest, ProgramsAreKeptByKeyAndAFailedSpecialOneIsNotTriedAgainUntilReload) {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  // A text the driver refuses: the warning names the program, the driver's words and the position.
  gWarnings.clear();
  GFXDevice::VertexProgram oProgram = {};
  // The operand is not declared anywhere in the text, so the driver must refuse it. The device id
  // has to stay zero, so a caller cannot bind a name that failed.
  EXPECT_FALSE(pDevice->CompileVertexProgram(oProgram, "!!ARBvp1.0\nMOV result.position, nothing;\nEND"));
  EXPECT_EQ(oProgram.iDeviceID, 0u);
  ASSERT_EQ(gWarnings.size(), 1u);
  // The driver's words vary and may span lines, so they are matched with [\s\S]+, since a dot does
  // not match a line break in this regex grammar.
  EXPECT_TRUE(std::regex_match(gWarnings[0], std::regex(R"(1:Vertex Program Compilation error \(0x[0-9a-f]{8}\) : "[\s\S]+" \(line \d+\))")))
      << gWarnings[0];

  // 0x1000118 is three directional lights (3 << 3 = 0x18), per-pixel lighting (0x100) and fog (bit
  // 24). 0x101 is texture effect 1 with base lighting.
  ASSERT_TRUE(pDevice->CreateGenericVertexProgram(0x1000118));
  ASSERT_TRUE(pDevice->CreateGenericFragmentProgram(0x101));
  // The driver names are copied now because the lookups cannot return them once ReloadShaders has
  // emptied the caches.
  unsigned int iVertex = pDevice->GetGenericVertexProgramDeviceID(0x1000118);
  unsigned int iFragment = pDevice->GetGenericFragmentProgramDeviceID(0x101);
  EXPECT_NE(iVertex, 0u);
  EXPECT_NE(iFragment, 0u);
  EXPECT_EQ(pDevice->GetGenericVertexProgramDeviceID(0x18), 0u) << "absent keys make nothing";
  EXPECT_GT(pDevice->FindGenericVertexProgram(0x1000118)->iInstructions, 0);
  // Counts messages that match the pattern as a whole. Instruction and register counts depend on
  // the driver and are left as \d+, while the key and the counts the text itself fixes are spelled
  // out.
  auto Logged = [](char const* pPattern) {
    return std::count_if(gMessages.begin(), gMessages.end(),
                         [&](std::string const& s) { return std::regex_match(s, std::regex(pPattern)); });
  };
  EXPECT_EQ(Logged(R"(2:Created generic vertex program \d+ : 0x01000118 \(Ins:\d+, Par:\d+, Tmp:\d+, Mat:0\))"), 1);
  EXPECT_EQ(Logged(R"(2:Created generic fragment program : 0x00000101 \(ALUIns:\d+, TEXIns:1, TEXInd:\d+, Par:\d+, )"
                   R"(Att:\d+, Tmp:\d+\))"),
            1);

  // Fragment 44 is the empty program: marked failed, then refused without another compilation.
  gWarnings.clear();
  // The warnings were just cleared, so this failure accounts for the single one expected further
  // down. The later attempts on 44 must add none.
  EXPECT_FALSE(pDevice->CreateSpecialFragmentProgram(44));
  // The failure is stored under the number as a marker distinct from zero, and that is how a later
  // call knows not to compile again.
  EXPECT_EQ(pDevice->GetSpecialFragmentProgramDeviceID(44), GFXDevice::kFailedProgram);
  // Makes whichever of the two programs is absent and binds both. Fragment 53 shows up in the log
  // as 0x35.
  ASSERT_TRUE(pDevice->SetupSpecialLinkedProgram(6, 53));
  EXPECT_NE(pContext->GetFragmentProgram(), 0u);
  EXPECT_EQ(Logged(R"(2:Created special vertex program \d+ : 0x00000006 \(Ins:\d+, Par:\d+, Tmp:\d+\))"), 1);
  EXPECT_EQ(Logged(R"(2:Created special fragment program : 0x00000035 \(ALUIns:\d+, TEXIns:0, TEXInd:\d+, Par:\d+, )"
                   R"(Att:\d+, Tmp:\d+\))"),
            1);
  EXPECT_FALSE(pDevice->CreateSpecialFragmentProgram(44));
  // A false result does not mean that nothing was bound: vertex program 6 is in place while the
  // fragment side is zero. A caller that goes on after a failure must allow for that half.
  EXPECT_FALSE(pDevice->SetupSpecialLinkedProgram(6, 44));
  EXPECT_EQ(pContext->GetFragmentProgram(), 0u);
  EXPECT_NE(pContext->GetVertexProgram(), 0u);
  EXPECT_EQ(gWarnings.size(), 1u) << "compiled once";

  using IsProgram = GLboolean (*)(GLuint);
  // The question goes to the driver itself, because the device's own counts would not show a
  // program that was forgotten but not deleted.
  auto pIsProgram = reinterpret_cast<IsProgram>(Platform::GLWindowSystem::GetProcAddress("glIsProgramARB"));
  ASSERT_NE(pIsProgram, nullptr);
  unsigned int iSpecial = pDevice->GetSpecialVertexProgramDeviceID(6);
  for (unsigned int iName : {iVertex, iFragment, iSpecial}) EXPECT_TRUE(pIsProgram(iName)) << iName;
  // Deletes the programs in the driver and empties the four caches, failure markers included,
  // which is what lets 44 be compiled again below.
  EXPECT_TRUE(pDevice->ReloadShaders());
  for (unsigned int iName : {iVertex, iFragment, iSpecial}) EXPECT_FALSE(pIsProgram(iName)) << iName;
  EXPECT_EQ(pDevice->GetGenericVertexProgramCount() + pDevice->GetGenericFragmentProgramCount() +
                pDevice->GetSpecialVertexProgramCount() + pDevice->GetSpecialFragmentProgramCount(),
            0u);
  EXPECT_FALSE(pDevice->CreateSpecialFragmentProgram(44));
  EXPECT_EQ(gWarnings.size(), 2u) << "tried again after the flush";
  EXPECT_TRUE(pDevice->ReloadShaders());
  EXPECT_TRUE(pDevice->ReloadShaders()) << "empty maps";
}

// Generic programs differ from special ones here: a failure leaves no marker, so each request for
// the key compiles again.
TEST_F(GFXDeviceProgramsTest, AGenericKeyThatFailsIsNotKeptAndIsTriedAgain) {
  // From here to the end of the test the device's GL calls are counted by this recorder, and its
  // queries are answered with the values set on it.
  Testing::RecordingGL oGL;
  // A position other than -1 makes the device treat the text as refused, whatever the text is.
  oGL.oIntegers[GL_PROGRAM_ERROR_POSITION_ARB] = 12;
  EXPECT_FALSE(pDevice->CreateGenericVertexProgram(0));
  EXPECT_FALSE(pDevice->CreateGenericVertexProgram(0));
  EXPECT_EQ(pDevice->GetGenericVertexProgramCount(), 0u);
  // Two requests give two compilations, and each failed program is deleted again, so repeated
  // failures do not pile up driver names.
  EXPECT_EQ(oGL.CountOf("glProgramStringARB"), 2);
  EXPECT_EQ(oGL.CountOf("glDeleteProgramsARB"), 2);
  EXPECT_EQ(CountOf(gWarnings, "1:Vertex Program Compilation error (0x00000001) : \"\" (line 12)"), 1);

  // A fragment program past the native limits is refused; a vertex one only warned about.
  oGL.oIntegers[GL_PROGRAM_ERROR_POSITION_ARB] = -1;
  oGL.oProgramValues[{GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB}] = 0;
  oGL.oProgramValues[{GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB}] = 0;
  EXPECT_FALSE(pDevice->CreateGenericFragmentProgram(0x100));
  EXPECT_EQ(pDevice->GetGenericFragmentProgramCount(), 0u);
  EXPECT_EQ(CountOf(gWarnings, "2:Fragment Program under native limits"), 1);
  // The same key that failed twice above now succeeds, because no trace of the failures was kept.
  EXPECT_TRUE(pDevice->CreateGenericVertexProgram(0));
  EXPECT_EQ(CountOf(gWarnings, "1:Vertex Program under native limits "), 1);
  EXPECT_EQ(pDevice->GetGenericVertexProgramCount(), 1u);
  // The program kept above was made while the recorder answered. Flushing before oGL is destroyed
  // sends its deletion to the recorder too, and not to the real driver.
  pDevice->ReloadShaders();
}

// The catalogue can answer with a program text or with null, and null means the entry needs a
// feature this device lacks. Callers have to test for null before using the text.
TEST_F(GFXDeviceProgramsTest, TheSpecialCatalogueAnswersByNumberAndAvailability) {
  // 7 and 54 lie just past the highest numbers compiled below, 6 for vertex programs and 53 for
  // fragment programs.
  EXPECT_STREQ(pDevice->GenSpecialVertexProgramString_ARBVP(7), "");
  EXPECT_STREQ(pDevice->GenSpecialFragmentProgramString_ARBFP(54), "");
  EXPECT_STREQ(pDevice->GenSpecialFragmentProgramString_ARBFP(44), "!!ARBfp1.0\n");
  // Every written entry compiles under the native limits.
  for (unsigned int i : {1u, 2u, 3u, 4u, 5u, 6u}) {
    GLint iError, iNative;
    CompileRaw(GL_VERTEX_PROGRAM_ARB, pDevice->GenSpecialVertexProgramString_ARBVP(i), iError, iNative);
    EXPECT_EQ(iError, -1) << i << " " << ErrorString();
    EXPECT_EQ(iNative, 1) << i;
  }
  bool const bRect = pDevice->GetCaps()->Has(Caps::kRectangleTextures);
  for (unsigned int i = 0; i <= 53; ++i) {
    // The skipped range includes 44, whose text is only the header and does not compile.
    if (i >= 28 && i <= 47) continue;
    char const* pText = pDevice->GenSpecialFragmentProgramString_ARBFP(i);
    // Tested before CompileRaw, which takes the length of the text. Null is accepted only when the
    // device has no rectangle textures.
    if (!pText) {
      EXPECT_FALSE(bRect) << i;
      continue;
    }
    GLint iError, iNative;
    CompileRaw(GL_FRAGMENT_PROGRAM_ARB, pText, iError, iNative);
    EXPECT_EQ(iError, -1) << i << " " << ErrorString();
    EXPECT_EQ(iNative, 1) << i;
  }

  // Without texture rectangles the rectangle entries have no text and make nothing.
  pDevice->Shutdown();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, true, false));
  ASSERT_FALSE(pDevice->GetCaps()->Has(Caps::kRectangleTextures));
  EXPECT_EQ(pDevice->GenSpecialFragmentProgramString_ARBFP(1), nullptr);
  EXPECT_NE(pDevice->GenSpecialFragmentProgramString_ARBFP(0), nullptr);
  // Unlike 44, an entry without a text is turned away before anything is cached, so the count
  // stays at zero.
  EXPECT_FALSE(pDevice->CreateSpecialFragmentProgram(1));
  EXPECT_EQ(pDevice->GetSpecialFragmentProgramCount(), 0u);
}

TEST_F(GFXDeviceProgramsTest, TheWeightedGreyEffectDrawsARedTexelGrey) {
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  ASSERT_NE(pTexture, nullptr);
  std::vector<unsigned char> aRed(8 * 8 * 4);
  // The vector starts as zeros, so setting bytes 0 and 3 of each texel gives opaque red with no
  // green or blue.
  for (size_t i = 0; i < aRed.size(); i += 4) aRed[i] = 255, aRed[i + 3] = 255;
  ASSERT_TRUE(pTexture->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), aRed.data(),
                                      GFXTexture::kFormatR8G8B8A8, false));
  ASSERT_TRUE(pDevice->BeginScene(true));
  // The programs are bound before the parameters are set and before the quad is drawn. This call
  // does not supply the parameters, so the test sets them itself.
  ASSERT_TRUE(pDevice->SetupSpecialLinkedProgram(5, 0));
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
  pContext->SetVertexProgramParameter(1, 1.0f, 1.0f, 1.0f, 1.0f);
  // The three weights multiply red, green and blue. For a red texel only the first counts: 0.299 *
  // 255 is about 76, the value expected in each channel.
  pContext->SetFragmentProgramParameter(0, 0, 0.299f, 0.587f, 0.114f, 1.0f);
  ASSERT_TRUE(Testing::DrawTexturedQuad(pDevice, pTexture, -1.0f, -1.0f, 1.0f, 1.0f));
  pContext->SetVertexProgram(0);
  pContext->SetFragmentProgram(0);
  unsigned int iPixel = Testing::WindowPixel(pDevice, 32, 32);
  pDevice->EndScene();
  pTexture->Release();
  // WindowPixel packs red, green and blue from bit 16 down, so the three shifts visit each
  // channel. Checking all three shows the result is grey and not a darker red.
  for (int iShift : {16, 8, 0}) EXPECT_NEAR(int((iPixel >> iShift) & 0xFF), 76, 2) << std::hex << iPixel;
}

// A draw leaves its programs bound for the next one and sends again only parameters that changed:
// a draw without programs still takes the fixed function, a changed weight reaches the program, and
// a program made between two draws (binding behind the context's back) leaves the next draw whole.
TEST_F(GFXDeviceProgramsTest, ProgramsLeftBoundForTheNextDrawNeverLeakIntoAnotherOne) {
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  ASSERT_NE(pTexture, nullptr);
  std::vector<unsigned char> aRed(8 * 8 * 4);
  for (size_t i = 0; i < aRed.size(); i += 4) aRed[i] = 255, aRed[i + 3] = 255;
  ASSERT_TRUE(pTexture->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), aRed.data(),
                                      GFXTexture::kFormatR8G8B8A8, false));
  ASSERT_TRUE(pDevice->BeginScene(true));
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  // The weighted grey effect over the red texel gives its red weight in every channel.
  auto DrawWeighted = [&](float fRedWeight) {
    // EXPECT is used in these lambdas because a gtest ASSERT returns without a value and could not
    // compile in a function that returns a pixel.
    EXPECT_TRUE(pDevice->SetupSpecialLinkedProgram(5, 0));
    pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
    pContext->SetVertexProgramParameter(1, 1.0f, 1.0f, 1.0f, 1.0f);
    pContext->SetFragmentProgramParameter(0, 0, fRedWeight, 0.587f, 0.114f, 1.0f);
    EXPECT_TRUE(Testing::DrawTexturedQuad(pDevice, pTexture, -1.0f, -1.0f, 1.0f, 1.0f));
    return Testing::WindowPixel(pDevice, 32, 32);
  };
  auto DrawPlain = [&] {
    // Zero for both programs goes through the context, so its record and the driver agree. If
    // either program stayed bound, the pixel would not be the plain red texel.
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
    EXPECT_TRUE(Testing::DrawTexturedQuad(pDevice, pTexture, -1.0f, -1.0f, 1.0f, 1.0f));
    return Testing::WindowPixel(pDevice, 32, 32);
  };
  EXPECT_NEAR(int(DrawWeighted(0.299f) & 0xFF), 76, 2);
  // A repeat with nothing changed: the context may skip sending the programs and parameters, and
  // the picture must not differ.
  EXPECT_NEAR(int(DrawWeighted(0.299f) & 0xFF), 76, 2);
  EXPECT_EQ(DrawPlain(), 0xFF0000u);
  // 0.5 * 255 is 127.5, so about 128. If the weight were wrongly taken as unchanged, the pixel
  // would still read 76.
  EXPECT_NEAR(int(DrawWeighted(0.5f) & 0xFF), 128, 2);
  // Compiling binds the new programs in the driver. The next draw asks for the same pair as
  // before, so it comes out right only if the context does not assume its last binding still
  // holds.
  ASSERT_TRUE(pDevice->CreateGenericVertexProgram(0x1000118));
  ASSERT_TRUE(pDevice->CreateGenericFragmentProgram(0x101));
  EXPECT_NEAR(int(DrawWeighted(0.299f) & 0xFF), 76, 2);
  pContext->SetVertexProgram(0);
  pContext->SetFragmentProgram(0);
  pDevice->EndScene();
  pTexture->Release();
}

// A material drawn through the whole setup, on the hardware branch (generated programs) and on the
// software renderer (fixed-function combiners): a red base map lit by a quarter-grey emissive colour
// comes out doubled, half red, either way.
TEST_F(GFXDeviceProgramsTest, AMaterialDrawsTheSameThroughGeneratedProgramsAndThroughTheCombiners) {
  // The hardware pass comes first because it uses the device from SetUp. The software pass
  // replaces that device and does not restore it.
  for (bool bSoftware : {false, true}) {
    if (bSoftware) {
      pDevice->Shutdown();
      ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, true));
      ASSERT_FALSE(pDevice->UseFragmentPrograms());
    }
    GFXTexture* pRed = GFXTexture::CreateTemporary();
    std::vector<unsigned char> aRed(8 * 8 * 4);
    for (size_t i = 0; i < aRed.size(); i += 4) aRed[i] = 255, aRed[i + 3] = 255;
    ASSERT_TRUE(pRed->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), aRed.data(),
                                    GFXTexture::kFormatR8G8B8A8, false));
    GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
    // Colours are written as red, green, blue, alpha. 0x40 is 64 of 255, and the doubling makes it
    // 128, the red value expected at the end; green and blue stay zero because the texel has none.
    pMaterial->SetEmissive(GFXColor(0x404040FFu));
    pMaterial->SetBaseMap(pRed);
    pMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeNearest);

    GFXVertexBuffer* pQuad = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 4, pQuad));
    // Each row is x, y, u, v. The order left, right, left, right from bottom to top is what a
    // triangle strip needs to cover the window with two triangles.
    float const aCorners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
    ASSERT_TRUE(pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < 4; ++i) {
      pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
      pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pQuad->SetTexCoord(i, 0, aCorners[i][2], aCorners[i][3]);
    }
    pQuad->Unlock();

    ASSERT_TRUE(pDevice->BeginScene(true));
    ASSERT_TRUE(SetUpQuadDraw(pMaterial, pQuad));
    // Type 1 is the base map alone. The type must match on both branches, so a difference in the
    // pixel would come from the drawing and not from the choice of effect.
    EXPECT_EQ(pDevice->GetFPUConfig().iTextureEffect, 1);
    GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
    // Both programs are expected on hardware and neither on software. Without this check the pixel
    // alone could not tell which path had drawn it.
    EXPECT_EQ(pContext->GetFragmentProgram() != 0, !bSoftware);
    EXPECT_EQ(pContext->GetVertexProgram() != 0, !bSoftware);
    pDevice->DrawPrimitives_GL();
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
    unsigned int iPixel = Testing::WindowPixel(pDevice, 32, 32);
    pDevice->EndScene();
    EXPECT_NEAR(int(iPixel >> 16), 128, 3) << bSoftware << " " << std::hex << iPixel;
    EXPECT_NEAR(int((iPixel >> 8) & 0xFF), 0, 2) << bSoftware << " " << std::hex << iPixel;
    EXPECT_NEAR(int(iPixel & 0xFF), 0, 2) << bSoftware << " " << std::hex << iPixel;
    // The device lets go of the material and the quad before the test releases its own references,
    // so nothing still set on the device outlives its objects.
    pDevice->SetMaterial(nullptr);
    pDevice->SetVertexSource(nullptr);
    pQuad->Release();
    pMaterial->Release();
    pRed->Release();
  }
}

TEST_F(GFXDeviceProgramsTest, OnTheSoftwareRendererTheCombinersDoWhatTheirTwoUnitsCan) {
  pDevice->Shutdown();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, true));
  // These three facts decide the outcomes in the table below: two units with a crossbar are enough
  // for decal, while distortion lacks both a unit and bump mapping.
  ASSERT_EQ(pDevice->GetCaps()->iTextureUnits, 2u);
  ASSERT_TRUE(pDevice->GetCaps()->Has(Caps::kTextureCrossbar));
  ASSERT_FALSE(pDevice->GetCaps()->Has(Caps::kBumpMapping));
  GFXTexture* pBase = nullptr;
  GFXTexture* pEffect = nullptr;
  ASSERT_TRUE(GFXTexture::CreateEmpty(pBase));
  ASSERT_TRUE(GFXTexture::CreateEmpty(pEffect));
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  pMaterial->SetBaseMap(pBase);
  pMaterial->SetEffectMap(pEffect);
  pDevice->ResetMaterialOverrides();
  pDevice->SetMaterial(pMaterial);
  pDevice->FillPassLights(0, 0);
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  using C = GFXDeviceContext;
  // aColorOps holds the colour operation of units 0 and 1. aColorArgs0 holds arguments 1, 2 and 0
  // of unit 0, in that order. The second operation and the third argument are compared only when
  // bSecondUnit is set.
  struct Case {
    GFXMaterial::TextureEffectType eType;
    unsigned char iType;  // after the setup
    unsigned int aColorOps[2], aColorArgs0[3];
    bool bSecondUnit;
  };
  // For decal, unit 0 mixes texture 1 over texture 0 with texture 1 as the selector, and unit 1
  // doubles the lit result. Reading texture 1 from unit 0 is what needs the crossbar.
  Case const aCases[] = {
      // Decal through the crossbar: the effect's alpha picks between the two textures on unit 0.
      {GFXMaterial::kTextureEffectTypeDecal, 4, {C::kOpInterpolate, C::kOpModulate2x},
       {C::kSourceTexture1, C::kSourceTexture0, C::kSourceTexture1}, true},
      // Distortion needs bump mapping and three units: the base map alone, the second unit off.
      {GFXMaterial::kTextureEffectTypeDistortion, 1, {C::kOpModulate2x, 0}, {C::kSourceDiffuse, C::kSourceTexture, 0}, false},
  };
  for (Case const& oCase : aCases) {
    pMaterial->SetTextureEffectType(oCase.eType);
    // Puts a recognisable texture name on unit 1. SetupFPU must either replace it or clear it, so
    // a unit left over from an earlier draw would show up as 99.
    pContext->SetTexture(1, 99, true);
    ASSERT_TRUE(pDevice->SetupFPU());
    // The material asks for oCase.eType, but the device records what it can really draw:
    // distortion comes back as type 1, the base map alone.
    EXPECT_EQ(pDevice->GetFPUConfig().iTextureEffect, oCase.iType) << int(oCase.eType);
    unsigned int const* s0 = pContext->GetStage(0).aStates;
    EXPECT_EQ(s0[C::kTSColorOp], oCase.aColorOps[0]) << int(oCase.eType);
    EXPECT_EQ(s0[C::kTSColorArg1], oCase.aColorArgs0[0]) << int(oCase.eType);
    EXPECT_EQ(s0[C::kTSColorArg2], oCase.aColorArgs0[1]) << int(oCase.eType);
    if (oCase.bSecondUnit) {
      EXPECT_EQ(s0[C::kTSColorArg0], oCase.aColorArgs0[2]);
      EXPECT_EQ(pContext->GetStage(1).aStates[C::kTSColorOp], oCase.aColorOps[1]);
      EXPECT_NE(pContext->GetStage(1).iTexture, 99u);
    } else {
      EXPECT_EQ(pContext->GetStage(1).iTexture, 0u) << "the unit after the base is off";
    }
  }
  pDevice->SetMaterial(nullptr);
  pMaterial->Release();
  pBase->Release();
  pEffect->Release();
}

// Distortion through the fixed function: the effect map is a bump map that shifts the base map's
// coordinates by the effect intensity. Direct3D's bump unit shifts the unit after it and OpenGL's the
// unit before it, so the two drivers put base and effect in opposite orders, with their own matrix.
TEST_F(GFXDeviceProgramsTest, FixedFunctionDistortionBumpsTheBaseMapOnTheSideEachDriverReads) {
  // Gives the test a device whose driver kind and capabilities are set by hand, so the Direct3D
  // arrangement can be checked without Direct3D. Init is not called on it; its setup writes into
  // the context that belongs to the fixture's device.
  class BumpDevice : public GFXDevice {
  public:
    explicit BumpDevice(Driver e) {
      eDriver = e;
      // No program capability is set, so SetupFPU has to take the fixed-function route.
      for (unsigned int iFlag : {Caps::kFixedFunction, Caps::kTextureCombiners, Caps::kBumpMapping}) {
        oCaps.Set(iFlag, true);
      }
      // Distortion uses units 0 to 2, and the fourth exists so that the test can see it switched
      // off.
      oCaps.iTextureUnits = 4;
    }
  };
  GFXTexture* pBase = nullptr;
  GFXTexture* pEffect = nullptr;
  ASSERT_TRUE(GFXTexture::CreateEmpty(pBase));
  ASSERT_TRUE(GFXTexture::CreateEmpty(pEffect));
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  pMaterial->SetBaseMap(pBase);
  pMaterial->SetEffectMap(pEffect);
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeDistortion);
  // This intensity is the magnitude of the four matrix entries expected below; only their signs
  // depend on the driver.
  pMaterial->SetTextureEffectParameter(0, 0.25f);
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  using C = GFXDeviceContext;
  struct Case {
    GFXDevice::Driver eDriver;
    unsigned int iBumpStage, iBaseStage;
    float aMatrix[4];
  };
  // Direct3D has the bump map on unit 1 and the base map on 2, and OpenGL swaps them. With
  // intensity 0.25 the second and fourth entries change sign between the two rows.
  Case const aCases[] = {
      {GFXDevice::kDriverDirect3D9, 1, 2, {0.25f, 0.25f, -0.25f, -0.25f}},
      {GFXDevice::kDriverOpenGL, 2, 1, {0.25f, -0.25f, -0.25f, 0.25f}},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.eDriver);
    BumpDevice oDevice(oCase.eDriver);
    oDevice.ResetMaterialOverrides();
    oDevice.SetMaterial(pMaterial);
    oDevice.FillPassLights(0, 0);
    float const aZero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The context outlives each case, so the matrices are zeroed on all three units. Values left
    // by the Direct3D case could otherwise hide a missing write in the OpenGL case.
    for (unsigned int k = 0; k < 3; ++k) pContext->SetBumpMatrix(k, aZero);
    ASSERT_TRUE(oDevice.SetupFPU());
    // Type 5 is distortion kept as asked. The software renderer test shows the same request
    // falling back to 1 when bump mapping is absent.
    EXPECT_EQ(oDevice.GetFPUConfig().iTextureEffect, 5);
    unsigned int const* s0 = pContext->GetStage(0).aStates;
    EXPECT_EQ(s0[C::kTSColorOp], unsigned(C::kOpSelectArg1));
    EXPECT_EQ(s0[C::kTSColorArg1], unsigned(C::kSourceDiffuse)) << "the unlit colour under the bumped base";
    C::TextureStage const& oBump = pContext->GetStage(oCase.iBumpStage);
    C::TextureStage const& oBaseStage = pContext->GetStage(oCase.iBaseStage);
    EXPECT_EQ(oBump.aStates[C::kTSColorOp], unsigned(C::kOpBumpEnvMap));
    EXPECT_EQ(oBaseStage.aStates[C::kTSColorOp], unsigned(C::kOpModulate2x));
    // The base unit multiplies its texture with the colour coming from the units before it,
    // doubled. That carries the diffuse colour selected on unit 0 through to the result.
    EXPECT_EQ(oBaseStage.aStates[C::kTSColorArg1], unsigned(C::kSourceCurrent));
    for (unsigned int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(oBump.aBumpMatrix[i], oCase.aMatrix[i]) << i;
    EXPECT_EQ(pContext->GetStage(3).iTexture, 0u) << "the unit after them is off";
    oDevice.SetMaterial(nullptr);
  }
  pMaterial->Release();
  pBase->Release();
  pEffect->Release();
}

// Reads the parameters back from the context after a full setup and draws nothing. The indices are
// a contract with the generated texts, so moving one here means moving it in the generator as
// well.
TEST_F(GFXDeviceProgramsTest, TheProgramParametersCarryOpacityFogLightsInEyeSpaceHeightFogAndSkinMatrices) {
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  pMaterial->SetUsePerPixelDynLighting(true);
  pMaterial->SetDiffuse(GFXColor(0xFFFFFFFFu));
  // Three directional lights and one point light fill the directional field of the key, which
  // holds at most 3. The array is passed by address and has to stay alive until RemoveAllLights.
  GFXLight aLights[4];
  for (unsigned int i = 0; i < 4; ++i) {
    aLights[i].iKind = i < 3 ? GFXLight::kKindDirectional : GFXLight::kKindPoint;
    // The vector is a direction for the first three lights and a position for the last. The
    // directions run along negative z, and the parameters hold them reversed, as (0, 0, 1).
    aLights[i].oVector = i < 3 ? Vector3(0.0f, 0.0f, -1.0f) : Vector3(1.0f, 2.0f, 3.0f);
    aLights[i].fAttenuation = 0.5f;
    aLights[i].oColor = GFXColor(0xFF8000FFu);
  }
  GFXVertexBuffer* pSource = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pSource));
  Matrix44 oModel;
  oModel.SetIdentity();
  // Only the height moves, so the row of the model matrix that yields the world height becomes (0,
  // 1, 0, 5), checked below as vertex parameter 0.
  oModel.CreateTranslation(0.0f, 5.0f, 0.0f);
  pDevice->ResetMaterialOverrides();
  pDevice->SetMaterial(pMaterial);
  pDevice->SetVertexSource(pSource);
  pDevice->SetModelMatrix(oModel);
  for (GFXLight const& oLight : aLights) pDevice->AddLight(&oLight);
  pDevice->FillPassLights(0, 0);
  pDevice->EnablePerPixelLighting(true);
  pDevice->EnableFog(true);
  pDevice->EnableHeightFog(true);
  pDevice->SetHeightFogLevel(7.0f);
  pDevice->SetFogDensity(0.5f, 0.0f, 1.0f);
  pDevice->SetFogColor(GFXColor(0xFF0000FFu));
  ASSERT_TRUE(pDevice->SetupRS());
  ASSERT_TRUE(pDevice->SetupVPU());
  ASSERT_TRUE(pDevice->SetupFPU());
  ASSERT_TRUE(pDevice->SetupVPU2());
  EXPECT_NE(GFXDeviceContext::GetCurrent()->GetVertexProgram(), 0u);
  EXPECT_NE(GFXDeviceContext::GetCurrent()->GetFragmentProgram(), 0u);
  GFXDevice::FPUConfig const& f = pDevice->GetFPUConfig();
  ASSERT_EQ(f.iDirLights, 3);
  ASSERT_EQ(f.iPntLights, 1);

  GFXDeviceContext const* pContext = GFXDeviceContext::GetCurrent();
  // Copies the four floats into a vector so that == compares values and a failure prints them. The
  // data is the context's own record of what was set.
  auto Parameter = [&](bool bVertex, unsigned int i) {
    float const* p = bVertex ? pContext->GetVertexProgramParameter(i) : pContext->GetFragmentProgramParameter(i);
    return std::vector<float>(p, p + 4);
  };
  using V = std::vector<float>;
  // The generated fragment text multiplies alpha by the fourth component of local 0, so 1 here
  // means fully opaque.
  EXPECT_EQ(Parameter(false, 0), (V{0, 0, 0, 1}));
  EXPECT_EQ(Parameter(false, 1), (V{1, -1, 1, 1}));
  // The fog colour and the scaled density share one parameter: red in the first three components,
  // and 0.5 * 1.442695, about 0.721, in the fourth.
  EXPECT_EQ(Parameter(false, 2), (V{1, 0, 0, 0.5f * 1.442695f}));
  // The directional lights point toward the light in eye space; the half vector of a light behind
  // the viewer's back is the view direction; colours are the light's times the diffuse.
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(Parameter(false, 5 + 3 * i), (V{0, 0, 1, 0})) << i;
    // The direction to the light and the direction to the viewer are both (0, 0, 1), so their
    // normalised sum is the same vector.
    EXPECT_EQ(Parameter(false, 6 + 3 * i), (V{0, 0, 1, 0})) << i;
    V oColor = Parameter(false, 7 + 3 * i);
    EXPECT_NEAR(oColor[0], 1.0f, 1e-6f);
    EXPECT_NEAR(oColor[1], 128 / 255.0f, 1e-6f);
    EXPECT_EQ(oColor[2], 0.0f);
  }
  // The point light's position sits in the first three components and its attenuation in the
  // fourth. The model's shift of 5 does not enter, because lights are not placed relative to the
  // model.
  EXPECT_EQ(Parameter(false, 14), (V{1, 2, 3, 0.5f}));
  EXPECT_EQ(Parameter(false, 15)[3], 0.5f);
  // Height fog: the model matrix's row that gives the world height, and the level.
  EXPECT_EQ(Parameter(true, 0), (V{0, 1, 0, 5}));
  EXPECT_EQ(Parameter(true, 1), (V{7, 0, 0, 0}));

  // The lights and fog settings are cleared before the local array and the released objects go
  // away.
  pDevice->RemoveAllLights();
  pDevice->EnableFog(false);
  pDevice->EnableHeightFog(false);
  pDevice->SetMaterial(nullptr);
  pDevice->SetVertexSource(nullptr);
  pSource->Release();
  pMaterial->Release();
}

TEST_F(GFXDeviceProgramsTest, AVertexProgramSkinsBySkinMatricesAndTheWeightStreams) {
  // The left half of the window, every vertex fully on matrix 1, which moves it one to the right.
  GFXVertexBuffer* pQuad = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic, 4, pQuad));
  // x runs from -1 to 0, so without skinning the quad would fill the left half of the window and
  // leave the right half empty.
  float const aCorners[4][2] = {{-1, -1}, {0, -1}, {-1, 1}, {0, 1}};
  ASSERT_TRUE(pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < 4; ++i) {
    pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
    pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
    // A weight of 255 is the full weight, and the index names the second matrix added below.
    // Matrix 0 is the identity, so reading the wrong index would leave the quad where it is.
    pQuad->SetSkinningWeight(i, 0, 255);
    pQuad->SetSkinningMatrixIndex(i, 0, 1);
  }
  pQuad->Unlock();
  // Run once the weights are written, because the setup below is expected to pick a program for
  // one weight per vertex.
  pQuad->CalculateSkinningMaxWeights();
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  pMaterial->SetEmissive(GFXColor(0x404040FFu));
  Matrix44 oIdentity, oRight;
  oIdentity.SetIdentity();
  oRight.SetIdentity();
  oRight.CreateTranslation(1.0f, 0.0f, 0.0f);

  ASSERT_TRUE(pDevice->BeginScene(true));
  // The order of these calls gives the matrices their indices, so the identity becomes 0 and the
  // shift to the right 1.
  pDevice->AddSkinMatrix(&oIdentity);
  pDevice->AddSkinMatrix(&oRight);
  ASSERT_TRUE(SetUpQuadDraw(pMaterial, pQuad));
  EXPECT_TRUE(pDevice->IsSkinningInProgram());
  EXPECT_EQ(pDevice->GetVPUConfig().iSkinWeights, 1);
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  // Matrix rows start at local 2 with three per matrix, so matrix 1 begins at 2 + 3 = 5. Its first
  // row (1, 0, 0, 1) adds one to x.
  EXPECT_EQ(std::vector<float>(pContext->GetVertexProgramParameter(5), pContext->GetVertexProgramParameter(5) + 4),
            (std::vector<float>{1, 0, 0, 1})) << "matrix 1, first row";
  pDevice->DrawPrimitives_GL();
  pContext->SetVertexProgram(0);
  pContext->SetFragmentProgram(0);
  // Columns 16 and 48 are the middles of the two halves. The shift of one unit in x is half the
  // window, or 32 pixels, so the colour has to appear at 48 and not at 16.
  unsigned int iLeft = Testing::WindowPixel(pDevice, 16, 32);
  unsigned int iRight = Testing::WindowPixel(pDevice, 48, 32);
  pDevice->EndScene();
  EXPECT_EQ(iLeft, 0u);
  // There is no base map, so the emissive 0x40 doubles to 128 in all three channels.
  for (int iShift : {16, 8, 0}) EXPECT_NEAR(int((iRight >> iShift) & 0xFF), 128, 3) << std::hex << iRight;
  pDevice->RemoveAllSkinMatrices();
  pDevice->SetMaterial(nullptr);
  pDevice->SetVertexSource(nullptr);
  pQuad->Release();
  pMaterial->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
