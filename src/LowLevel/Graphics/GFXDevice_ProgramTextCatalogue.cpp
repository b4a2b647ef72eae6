// The device's catalogue of hand-written ARB programs, by number: full-screen effect filters, 2D
// drawing, particles and trails, and the programs of shadows, grass and the ocean. A fragment entry
// that samples a rectangle texture exists only on a device with texture rectangles, and the large
// ones only where the fragment programs can hold them; otherwise the entry answers no text.
//
// The shadow receivers (30 to 43) are generated (GFXDevice_ProgramTextShadow.cpp): their rows hold
// only their availability, and they also need the driver's shadow sampling in fragment programs.
// The long entries are written with the drawing that uses them (grass, the ocean's pair, the
// velocity blur); ambient occlusion and the depth outline, which no pass of the device draws, come
// last, before the table.

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

namespace {

char const kEmptyFragmentProgram[] = "!!ARBfp1.0\n";

// 1 and 2: seven texture coordinates for a 7-tap filter, shifted by -z, -y, -x, 0, x, y, z of local 0
// along one axis of the scaled coordinate.
#define VOX_TAP_VERTEX_PROGRAM(AXIS)                     \
  "!!ARBvp1.0\n"                                         \
  "PARAM uMVP[4] = { state.matrix.mvp };\n"              \
  "PARAM uOffsets = program.local[0];\n"                 \
  "PARAM uScale = program.local[1];\n"                   \
  "TEMP rCoord;\n"                                       \
  "TEMP rTap;\n"                                         \
  "DP4 result.position.x, uMVP[0], vertex.position;\n"   \
  "DP4 result.position.y, uMVP[1], vertex.position;\n"   \
  "DP4 result.position.z, uMVP[2], vertex.position;\n"   \
  "DP4 result.position.w, uMVP[3], vertex.position;\n"   \
  "MOV rCoord, vertex.texcoord[0];\n"                    \
  "MUL rCoord.xy, rCoord, uScale;\n"                     \
  "MOV rTap, rCoord;\n"                                  \
  "SUB rTap." AXIS ", rCoord, uOffsets.z;\n"             \
  "MOV result.texcoord[0], rTap;\n"                      \
  "SUB rTap." AXIS ", rCoord, uOffsets.y;\n"             \
  "MOV result.texcoord[1], rTap;\n"                      \
  "SUB rTap." AXIS ", rCoord, uOffsets.x;\n"             \
  "MOV result.texcoord[2], rTap;\n"                      \
  "MOV result.texcoord[3], rCoord;\n"                    \
  "ADD rTap." AXIS ", rCoord, uOffsets.x;\n"             \
  "MOV result.texcoord[4], rTap;\n"                      \
  "ADD rTap." AXIS ", rCoord, uOffsets.y;\n"             \
  "MOV result.texcoord[5], rTap;\n"                      \
  "ADD rTap." AXIS ", rCoord, uOffsets.z;\n"             \
  "MOV result.texcoord[6], rTap;\n"                      \
  "END"

#define VOX_MVP_TRANSFORM                                 \
  "PARAM uMVP[4] = { state.matrix.mvp };\n"               \
  "DP4 result.position.x, uMVP[0], vertex.position;\n"    \
  "DP4 result.position.y, uMVP[1], vertex.position;\n"    \
  "DP4 result.position.z, uMVP[2], vertex.position;\n"    \
  "DP4 result.position.w, uMVP[3], vertex.position;\n"

char const* const kVertexPrograms[] = {
    // 0: grass swaying in the wind. Local 0 is (time, amplitude, 0, 1), locals 1 and 2 the series of
    // sine and cosine; the angles are brought into [-pi, pi) first. The top corners (second texture
    // coordinate 1) move by amplitude x cos(x + t) sin(z + t) (first coordinate 1) or
    // sin(x + t) cos(z + t) (first coordinate 0), on all three axes.
    "!!ARBvp1.0\n"
    "PARAM uWind = program.local[0];\n"
    "PARAM uSin = program.local[1];\n"
    "PARAM uCos = program.local[2];\n"
    "PARAM uWrap = { 0.15915494, 0.5, 6.2831855, 3.1415927 };\n"
    "PARAM uMVP[4] = { state.matrix.mvp };\n"
    "TEMP rAngle, rA2, rSin, rCos, rWave, rPos;\n"
    "ADD rAngle.xy, vertex.position.xzzz, uWind.x;\n"
    "MAD rAngle.xy, rAngle, uWrap.x, uWrap.y;\n"
    "FRC rAngle.xy, rAngle;\n"
    "MAD rAngle.xy, rAngle, uWrap.z, -uWrap.w;\n"
    "MUL rA2.xy, rAngle, rAngle;\n"
    "MAD rSin.xy, rA2, uSin.w, uSin.z;\n"
    "MAD rSin.xy, rSin, rA2, uSin.y;\n"
    "MAD rSin.xy, rSin, rA2, uSin.x;\n"
    "MUL rSin.xy, rSin, rAngle;\n"
    "MAD rCos.xy, rA2, uCos.w, uCos.z;\n"
    "MAD rCos.xy, rCos, rA2, uCos.y;\n"
    "MAD rCos.xy, rCos, rA2, uCos.x;\n"
    "MAD rCos.xy, rCos, rA2, uWind.w;\n"
    "MUL rWave.x, rCos.x, rSin.y;\n"
    "MUL rWave.y, rSin.x, rCos.y;\n"
    "SUB rWave.z, rWave.x, rWave.y;\n"
    "MAD rWave.x, rWave.z, vertex.texcoord[0].x, rWave.y;\n"
    "MUL rWave.x, rWave.x, uWind.y;\n"
    "MUL rWave.x, rWave.x, vertex.texcoord[0].y;\n"
    "MOV rPos, vertex.position;\n"
    "ADD rPos.xyz, rPos, rWave.x;\n"
    "DP4 result.position.x, uMVP[0], rPos;\n"
    "DP4 result.position.y, uMVP[1], rPos;\n"
    "DP4 result.position.z, uMVP[2], rPos;\n"
    "DP4 result.position.w, uMVP[3], rPos;\n"
    "MOV result.color, vertex.color;\n"
    "MOV result.texcoord[0], vertex.texcoord[0];\n"
    "END",
    VOX_TAP_VERTEX_PROGRAM("x"),
    VOX_TAP_VERTEX_PROGRAM("y"),
    // 3: the ocean surface. Locals 0 to 3 and 4 to 7 map the position onto the reflection and the
    // refraction images (four coordinates each, the fourth dividing as the view's projection does);
    // local 8 is (the surface's origin, 1 / half the wave amplitude), local 9 the normal and foam
    // map tilings. Both maps are laid in the world, so that they stay with the waves while the grid
    // follows the camera. The fragments get the world position with the height as -1 to 1 of half
    // the amplitude (texture coordinate 4) and the normal (5); a buffer without normals leaves the
    // driver's current normal, (0, 0, 1), and a normal with no upward part is taken as straight up.
    "!!ARBvp1.0\n"
    "PARAM uReflection[4] = { program.local[0..3] };\n"
    "PARAM uRefraction[4] = { program.local[4..7] };\n"
    "PARAM uOrigin = program.local[8];\n"
    "PARAM uTiling = program.local[9];\n"
    "PARAM uUp = { 0.0, 1.0, 0.0, 0.0 };\n"
    "PARAM uMVP[4] = { state.matrix.mvp };\n"
    "TEMP rWorld, rFlat, rTurn;\n"
    "DP4 result.position.x, uMVP[0], vertex.position;\n"
    "DP4 result.position.y, uMVP[1], vertex.position;\n"
    "DP4 result.position.z, uMVP[2], vertex.position;\n"
    "DP4 result.position.w, uMVP[3], vertex.position;\n"
    "DP4 result.texcoord[0].x, uReflection[0], vertex.position;\n"
    "DP4 result.texcoord[0].y, uReflection[1], vertex.position;\n"
    "DP4 result.texcoord[0].z, uReflection[2], vertex.position;\n"
    "DP4 result.texcoord[0].w, uReflection[3], vertex.position;\n"
    "DP4 result.texcoord[1].x, uRefraction[0], vertex.position;\n"
    "DP4 result.texcoord[1].y, uRefraction[1], vertex.position;\n"
    "DP4 result.texcoord[1].z, uRefraction[2], vertex.position;\n"
    "DP4 result.texcoord[1].w, uRefraction[3], vertex.position;\n"
    "ADD rWorld.xyz, vertex.position, uOrigin;\n"
    "MUL rWorld.w, vertex.position.y, uOrigin.w;\n"
    "MUL result.texcoord[2], rWorld.xzyw, uTiling.x;\n"
    "MUL result.texcoord[3], rWorld.xzyw, uTiling.y;\n"
    "MOV result.texcoord[4], rWorld;\n"
    "SGE rFlat.x, uUp.x, vertex.normal.y;\n"
    "SUB rTurn, uUp, vertex.normal;\n"
    "MAD result.texcoord[5], rFlat.x, rTurn, vertex.normal;\n"
    "MOV result.color, vertex.color;\n"
    "END",
    // 4: particles and trails.
    "!!ARBvp1.0\n" VOX_MVP_TRANSFORM
    "MOV result.texcoord[0], vertex.texcoord[0];\n"
    "MOV result.color, vertex.color;\n"
    "END",
    // 5: 2D drawing and full-screen effects: the coordinate scaled and offset, the emissive colour.
    "!!ARBvp1.0\n"
    "PARAM uOffset = program.local[0];\n"
    "PARAM uScale = program.local[1];\n" VOX_MVP_TRANSFORM
    "MAD result.texcoord[0], vertex.texcoord[0], uScale, uOffset;\n"
    "MOV result.color, state.material.emission;\n"
    "END",
    // 6: position only.
    "!!ARBvp1.0\n" VOX_MVP_TRANSFORM "END",
};

#undef VOX_TAP_VERTEX_PROGRAM
#undef VOX_MVP_TRANSFORM

// The sampling target of an entry, as text spliced into its instructions.
#define VOX_2D "2D"
#define VOX_RECT "RECT"

// 0, 1: colour = texel . local 0, alpha = local 0.w.
#define VOX_WEIGHTED_GREY(TARGET)                                \
  "!!ARBfp1.0\n"                                                 \
  "PARAM uWeights = program.local[0];\n"                         \
  "TEMP rTexel;\n"                                               \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"  \
  "DP3 result.color.rgb, rTexel, uWeights;\n"                    \
  "MOV result.color.a, uWeights.w;\n"                            \
  "END"

// 2, 3: the luminance tinted by local 0.
#define VOX_TINTED_MONOCHROME(TARGET)                            \
  "!!ARBfp1.0\n"                                                 \
  "PARAM uTint = program.local[0];\n"                            \
  "PARAM uLuminance = { 0.299, 0.587, 0.114, 0.0 };\n"           \
  "TEMP rTexel;\n"                                               \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"  \
  "DP3 rTexel.x, rTexel, uLuminance;\n"                          \
  "MUL result.color.rgb, rTexel.x, uTint;\n"                     \
  "MOV result.color.a, uTint.w;\n"                               \
  "END"

// 4, 5: contrast around the pivot local 0 by the factors local 1.
#define VOX_CONTRAST(TARGET)                                     \
  "!!ARBfp1.0\n"                                                 \
  "PARAM uPivot = program.local[0];\n"                           \
  "PARAM uFactor = program.local[1];\n"                          \
  "TEMP rTexel;\n"                                               \
  "TEMP rDelta;\n"                                               \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"  \
  "SUB rDelta, rTexel, uPivot;\n"                                \
  "MAD_SAT result.color.rgb, rDelta, uFactor, rTexel;\n"         \
  "MOV result.color.a, 1.0;\n"                                   \
  "END"

// 6, 7: seven taps weighted w, z, y, x, y, z, w of local 0.
#define VOX_BLUR(TARGET)                                                 \
  "!!ARBfp1.0\n"                                                         \
  "PARAM uWeights = program.local[0];\n"                                 \
  "PARAM uAlpha = program.local[1];\n"                                   \
  "TEMP rSum;\n"                                                         \
  "TEMP rTexel;\n"                                                       \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"          \
  "MUL rSum, rTexel, uWeights.w;\n"                                      \
  "TEX rTexel, fragment.texcoord[1], texture[0], " TARGET ";\n"          \
  "MAD rSum, rTexel, uWeights.z, rSum;\n"                                \
  "TEX rTexel, fragment.texcoord[2], texture[0], " TARGET ";\n"          \
  "MAD rSum, rTexel, uWeights.y, rSum;\n"                                \
  "TEX rTexel, fragment.texcoord[3], texture[0], " TARGET ";\n"          \
  "MAD rSum, rTexel, uWeights.x, rSum;\n"                                \
  "TEX rTexel, fragment.texcoord[4], texture[0], " TARGET ";\n"          \
  "MAD rSum, rTexel, uWeights.y, rSum;\n"                                \
  "TEX rTexel, fragment.texcoord[5], texture[0], " TARGET ";\n"          \
  "MAD rSum, rTexel, uWeights.z, rSum;\n"                                \
  "TEX rTexel, fragment.texcoord[6], texture[0], " TARGET ";\n"          \
  "MAD result.color.rgb, rTexel, uWeights.w, rSum;\n"                    \
  "MOV result.color.a, uAlpha.w;\n"                                      \
  "END"

// 8 to 11: textures 0 to 2 read before, at and after the fragment along one axis (offsets local 1
// .x and .z); their differences from the middle, summed and weighted by local 2.x, make the grey;
// where it reaches local 2.y the mask is 1; colour local 2.z - mask, alpha mask x local 0.w.
#define VOX_EDGE_MASK(TARGET, AXIS)                                      \
  "!!ARBfp1.0\n"                                                         \
  "PARAM uAlpha = program.local[0];\n"                                   \
  "PARAM uOffsets = program.local[1];\n"                                 \
  "PARAM uEdge = program.local[2];\n"                                    \
  "TEMP rCoord;\n"                                                       \
  "TEMP rBefore;\n"                                                      \
  "TEMP rMiddle;\n"                                                      \
  "TEMP rAfter;\n"                                                       \
  "MOV rCoord, fragment.texcoord[0];\n"                                  \
  "SUB rCoord." AXIS ", rCoord, uOffsets.x;\n"                           \
  "TEX rBefore, rCoord, texture[0], " TARGET ";\n"                       \
  "TEX rMiddle, fragment.texcoord[0], texture[1], " TARGET ";\n"         \
  "MOV rCoord, fragment.texcoord[0];\n"                                  \
  "ADD rCoord." AXIS ", rCoord, uOffsets.z;\n"                           \
  "TEX rAfter, rCoord, texture[2], " TARGET ";\n"                        \
  "SUB rBefore, rBefore, rMiddle;\n"                                     \
  "SUB rAfter, rAfter, rMiddle;\n"                                       \
  "ABS rBefore, rBefore;\n"                                              \
  "ABS rAfter, rAfter;\n"                                                \
  "ADD rBefore, rBefore, rAfter;\n"                                      \
  "DP3 rBefore.x, rBefore, uEdge.x;\n"                                   \
  "SGE rBefore.x, rBefore.x, uEdge.y;\n"                                 \
  "SUB result.color.rgb, uEdge.z, rBefore.x;\n"                          \
  "MUL result.color.a, rBefore.x, uAlpha.w;\n"                           \
  "END"

// 12, 13: the texel, alpha local 0.w.
#define VOX_BYPASS(TARGET)                                       \
  "!!ARBfp1.0\n"                                                 \
  "PARAM uAlpha = program.local[0];\n"                           \
  "TEMP rTexel;\n"                                               \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"  \
  "MOV result.color.rgb, rTexel;\n"                              \
  "MOV result.color.a, uAlpha.w;\n"                              \
  "END"

// 14, 15: t = lerp(texel . local 1, texel, local 1.w), kept where t >= local 0.x.
#define VOX_HIGH_PASS(TARGET)                                    \
  "!!ARBfp1.0\n"                                                 \
  "PARAM uThreshold = program.local[0];\n"                       \
  "PARAM uWeights = program.local[1];\n"                         \
  "TEMP rTexel;\n"                                               \
  "TEMP rGrey;\n"                                                \
  "TEMP rKeep;\n"                                                \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"  \
  "DP3 rGrey, rTexel, uWeights;\n"                               \
  "LRP rTexel, uWeights.w, rTexel, rGrey;\n"                     \
  "SGE rKeep, rTexel, uThreshold.x;\n"                           \
  "MUL result.color.rgb, rTexel, rKeep;\n"                       \
  "MOV result.color.a, uThreshold.w;\n"                          \
  "END"

// 16 to 19: local 0 x texture 0 + texture 1; a rectangle texture takes its coordinates scaled by
// local 1 (.xy for texture 0, .zw for texture 1), each by its own size.
#define VOX_ADD_MIX(COORD0, TARGET0, COORD1, TARGET1)                    \
  "!!ARBfp1.0\n"                                                         \
  "PARAM uColor = program.local[0];\n"                                   \
  "PARAM uScale = program.local[1];\n"                                   \
  "TEMP rCoord;\n"                                                       \
  "TEMP rFirst;\n"                                                       \
  "TEMP rSecond;\n" COORD0 "TEX rFirst, rCoord, texture[0], " TARGET0 ";\n" COORD1 \
  "TEX rSecond, rCoord, texture[1], " TARGET1 ";\n"                      \
  "MAD result.color.rgb, uColor, rFirst, rSecond;\n"                     \
  "MOV result.color.a, uColor.w;\n"                                      \
  "END"
#define VOX_COORD_PLAIN "MOV rCoord, fragment.texcoord[0];\n"
#define VOX_COORD_SCALED0 "MUL rCoord, fragment.texcoord[0], uScale;\n"
#define VOX_COORD_SCALED1 "MUL rCoord, fragment.texcoord[0], uScale.zwxy;\n"

// 20 to 23: the colour of texture 0 blended by the linear depth of texture 1; a rectangle texture
// takes its coordinates scaled by its size (local 2: .xy for texture 0, .zw for texture 1).
#define VOX_DEPTH_BLEND(COORD0, TARGET0, COORD1, TARGET1)                \
  "!!ARBfp1.0\n"                                                         \
  "PARAM uNear = program.local[0];\n"                                    \
  "PARAM uFar = program.local[1];\n"                                     \
  "PARAM uScale = program.local[2];\n"                                   \
  "PARAM uDepth = program.local[3];\n"                                   \
  "TEMP rCoord;\n"                                                       \
  "TEMP rColor;\n"                                                       \
  "TEMP rDepth;\n"                                                       \
  "TEMP rTerm;\n" COORD0 "TEX rColor, rCoord, texture[0], " TARGET0 ";\n" COORD1 \
  "TEX rDepth, rCoord, texture[1], " TARGET1 ";\n"                      \
  "MAD rDepth.x, rDepth.x, uDepth.y, uDepth.x;\n"                        \
  "RCP rDepth.x, rDepth.x;\n"                                            \
  "MUL rDepth.x, rDepth.x, uDepth.z;\n"                                  \
  "MUL_SAT rTerm.x, rDepth.x, uNear.x;\n"                                \
  "SUB_SAT rTerm.y, rDepth.x, uFar.y;\n"                                 \
  "SUB rTerm.z, uFar.z, rTerm.x;\n"                                      \
  "MAD_SAT rTerm.z, rTerm.y, uFar.x, rTerm.z;\n"                         \
  "MOV result.color.rgb, rColor;\n"                                      \
  "MUL result.color.a, rTerm.z, uNear.w;\n"                              \
  "END"

// 28, 29: the texture sampled where a wave moves each coordinate: u, v = coordinate x local 0.xy +
// local 0.z; the move (cos u + sin v, sin u + cos v) faded toward the edges by 1 - |2c - 1| and
// scaled by local 0.w / (10 x local 1.w); a rectangle texture takes the coordinate in texels
// (local 2.xy).
#define VOX_DISTORTION(TARGET, TO_TEXELS)                              \
  "!!ARBfp1.0\n"                                                         \
  "PARAM uWave = program.local[0];\n"                                    \
  "PARAM uConst = program.local[1];\n"                                   \
  "PARAM uSize = program.local[2];\n"                                    \
  "TEMP rCoord;\n"                                                       \
  "TEMP rArg;\n"                                                         \
  "TEMP rWave;\n"                                                        \
  "TEMP rMove;\n"                                                        \
  "TEMP rFade;\n"                                                        \
  "MOV rCoord, fragment.texcoord[0];\n"                                  \
  "MAD rArg, rCoord, uWave, uWave.z;\n"                                  \
  "COS rWave.x, rArg.x;\n"                                               \
  "SIN rWave.y, rArg.y;\n"                                               \
  "SIN rWave.z, rArg.x;\n"                                               \
  "COS rWave.w, rArg.y;\n"                                               \
  "ADD rMove.x, rWave.x, rWave.y;\n"                                     \
  "ADD rMove.y, rWave.z, rWave.w;\n"                                     \
  "MAD rFade, rCoord, uConst.x, uConst.y;\n"                             \
  "ABS rFade, rFade;\n"                                                  \
  "SUB rFade, uConst.z, rFade;\n"                                        \
  "MUL rMove, rMove, rFade;\n"                                           \
  "RCP rFade.x, uConst.w;\n"                                             \
  "MUL rFade.x, rFade.x, 0.1;\n"                                         \
  "MUL rFade.x, rFade.x, uWave.w;\n"                                     \
  "MAD rCoord.xy, rMove, rFade.x, rCoord;\n" TO_TEXELS                   \
  "TEX result.color, rCoord, texture[0], " TARGET ";\n"                 \
  "END"

// 49, 50: texel x 2 (alpha x 1) x vertex colour, saturated.
#define VOX_TEXTURED(TARGET)                                     \
  "!!ARBfp1.0\n"                                                 \
  "PARAM uDouble = { 2.0, 2.0, 2.0, 1.0 };\n"                    \
  "TEMP rTexel;\n"                                               \
  "TEX rTexel, fragment.texcoord[0], texture[0], " TARGET ";\n"  \
  "MUL rTexel, rTexel, uDouble;\n"                               \
  "MUL_SAT result.color, rTexel, fragment.color;\n"              \
  "END"

// 48: the ocean, from vertex program 3's coordinates. The normal map's texel (z and x slopes, up,
// each as 0.5 + v / 2) moves the reflection and refraction coordinates by the noise scales (local
// 3 .x, .y) and tilts the normal; a texel with no upward part means the stage has no map and moves
// nothing. The reflection, tinted by the reflection colour (local 1), covers the refraction, tinted
// by the vertex colour, by Fresnel: (1 - |n . v|) ^ power + bias (local 2 .x, .y), plus the distance
// over the full-reflection distance (local 2.z; local 0 is the eye), saturated. Foam (texture 3)
// whitens the crests: its texel x the height above the mean, as a share of half the amplitude.
char const kOceanProgram[] =
    "!!ARBfp1.0\n"
    "PARAM uEye = program.local[0];\n"
    "PARAM uColour = program.local[1];\n"
    "PARAM uFresnel = program.local[2];\n"
    "PARAM uNoise = program.local[3];\n"
    "PARAM uConst = { 2.0, 1.0, 0.5, 0.000001 };\n"
    "TEMP rBump;\n"
    "TEMP rCoord;\n"
    "TEMP rReflection;\n"
    "TEMP rRefraction;\n"
    "TEMP rNormal;\n"
    "TEMP rView;\n"
    "TEMP rTerm;\n"
    "TEMP rFoam;\n"
    "TEX rBump, fragment.texcoord[2], texture[2], 2D;\n"
    "SGE rTerm.x, rBump.z, uConst.z;\n"
    "MAD rBump.xy, rBump, uConst.x, -uConst.y;\n"
    "MUL rBump.xy, rBump, rTerm.x;\n"
    // The moves are in the image's frame: the projective coordinates take them times w.
    "MOV rCoord, fragment.texcoord[0];\n"
    "MUL rTerm.y, uNoise.x, rCoord.w;\n"
    "MAD rCoord.xy, rBump, rTerm.y, rCoord;\n"
    "TXP rReflection, rCoord, texture[0], 2D;\n"
    "MOV rCoord, fragment.texcoord[1];\n"
    "MUL rTerm.y, uNoise.y, rCoord.w;\n"
    "MAD rCoord.xy, rBump, rTerm.y, rCoord;\n"
    "TXP rRefraction, rCoord, texture[1], 2D;\n"
    "MOV rNormal, fragment.texcoord[5];\n"
    "SUB rNormal.x, rNormal.x, rBump.y;\n"
    "SUB rNormal.z, rNormal.z, rBump.x;\n"
    "DP3 rTerm.w, rNormal, rNormal;\n"
    "RSQ rTerm.w, rTerm.w;\n"
    "MUL rNormal.xyz, rNormal, rTerm.w;\n"
    "SUB rView.xyz, uEye, fragment.texcoord[4];\n"
    "DP3 rTerm.w, rView, rView;\n"
    "MAX rTerm.w, rTerm.w, uConst.w;\n"
    "RSQ rTerm.z, rTerm.w;\n"
    "MUL rView.xyz, rView, rTerm.z;\n"
    "MUL rTerm.w, rTerm.w, rTerm.z;\n"
    "DP3 rTerm.x, rNormal, rView;\n"
    "ABS rTerm.x, rTerm.x;\n"
    "SUB_SAT rTerm.x, uConst.y, rTerm.x;\n"
    "MAX rTerm.x, rTerm.x, uConst.w;\n"
    "POW rTerm.x, rTerm.x, uFresnel.x;\n"
    "ADD_SAT rTerm.x, rTerm.x, uFresnel.y;\n"
    "MAX rTerm.y, uFresnel.z, uConst.w;\n"
    "RCP rTerm.y, rTerm.y;\n"
    "MUL_SAT rTerm.y, rTerm.w, rTerm.y;\n"
    "ADD_SAT rTerm.x, rTerm.x, rTerm.y;\n"
    "MUL rReflection.rgb, rReflection, uColour;\n"
    "MUL rRefraction.rgb, rRefraction, fragment.color;\n"
    "LRP rReflection.rgb, rTerm.x, rReflection, rRefraction;\n"
    "TEX rFoam, fragment.texcoord[3], texture[3], 2D;\n"
    "MOV_SAT rTerm.z, fragment.texcoord[4].w;\n"
    "MUL rTerm.z, rTerm.z, rFoam.x;\n"
    "LRP result.color.rgb, rTerm.z, uConst.y, rReflection;\n"
    "MOV result.color.a, uConst.y;\n"
    "END";

// 24 to 27: each pixel's position rebuilt from its depth through the inverse current view-projection
// (locals 6 to 9, one row each), projected with the previous one (locals 2 to 5); the picture is
// then averaged along the way the pixel moved on screen, eight taps from the pixel toward where it
// was, nearest weighted most. A rectangle texture takes its coordinate in its own texels (local 0:
// colour .xy, depth .zw), a 2D one as it comes. Local 1 is (strength x 0.5 / 7, 0.5, 1, 2).
#define VOX_VELOCITY_TAP(TARGET, WEIGHT)                 \
  "ADD rTap.xy, rTap, rStep;\n"                          \
  "TEX rTexel, rTap, texture[0], " TARGET ";\n"          \
  "MAD rSum, rTexel, " WEIGHT ", rSum;\n"
#define VOX_VELOCITY_DEPTH_PLAIN "MOV rTap, rCoord;\n"
#define VOX_VELOCITY_DEPTH_TEXELS "MUL rTap, rCoord, uSize.zwzw;\n"
#define VOX_VELOCITY_COLOR_PLAIN "MOV rTap.xy, rCoord;\n"
#define VOX_VELOCITY_COLOR_TEXELS "MUL rStep.xy, rStep, uSize;\nMUL rTap.xy, rCoord, uSize;\n"
#define VOX_VELOCITY_BLUR(COLOR_COORD, COLOR_TARGET, DEPTH_COORD, DEPTH_TARGET)                             \
  "!!ARBfp1.0\n"                                                                                           \
  "PARAM uSize = program.local[0];\n"                                                                      \
  "PARAM uBlur = program.local[1];\n"                                                                      \
  "PARAM uPrevious[4] = { program.local[2..5] };\n"                                                        \
  "PARAM uInverse[4] = { program.local[6..9] };\n"                                                         \
  "PARAM uNear = { 0.285, 0.213, 0.160, 0.120 };\n"                                                        \
  "PARAM uFar = { 0.089, 0.067, 0.044, 0.022 };\n"                                                         \
  "TEMP rCoord;\n"                                                                                         \
  "TEMP rPos;\n"                                                                                           \
  "TEMP rWorld;\n"                                                                                         \
  "TEMP rThen;\n"                                                                                          \
  "TEMP rStep;\n"                                                                                          \
  "TEMP rTap;\n"                                                                                           \
  "TEMP rTexel;\n"                                                                                         \
  "TEMP rSum;\n"                                                                                           \
  "MOV rCoord, fragment.texcoord[0];\n" DEPTH_COORD "TEX rTexel, rTap, texture[1], " DEPTH_TARGET ";\n"  \
  /* The window's -1 to 1 frame, depth included. */                                                       \
  "MAD rPos.xy, rCoord, uBlur.w, -uBlur.z;\n"                                                              \
  "MAD rPos.z, rTexel.x, uBlur.w, -uBlur.z;\n"                                                             \
  "MOV rPos.w, uBlur.z;\n"                                                                                 \
  "DP4 rWorld.x, rPos, uInverse[0];\n"                                                                     \
  "DP4 rWorld.y, rPos, uInverse[1];\n"                                                                     \
  "DP4 rWorld.z, rPos, uInverse[2];\n"                                                                     \
  "DP4 rWorld.w, rPos, uInverse[3];\n"                                                                     \
  /* Homogeneous all the way: the previous projection's divide takes the world's w with it. */            \
  "DP4 rThen.x, rWorld, uPrevious[0];\n"                                                                   \
  "DP4 rThen.y, rWorld, uPrevious[1];\n"                                                                   \
  "DP4 rThen.w, rWorld, uPrevious[3];\n"                                                                   \
  "RCP rThen.w, rThen.w;\n"                                                                                \
  "MUL rThen.xy, rThen, rThen.w;\n"                                                                        \
  "SUB rStep.xy, rThen, rPos;\n"                                                                           \
  "MUL rStep.xy, rStep, uBlur.y;\n"                                                                        \
  "MUL rStep.xy, rStep, uBlur.x;\n" COLOR_COORD "TEX rTexel, rTap, texture[0], " COLOR_TARGET ";\n"      \
  "MUL rSum, rTexel, uNear.x;\n" VOX_VELOCITY_TAP(COLOR_TARGET, "uNear.y")                                 \
  VOX_VELOCITY_TAP(COLOR_TARGET, "uNear.z") VOX_VELOCITY_TAP(COLOR_TARGET, "uNear.w")                      \
  VOX_VELOCITY_TAP(COLOR_TARGET, "uFar.x") VOX_VELOCITY_TAP(COLOR_TARGET, "uFar.y")                        \
  VOX_VELOCITY_TAP(COLOR_TARGET, "uFar.z") VOX_VELOCITY_TAP(COLOR_TARGET, "uFar.w")                        \
  "MOV result.color, rSum;\n"                                                                              \
  "END"

// 45 and 47 read one depth texture, a rectangle addressed in texels (the pass's coordinate scale
// makes the quad's 0 to 1 coordinates texels), and make each depth linear as the depth blend does:
// local 2.z / (depth x local 2.y + local 2.x). All their sample coordinates are made before the
// first sample, so that the samples form one texture indirection; each sample's first component is
// gathered into a vector of four (a masked sample would keep the texel's own component there).
// Locals: 0 the colour, its alpha the strength; 1 (sampling radius in texels, then as each program
// says).
#define VOX_LINEAR_DEPTH(REG)                   \
  "MAD " REG ", " REG ", uDepth.y, uDepth.x;\n" \
  "RCP " REG ".x, " REG ".x;\n"                 \
  "RCP " REG ".y, " REG ".y;\n"                 \
  "RCP " REG ".z, " REG ".z;\n"                 \
  "RCP " REG ".w, " REG ".w;\n"                 \
  "MUL " REG ", " REG ", uDepth.z;\n"

// 45: ambient occlusion. Twelve samples in six opposite pairs, along directions 30 degrees apart at
// radii of a half to the whole of local 1.x. A pair whose two depths lie on average nearer than the
// pixel's has the pixel in a hollow, a crease: it darkens by that difference times local 1.y,
// saturated. A flat surface, tilted or not, gives pairs that cancel; a pair with a sample more than
// local 1.z nearer or farther than the pixel reaches across an object's edge and counts nothing, so
// that outlines get no halo. Alpha = the mean of the six pairs x local 0.w.
char const kAmbientOcclusionProgram[] =
    "!!ARBfp1.0\n"
    "PARAM uColour = program.local[0];\n"
    "PARAM uRange = program.local[1];\n"
    "PARAM uDepth = program.local[2];\n"
    "PARAM uDir0 = { 1.0, 0.0, 0.4330127, 0.25 };\n"
    "PARAM uDir1 = { 0.375, 0.6495191, 0.0, 1.0 };\n"
    "PARAM uDir2 = { -0.25, 0.4330127, -0.6495191, 0.375 };\n"
    "PARAM uSixth = { 0.16666667, 0.16666667, 0.16666667, 0.16666667 };\n"
    "TEMP rStep, rC0, rC1, rC2, rC3, rC4, rC5;\n"
    "TEMP rDepth, rTexel, rPlus, rMinus, rSide, rPair, rValid;\n"
    "MUL rStep, uDir0, uRange.x;\n"
    "ADD rC0, fragment.texcoord[0].xyxy, rStep;\n"
    "SUB rC1, fragment.texcoord[0].xyxy, rStep;\n"
    "MUL rStep, uDir1, uRange.x;\n"
    "ADD rC2, fragment.texcoord[0].xyxy, rStep;\n"
    "SUB rC3, fragment.texcoord[0].xyxy, rStep;\n"
    "MUL rStep, uDir2, uRange.x;\n"
    "ADD rC4, fragment.texcoord[0].xyxy, rStep;\n"
    "SUB rC5, fragment.texcoord[0].xyxy, rStep;\n"
    "TEX rDepth, fragment.texcoord[0], texture[0], RECT;\n"
    "TEX rTexel, rC0, texture[0], RECT;\n"
    "MOV rPlus.x, rTexel.x;\n"
    "TEX rTexel, rC0.zwzw, texture[0], RECT;\n"
    "MOV rPlus.y, rTexel.x;\n"
    "TEX rTexel, rC2, texture[0], RECT;\n"
    "MOV rPlus.z, rTexel.x;\n"
    "TEX rTexel, rC2.zwzw, texture[0], RECT;\n"
    "MOV rPlus.w, rTexel.x;\n"
    "TEX rTexel, rC1, texture[0], RECT;\n"
    "MOV rMinus.x, rTexel.x;\n"
    "TEX rTexel, rC1.zwzw, texture[0], RECT;\n"
    "MOV rMinus.y, rTexel.x;\n"
    "TEX rTexel, rC3, texture[0], RECT;\n"
    "MOV rMinus.z, rTexel.x;\n"
    "TEX rTexel, rC3.zwzw, texture[0], RECT;\n"
    "MOV rMinus.w, rTexel.x;\n"
    "TEX rTexel, rC4, texture[0], RECT;\n"
    "MOV rSide.x, rTexel.x;\n"
    "TEX rTexel, rC4.zwzw, texture[0], RECT;\n"
    "MOV rSide.y, rTexel.x;\n"
    "TEX rTexel, rC5, texture[0], RECT;\n"
    "MOV rSide.z, rTexel.x;\n"
    "TEX rTexel, rC5.zwzw, texture[0], RECT;\n"
    "MOV rSide.w, rTexel.x;\n"
    VOX_LINEAR_DEPTH("rDepth") VOX_LINEAR_DEPTH("rPlus") VOX_LINEAR_DEPTH("rMinus") VOX_LINEAR_DEPTH("rSide")
    // How much nearer than the pixel each sample lies.
    "SUB rPlus, rDepth.x, rPlus;\n"
    "SUB rMinus, rDepth.x, rMinus;\n"
    "SUB rSide, rDepth.x, rSide;\n"
    "ADD rPair, rPlus, rMinus;\n"
    "MUL_SAT rPair, rPair, uRange.y;\n"
    "ABS rPlus, rPlus;\n"
    "ABS rMinus, rMinus;\n"
    "MAX rValid, rPlus, rMinus;\n"
    "SLT rValid, rValid, uRange.z;\n"
    "MUL rPair, rPair, rValid;\n"
    "DP4 rDepth.y, rPair, uSixth;\n"
    // The last two pairs: .xy against .zw.
    "ADD rPair.xy, rSide, rSide.zwzw;\n"
    "MUL_SAT rPair.xy, rPair, uRange.y;\n"
    "ABS rSide, rSide;\n"
    "MAX rValid.xy, rSide, rSide.zwzw;\n"
    "SLT rValid.xy, rValid, uRange.z;\n"
    "MUL rPair.xy, rPair, rValid;\n"
    "ADD rPair.x, rPair.x, rPair.y;\n"
    "MAD rDepth.y, rPair.x, uSixth.x, rDepth.y;\n"
    "MOV result.color.rgb, uColour;\n"
    "MUL result.color.a, rDepth.y, uColour.w;\n"
    "END";

// 47: the depth outline. The eight neighbours of the pixel at local 1.x texels (its square's sides
// and corners); where one of them lies farther than the pixel by at least local 1.y, the pixel is on
// the near side of a depth edge and takes the outline colour with alpha local 0.w; elsewhere alpha
// is 0.
char const kDepthOutlineProgram[] =
    "!!ARBfp1.0\n"
    "PARAM uColour = program.local[0];\n"
    "PARAM uRange = program.local[1];\n"
    "PARAM uDepth = program.local[2];\n"
    "PARAM uSides = { 1.0, 0.0, 0.0, 1.0 };\n"
    "PARAM uCorners = { 1.0, 1.0, 1.0, -1.0 };\n"
    "TEMP rStep, rC0, rC1, rC2, rC3;\n"
    "TEMP rDepth, rTexel, rSides, rCorners;\n"
    "MUL rStep, uSides, uRange.x;\n"
    "ADD rC0, fragment.texcoord[0].xyxy, rStep;\n"
    "SUB rC1, fragment.texcoord[0].xyxy, rStep;\n"
    "MUL rStep, uCorners, uRange.x;\n"
    "ADD rC2, fragment.texcoord[0].xyxy, rStep;\n"
    "SUB rC3, fragment.texcoord[0].xyxy, rStep;\n"
    "TEX rDepth, fragment.texcoord[0], texture[0], RECT;\n"
    "TEX rTexel, rC0, texture[0], RECT;\n"
    "MOV rSides.x, rTexel.x;\n"
    "TEX rTexel, rC0.zwzw, texture[0], RECT;\n"
    "MOV rSides.y, rTexel.x;\n"
    "TEX rTexel, rC1, texture[0], RECT;\n"
    "MOV rSides.z, rTexel.x;\n"
    "TEX rTexel, rC1.zwzw, texture[0], RECT;\n"
    "MOV rSides.w, rTexel.x;\n"
    "TEX rTexel, rC2, texture[0], RECT;\n"
    "MOV rCorners.x, rTexel.x;\n"
    "TEX rTexel, rC2.zwzw, texture[0], RECT;\n"
    "MOV rCorners.y, rTexel.x;\n"
    "TEX rTexel, rC3, texture[0], RECT;\n"
    "MOV rCorners.z, rTexel.x;\n"
    "TEX rTexel, rC3.zwzw, texture[0], RECT;\n"
    "MOV rCorners.w, rTexel.x;\n"
    VOX_LINEAR_DEPTH("rDepth") VOX_LINEAR_DEPTH("rSides") VOX_LINEAR_DEPTH("rCorners")
    // How much farther than the pixel each neighbour lies; the largest decides.
    "SUB rSides, rSides, rDepth.x;\n"
    "SUB rCorners, rCorners, rDepth.x;\n"
    "MAX rSides, rSides, rCorners;\n"
    "MAX rSides.xy, rSides, rSides.zwzw;\n"
    "MAX rSides.x, rSides.x, rSides.y;\n"
    "SGE rSides.x, rSides.x, uRange.y;\n"
    "MOV result.color.rgb, uColour;\n"
    "MUL result.color.a, rSides.x, uColour.w;\n"
    "END";

#undef VOX_LINEAR_DEPTH

enum Availability : unsigned char { kAlways = 0, kRect = 1, kLarge = 2, kRectLarge = 3 };

struct FragmentEntry {
  char const* pText;
  unsigned char iAvailability;
};

// The entry's text is generated (GFXDevice_ProgramTextShadow.cpp), on devices with shadow sampling.
constexpr char const* kShadowReceiver = nullptr;

FragmentEntry const kFragmentPrograms[] = {
    {VOX_WEIGHTED_GREY(VOX_2D), kAlways},
    {VOX_WEIGHTED_GREY(VOX_RECT), kRect},
    {VOX_TINTED_MONOCHROME(VOX_2D), kAlways},
    {VOX_TINTED_MONOCHROME(VOX_RECT), kRect},
    {VOX_CONTRAST(VOX_2D), kAlways},
    {VOX_CONTRAST(VOX_RECT), kRect},
    {VOX_BLUR(VOX_2D), kAlways},
    {VOX_BLUR(VOX_RECT), kRect},
    {VOX_EDGE_MASK(VOX_2D, "x"), kAlways},
    {VOX_EDGE_MASK(VOX_RECT, "x"), kRect},
    {VOX_EDGE_MASK(VOX_2D, "y"), kAlways},
    {VOX_EDGE_MASK(VOX_RECT, "y"), kRect},
    {VOX_BYPASS(VOX_2D), kAlways},
    {VOX_BYPASS(VOX_RECT), kRect},
    {VOX_HIGH_PASS(VOX_2D), kAlways},
    {VOX_HIGH_PASS(VOX_RECT), kRect},
    {VOX_ADD_MIX(VOX_COORD_PLAIN, VOX_2D, VOX_COORD_PLAIN, VOX_2D), kAlways},
    {VOX_ADD_MIX(VOX_COORD_SCALED0, VOX_RECT, VOX_COORD_PLAIN, VOX_2D), kRect},
    {VOX_ADD_MIX(VOX_COORD_PLAIN, VOX_2D, VOX_COORD_SCALED1, VOX_RECT), kRect},
    {VOX_ADD_MIX(VOX_COORD_SCALED0, VOX_RECT, VOX_COORD_SCALED1, VOX_RECT), kRect},
    {VOX_DEPTH_BLEND(VOX_COORD_PLAIN, VOX_2D, VOX_COORD_PLAIN, VOX_2D), kAlways},
    {VOX_DEPTH_BLEND(VOX_COORD_SCALED0, VOX_RECT, VOX_COORD_PLAIN, VOX_2D), kRect},
    {VOX_DEPTH_BLEND(VOX_COORD_PLAIN, VOX_2D, VOX_COORD_SCALED1, VOX_RECT), kRect},
    {VOX_DEPTH_BLEND(VOX_COORD_SCALED0, VOX_RECT, VOX_COORD_SCALED1, VOX_RECT), kRect},
    {VOX_VELOCITY_BLUR(VOX_VELOCITY_COLOR_PLAIN, VOX_2D, VOX_VELOCITY_DEPTH_PLAIN, VOX_2D), kLarge},  // 24 to 27
    {VOX_VELOCITY_BLUR(VOX_VELOCITY_COLOR_TEXELS, VOX_RECT, VOX_VELOCITY_DEPTH_PLAIN, VOX_2D), kRectLarge},
    {VOX_VELOCITY_BLUR(VOX_VELOCITY_COLOR_PLAIN, VOX_2D, VOX_VELOCITY_DEPTH_TEXELS, VOX_RECT), kRectLarge},
    {VOX_VELOCITY_BLUR(VOX_VELOCITY_COLOR_TEXELS, VOX_RECT, VOX_VELOCITY_DEPTH_TEXELS, VOX_RECT), kRectLarge},
    {VOX_DISTORTION(VOX_2D, ""), kAlways},  // 28, 29
    {VOX_DISTORTION(VOX_RECT, "MUL rCoord.xy, rCoord, uSize;\n"), kRect},
    {kShadowReceiver, kAlways},  // 30 to 34: shadow receiving
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kLarge},  // 35, 36: filtered shadow receiving
    {kShadowReceiver, kLarge},
    {kShadowReceiver, kAlways},  // 37 to 43: shadow receiving attenuated by the normal
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kAlways},
    {kShadowReceiver, kLarge},
    {kShadowReceiver, kLarge},
    {kEmptyFragmentProgram, kLarge},      // 44
    {kAmbientOcclusionProgram, kRectLarge},  // 45: ambient occlusion
    {kEmptyFragmentProgram, kLarge},      // 46
    {kDepthOutlineProgram, kRectLarge},  // 47: depth outline
    {kOceanProgram, kAlways},             // 48: the ocean
    {VOX_TEXTURED(VOX_2D), kAlways},
    {VOX_TEXTURED(VOX_RECT), kRect},
    {"!!ARBfp1.0\n"
     "MOV result.color, fragment.color;\n"
     "END",
     kAlways},
    {"!!ARBfp1.0\n"
     "PARAM uDouble = { 2.0, 2.0, 2.0, 1.0 };\n"
     "MUL_SAT result.color, fragment.color, uDouble;\n"
     "END",
     kAlways},
    {"!!ARBfp1.0\n"
     "MOV result.color, { 0.0, 0.0, 0.0, 1.0 };\n"
     "END",
     kAlways},
};

