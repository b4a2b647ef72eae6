// The ARB-to-vs_2_0/ps_2_0 translation, text in and text out: the generators' own statements
// against the lines they must give, every mnemonic, programs that break a bound refused whole, the
// dump written only into an existing folder, and every program the generators write for the Direct3D 9 back end
// passing the assembler stand-in.

#include "LowLevel/Graphics/GFXDevice/D3d/GFXD3DProgramTranslator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "Support/D3DShaderAssembler.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Translator = GFXD3DProgramTranslator;
using Testing::AssembleShaderText;

// Copies the result into a string, so a test can hold the texts of two programs at once. A null
// result, which means a refused program, fails the test and comes back as empty text, so the
// comparison that follows has a valid string to read.
std::string Translate(std::string const& sText) {
  char const* pText = Translator::Translate(sText.c_str());
  EXPECT_NE(pText, nullptr) << sText;
  return pText ? pText : "";
}

std::string Repeat(std::string const& sPattern, unsigned int iCount) {
  std::string s;
  for (unsigned int i = 0; i < iCount; ++i) s += sPattern;
  return s;
}

// Numbers the names from 0, one statement a line: "TEMP", "r" and 2 give "TEMP r0;" and "TEMP
// r1;". pRest goes between the name and the semicolon, for a binding such as " =
// program.local[0]". Registers are handed out in order of declaration, so the number in the name
// is also the register when nothing of that kind was declared before.
std::string Declarations(char const* pKeyword, char const* pPrefix, unsigned int iCount, char const* pRest = "") {
  std::string s;
  for (unsigned int i = 0; i < iCount; ++i) {
    s += std::string(pKeyword) + " " + pPrefix + std::to_string(i) + pRest + ";\n";
  }
  return s;
}

TEST(GFXD3DProgramTranslatorTest, TheFirstStatementChoosesTheHeader) {
  // Neither the marker, the OPTION nor END leaves a line of its own, so the header is the whole
  // output.
  EXPECT_EQ(Translate("!!ARBvp1.0\nEND"), "vs_2_0\n");
  EXPECT_EQ(Translate("!!ARBfp1.0\nOPTION ARB_precision_hint_fastest;\nEND"), "ps_2_0\n");
  // An empty statement does not count as the first one: the marker behind the lone semicolon still
  // chooses ps_2_0. With no text at all, or a null pointer, the vertex header is the default.
  EXPECT_EQ(Translate("  ;\n!!ARBfp1.0\nEND"), "ps_2_0\n");
  EXPECT_EQ(Translate(""), "vs_2_0\n");
  EXPECT_STREQ(Translator::Translate(nullptr), "vs_2_0\n");
  // Only the first statement counts.
  EXPECT_EQ(Translate("OPTION x;\n!!ARBfp1.0\n"), "vs_2_0\n");
}

TEST(GFXD3DProgramTranslatorTest, TheVertexConstantBecomesADefAndTheMoveItsRegisters) {
  // The eleven matrix rows take c0 to c10 without writing a line, as their values are not in the
  // text. The braced constant comes next, so it gets c11 and a def holding its four numbers. The
  // DP4 then finds row 3 in c3.
  std::string sText = "!!ARBvp1.0\nATTRIB aPosition = vertex.position;\n" +
                      Declarations("PARAM", "uVPModelViewProjRow", 11, " = state.matrix.mvp.row[0]") +
                      "PARAM uVPConstant0 = { 3.0, 2.0, 1.0, 0.0 };\n"
                      "TEMP     rTmp0;\nTEMP     rTmp1;\n"
                      "MOV rTmp1.w, uVPConstant0.z;\nDP4 rTmp0.x, uVPModelViewProjRow3, aPosition;\nEND";
  EXPECT_EQ(Translate(sText),
            "vs_2_0\n"
            "dcl_position v0\n"
            "def c11, 3.0, 2.0, 1.0, 0.0 \n"
            "mov r1.w, c11.z\n"
            "dp4 r0.x, c3, v0\n");
}

