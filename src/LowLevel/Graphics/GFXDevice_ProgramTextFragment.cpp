// The text of the generic ARB fragment program of a key: the material's maps sampled on the units
// the fragment pipeline bound them to (lightmap, base and effect, normal map, specular map, in that
// order), base and effect combined by the texture effect type, the pixel lit per pixel or by the
// interpolated vertex colour, lightmap, fresnel and opacity terms, fog, and the colour doubled on
// the way out (materials are authored for the modulate-by-two of the fixed-function path).
//
// Under OpenGL the driver applies the exponential fog (ARB_fog_exp); only a translated program
// computes it itself. A unit holding a rectangle texture is read as one, its coordinates already in
// texels from the stage setup.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXProgramTextBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Text = GFXProgramTextBuffer<32768>;

// Main thread only: the compiler consumes the text before the next generation.
Text oFragmentText;

void Normalise(Text& o, char const* pTarget, char const* pSource, bool bUseNRM) {
  if (bUseNRM) {
    o.AddF("NRM %s.xyz, %s;\n", pTarget, pSource);
    return;
  }
  o.AddF("DP3 %s.w, %s, %s;\n", pTarget, pSource, pSource);
  o.AddF("RSQ %s.w, %s.w;\n", pTarget, pTarget);
  o.AddF("MUL %s.xyz, %s, %s.w;\n", pTarget, pSource, pTarget);
}

// A vector into tangent space: (rNormal.V, rBitangent.V, rTangent.V).
void ToTangentSpace(Text& o, char const* pTarget, char const* pVector) {
  o.AddF("DP3 %s.x, rNormal, %s;\n", pTarget, pVector);
  o.AddF("DP3 %s.y, rBitangent, %s;\n", pTarget, pVector);
  o.AddF("DP3 %s.z, rTangent, %s;\n", pTarget, pVector);
}

}  // namespace

