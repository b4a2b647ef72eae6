// The special fragment programs of shadow receiving, 30 to 43: the shadow term of one to four depth
// maps (the cascades of one light), each read with the hardware's depth comparison at the
// projective coordinate of its texture unit. Programs 30 and 31 read one map (31 for a light with a
// position and a range, beyond which nothing is shadowed); 32 to 34 read two to four cascades, the
// cascade of a fragment being the first whose split distance lies beyond its eye depth; 35 and 36 read
// four cascades with four or eight filtered taps each. 37 to 43 are the same programs with the
// shadow faded on surfaces that face away from the light.
//
// Inputs: the projective coordinates in texture units 0 to 3, the eye position in unit 7 and the
// eye normal in unit 4 (attenuated forms). Parameters: local 0 the shadow ambient colour; local 1
// the split distances (cascades) or (fade distance, 1 / (clip - fade)) (one map); local 2 the fade
// (cascades) or the light position and range (31); local 3 (PCF texel, 2, -1, 1 / width), locals 4
// to 7 the tap offsets; the eye-space light direction after them.
//
// The texts are made once, on first use, into buffers of their own.

#include <cstdio>
#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kFirst = 30;
constexpr unsigned int kCount = 14;
constexpr unsigned int kTextSize = 8192;

// A text builder over a fixed buffer; text past its end is dropped (and the program then fails to
// compile rather than run truncated: the buffer is sized for the longest form).
struct Text {
  char* p;
  unsigned int n = 0;
  void Add(char const* s) {
    unsigned int const k = static_cast<unsigned int>(std::strlen(s));
    if (n + k + 1 > kTextSize) return;
    std::memcpy(p + n, s, k + 1);
    n += k;
  }
  template <typename... A>
  void AddF(char const* pFormat, A... a) {
    char aLine[256];
    std::snprintf(aLine, sizeof(aLine), pFormat, a...);
    Add(aLine);
  }
};

char const kComponent[] = "xyzw";

// The lit fraction of cascade k into rTap.x, with iTaps filtered taps (0: one read).
void ReadMap(Text& o, unsigned int k, unsigned int iTaps) {
  if (iTaps == 0) {
    o.AddF("TXP rTap, fragment.texcoord[%u], texture[%u], SHADOW2D;\n", k, k);
    return;
  }
  o.Add("MOV rSum.x, 0.0;\n");
  for (unsigned int t = 0; t < iTaps / 2; ++t) {
    o.AddF("MUL rOff, uOffset%u, fragment.texcoord[%u].w;\n", t, k);
    o.Add("MUL rOff, rOff, uPCF.x;\n");
    o.AddF("ADD rCoord, fragment.texcoord[%u], rOff;\n", k);
    o.AddF("TXP rTap, rCoord, texture[%u], SHADOW2D;\n", k);
    o.Add("ADD rSum.x, rSum.x, rTap.x;\n");
    o.AddF("SUB rCoord, fragment.texcoord[%u], rOff;\n", k);
    o.AddF("TXP rTap, rCoord, texture[%u], SHADOW2D;\n", k);
    o.Add("ADD rSum.x, rSum.x, rTap.x;\n");
  }
  o.AddF("MUL rTap.x, rSum.x, %g;\n", 1.0 / iTaps);
}