TEST(GFXD3DProgramTranslatorTest, AProjectedSampleDeclaresItsCoordinatesAndSamplerOnce) {
  // The statement names its input and sampler directly, with no ATTRIB before it, so the
  // translator learns of both from the operands. It appears twice to show that the second use adds
  // no declaration.
  std::string sTxp = "TXP  rOut0, fragment.texcoord[2], texture[1], 2D;\n";
  std::string sText = "!!ARBfp1.0\nTEMP rOut0;\n" + sTxp + sTxp + "MOV result.color, rOut0;\nEND";
  // The declarations have to stand ahead of the first instruction, although an instruction is what
  // brings them about. The index in each binding picks the register: texcoord[2] is t2 and
  // texture[1] is s1. The trailing 2D gives the sampler its type and is not an operand of texldp.
  EXPECT_EQ(Translate(sText),
            "ps_2_0\n"
            "dcl t2\n"
            "dcl_2d s1;\n"
            "texldp r0, t2, s1\n"
            "texldp r0, t2, s1\n"
            "mov oC0, r0\n");
}

TEST(GFXD3DProgramTranslatorTest, InputsAndOutputsTakeTheRegistersOfTheirBindings) {
  // The binding picks the register, not the name or the order: vertex.normal is v1 and
  // vertex.texcoord[1] is v4 although they are the first two inputs declared. Outputs are used
  // both through declared names and directly as result.position, with and without a write mask.
  std::string sVertex =
      "!!ARBvp1.0\n"
      "ATTRIB aNormal = vertex.normal;\n"
      "ATTRIB aTexCoord1 = vertex.texcoord[1];\n"
      "ATTRIB aWeight = vertex.attrib[1];\n"
      "PARAM mMat[] = { program.local[2..91] };\n"
      "OUTPUT vColor = result.color;\n"
      "OUTPUT vFogCoord = result.fogcoord;\n"
      "OUTPUT vNormal =  result.texcoord[4];\n"
      "TEMP rTmp0;\n"
      "MOV vColor, aWeight;\n"
      "MOV vNormal.xyz, -aNormal.xyzw;\n"
      "MOV vFogCoord.x, aTexCoord1.w;\n"
      "MOV rTmp0, mMat[a0.x+2];\n"
      "MOV result.position, rTmp0;\n"
      "MOV result.position.z, rTmp0;\n"
      "MOV result.color, rTmp0;\n"
      "MOV result.texcoord[0], rTmp0;\n"
      "MOV result.fogcoord.x, rTmp0;\n"
      "END";
  // Signs and component suffixes stay around the replaced name: -aNormal.xyzw becomes -v1.xyzw,
  // and vNormal.xyz becomes oT4.xyz.
  EXPECT_EQ(Translate(sVertex),
            "vs_2_0\n"
            "dcl_normal v1\n"
            "dcl_texcoord1 v4\n"
            "mov oD0, aWeight\n"
            "mov oT4.xyz, -v1.xyzw\n"
            "mov oFog.x, v4.w\n"
            "mov r0, mMat[a0.x+2]\n"
            "mov oPos, r0\n"
            "mov oPos.z, r0\n"
            "mov oC0, r0\n"
            "mov result.texcoord[0], r0\n"
            "mov result.fogcoord.x, r0\n");

  // Texture coordinate 4 is reached twice, through the name vNormal and directly in the MAD. Both
  // must give t4, with a single dcl between them.
  std::string sFragment =
      "!!ARBfp1.0\n"
      "ATTRIB vColor = fragment.color;\n"
      "ATTRIB vNormal = fragment.texcoord[4];\n"
      "ATTRIB vFogCoord = fragment.fogcoord;\n"
      "TEMP rOut0;\n"
      "MUL rOut0, vColor, vNormal.x;\n"
      "MAD rOut0, rOut0, fragment.texcoord[4], vFogCoord.x;\n"
      "MOV result.color.rgb, rOut0;\n"
      "MOV result.color.a, rOut0;\n"
      "END";
  EXPECT_EQ(Translate(sFragment),
            "ps_2_0\n"
            "dcl v0\n"
            "dcl t4\n"
            "mul r0, v0, t4.x\n"
            "mad r0, r0, t4, vFogCoord.x\n"
            "mov oC0.rgb, r0\n"
            "mov oC0.a, r0\n");
}

TEST(GFXD3DProgramTranslatorTest, ASpaceBeforeACommaLeavesAnEmptyOperandAndShiftsTheRest) {
  // The space ends an operand and the comma behind it ends another, empty one. In the ADD the
  // operands are therefore rTmp0, nothing, rTmp1 and rTmp2; add prints three, so r1 moves to the
  // last place and rTmp2 drops out. The space at the end of the DP3 comes after its last operand
  // and shifts nothing.
  std::string sText = "!!ARBvp1.0\nTEMP rTmp0;\nTEMP rTmp1;\nTEMP rTmp2;\n"
                      "MOV rTmp1 , rTmp0;\nADD rTmp0 , rTmp1, rTmp2;\nDP3 rTmp0.w, -rTmp1, rTmp2 ;\nEND";
  EXPECT_EQ(Translate(sText), "vs_2_0\nmov r1, \nadd r0, , r1\ndp3 r0.w, -r1, r2\n");
}