// Builds the program in one pass, with u as the next free texture unit, so sampling order here has
// to match the order in which the maps are bound. rOut0 carries the running colour and alpha, and
// rTmp0 is scratch that any stage may overwrite. The returned pointer is into the shared buffer
// and its text lasts only until the next call.
char const* GFXDevice::GenGenericFragmentProgramString_ARBFP(unsigned int iKey, bool bUseNRM) const {
  Text& o = oFragmentText;
  o.Begin();

  // T is the texture effect type, D the number of directional lights and P the number of point
  // lights, each count 0 to 3. For example, key 0x1402 gives T = 2, D = 1 and P = 1.
  unsigned int const T = iKey & 0xF;
  bool const bBaseLighting = (iKey >> 8) & 1;
  bool const bFog = (iKey >> 9) & 1;
  unsigned int const D = (iKey >> 10) & 3;
  unsigned int const P = (iKey >> 12) & 3;
  bool const bSpecularMap = (iKey >> 14) & 1;
  bool const bNormalMap = (iKey >> 15) & 1;
  bool const bSharp = (iKey >> 16) & 1;
  bool const bSpecular = (iKey >> 17) & 1;
  bool const bNormalMapBaseUVs = (iKey >> 18) & 1;
  bool const bSpecularMapBaseUVs = (iKey >> 19) & 1;
  bool const bLightMap = (iKey >> 21) & 1;
  bool const bNormalMapAlpha = (iKey >> 22) & 1;
  bool const bAlphaMode2 = (iKey >> 23) & 1;
  bool const bFresnelOpacity = (iKey >> 24) & 1;
  bool const bFresnelColor = (iKey >> 25) & 1;
  bool const bFresnelInvOpacity = (iKey >> 26) & 1;
  bool const bEffectIntensity = (iKey >> 28) & 1;
  bool const bNormalIntensity = (iKey >> 29) & 1;
  bool const bAlphaTest = (iKey >> 30) & 1;
  unsigned int const iLights = D + P;
  bool const bFresnel = bFresnelOpacity || bFresnelColor || bFresnelInvOpacity;
  // Later maps may reuse the base map's coordinates. These are normally texcoord 0, but a lightmap
  // takes that slot and type 5 shifts the coordinates per pixel, so in both cases they are kept in
  // rBaseUV.
  bool const bBaseUV = bLightMap || T == 5;
  bool const bGL = eDriver == kDriverOpenGL;
  // Without lights the normal map is neither sampled nor given a unit, even if its key bit is set;
  // fresnel then uses the interpolated normal.
  bool const bLitNormalMap = iLights > 0 && bNormalMap;
  // Bits 4 to 7 cover units 0 to 3 and bit 31 covers unit 4, enough for the longest chain:
  // lightmap, base, effect, normal and specular. Key bits 0x80000010 give the mask 0x11, so units
  // 0 and 4 are rectangles.
  unsigned int const iRectangleUnits = ((iKey >> 4) & 0xF) | ((iKey >> 31) << 4);
  // A rectangle texture's unit is read in texels, as its stage's coordinates were scaled.
  auto Target = [iRectangleUnits](unsigned int iUnit) { return (iRectangleUnits >> iUnit) & 1 ? "RECT" : "2D"; };
  unsigned int u = 0;

  o.Add("!!ARBfp1.0\n");
  // The grammar wants every OPTION directly after the header, before the first declaration or
  // instruction.
  o.Add("OPTION ARB_precision_hint_fastest;\n");
  if (bFog && bGL) o.Add("OPTION ARB_fog_exp;\n");
  // The swizzles of this vector supply all literals: x doubles, w is one, and z is a small value
  // used where a near-zero is wanted, as well as the threshold for sharp lighting.
  o.Add("PARAM  uFPConstant1 = { 2.0, 0.5, 0.01, 1.0 };\n");
  o.Add("PARAM  uFPAlphaParams  = program.local[0];\n");
  o.Add("PARAM  uFPEffectParams = program.local[1];\n");
  if (bFog && !bGL) {
    o.Add("ATTRIB vFogCoord = fragment.fogcoord;\n");
    o.Add("PARAM uFPFogParams = program.local[2];\n");
  }
  o.Add("TEMP rOut0;\n");
  o.Add("TEMP rTmp0;\n");
  if (bBaseUV) o.Add("TEMP rBaseUV;\n");
  o.Add("ATTRIB vColor = fragment.color;\n");

  if (iLights > 0) {
    if (P > 0) o.Add("ATTRIB vEyePos = fragment.texcoord[7];\n");
    o.Add("TEMP   rHalf;\n");
    if (bNormalMap) {
      o.Add("TEMP   rNormal;\n");
      o.Add("TEMP   rBitangent;\n");
      o.Add("TEMP   rTangent;\n");
      o.Add("ATTRIB vNormal    = fragment.texcoord[4];\n");
      o.Add("ATTRIB vTangent   = fragment.texcoord[6];\n");
      Normalise(o, "rNormal", "vNormal", bUseNRM);
      Normalise(o, "rTangent", "vTangent", bUseNRM);
      // The cross product is not renormalised, so rBitangent has unit length only where the two
      // interpolated vectors are perpendicular.
      o.Add("XPD rBitangent, rNormal, rTangent;\n");
    }
  }

  if (bLightMap) {
    o.Add("TEMP rLightMap;\n");
    o.AddF("TEX  rLightMap, fragment.texcoord[%u], texture[%u], %s;\n", 0u, 0u, Target(0u));
    // From here on the base map, or whatever map comes first, moves up one unit.
    u = 1;
  }
  if (T == 7) o.Add("TEMP rBurstMap;\n");
  if (T == 9) o.Add("TEMP rOverlayMap;\n");

  // Reads u when called and does not advance it; each case adds the number of units it used. TXP
  // divides by the last coordinate, so projected coordinates work too.
  auto SampleBase = [&]() {
    if (bBaseUV) {
      o.AddF("MOV  rBaseUV, fragment.texcoord[%u];\n", u);
      o.AddF("TXP  rOut0, rBaseUV, texture[%u], %s;\n", u, Target(u));
    } else {
      o.AddF("TXP  rOut0, fragment.texcoord[%u], texture[%u], %s;\n", u, u, Target(u));
    }
  };
  // Writes only rgb. rTmp0.a stays unset, so a type that needs the effect map's alpha has to
  // sample it itself.
  auto SampleEffectRGB = [&]() {
    o.AddF("TXP  rTmp0.rgb, fragment.texcoord[%u], texture[%u], %s;\n", u + 1, u + 1, Target(u + 1));
  };
  switch (T) {
    case 1:
      SampleBase();
      u += 1;
      break;
    case 2:
      SampleBase();
      SampleEffectRGB();
      // Both blends pull the effect towards white, which is neutral for the multiply. With base
      // alpha 0.25 and an effect value of 0.2, the factor becomes 0.25 * 0.2 + 0.75 = 0.8.
      if (bAlphaMode2) o.Add("LRP rTmp0.rgb, rOut0.w, rTmp0, uFPConstant1.w;\n");
      if (bEffectIntensity) o.Add("LRP rTmp0.rgb, uFPEffectParams.x, rTmp0, uFPConstant1.w;\n");
      o.Add("MUL  rOut0.rgb, rOut0, rTmp0;\n");
      u += 2;
      break;
    case 3:
      SampleBase();
      SampleEffectRGB();
      // Here the neutral value is the base colour itself, so a weight of zero makes the final
      // vertex-alpha blend mix the base with itself. Vertex alpha 1 shows the base, 0 the effect.
      if (bAlphaMode2) o.Add("LRP rTmp0.rgb, rOut0.w, rTmp0, rOut0;\n");
      if (bEffectIntensity) o.Add("LRP rTmp0.rgb, uFPEffectParams.x, rTmp0, rOut0;\n");
      o.Add("LRP  rOut0.rgb, vColor.a, rOut0, rTmp0;\n");
      u += 2;
      break;
    case 4:
      SampleBase();
      o.AddF("TXP  rTmp0, fragment.texcoord[%u], texture[%u], %s;\n", u + 1, u + 1, Target(u + 1));
      if (bAlphaMode2) o.Add("MUL rTmp0.a, rOut0.w, rTmp0.w;\n");
      if (bEffectIntensity) o.Add("MUL rTmp0.a, uFPEffectParams.x, rTmp0.w;\n");
      o.Add("LRP  rOut0.rgb, rTmp0.a, rTmp0, rOut0;\n");
      u += 2;
      break;
    case 5:
      // The effect map's red minus green shifts the base map's coordinates.
      o.AddF("TEX  rOut0, fragment.texcoord[%u], texture[%u], %s;\n", u, u, Target(u));
      // The swizzle gives (r - g, g - r, 0, 0). Red 0.75 and green 0.25 give (0.5, -0.5, 0, 0),
      // scaled by the effect parameters. The zeros keep the z and w of the base coordinates intact
      // for the projective read that follows.
      o.Add("ADD  rBaseUV, rOut0.xyzw, -rOut0.yxzw;\n");
      o.AddF("MAD  rBaseUV, rBaseUV, uFPEffectParams.xyzz, fragment.texcoord[%u];\n", u + 1);
      o.AddF("TXP  rOut0, rBaseUV, texture[%u], %s;\n", u + 1, Target(u + 1));
      u += 2;
      break;
    case 6:
      SampleBase();
      SampleEffectRGB();
      if (!bAlphaMode2) {
        o.Add(bEffectIntensity ? "MAD rOut0.rgb, rTmp0, uFPEffectParams.x, rOut0;\n" : "ADD rOut0.rgb, rTmp0, rOut0;\n");
      } else {
        // Overwriting the base alpha is harmless in this mode, because the output alpha is later
        // set from uFPAlphaParams alone.
        if (bEffectIntensity) o.Add("MUL rOut0.a, rOut0.w, uFPEffectParams.x;\n");
        o.Add("MAD rOut0.rgb, rOut0.w, rTmp0, rOut0;\n");
      }
      u += 2;
      break;
    case 7:
      SampleBase();
      // Only sampled here. It is added after lighting and fresnel, so neither of them darkens or
      // tints it.
      o.AddF("TXP  rBurstMap, fragment.texcoord[%u], texture[%u], %s;\n", u + 1, u + 1, Target(u + 1));
      u += 2;
      break;
    case 8:
      SampleBase();
      o.AddF("TXP  rTmp0.a, fragment.texcoord[%u], texture[%u], %s;\n", u + 1, u + 1, Target(u + 1));
      if (bAlphaMode2) o.Add("LRP rTmp0.a, rOut0.w, rTmp0, uFPConstant1.w;\n");
      if (bEffectIntensity) o.Add("LRP rTmp0.a, uFPEffectParams.x, rTmp0, uFPConstant1.w;\n");
      o.Add("MUL  rOut0.a, rOut0.w, rTmp0.w;\n");
      u += 2;
      break;
    case 9:
      SampleBase();
      o.AddF("TXP  rOverlayMap, fragment.texcoord[%u], texture[%u], %s;\n", u + 1, u + 1, Target(u + 1));
      o.Add("MUL  rOut0.a, rOut0.w, rOverlayMap.w;\n");
      u += 2;
      break;
    default:
      // No base map (and any type the pipeline does not know): white.
      if (bBaseUV) o.AddF("MOV  rBaseUV, fragment.texcoord[%u];\n", u);
      // u is not advanced, so a normal or specular map takes the unit the base map would have had.
      o.Add("MOV rOut0, uFPConstant1.w;\n");
      break;
  }

  if (bFresnel || iLights > 0) {
    o.Add("TEMP rEyeSpaceNormal;\n");
    if (!bLitNormalMap) {
      o.Add("ATTRIB vNormal = fragment.texcoord[4];\n");
      o.Add("MOV rEyeSpaceNormal, vNormal;\n");
    } else {
      if (!bNormalMapBaseUVs) o.AddF("TEX rEyeSpaceNormal, fragment.texcoord[%u], texture[%u], %s;\n", u, u, Target(u));
      else if (bBaseUV) o.AddF("TEX rEyeSpaceNormal, rBaseUV, texture[%u], %s;\n", u, Target(u));
      else o.AddF("TEX rEyeSpaceNormal, fragment.texcoord[%u], texture[%u], %s;\n", 0u, u, Target(u));
      if (!bNormalMapAlpha) {
        // Expands the stored 0..1 range to -1..1: 0.5 becomes 0 and 1 becomes 1.
        o.Add("MAD rEyeSpaceNormal, rEyeSpaceNormal, uFPConstant1.x, -uFPConstant1.w;\n");
      } else {
        // x from alpha, y from green, z = sqrt(1 - x^2 - y^2).
        o.Add("MAD rEyeSpaceNormal, rEyeSpaceNormal.wyzz, uFPConstant1.x, -uFPConstant1.w;\n");
        // Alpha 0.8 and green 0.5 decode to x = 0.6 and y = 0, so z squared is 1 - 0.36 = 0.64.
        // The RSQ and RCP pair then takes the square root, 0.8.
        o.Add("MAD    rEyeSpaceNormal.z, -rEyeSpaceNormal.x, rEyeSpaceNormal.x, uFPConstant1.w;\n");
        o.Add("MAD    rEyeSpaceNormal.z, -rEyeSpaceNormal.y, rEyeSpaceNormal.y, rEyeSpaceNormal.z;\n");
        o.Add("RSQ    rEyeSpaceNormal.z, rEyeSpaceNormal.z;\n");
        o.Add("RCP    rEyeSpaceNormal.z, rEyeSpaceNormal.z;\n");
      }
      // A weight of zero flattens the normal to (0.01, 0.01, 1), which is nearly the unperturbed z
      // axis. The blend shortens the vector, hence the normalisation below.
      if (bNormalIntensity) o.Add("LRP rEyeSpaceNormal, uFPEffectParams.w, rEyeSpaceNormal, uFPConstant1.zzwz;\n");
      u += 1;
    }
    Normalise(o, "rEyeSpaceNormal", "rEyeSpaceNormal", bUseNRM);
  }

  if (bFresnel) {
    o.Add("TEMP rFresnelTerm;\n");
    if (bLitNormalMap) {
      // The viewing axis is taken as the constant (0.01, 0.01, 1), not the direction to the pixel.
      // It has to be moved into tangent space here because the mapped normal lives there.
      ToTangentSpace(o, "rTmp0", "uFPConstant1.zzww");
      o.Add("DP3_SAT rFresnelTerm.x, rEyeSpaceNormal, rTmp0;\n");
    } else {
      o.Add("DP3_SAT rFresnelTerm.x, rEyeSpaceNormal, uFPConstant1.zzww;\n");
    }
    o.Add("ADD rFresnelTerm.x, uFPConstant1.w, -rFresnelTerm.x;\n");
    // The term is (1 - N.V) squared: 0 where the surface faces the viewer, 0.25 at N.V = 0.5, and
    // 1 at the silhouette.
    o.Add("POW rFresnelTerm.x, rFresnelTerm.x, uFPConstant1.x;\n");
  }

  if (iLights > 0) {
    o.Add("TEMP   rTmp1;\n");
    o.Add("TEMP   rTmp2;\n");
    o.Add("PARAM  uFPSpecular  = program.local[3];\n");
    if (P > 0) o.Add("TEMP   rTmp4;\n");
    if (bSpecularMap) {
      o.Add("TEMP rSpecularMap;\n");
      if (!bSpecularMapBaseUVs) o.AddF("TEX rSpecularMap, fragment.texcoord[%u], texture[%u], %s;\n", u, u, Target(u));
      else if (bBaseUV) o.AddF("TEX rSpecularMap, rBaseUV, texture[%u], %s;\n", u, Target(u));
      else o.AddF("TEX rSpecularMap, fragment.texcoord[%u], texture[%u], %s;\n", 0u, u, Target(u));
      u += 1;
    }
    // rTmp2 accumulates the light. It starts from the vertex colour or from a uniform grey level,
    // so this much remains where no light reaches.
    o.Add(bBaseLighting ? "MOV rTmp2.rgb, vColor;\n" : "MOV rTmp2.rgb, uFPAlphaParams.z;\n");
    for (unsigned int i = 0; i < iLights; ++i) {
      bool const bPoint = i >= D;
      // Directional lights take three parameters each from local 5 (direction, half vector,
      // colour), point lights two each after them (position, colour). With D = 1 and P = 1, light
      // 0 uses 5, 6 and 7, and light 1 uses 8 and 9. The half vector's slot stays reserved without
      // specular. The code that uploads the parameters must follow the same layout.
      unsigned int const iColorParameter = bPoint ? 6 + 3 * D + 2 * (i - D) : 7 + 3 * i;
      if (!bPoint) {
        o.AddF("PARAM  uFPLight%uDir  = program.local[%u];\n", i, 5 + 3 * i);
        char aDirection[32];
        std::snprintf(aDirection, sizeof(aDirection), "uFPLight%uDir", i);
        if (bNormalMap) {
          ToTangentSpace(o, "rTmp0", aDirection);
          // For both kinds of light, rTmp0.y holds the diffuse factor and rTmp0.z the specular
          // one; the shared code after the branch relies on this.
          o.Add("DP3_SAT rTmp0.y, rEyeSpaceNormal, rTmp0;\n");
        } else {
          o.AddF("DP3_SAT rTmp0.y, rEyeSpaceNormal, %s;\n", aDirection);
        }
        if (bSpecular) {
          o.AddF("PARAM  uFPLight%uHalf = program.local[%u];\n", i, 6 + 3 * i);
          if (bNormalMap) {
            char aHalf[32];
            std::snprintf(aHalf, sizeof(aHalf), "uFPLight%uHalf", i);
            ToTangentSpace(o, "rHalf", aHalf);
            o.Add("DP3_SAT rTmp0.z, rEyeSpaceNormal, rHalf;\n");
          } else {
            o.AddF("DP3_SAT rTmp0.z, rEyeSpaceNormal, uFPLight%uHalf;\n", i);
          }
          o.Add("POW     rTmp0.z, rTmp0.z, uFPSpecular.w;\n");
        }
      } else {
        o.AddF("PARAM  uFPLight%uPos  = program.local[%u];\n", i, 5 + 3 * D + 2 * (i - D));
        // L = normalise(position - eye position), keeping 1/d in rTmp4.w.
        o.AddF("SUB rTmp4.xyz, uFPLight%uPos, vEyePos;\n", i);
        o.Add("DP3 rTmp4.w, rTmp4, rTmp4;\n");
        o.Add("RSQ rTmp4.w, rTmp4.w;\n");
        o.Add("MUL rTmp4.xyz, rTmp4, rTmp4.w;\n");
        if (bNormalMap) {
          ToTangentSpace(o, "rTmp0", "rTmp4");
          o.Add("DP3_SAT rTmp0.y, rEyeSpaceNormal, rTmp0;\n");
        } else {
          o.Add("DP3_SAT rTmp0.y, rEyeSpaceNormal, rTmp4;\n");
        }
        if (bSpecular) {
          o.Add("DP3 rHalf.w, vEyePos, vEyePos;\n");
          o.Add("RSQ rHalf.w, rHalf.w;\n");
          // The eye is the origin, so -vEyePos scaled to unit length points to the viewer. Adding
          // L and normalising gives the half vector.
          o.Add("MAD rHalf.xyz, -vEyePos, rHalf.w, rTmp4;\n");
          o.Add("DP3 rHalf.w, rHalf, rHalf;\n");
          o.Add("RSQ rHalf.w, rHalf.w;\n");
          o.Add("MUL rHalf.xyz, rHalf, rHalf.w;\n");
          if (bNormalMap) {
            // rTmp1 is free as scratch here, since the light's colour product is written to it
            // only afterwards.
            ToTangentSpace(o, "rTmp1", "rHalf");
            o.Add("DP3_SAT rTmp0.z, rEyeSpaceNormal, rTmp1;\n");
          } else {
            o.Add("DP3_SAT rTmp0.z, rEyeSpaceNormal, rHalf;\n");
          }
          o.Add("POW     rTmp0.z, rTmp0.z, uFPSpecular.w;\n");
        }
        // Turns 1/d back into d, scales it by the position's w and forms 1 - (d * w)^2, clamped at
        // zero. With w = 0.1, a distance of 5 gives 0.75 and anything from 10 on gives 0. Applying
        // it after the POW keeps the falloff out of the specular exponent.
        o.Add("RCP rTmp4.w, rTmp4.w;\n");
        o.AddF("MUL rTmp4.w, rTmp4.w, uFPLight%uPos.w;\n", i);
        o.Add("MAD_SAT rTmp4.w, -rTmp4.w, rTmp4.w, uFPConstant1.w;\n");
        o.Add("MUL rTmp0, rTmp0, rTmp4.w;\n");
      }
      if (bSharp) {
        // Makes the factors 0 or 1 with a step at 0.01. For point lights this follows the
        // attenuation, so the falloff only moves the edge and does not dim the lit area.
        o.Add("SGE rTmp0.y, rTmp0.y, uFPConstant1.z;\n");
        if (bSpecular) o.Add("SGE rTmp0.z, rTmp0.z, uFPConstant1.z;\n");
      }
      o.AddF("PARAM  uFPLight%uColor = program.local[%u];\n", i, iColorParameter);
      o.AddF("MUL rTmp1, uFPLight%uColor, rTmp0.y;\n", i);
      if (!bSpecular) {
        o.Add("ADD_SAT rTmp2.rgb, rTmp1, rTmp2;\n");
      } else if (!bSpecularMap) {
        // The specular colour is not multiplied by the light's colour, but is added as it stands.
        // Each sum saturates, so the accumulated light cannot exceed 1 before it multiplies the
        // texture.
        o.Add("MAD_SAT rTmp0.rgb, rTmp0.z, uFPSpecular, rTmp1;\n");
        o.Add("ADD_SAT rTmp2.rgb, rTmp0, rTmp2;\n");
      } else {
        o.Add("ADD_SAT rTmp2.rgb, rTmp1, rTmp2;\n");
        // rTmp1 can be reused because the diffuse part has already been added to rTmp2.
        o.Add("MUL     rTmp1.rgb, rSpecularMap, uFPSpecular;\n");
        o.Add("MAD_SAT rTmp2.rgb, rTmp0.z, rTmp1, rTmp2;\n");
      }
    }
    if (bLightMap) o.Add("ADD_SAT rTmp2.rgb, rTmp2, rLightMap;\n");
    o.Add("MUL rOut0.rgb, rOut0, rTmp2;\n");
  } else if (bBaseLighting) {
    if (bLightMap) {
      o.Add("ADD_SAT rTmp0.rgb, vColor, rLightMap;\n");
      o.Add("MUL rOut0.rgb, rOut0, rTmp0;\n");
    } else {
      o.Add("MUL rOut0.rgb, rOut0, vColor;\n");
    }
  }

  if (bFresnel) {
    o.Add("PARAM uFPFresnel = program.local[4];\n");
    // This blend is emitted for any of the three fresnel flags, so uFPFresnel.w must be zero when
    // the colour should stay unchanged.
    o.Add("MUL rTmp0.x, rFresnelTerm.x, uFPFresnel.w;\n");
    o.Add("LRP rOut0.rgb, rTmp0.x, uFPFresnel, rOut0;\n");
  }
  if (T == 7) {
    if (bAlphaMode2) {
      if (bEffectIntensity) o.Add("MUL rOut0.a, rOut0.w, uFPEffectParams.x;\n");
      o.Add("MAD_SAT rOut0.rgb, rOut0.w, rBurstMap, rOut0;\n");
    } else {
      o.Add(bEffectIntensity ? "MAD_SAT rOut0.rgb, uFPEffectParams.x, rBurstMap, rOut0;\n"
                             : "ADD_SAT rOut0.rgb, rBurstMap, rOut0;\n");
    }
  }

  if (bAlphaMode2) {
    // In this mode the texture's alpha has served as the effect mask, so opacity comes from the
    // material parameter alone.
    o.Add("MOV rOut0.a, uFPAlphaParams.a;\n");
    if (bFresnelOpacity) o.Add("LRP rOut0.a, rFresnelTerm.x, uFPAlphaParams.a, uFPConstant1.z;\n");
    if (bFresnelInvOpacity) o.Add("LRP rOut0.a, rFresnelTerm.x, uFPConstant1.z, uFPAlphaParams.a;\n");
  } else {
    o.Add("MUL rOut0.a, rOut0.a, uFPAlphaParams.a;\n");
    // Opacity falls to 0.01 where the surface faces the viewer and reaches its full value at the
    // silhouette; the inverse variant swaps the two ends.
    if (bFresnelOpacity) o.Add("LRP rOut0.a, rFresnelTerm.x, rOut0.a, uFPConstant1.z;\n");
    else if (bFresnelInvOpacity) o.Add("LRP rOut0.a, rFresnelTerm.x, uFPConstant1.z, rOut0.a;\n");
  }

  if (bAlphaTest) {
    o.Add("TEMP rTmpAT;\n");
    o.Add("SUB  rTmpAT.a, rOut0.a, uFPAlphaParams.x;\n");
    // KIL discards the pixel when the operand is negative, so alpha equal to the reference
    // survives. The .a suffix is needed because the other components of rTmpAT are never written.
    o.Add("KIL  rTmpAT.a;\n");
  }

  bool const bProgramFog = bFog && !bGL;
  if (T == 9) {
    // Doubling comes before the overlay blend, so the overlay shows at its authored brightness,
    // unlit. Saturating first keeps the blend from starting with values above 1.
    o.Add("MUL_SAT rOut0.rgb, rOut0, uFPConstant1.x;\n");
    o.Add(bProgramFog ? "LRP     rOut0.rgb, rOut0.a, rOut0, rOverlayMap;\n" : "LRP  rOut0.rgb, rOut0.a, rOut0, rOverlayMap;\n");
  } else {
    // With fog computed below, the colour must be clamped first; otherwise an overbright 1.6 would
    // enter the fog blend and fade too late.
    o.Add(bProgramFog ? "MUL_SAT rOut0.rgb, rOut0, uFPConstant1.x;\n" : "MUL rOut0.rgb, rOut0, uFPConstant1.x;\n");
  }
  if (bProgramFog) {
    // The factor is 2^(-coordinate * w), so w has to be scaled for base two. A product of 1 gives
    // 0.5, half surface colour and half fog colour. Only rgb is blended; alpha keeps its value.
    o.Add("MUL     rTmp0.x, vFogCoord.x, uFPFogParams.w;\n");
    o.Add("EX2_SAT rTmp0.x, -rTmp0.x;\n");
    o.Add("LRP     rOut0.rgb, rTmp0.x, rOut0, uFPFogParams;\n");
  }
  o.Add("MOV result.color, rOut0;\n");
  o.Add("END");
  return o.GetText();
}

}  // namespace Veldra::EngineCore
