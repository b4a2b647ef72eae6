// The text of the generic ARB vertex program of a key: transform, skinning by up to four weighted
// matrices from the local parameters, per-vertex lighting of up to three directional and three
// point lights (or normal, tangent and eye position passed on for per-pixel lighting), distance or
// height fog, and up to four texture-coordinate sets with generation and texture matrices.
//
// Every name the program uses is declared only when the key needs it, and the parameters it
// declares are counted against the driver's local-parameter budget: what is left, in rows of three,
// is the number of skinning matrices the program can address.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXProgramTextBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Main thread only, like every generator's buffer: the compiler consumes the text before the next
// generation.
GFXProgramTextBuffer<32768> oVertexText;

// Indexed by row or slot number to name a register component, so the index must stay below 4.
char const kComponents[] = "xyzw";

// rTmp3 and the DP3, RSQ, MUL normalisation of a register (or NRM).
void Normalise(GFXProgramTextBuffer<32768>& o, char const* pRegister, bool bUseNRM) {
  // The NRM form writes xyz alone and leaves w as it was. The three-instruction form below uses w
  // as scratch, so nothing may rely on a register's w after this call.
  if (bUseNRM) {
    o.AddF("NRM %s.xyz, %s.xyz;\n", pRegister, pRegister);
    return;
  }
  o.AddF("DP3 %s.w, %s,   %s;\n", pRegister, pRegister, pRegister);
  o.AddF("RSQ %s.w, %s.w;\n", pRegister, pRegister);
  o.AddF("MUL %s,   %s,   %s.w;\n", pRegister, pRegister, pRegister);
}

// One weighted matrix slot of skinning for a source vector: slot 0 writes the target and scales it
// by the first weight, later slots compute into rTmp3 and add it in by their weight.
void SkinSlot(GFXProgramTextBuffer<32768>& o, unsigned int j, char const* pDot, char const* pSource,
              char const* pTarget) {
  // The slot number picks both the weight and, in the caller, the matrix index: slot 2 uses
  // aWeight.z and the address loaded from rTmp1.z.
  char c = kComponents[j];
  // The source must not be the target register, since slot 0 writes the target row by row while
  // still reading the source. Later slots overwrite rTmp3, so it can hold nothing of value until
  // skinning is finished.
  char const* pInto = j == 0 ? pTarget : "rTmp3";
  // A matrix is three consecutive rows of mMat. The caller has already loaded a0.x with the
  // matrix's first row, so matrix 5 is read from rows 15, 16 and 17.
  for (unsigned int r = 0; r < 3; ++r) {
    o.AddF("%s %s.%c, mMat[ a0.x + %u ], %s;\n", pDot, pInto, kComponents[r], r, pSource);
  }
  // Slot 0 must come first because it initialises the sum that the others add to. The weights are
  // used as they are, without being rescaled to sum to one, and the target's w is never written
  // here.
  if (j == 0) o.AddF("MUL %s.xyz, %s, aWeight.x;\n", pTarget, pTarget);
  else o.AddF("MAD %s.xyz, rTmp3, aWeight.%c, %s;\n", pTarget, c, pTarget);
}

}  // namespace