TEST(GFXD3DProgramTranslatorTest, EachInstructionBecomesItsTwinWithItsOperands) {
  struct Case {
    char const* pARB;
    char const* pVertex;    // the line in a vertex program
    char const* pFragment;  // and in a fragment program, when it differs
  };
  // A cmp takes its second source where the first is at least 0 and its third elsewhere. With r1 =
  // 2 and r2 = 3 the difference is -1, so SGE picks c0.y, which is 0, and SLT, with the two
  // swapped, picks c0.x, which is 1. The results are 0 or 1 already, which is why the _SAT forms
  // expect the same lines as the plain ones.
  Case const aCases[] = {
      {"MOV", "mov r0, r1", nullptr},           {"MOV_SAT", "mov_sat r0, r1", nullptr},
      {"ADD", "add r0, r1, r2", nullptr},       {"ADD_SAT", "add_sat r0, r1, r2", nullptr},
      {"MAD", "mad r0, r1, r2, r3", nullptr},   {"MAD_SAT", "mad_sat r0, r1, r2, r3", nullptr},
      {"DP3", "dp3 r0, r1, r2", nullptr},       {"DP3_SAT", "dp3_sat r0, r1, r2", nullptr},
      {"DP4", "dp4 r0, r1, r2", nullptr},       {"DP4_SAT", "dp4_sat r0, r1, r2", nullptr},
      {"ABS", "abs r0, r1", nullptr},           {"ABS_SAT", "abs_sat r0, r1", nullptr},
      {"MAX", "max r0, r1, r2", nullptr},       {"MAX_SAT", "max_sat r0, r1, r2", nullptr},
      {"MIN", "min r0, r1, r2", nullptr},       {"MIN_SAT", "min_sat r0, r1, r2", nullptr},
      {"FRC", "frc r0, r1", nullptr},           {"FRC_SAT", "frc_sat r0, r1", nullptr},
      {"MUL", "mul r0, r1, r2", nullptr},       {"MUL_SAT", "mul_sat r0, r1, r2", nullptr},
      {"POW", "pow r0, r1, r2", nullptr},       {"POW_SAT", "pow_sat r0, r1, r2", nullptr},
      {"RSQ", "rsq r0, r1", nullptr},           {"RSQ_SAT", "rsq_sat r0, r1", nullptr},
      {"RCP", "rcp r0, r1", nullptr},           {"RCP_SAT", "rcp_sat r0, r1", nullptr},
      {"SUB", "sub r0, r1, r2", nullptr},       {"SUB_SAT", "sub_sat r0, r1, r2", nullptr},
      {"XPD", "crs r0, r1, r2", nullptr},       {"XPD_SAT", "crs_sat r0, r1, r2", nullptr},
      {"TEX", "texld r0, r1, r2", nullptr},     {"TEX_SAT", "texld_sat r0, r1, r2", nullptr},
      {"TXP", "texldp r0, r1, r2", nullptr},    {"TXP_SAT", "texldp_sat r0, r1, r2", nullptr},
      {"LRP", "lrp r0, r1, r2, r3", nullptr},   {"LRP_SAT", "lrp_sat r0, r1, r2, r3", nullptr},
      {"EX2", "exp r0, r1", nullptr},           {"EX2_SAT", "exp_sat r0, r1", nullptr},
      {"KIL", "texkill r0", nullptr},
      // ps_2_0 has no comparison: a subtraction into the first free temporary (r4) and a choice
      // between the 1 and 0 of the def written for the first free constant (c0).
      {"SGE", "sge r0, r1, r2", "sub r4, r1, r2\ncmp r0, r4, c0.x, c0.y"},
      {"SGE_SAT", "sge r0, r1, r2", "sub r4, r1, r2\ncmp r0, r4, c0.x, c0.y"},
      {"SLT", "slt r0, r1, r2", "sub r4, r1, r2\ncmp r0, r4, c0.y, c0.x"},
      {"SLT_SAT", "slt r0, r1, r2", "sub r4, r1, r2\ncmp r0, r4, c0.y, c0.x"},
  };
  // Four temporaries take r0 to r3, which leaves r4 as the first free one for the fragment
  // comparisons. No parameter is declared, so c0 is free for their def.
  std::string const sBody = "TEMP rA;\nTEMP rB;\nTEMP rC;\nTEMP rD;\n";
  for (Case const& oCase : aCases) {
    // Each mnemonic gets four operands, more than most use, to show that the surplus is dropped:
    // MOV prints two of them and KIL one. The ARL that follows is expected to add no line.
    std::string sStatement = std::string(oCase.pARB) + " rA, rB, rC, rD;\nARL a0.x, rA.x;\nEND";
    EXPECT_EQ(Translate("!!ARBvp1.0\n" + sBody + sStatement), "vs_2_0\n" + std::string(oCase.pVertex) + "\n")
        << oCase.pARB;
    std::string sFragment = oCase.pFragment ? oCase.pFragment : oCase.pVertex;
    // The def belongs to the rows with a fragment form of their own, the comparisons, and stands
    // between the header and the instructions.
    std::string sDef = oCase.pFragment ? "def c0, 1.0, 0.0, 0.0, 0.0\n" : "";
    EXPECT_EQ(Translate("!!ARBfp1.0\n" + sBody + sStatement), "ps_2_0\n" + sDef + sFragment + "\n") << oCase.pARB;
  }
}