void Generate(unsigned int iNumber, Text& o) {
  bool const bAttenuation = iNumber >= 37;
  unsigned int const iBase = bAttenuation ? iNumber - 7 : iNumber;
  unsigned int const iMaps = iBase <= 31 ? 1 : (iBase <= 34 ? iBase - 30 : 4);
  bool const bPosition = iBase == 31;
  unsigned int const iTaps = iBase == 36 ? 8 : (iBase == 35 ? 4 : 0);
  unsigned int const iParameters = iBase == 30 ? 2 : (iBase <= 34 ? 3 : (iBase == 35 ? 6 : 8));

  o.Add("!!ARBfp1.0\nOPTION ARB_fragment_program_shadow;\n");
  o.Add("PARAM uAmbient = program.local[0];\n");
  if (iMaps > 1) {
    o.Add("PARAM uSplits = program.local[1];\nPARAM uFade = program.local[2];\n");
  } else {
    o.Add("PARAM uFade = program.local[1];\n");
    if (bPosition) o.Add("PARAM uLight = program.local[2];\n");
  }
  if (iTaps) {
    o.Add("PARAM uPCF = program.local[3];\n");
    for (unsigned int t = 0; t < iTaps / 2; ++t) o.AddF("PARAM uOffset%u = program.local[%u];\n", t, 4 + t);
  }
  if (bAttenuation && !bPosition) o.AddF("PARAM uLightDir = program.local[%u];\n", iParameters);
  o.Add("TEMP rLit;\nTEMP rTap;\nTEMP rDist;\nTEMP rSel;\nTEMP rMask;\nTEMP rSum;\nTEMP rOff;\nTEMP rCoord;\n");

  if (iMaps == 1) {
    ReadMap(o, 0, iTaps);
    o.Add("MOV rLit.x, rTap.x;\n");
  } else {
    // Which cascade: 1 where the eye depth lies before a split; one mask per cascade.
    o.Add("MOV rDist.x, -fragment.texcoord[7].z;\n");
    o.Add("SLT rSel, rDist.x, uSplits;\n");
    o.Add("MOV rMask, rSel;\n");
    o.Add("SUB rMask.yzw, rSel, rSel.xxyz;\n");
    o.Add("MOV rLit.x, 0.0;\n");
    for (unsigned int k = 0; k < iMaps; ++k) {
      ReadMap(o, k, iTaps);
      o.AddF("MAD rLit.x, rTap.x, rMask.%c, rLit.x;\n", kComponent[k]);
    }
    // Beyond the last split nothing is shadowed.
    o.AddF("SUB rTap.x, 1.0, rSel.%c;\n", kComponent[iMaps - 1]);
    o.Add("ADD rLit.x, rLit.x, rTap.x;\n");
  }

  // The shadow fades out between the fade and the clip distance from the eye.
  o.Add("DP3 rDist.x, fragment.texcoord[7], fragment.texcoord[7];\n");
  o.Add("RSQ rDist.x, rDist.x;\n");
  o.Add("RCP rDist.x, rDist.x;\n");
  o.Add("SUB rDist.x, rDist.x, uFade.x;\n");
  o.Add("MUL_SAT rDist.x, rDist.x, uFade.y;\n");
  if (bPosition) {
    // Nothing beyond the light's range is shadowed.
    o.Add("SUB rOff, uLight, fragment.texcoord[7];\n");
    o.Add("DP3 rOff.w, rOff, rOff;\n");
    o.Add("RSQ rOff.w, rOff.w;\n");
    o.Add("RCP rDist.y, rOff.w;\n");
    o.Add("SGE rDist.y, rDist.y, uLight.w;\n");
    o.Add("MAX rDist.x, rDist.x, rDist.y;\n");
  }
  o.Add("MAX rDist.x, rDist.x, rLit.x;\n");
  if (bAttenuation) {
    // The shadow fades where the surface turns away from the light.
    o.Add("DP3 rSum.w, fragment.texcoord[4], fragment.texcoord[4];\n");
    o.Add("RSQ rSum.w, rSum.w;\n");
    o.Add("MUL rSum.xyz, fragment.texcoord[4], rSum.w;\n");
    if (bPosition) {
      o.Add("MUL rOff.xyz, rOff, rOff.w;\n");
      o.Add("DP3_SAT rSum.x, rSum, rOff;\n");
    } else {
      o.Add("DP3_SAT rSum.x, rSum, uLightDir;\n");
    }
    o.Add("SUB rSum.x, 1.0, rSum.x;\n");
    o.Add("MAX rDist.x, rDist.x, rSum.x;\n");
  }
  // Lit: white; shadowed: the ambient colour.
  o.Add("LRP result.color.rgb, rDist.x, 1.0, uAmbient;\n");
  o.Add("MOV result.color.a, 1.0;\n");
  o.Add("END");
}

}  // namespace

char const* GFXDevice::GenShadowFragmentProgramString_ARBFP(unsigned int iNumber) const {
  if (iNumber < kFirst || iNumber >= kFirst + kCount) return "";
  static char aTexts[kCount][kTextSize];
  static bool abMade[kCount];
  unsigned int const i = iNumber - kFirst;
  if (!abMade[i]) {
    Text o{aTexts[i]};
    aTexts[i][0] = 0;
    Generate(iNumber, o);
    abMade[i] = true;
  }
  return aTexts[i];
}

}  // namespace Veldra::EngineCore