// Emits the program in one pass: decode the key, declare and count parameters, skin, transform,
// fog, light, then texture coordinates. The few temporaries are reused from stage to stage, so the
// order matters: from the transform on, rTmp3 holds the normalised eye-space normal and rEyePos
// the eye position, and both must survive to the end, while rTmp1, rTmp2 and rTmp4 are overwritten
// along the way.
char const* GFXDevice::GenGenericVertexProgramString_ARBVP(unsigned int iKey, unsigned short* pMatrices,
                                                           bool bUseNRM) const {
  GFXProgramTextBuffer<32768>& o = oVertexText;
  o.Begin();

  // The low three bits give the weights per vertex, then come two bits each of directional and
  // point light counts. A key of 12 (binary 01 100) thus means four weights and one directional
  // light.
  unsigned int const W = iKey & 7;
  unsigned int const D = (iKey >> 3) & 3;
  unsigned int const P = (iKey >> 5) & 3;
  unsigned int const iLights = D + P;
  bool const bVertexColor = (iKey >> 7) & 1;
  bool const bPerPixel = (iKey >> 8) & 1;
  // Each texture unit takes three bits from bit 9 up: two for the generation mode and one for its
  // texture matrix. Unit 3 ends at bit 20, just below the normal mapping bit.
  unsigned int G[4], M[4];
  for (unsigned int k = 0; k < 4; ++k) {
    G[k] = (iKey >> (9 + 3 * k)) & 3;
    M[k] = (iKey >> (11 + 3 * k)) & 1;
  }
  bool const bNormalMapping = (iKey >> 21) & 1;
  bool const bLightMap = (iKey >> 22) & 1;
  bool const bVertexAlpha = (iKey >> 23) & 1;
  bool const bFog = (iKey >> 24) & 1;
  bool const bHeightFog = (iKey >> 25) & 1;
  bool const bSecondTexCoord = (iKey >> 26) & 1;
  bool const bOutputNormal = (iKey >> 27) & 1;
  bool const bShadowPass = (iKey >> 28) & 1;
  bool const bShadowNormalAttenuation = (iKey >> 29) & 1;
  unsigned int const U = oCaps.iTextureUnits < 4 ? oCaps.iTextureUnits : 4;

  bool bAnyTexGen = false, bEyeTexGen = false;
  for (unsigned int k = 0; k < 4; ++k) {
    bAnyTexGen |= G[k] != 0;
    bEyeTexGen |= G[k] == 1 || G[k] == 3;
  }
  // These two flags decide the declarations, the budget and the instructions together. Any new
  // code that reads rEyePos or rTmp3 must have its condition added here, or it would use a
  // register that was never declared or filled.
  bool const bNeedEyePos = bShadowPass || P > 0 || bNormalMapping || bEyeTexGen;
  bool const bNeedNormal = iLights > 0 || bAnyTexGen || bOutputNormal || bShadowNormalAttenuation;
  // Signed, because the subtractions below run even without skinning and take the count below
  // zero. Each PARAM row added to the program needs its matching subtraction.
  int B = W > 0 ? static_cast<int>(oCaps.oVertexProgram.iLocalParameters) : 0;

  o.Add("!!ARBvp1.0\n");
  o.Add("ATTRIB aPosition = vertex.position;\n");
  o.Add("ATTRIB aNormal = vertex.normal;\n");
  // With a light map, vertex set 0 holds the light map coordinate, and the base and second sets
  // each move up by one.
  if (!bLightMap) {
    o.Add("ATTRIB aTexCoord0 = vertex.texcoord[0];\n");
    if (bSecondTexCoord) o.Add("ATTRIB aTexCoord1 = vertex.texcoord[1];\n");
  } else {
    o.Add("ATTRIB aTexCoord0 = vertex.texcoord[1];\n");
    o.Add("ATTRIB aLmpCoord = vertex.texcoord[0];\n");
    if (bSecondTexCoord) o.Add("ATTRIB aTexCoord1 = vertex.texcoord[2];\n");
  }
  if (bVertexColor || bVertexAlpha) o.Add("ATTRIB aColor = vertex.color;\n");
  if (W > 0) {
    o.Add("ATTRIB aWeight = vertex.attrib[1];\n");
    o.Add("ATTRIB aMatrix = vertex.attrib[5];\n");
  }
  if (bNormalMapping) o.Add("ATTRIB aTangent = vertex.attrib[6];\n");

  bool const bModelView = bNeedEyePos || (bPerPixel && bNormalMapping && iLights > 0);
  if (bModelView) {
    for (unsigned int r = 0; r < 4; ++r) o.AddF("PARAM uVPModelViewRow%u = state.matrix.modelview.row[%u];\n", r, r);
    B -= 4;
  }
  if (bNeedNormal) {
    for (unsigned int r = 0; r < 3; ++r) {
      o.AddF("PARAM uVPModelViewITRow%u = state.matrix.modelview.invtrans.row[%u];\n", r, r);
    }
    B -= 3;
  }
  for (unsigned int r = 0; r < 4; ++r) o.AddF("PARAM uVPModelViewProjRow%u = state.matrix.mvp.row[%u];\n", r, r);
  o.Add("PARAM uVPConstant0 = { 3.0, 2.0, 1.0, 0.0 };\n");
  // Four projection rows and the constant vector. That constant supplies 3, 2, 1 and 0 through its
  // x, y, z and w, which the instructions below pick by swizzle.
  B -= 5;
  if (bHeightFog) {
    o.Add("PARAM uVPModelMatrixRow1 = program.local[0];\n");
    o.Add("PARAM uVPHeightFogParams = program.local[1];\n");
    B -= 2;
  }
  for (unsigned int k = 0; k < U; ++k) {
    // Mode 2 needs only the s and t object planes. Mode 3 needs all four eye planes, and mode 1 is
    // computed from the eye position and normal without any plane.
    if (G[k] == 2) {
      o.AddF("PARAM uVPTexGen%uRow0 = state.texgen[%u].object.s ;\n", k, k);
      o.AddF("PARAM uVPTexGen%uRow1 = state.texgen[%u].object.t ;\n", k, k);
      B -= 2;
    } else if (G[k] == 3) {
      // OpenGL names the planes s, t, r and q, so row r needs its own letter table instead of
      // kComponents.
      char const kPlanes[] = "strq";
      for (unsigned int r = 0; r < 4; ++r) o.AddF("PARAM uVPTexGen%uRow%u = state.texgen[%u].eye.%c ;\n", k, r, k, kPlanes[r]);
      B -= 4;
    }
    if (M[k]) {
      o.AddF("PARAM uVPTexMod%uRow0 = state.matrix.texture[%u].row[0] ;\n", k, k);
      o.AddF("PARAM uVPTexMod%uRow1 = state.matrix.texture[%u].row[1] ;\n", k, k);
      B -= 2;
      // A shadow map is read at a projective coordinate: all four rows.
      if (bShadowPass && G[k] == 3) {
        o.AddF("PARAM uVPTexMod%uRow2 = state.matrix.texture[%u].row[2] ;\n", k, k);
        o.AddF("PARAM uVPTexMod%uRow3 = state.matrix.texture[%u].row[3] ;\n", k, k);
        B -= 2;
      }
    }
  }
  o.Add("PARAM uVPEmissive = state.material.emission;\n");
  B -= 1;
  bool const bVertexLighting = iLights > 0 && !bPerPixel;
  if (bVertexLighting) {
    o.Add("PARAM uVPShininess = state.material.shininess;\n");
    o.Add("PARAM uVPSpecular = state.material.specular;\n");
    B -= 2;
    // Directional lights occupy the first D light slots and point lights follow directly, so with
    // D = 2 and P = 1 the point light is state.light[2]. The instruction loops below use the same
    // numbering.
    for (unsigned int i = 0; i < D; ++i) {
      o.AddF("PARAM uVPLight%uDir = state.light[%u].position;\n", i, i);
      o.AddF("PARAM uVPLight%uHalf = state.light[%u].half;\n", i, i);
      o.AddF("PARAM uVPLight%uColor = state.light[%u].diffuse;\n", i, i);
      B -= 3;
    }
    for (unsigned int i = D; i < iLights; ++i) {
      o.AddF("PARAM uVPLight%uPos = state.light[%u].position;\n", i, i);
      o.AddF("PARAM uVPLight%uColor = state.light[%u].diffuse;\n", i, i);
      B -= 2;
    }
  }
  unsigned int n = 0;
  if (B >= 3 && W > 0) {
    // Example: 96 local parameters, four weights and one directional light lit per vertex cost 3 +
    // 5 + 1 + 2 + 3 = 14 rows. That leaves 82, so n is 27 and mMat spans locals 2 to 82. Locals 0
    // and 1 stay reserved for height fog even when it is off.
    n = static_cast<unsigned int>(B) / 3;
    if (n > 64) n = 64;
    o.AddF("PARAM mMat[] = { program.local[2..%u] };\n", 3 * n + 1);
  }
  // The caller learns here how many matrices the array can hold. The count is 0 for an unskinned
  // key, and a null pointer is accepted.
  if (pMatrices) *pMatrices = static_cast<unsigned short>(n);

  o.Add("OUTPUT vColor = result.color;\n");
  if (bFog) o.Add("OUTPUT vFogCoord = result.fogcoord;\n");
  if (!bPerPixel) {
    if (bOutputNormal || bShadowNormalAttenuation) o.Add("OUTPUT vNormal = result.texcoord[4];\n");
  } else if (!bNormalMapping) {
    o.Add("OUTPUT vNormal =  result.texcoord[4];\n");
  } else {
    o.Add("OUTPUT vNormal    = result.texcoord[4];\n");
    o.Add("OUTPUT vTangent   = result.texcoord[6];\n");
  }
  // U is at most 4, so these sets cannot collide with the normal, tangent and eye position in sets
  // 4, 6 and 7.
  for (unsigned int k = 0; k < U; ++k) o.AddF("OUTPUT vTexCoord%u = result.texcoord[%u];\n", k, k);
  if (bNeedEyePos) o.Add("OUTPUT vEyePos = result.texcoord[7];\n");

  o.Add("TEMP     rTmp1;\n");
  o.Add("TEMP     rTmp2;\n");
  o.Add("TEMP     rTmp3;\n");
  o.Add("TEMP     rTmp4;\n");
  o.Add("TEMP     rObjPos;\n");
  if (bNormalMapping) o.Add("TEMP rTmp5;\n");
  if (bNeedEyePos) o.Add("TEMP rEyePos;\n");
  if (P > 0 && !bPerPixel) o.Add("TEMP rHalf;\n");
  if (W > 0) o.Add("ADDRESS  a0;\n");

  // Object space: skinned, or as the vertex holds it.
  if (W > 0) {
    // Turns matrix indices into row indices, three rows to a matrix, for the address loads that
    // follow. rTmp1 must stay intact until the last slot has been loaded.
    o.Add("MUL rTmp1,      aMatrix,               uVPConstant0.x;\n");
    unsigned int const iSlots = W < 4 ? W : 4;
    for (unsigned int j = 0; j < iSlots; ++j) {
      o.AddF("ARL a0.x, rTmp1.%c;\n", kComponents[j]);
      // Positions use DP4 to pick up the translation in each row's fourth component; normals and
      // tangents use DP3 to leave it out.
      SkinSlot(o, j, "DP4", "aPosition", "rObjPos");
      if (bNeedNormal) SkinSlot(o, j, "DP3", "aNormal", "rTmp4");
      if (bNormalMapping) SkinSlot(o, j, "DP3", "aTangent", "rTmp5");
    }
    // The slots write xyz only, and the DP4 transforms below read w as well.
    o.Add("MOV rObjPos.w, aPosition.w;\n");
    o.Add("MOV rTmp4.w, aNormal.w;\n");
  } else {
    o.Add("MOV rObjPos, aPosition;\n");
    o.Add("MOV rTmp4,   aNormal;\n");
    if (bNormalMapping) o.Add("MOV rTmp5, aTangent;\n");
  }

  for (unsigned int r = 0; r < 4; ++r) o.AddF("DP4 rTmp1.%c, uVPModelViewProjRow%u, rObjPos;\n", kComponents[r], r);
  if (bNeedEyePos) {
    for (unsigned int r = 0; r < 4; ++r) o.AddF("DP4 rEyePos.%c, uVPModelViewRow%u, rObjPos;\n", kComponents[r], r);
    o.Add("MOV vEyePos, rEyePos;\n");
  }
  if (bNeedNormal) {
    for (unsigned int r = 0; r < 3; ++r) o.AddF("DP3 rTmp3.%c, uVPModelViewITRow%u, rTmp4;\n", kComponents[r], r);
    Normalise(o, "rTmp3", bUseNRM);
  }
  // Blending weighted matrices changes the length of the vectors. Unskinned ones go on with the
  // length the vertex gave them.
  if (bNormalMapping && W > 0) {
    Normalise(o, "rTmp4", bUseNRM);
    Normalise(o, "rTmp5", bUseNRM);
  }
  // Must precede the fog and colour code, which reuse rTmp1.
  o.Add("MOV result.position, rTmp1;\n");

  if (bFog) {
    if (bHeightFog) {
      // The fog coordinate is how far the vertex lies below the height in the x parameter, never
      // negative: with x = 10, a height of 4 gives 6 and a height of 12 gives 0.
      o.Add("DP4 rTmp1.y, uVPModelMatrixRow1, rObjPos;\n");
      o.Add("ADD rTmp1.x, -rTmp1.y, uVPHeightFogParams.x;\n");
      o.Add("MAX vFogCoord.x,   rTmp1.x, uVPConstant0.w;\n");
    } else {
      // rTmp1 still holds the clip-space position here, and its w serves as the fog distance.
      o.Add("MOV vFogCoord.x,  rTmp1.w;\n");
    }
  }

  if (iLights == 0) {
    if (bOutputNormal || bShadowNormalAttenuation) o.Add("MOV vNormal, rTmp3;\n");
    o.Add(bVertexColor ? "MOV vColor, aColor;\n" : "MOV vColor,   uVPEmissive;\n");
    // Alpha is written separately, after the colour, because the MOV before it also copies an
    // alpha. Without vertex alpha it becomes 1.
    o.Add(bVertexAlpha ? "MOV vColor.w, aColor.w;\n" : "MOV vColor.w, uVPConstant0.z;\n");
  } else {
    // From here rTmp1 is the running colour to which each light adds. With per-pixel lighting
    // nothing is added, so vColor carries just this base.
    o.Add(bVertexColor ? "MOV rTmp1, aColor;\n" : "MOV rTmp1, uVPEmissive;\n");
    if (!bPerPixel) {
      if (bOutputNormal || bShadowNormalAttenuation) o.Add("MOV vNormal, rTmp3;\n");
      for (unsigned int i = 0; i < D; ++i) {
        o.AddF("DP3 rTmp4.y, rTmp3, uVPLight%uDir;\n", i);
        o.AddF("DP3 rTmp4.z, rTmp3, uVPLight%uHalf;\n", i);
        // Clamps N.L and N.H together; POW must not be given a negative base.
        o.Add("MAX rTmp4.yz, rTmp4, uVPConstant0.w;\n");
        o.Add("POW rTmp4.z, rTmp4.z, uVPShininess.x;\n");
        o.AddF("MUL rTmp2, rTmp4.y, uVPLight%uColor;\n", i);
        // The specular part takes the material's colour alone, while the light's colour scales
        // only the diffuse part.
        o.Add("MAD rTmp4, rTmp4.z, uVPSpecular, rTmp2;\n");
        o.Add("ADD rTmp1, rTmp1, rTmp4;\n");
      }
      for (unsigned int i = D; i < iLights; ++i) {
        // L and its length d; the attenuation max(1 - (d k)^2, 0) with k the inverse range.
        o.AddF("SUB rTmp2, uVPLight%uPos, rEyePos;\n", i);
        o.Add("DP3 rTmp2.w, rTmp2, rTmp2;\n");
        o.Add("RSQ rTmp4.w, rTmp2.w;\n");
        o.Add("MUL rTmp2.xyz, rTmp2, rTmp4.w;\n");
        // rTmp4.w is 1 / d, so its reciprocal gives d without another square root.
        o.Add("RCP rTmp4.x, rTmp4.w;\n");
        // The inverse range travels in the alpha of the light's diffuse colour. With 0.1 there, a
        // distance of 5 gives 1 - 0.25 = 0.75, and from 10 on the light adds nothing.
        o.AddF("MUL rTmp4.x, rTmp4.x, uVPLight%uColor.w;\n", i);
        o.Add("MAD rTmp4.x, -rTmp4.x, rTmp4.x, uVPConstant0.z;\n");
        o.Add("MAX rTmp4.x, rTmp4.x, uVPConstant0.w;\n");
        // H = normalise(L - normalise(eye position)).
        o.Add("DP3 rHalf.w, rEyePos, rEyePos;\n");
        o.Add("RSQ rHalf.w, rHalf.w;\n");
        o.Add("MAD rHalf.xyz, -rEyePos, rHalf.w, rTmp2;\n");
        o.Add("DP3 rHalf.w, rHalf, rHalf;\n");
        o.Add("RSQ rHalf.w, rHalf.w;\n");
        o.Add("MUL rHalf.xyz, rHalf, rHalf.w;\n");
        o.Add("DP3 rTmp4.y, rTmp3, rTmp2;\n");
        o.Add("DP3 rTmp4.z, rTmp3, rHalf;\n");
        o.Add("MAX rTmp4.yz, rTmp4, uVPConstant0.w;\n");
        o.Add("POW rTmp4.z, rTmp4.z, uVPShininess.x;\n");
        // Attenuation is applied after POW; applied earlier it would be raised to the shininess as
        // well.
        o.Add("MUL rTmp4.yz, rTmp4, rTmp4.x;\n");
        o.AddF("MUL rTmp2, rTmp4.y, uVPLight%uColor;\n", i);
        o.Add("MAD rTmp4, rTmp4.z, uVPSpecular, rTmp2;\n");
        o.Add("ADD rTmp1, rTmp1, rTmp4;\n");
      }
    } else if (!bNormalMapping) {
      o.Add("MOV vNormal, rTmp3;\n");
    } else {
      // The fragment program reads the tangent as vNormal and the normal as vTangent.
      for (unsigned int r = 0; r < 3; ++r) o.AddF("DP3 vNormal.%c, uVPModelViewRow%u, rTmp5;\n", kComponents[r], r);
      for (unsigned int r = 0; r < 3; ++r) o.AddF("DP3 vTangent.%c, uVPModelViewRow%u, rTmp4;\n", kComponents[r], r);
    }
    o.Add(bVertexAlpha ? "MOV rTmp1.w, aColor.w;\n" : "MOV rTmp1.w, uVPConstant0.z;\n");
    o.Add("MOV vColor, rTmp1;\n");
  }

  for (unsigned int k = 0; k < U; ++k) {
    if (G[k] == 0) {
      char const* pSource = "aTexCoord0";
      // With a light map and a second set, unit 0 reads the light map, unit 2 the second set, and
      // units 1 and 3 the base set. Without a light map, unit 1 reads the second set and the
      // others the base.
      if (k == 0 && bLightMap) pSource = "aLmpCoord";
      else if (bSecondTexCoord && k == (bLightMap ? 2u : 1u)) pSource = "aTexCoord1";
      if (M[k]) {
        o.AddF("DP4 vTexCoord%u.x, %s, uVPTexMod%uRow0;\n", k, pSource, k);
        o.AddF("DP4 vTexCoord%u.y, %s, uVPTexMod%uRow1;\n", k, pSource, k);
        // The fragment programs read the coordinate projectively: its q must be there too.
        o.AddF("MOV vTexCoord%u.zw, %s;\n", k, pSource);
      } else {
        o.AddF("MOV vTexCoord%u, %s;\n", k, pSource);
      }
      continue;
    }
    if (G[k] == 1) {
      // The eye vector reflected about the normal, mapped onto the sphere map's disc.
      o.Add("DP3 rTmp4.w, rEyePos, rEyePos;\n");
      o.Add("RSQ rTmp4.w, rTmp4.w;\n");
      o.Add("MUL rTmp4.xyz, rEyePos, rTmp4.w;\n");
      o.Add("DP3 rTmp4.w, -rTmp4, rTmp3 ;\n");
      o.Add("MUL rTmp4.w, rTmp4.w, uVPConstant0.y;\n");
      // With u the unit eye vector this gives r = u - 2(n.u)n. A normal facing the viewer, u =
      // (0,0,-1) and n = (0,0,1), gives r = (0,0,1); adding 1 to z and normalising leaves xy at 0,
      // which the steps below map to the centre (0.5, 0.5).
      o.Add("MAD rTmp4,   rTmp4.w, rTmp3, rTmp4;\n");
      o.Add("ADD rTmp4,   rTmp4, uVPConstant0.wwzw;\n");
      o.Add("DP3 rTmp2.w, rTmp4, rTmp4;\n");
      o.Add("RSQ rTmp2.w, rTmp2.w;\n");
      o.Add("MUL rTmp4.xy, rTmp4, rTmp2.w;\n");
      o.Add("ADD rTmp4.xy, rTmp4, uVPConstant0.z;\n");
      o.Add("RCP rTmp2.x, uVPConstant0.y;\n");
      o.Add("MUL rTmp4.xy, rTmp4, rTmp2.x;\n");
      o.Add("MOV rTmp4.zw, uVPConstant0.wzwz;\n");
    } else if (G[k] == 2) {
      // Starts from (0, 0, 0, 1), so the coordinate has a valid q although only s and t are
      // generated.
      o.Add("MOV rTmp4, uVPConstant0.wwwz;\n");
      o.AddF("DP4 rTmp4.x, rObjPos, uVPTexGen%uRow0;\n", k);
      o.AddF("DP4 rTmp4.y, rObjPos, uVPTexGen%uRow1;\n", k);
    } else {
      for (unsigned int r = 0; r < 4; ++r) o.AddF("DP4 rTmp4.%c, rEyePos, uVPTexGen%uRow%u;\n", kComponents[r], k, r);
    }
    // Copies all four components first; the matrix rows then replace x and y, and z and w too for
    // a shadow map. They read rTmp4 again because result registers cannot be read back.
    o.AddF("MOV vTexCoord%u, rTmp4;\n", k);
    if (M[k]) {
      o.AddF("DP4 vTexCoord%u.x, rTmp4, uVPTexMod%uRow0;\n", k, k);
      o.AddF("DP4 vTexCoord%u.y, rTmp4, uVPTexMod%uRow1;\n", k, k);
      if (bShadowPass && G[k] == 3) {
        o.AddF("DP4 vTexCoord%u.z, rTmp4, uVPTexMod%uRow2;\n", k, k);
        o.AddF("DP4 vTexCoord%u.w, rTmp4, uVPTexMod%uRow3;\n", k, k);
      }
    }
  }
  o.Add("END");
  return o.GetText();
}

}  // namespace Veldra::EngineCore