TEST(GFXD3DProgramTranslatorTest, SharpLightingComparesThroughAFreeTemporaryAndAssembles) {
  // The two parameters take c0 and c1, the second without a line since its value is not in the
  // text, so the def for the comparisons goes to c2. The two temporaries take r0 and r1, leaving
  // r2 for the differences.
  std::string sText =
      "!!ARBfp1.0\n"
      "PARAM  uFPConstant1 = { 2.0, 0.5, 0.01, 1.0 };\n"
      "PARAM  uFPSpecular  = program.local[3];\n"
      "TEMP rOut0;\nTEMP rTmp0;\n"
      "SGE rTmp0.y, rTmp0.y, uFPConstant1.z;\n"
      "SLT_SAT rTmp0.z, -rTmp0.z, uFPSpecular.w;\n"
      "SGE result.color.a, rOut0, rTmp0.x;\n"
      "MOV result.color.rgb, rOut0;\n"
      "END";
  // Three comparisons share one def and one temporary, since each difference is used up by the
  // very next line. The sub carries the write mask of the result, so the cmp, which works
  // component by component under the same mask, reads just the component written: r2.y for r1.y,
  // r2.a for oC0.a.
  std::string sExpected =
      "ps_2_0\n"
      "def c0, 2.0, 0.5, 0.01, 1.0 \n"
      "def c2, 1.0, 0.0, 0.0, 0.0\n"
      "sub r2.y, r1.y, c0.z\n"
      "cmp r1.y, r2, c2.x, c2.y\n"
      "sub r2.z, -r1.z, c1.w\n"
      "cmp r1.z, r2, c2.y, c2.x\n"
      "sub r2.a, r0, r1.x\n"
      "cmp oC0.a, r2, c2.x, c2.y\n"
      "mov oC0.rgb, r0\n";
  std::string sTranslated = Translate(sText);
  EXPECT_EQ(sTranslated, sExpected);
  std::string sError;
  EXPECT_TRUE(AssembleShaderText(sTranslated.c_str(), &sError)) << sError;
  // The two-source cmp the comparison used to give is what the assembler refuses.
  EXPECT_FALSE(AssembleShaderText("ps_2_0\ncmp r1.y, r1.y, c0.z\n", &sError));
  EXPECT_FALSE(AssembleShaderText("ps_2_0\nsge r1.y, r1.y, c0.z\n", &sError));
}