static_assert(sizeof(kVertexPrograms) / sizeof(kVertexPrograms[0]) == 7, "vertex entries 0 to 6");
static_assert(sizeof(kFragmentPrograms) / sizeof(kFragmentPrograms[0]) == 54, "fragment entries 0 to 53");

}  // namespace

char const* GFXDevice::GenSpecialVertexProgramString_ARBVP(unsigned int iNumber) const {
  return iNumber < 7 ? kVertexPrograms[iNumber] : "";
}

char const* GFXDevice::GenSpecialFragmentProgramString_ARBFP(unsigned int iNumber) const {
  if (iNumber >= 54) return "";
  FragmentEntry const& oEntry = kFragmentPrograms[iNumber];
  if ((oEntry.iAvailability & kRect) && !oCaps.Has(Caps::kRectangleTextures)) return nullptr;
  if ((oEntry.iAvailability & kLarge) &&
      (oCaps.oFragmentProgram.iAluInstructions < 128 || oCaps.oFragmentProgram.iTexInstructions < 16 ||
       oCaps.iVersion < 14)) {
    return nullptr;
  }
  if (oEntry.pText == kShadowReceiver) {
    return oCaps.Has(Caps::kFragmentProgramShadows) ? GenShadowFragmentProgramString_ARBFP(iNumber) : nullptr;
  }
  return oEntry.pText;
}

}  // namespace Veldra::EngineCore
