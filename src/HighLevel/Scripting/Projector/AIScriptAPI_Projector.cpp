/*
 * Exposes a projector's colour, opacity, view angle, clip distances, map and map movie to Lua.
 * Each callback resolves the object handle in argument 1 to its projector attributes, reads the
 * other arguments from fixed stack positions, and sets or pushes values; the movie callbacks go
 * one step further, to the movie used as map. Setters without a projector do nothing, and getters
 * then push zeros, so the number of results stays the same. The tables at the end publish the
 * callbacks and map types through the package object.
 */
#include "HighLevel/Scripting/Projector/AIScriptAPI_Projector.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Scripting/Projector/AIScriptAPI_Projector_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore {

AIScriptAPI_Projector AIScriptAPI_Projector::oThePackage;

namespace {

namespace O = ProjectorOperations;
using B = ScriptBinding;
using Projector = ObjectProjectorAttributes;

// The kind asked for must match the cast, since the handle yields an untyped pointer.
Object* ReadObject(lua_State* L, int i) { return static_cast<Object*>(B::ReadHandle(L, i, Handle::kKindObject)); }

// The projector of the object of argument 1; null for any other object.
Projector* ReadProjector(lua_State* L) { return O::GetProjector(ReadObject(L, 1)); }

// Pushes one number and returns the count 1, so a getter can end with this call.
int PushValue(lua_State* L, float f) {
  B::PushNumber(L, f);
  return 1;
}

// The movie of a projector whose map is one.
MOVMovie* ReadMovie(lua_State* L) { return O::GetMapMovie(ReadProjector(L)); }

int SetColor(lua_State* L) {
  // The components are at positions 2 to 4, after the object. The projector is passed on untested,
  // unlike in the setters below.
  O::SetColor(ReadProjector(L), B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  return 0;
}

int GetColor(lua_State* L) {
  Projector const* p = ReadProjector(L);
  // Three zeros, and their count as the return value, so a script's r, g, b are numbers even
  // without a projector.
  if (!p) return B::PushZeros(L, 3);
  GFXColor const o = p->GetColor();
  // The colour holds bytes, which are converted to components before scripts see them. They are
  // pushed red first, as Lua returns them in push order.
  B::PushNumber(L, B::ColorByteToComponent(o.GetR()));
  B::PushNumber(L, B::ColorByteToComponent(o.GetG()));
  B::PushNumber(L, B::ColorByteToComponent(o.GetB()));
  return 3;
}

int SetOpacity(lua_State* L) {
  if (Projector* p = ReadProjector(L)) {
    // Works on a copy of the whole colour and changes only alpha, so setting the opacity keeps
    // red, green and blue.
    GFXColor o = p->GetColor();
    o.SetAF(B::ReadNumber(L, 2));
    p->SetColor(o);
  }
  return 0;
}

int GetOpacity(lua_State* L) {
  Projector const* p = ReadProjector(L);
  // Opacity is the colour's alpha byte, converted in the same way as the components in GetColor.
  return PushValue(L, p ? B::ColorByteToComponent(p->GetColor().GetA()) : 0.0f);
}

int SetFieldOfView(lua_State* L) {
  // Scripts give degrees and the projector keeps radians: 60 becomes about 1.0472. GetFieldOfView
  // applies the inverse factor.
  if (Projector* p = ReadProjector(L)) p->SetPerspFov(B::ReadNumber(L, 2) * B::kDegreesToRadians);
  return 0;
}

int GetFieldOfView(lua_State* L) {
  Projector const* p = ReadProjector(L);
  return PushValue(L, p ? p->GetPerspFov() * B::kRadiansToDegrees : 0.0f);
}

int SetMinClipDistance(lua_State* L) {
  // The distance is passed on as given, with no conversion and no comparison with the maximum
  // here.
  if (Projector* p = ReadProjector(L)) p->SetClipMin(B::ReadNumber(L, 2));
  return 0;
}

int GetMinClipDistance(lua_State* L) {
  Projector const* p = ReadProjector(L);
  return PushValue(L, p ? p->GetClipMin() : 0.0f);
}

int SetMaxClipDistance(lua_State* L) {
  if (Projector* p = ReadProjector(L)) p->SetClipMax(B::ReadNumber(L, 2));
  return 0;
}

int GetMaxClipDistance(lua_State* L) {
  Projector const* p = ReadProjector(L);
  return PushValue(L, p ? p->GetClipMax() : 0.0f);
}

int SetMap(lua_State* L) {
  Projector* p = ReadProjector(L);
  ConstString const sName = B::ReadText(L, 2);
  // The type is cut to its low 8 bits, so 5 stays 5 and 261 would become 5 as well. Name and type
  // are read even when there is no projector.
  O::SetMap(p, String(sName), static_cast<unsigned char>(B::ReadUnsigned(L, 3)));
  return 0;
}

int PlayMapMovie(lua_State* L) {
  // The movie is null when the object is no projector or its map is no movie, and then the call
  // does nothing.
  if (MOVMovie* pMovie = ReadMovie(L)) pMovie->Play();
  return 0;
}

// Stops and rewinds, as games expect of it.
int PauseMapMovie(lua_State* L) {
  if (MOVMovie* pMovie = ReadMovie(L)) pMovie->Stop();
  return 0;
}

// Resumes, as games expect of it.
int StopMapMovie(lua_State* L) {
  if (MOVMovie* pMovie = ReadMovie(L)) pMovie->Play();
  return 0;
}

// Each row joins a script name to its callback, followed by the results and arguments as text.
// Scripts reach a callback by the name, so pauseMapMovie and stopMapMovie must stay on the
// callbacks shown here.
ScriptAPIFunction const kFunctions[] = {
    {"setColor", &SetColor, "", "hObject, nRed, nGreen, nBlue", "", 0},
    {"getColor", &GetColor, "r, g, b", "hObject", "", 0},
    {"setOpacity", &SetOpacity, "", "hObject, nOpacity", "", 0},
    {"getOpacity", &GetOpacity, "nOpacity", "hObject", "", 0},
    {"setFieldOfView", &SetFieldOfView, "", "hObject, nAngle", "", 0},
    {"getFieldOfView", &GetFieldOfView, "nAngle", "hObject", "", 0},
    {"setMinClipDistance", &SetMinClipDistance, "", "hObject, nDistance", "", 0},
    {"getMinClipDistance", &GetMinClipDistance, "nDistance", "hObject", "", 0},
    {"setMaxClipDistance", &SetMaxClipDistance, "", "hObject, nDistance", "", 0},
    {"getMaxClipDistance", &GetMaxClipDistance, "nDistance", "hObject", "", 0},
    {"setMap", &SetMap, "", "hObject, kMapName, sMapType", "", 0},
    {"playMapMovie", &PlayMapMovie, "", "hObject", "", 0},
    {"pauseMapMovie", &PauseMapMovie, "", "hObject", "", 0},
    {"stopMapMovie", &StopMapMovie, "", "hObject", "", 0},
};
// Adding or removing a row stops the build until this number is changed too.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 14);

// The values are the bits of 32-bit floats: 0x40400000 is 1.5 * 2 = 3.0 and 0x40A00000 is 1.25 * 4
// = 5.0. The rows are not in numeric order, so a row's index says nothing about its value.
ScriptAPIConstant const kConstants[] = {
    {"kMapTypeTexture", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},      // 1
    {"kMapTypeTextureClip", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kMapTypeRenderMap", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},    // 3
    {"kMapTypePixelMap", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},     // 5
    {"kMapTypeMovie", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},        // 4
};

}  // namespace

// Taken from the table's size, so it cannot drift from the rows.
unsigned int AIScriptAPI_Projector::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

unsigned int AIScriptAPI_Projector::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The caller must keep the index below GetFunctionCount(), as it is not tested here. The row lives
// as long as the program.
ScriptAPIFunction const* AIScriptAPI_Projector::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

ScriptAPIConstant const* AIScriptAPI_Projector::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