TEST(GFXD3DProgramTranslatorTest, AProgramBreakingABoundIsRefusedWhole) {
  // These wrap a body in the marker of its kind and the closing END. The body must end its own
  // last statement with a semicolon.
  auto Vertex = [](std::string const& s) { return "!!ARBvp1.0\n" + s + "END"; };
  auto Fragment = [](std::string const& s) { return "!!ARBfp1.0\n" + s + "END"; };
  // Names and operands may have 31 characters; with 32 the program is refused.
  std::string const sName31(31, 'n'), sName32(32, 'n');
  std::string const sTemps = "TEMP rA;\nTEMP rB;\n";
  std::string const sCompare = "SGE rA.x, rA.x, rB.x;\n";
  struct Case {
    char const* pWhat;
    std::string sInBounds;  // the largest that fits
    std::string sTooLarge;
  };
  // The two texts of a row lie one unit apart, so a limit that moves in either direction fails.
  // Statements end at 255 characters: 7 for "OPTION " and 248 more, or 11 for the fragment marker
  // with its space and 244 more. The register text ends at 15, counted after the name is replaced:
  // "r0." and twelve letters. The comparison rows are fragment programs because a vertex program
  // has sge itself and needs no spare register; 31 declared registers leave the last one free, 32
  // leave none.
  Case const aCases[] = {
      {"statement", Vertex("OPTION " + std::string(248, 'x') + ";\n"),
       Vertex("OPTION " + std::string(249, 'x') + ";\n")},
      {"first statement", "!!ARBfp1.0 " + std::string(244, 'x'), "!!ARBfp1.0 " + std::string(245, 'x')},
      {"operand", Vertex(sTemps + "MOV rA, " + sName31 + ";\n"), Vertex(sTemps + "MOV rA, " + sName32 + ";\n")},
      {"temporary name", Vertex("TEMP " + sName31 + ";\n"), Vertex("TEMP " + sName32 + ";\n")},
      {"output name", Vertex("OUTPUT " + sName31 + " = result.color;\n"),
       Vertex("OUTPUT " + sName32 + " = result.color;\n")},
      {"input name", Fragment("ATTRIB " + sName31 + " = fragment.color;\n"),
       Fragment("ATTRIB " + sName32 + " = fragment.color;\n")},
      {"parameter name", Vertex("PARAM " + sName31 + " = program.local[0];\n"),
       Vertex("PARAM " + sName32 + " = program.local[0];\n")},
      {"temporaries", Vertex(Declarations("TEMP", "r", 32)), Vertex(Declarations("TEMP", "r", 33))},
      {"parameters", Vertex(Declarations("PARAM", "p", 256, " = program.local[0]")),
       Vertex(Declarations("PARAM", "p", 257, " = program.local[0]"))},
      {"register text", Vertex(sTemps + "MOV rA.xyzwxyzwxyzw, rB;\n"), Vertex(sTemps + "MOV rA.xyzwxyzwxyzwx, rB;\n")},
      // "mov r0, r1\n" is 11 characters behind the 7 of the header: 744 fill 8,191 exactly.
      {"output", Vertex(sTemps + Repeat("MOV rA, rB;\n", 744)), Vertex(sTemps + Repeat("MOV rA, rB;\n", 745))},
      {"comparison constant", Fragment(sTemps + Declarations("PARAM", "p", 31, " = program.local[0]") + sCompare),
       Fragment(sTemps + Declarations("PARAM", "p", 32, " = program.local[0]") + sCompare)},
      {"comparison temporary", Fragment(Declarations("TEMP", "r", 31) + "SGE r0.x, r0.x, r1.x;\n"),
       Fragment(Declarations("TEMP", "r", 32) + "SGE r0.x, r0.x, r1.x;\n")},
  };
  for (Case const& oCase : aCases) {
    // Exact-size copies, so that a read past either text shows under the address sanitizer.
    std::unique_ptr<char[]> pInBounds(new char[oCase.sInBounds.size() + 1]);
    // The added 1 takes the closing zero along, which makes it the last byte of the allocation.
    std::memcpy(pInBounds.get(), oCase.sInBounds.c_str(), oCase.sInBounds.size() + 1);
    std::unique_ptr<char[]> pTooLarge(new char[oCase.sTooLarge.size() + 1]);
    std::memcpy(pTooLarge.get(), oCase.sTooLarge.c_str(), oCase.sTooLarge.size() + 1);
    // The refused text comes second, so that the small program translated after it runs directly
    // behind a refusal and would show any names or output left over.
    EXPECT_NE(Translator::Translate(pInBounds.get()), nullptr) << oCase.pWhat;
    EXPECT_EQ(Translator::Translate(pTooLarge.get()), nullptr) << oCase.pWhat;
    // A refusal leaves the translator as good as new.
    EXPECT_EQ(Translate("!!ARBvp1.0\nTEMP rA;\nMOV rA, rA;\nEND"), "vs_2_0\nmov r0, r0\n") << oCase.pWhat;
  }
}

TEST(GFXD3DProgramTranslatorTest, TheDumpIsWrittenOnlyIntoAnExistingShadersFolder) {
  Testing::TempFolder oHome;
  ASSERT_TRUE(oHome.IsValid());
  Testing::ScopedEnvironment oEnvironment;
  // Points the data folder at the temporary one, so that the dumps land where the test can look
  // and not in the user's own data.
  oEnvironment.Set("XDG_DATA_HOME", oHome.Root());
  std::string const sVertex = "!!ARBvp1.0\nTEMP rA;\nMOV rA, rA;\nEND";
  std::string const sFragment = "!!ARBfp1.0\nTEMP rA;\nMOV result.color, rA;\nEND";

  // Without the folder the translation still succeeds, and it must not create the folder.
  EXPECT_EQ(Translate(sVertex), "vs_2_0\nmov r0, r0\n");
  EXPECT_FALSE(oHome.Exists("Morvast"));

  oHome.MakeFolder("Morvast/Shaders");
  // Each kind of program has its own dump file, so the fragment text does not overwrite the vertex
  // text and both can be read afterwards.
  std::string sVertexText = Translate(sVertex);
  std::string sFragmentText = Translate(sFragment);
  EXPECT_EQ(oHome.Read("Morvast/Shaders/ARBVP_to_VSPS_Output.txt"), sVertexText);
  EXPECT_EQ(oHome.Read("Morvast/Shaders/ARBFP_to_VSPS_Output.txt"), sFragmentText);

  // A refused program writes nothing.
  oHome.Write("Morvast/Shaders/ARBVP_to_VSPS_Output.txt", "before");
  // The 40-character operand is over the limit of 31. The old content must survive, which shows
  // that the file is not even emptied before the translation has succeeded.
  EXPECT_EQ(Translator::Translate(("!!ARBvp1.0\nMOV rA, " + std::string(40, 'n') + ";").c_str()), nullptr);
  EXPECT_EQ(oHome.Read("Morvast/Shaders/ARBVP_to_VSPS_Output.txt"), "before");
}

// The generators' texts for the Direct3D 9 back end. The vertex generator reads no driver, only the
// capabilities: Direct3D 9 gives vertex programs no local parameters, so skinning never runs in
// them (no skin weights in a key), and at least four texture units, as the OpenGL device here
// has. The fragment generator's one driver-dependent part, the fog computed in the program, is
// written for every driver but OpenGL: it is asked for before the device chooses OpenGL.
class GFXD3DProgramTranslatorGeneratorTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    // Only the kernel is started here. The device is left uninitialised for the test, which needs
    // it both before and after its driver is chosen.
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }

  // Translates the text and runs it through the assembler stand-in.
  static void ExpectAssembles(char const* pARB, char const* pVersion, std::string const& sWhat) {
    char const* pText = Translator::Translate(pARB);
    // A failed assertion leaves this helper but not the calling test, so the loops go on and
    // report the remaining keys too.
    ASSERT_NE(pText, nullptr) << sWhat << "\n" << pARB;
    std::string sError;
    EXPECT_TRUE(AssembleShaderText(pText, &sError)) << sWhat << ": " << sError << "\n" << pText;
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the text begins with the version line.
    EXPECT_EQ(std::string(pText).rfind(pVersion, 0), 0u) << sWhat;
  }

  GFXDevice* pDevice = nullptr;
};

TEST_F(GFXD3DProgramTranslatorGeneratorTest, EveryGeneratedProgramTranslatesAndAssembles) {
  // The fixed seed gives the same sample keys on each run, so a key that fails once can be met
  // again. Both loops draw from this generator: changing the number of fragment samples also
  // changes the vertex keys.
  std::mt19937 oRandom(69);

  // Fragment keys: each field alone at each value, fog and sharp lighting with lights, a sample.
  ASSERT_NE(pDevice->GetDriver(), GFXDevice::kDriverOpenGL);
  std::vector<unsigned int> aFragmentKeys;
  // The low byte holds a number from 0 to 9, not separate flags. Bits 10-11 and 12-13 are two
  // fields with values 1 to 3, and the single bits from 8 to 30 follow.
  for (unsigned int t = 0; t <= 9; ++t) aFragmentKeys.push_back(t);
  for (unsigned int v = 1; v <= 3; ++v) aFragmentKeys.insert(aFragmentKeys.end(), {v << 10, v << 12});
  for (unsigned int b = 8; b <= 30; ++b) aFragmentKeys.push_back(1u << b);
  unsigned int const kFog = 1u << 9, kSharp = 1u << 16, kSpecular = 1u << 17;
  unsigned int const kSpecularMap = 1u << 14, kNormalMap = 1u << 15;
  // These combinations switch on code that a lone bit does not reach: sharp lighting, for one,
  // writes its comparison only when one of the fields at bits 10 to 13 is set as well.
  aFragmentKeys.insert(aFragmentKeys.end(),
                       {1u | kFog, 9u | kFog, 1u | (1u << 10) | kSharp,
                        1u | (1u << 10) | (1u << 12) | kSharp | kSpecular | kFog,
                        2u | (3u << 10) | (3u << 12) | kSharp | kSpecular | kSpecularMap | kNormalMap});
  // The mask clears bit 31 and the low byte, which then gets a value from 0 to 9: 0x12345678 with
  // 7 gives 0x12345607. Random bits there could give numbers beyond 9.
  for (unsigned int i = 0; i < 300; ++i) aFragmentKeys.push_back((oRandom() & 0x7FFFFF00u) | (oRandom() % 10));
  for (unsigned int iKey : aFragmentKeys) {
    char const* pARB = pDevice->GenGenericFragmentProgramString_ARBFP(iKey, false);
    char aKey[16];
    // "0x" and eight digits with the closing zero take 11 of the 16 characters.
    std::snprintf(aKey, sizeof(aKey), "%#.8x", iKey);
    ExpectAssembles(pARB, "ps_2_0\n", std::string("fragment ") + aKey);
    // Makes sure that the fog was really computed in the program. If the generator left it out,
    // the text would still assemble and the loop would pass without testing it.
    if ((iKey & kFog) != 0) {
      EXPECT_NE(std::strstr(pARB, "EX2_SAT"), nullptr) << aKey;
    }
    // 15 << 10 covers both two-bit fields, so this asks for sharp lighting with at least one of
    // them set. The line break in the search text ties cmp to the start of a line, where an
    // instruction stands.
    if ((iKey & kSharp) != 0 && (iKey & (15u << 10)) != 0) {
      EXPECT_NE(std::strstr(Translator::Translate(pARB), "\ncmp "), nullptr) << aKey;
    }
  }

  // This has to come after the fragment loop, as it is the call that settles the driver; the
  // fragment programs would then lose the fog part checked above.
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  // The keys below use four texture groups, so fewer units would leave part of them untested.
  ASSERT_GE(pDevice->GetCaps()->iTextureUnits, 4u);
  // Vertex keys: no skin weights (bits 0 to 2); each field alone at each value, fog, a sample.
  std::vector<unsigned int> aVertexKeys = {0};
  for (unsigned int v = 1; v <= 3; ++v) aVertexKeys.insert(aVertexKeys.end(), {v << 3, v << 5});
  // Bits 9 to 20 are missing from this list because the next loop fills them.
  for (unsigned int b : {7u, 8u, 21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u}) aVertexKeys.push_back(1u << b);
  // Each of the four groups takes three bits from bit 9 on, a two-bit field and a flag. For k = 3
  // the field starts at bit 18 and the flag is bit 20.
  for (unsigned int k = 0; k < 4; ++k) {
    for (unsigned int g = 1; g <= 3; ++g) aVertexKeys.push_back(g << (9 + 3 * k));
    aVertexKeys.push_back(1u << (11 + 3 * k));
  }
  aVertexKeys.insert(aVertexKeys.end(), {(1u << 24) | (1u << 25), (1u << 3) | (3u << 5) | (1u << 24)});
  // The mask clears bits 0 to 2, the skin weights, and the two top bits, so samples stay within
  // the fields tried one by one above.
  for (unsigned int i = 0; i < 300; ++i) aVertexKeys.push_back(oRandom() & 0x3FFFFFF8u);
  for (unsigned int iKey : aVertexKeys) {
    // The generator wants a place for its matrix count; the value is not checked here.
    unsigned short iMatrices = 0;
    char const* pARB = pDevice->GenGenericVertexProgramString_ARBVP(iKey, &iMatrices, false);
    char aKey[16];
    std::snprintf(aKey, sizeof(aKey), "%#.8x", iKey);
    ExpectAssembles(pARB, "vs_2_0\n", std::string("vertex ") + aKey);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
