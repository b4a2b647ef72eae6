// The native callbacks of the `projector` package. hObject resolves only to an object entry, and the
// object must carry the projector bit. Unlike their script twins, which games know as they stand,
// pauseMapMovie pauses the movie where it is and stopMapMovie stops it (paused, rewound at its
// next frame); playMapMovie resumes it either way.

#include "HighLevel/Scripting/Projector/AINativeAPI_Projector.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Projector/AIScriptAPI_Projector_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore::NativeProjector {

namespace {

namespace O = ProjectorOperations;
using Value = VoxX::AIVariable;
using Projector = ObjectProjectorAttributes;

// Made at the start of each callback, this holds its arguments and result slots. Arguments count
// from 0 here, so the object is index 0 where the script twin reads position 1.
struct Call {
  // Inside the parentheses pResults is the parameter, outside it the member, so the shared name
  // still sets the member.
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  // The handle's object is passed on untested, so that a callback needs only one null test, on the
  // final pointer.
  Projector* ProjectorAt(unsigned int i) const {
    return O::GetProjector(static_cast<Object*>(a.GetHandle(i, Handle::kKindObject)));
  }
  // Chains the lookups from handle to object to projector to movie; a callback tests just the end
  // of the chain.
  MOVMovie* MovieAt(unsigned int i) const { return O::GetMapMovie(ProjectorAt(i)); }

  // Writes the only result and returns the count 1, so a getter can return this call directly.
  int Number(float f) const {
    pResults[0].SetNumberValue(f);
    return 1;
  }

  NativeArguments a;
  Value* pResults;
};

// Relies on the callback's parameters having exactly these three names, and declares the constant
// c that the rest of the body uses.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

}  // namespace

int SetColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Red, green and blue are arguments 1 to 3. The projector goes in without a test here, unlike in
  // the setters below.
  O::SetColor(c.ProjectorAt(0), c.a.GetFloat(1), c.a.GetFloat(2), c.a.GetFloat(3));
  return 0;
}

int GetColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Projector const* p = c.ProjectorAt(0);
  // The colour is copied once, so the three components come from the same state. Without a
  // projector a default colour stands in, which keeps the count of results at 3.
  GFXColor const o = p ? p->GetColor() : GFXColor();
  pResults[0].SetNumberValue(o.GetRF());
  pResults[1].SetNumberValue(o.GetGF());
  pResults[2].SetNumberValue(o.GetBF());
  return 3;
}

int SetOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Projector* p = c.ProjectorAt(0)) {
    // Opacity is the alpha of the projector's colour. Copying the colour, changing alpha and
    // writing it back leaves red, green and blue as they were.
    GFXColor o = p->GetColor();
    o.SetAF(c.a.GetFloat(1));
    p->SetColor(o);
  }
  return 0;
}

int GetOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Projector const* p = c.ProjectorAt(0);
  return c.Number(p ? p->GetColor().GetAF() : 0.0f);
}

int SetFieldOfView(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Plug-ins speak degrees and the projector keeps radians: 90 is stored as about 1.5708.
  // GetFieldOfView converts back, so both must keep the same unit.
  if (Projector* p = c.ProjectorAt(0)) p->SetPerspFov(c.a.GetFloat(1) * ScriptBinding::kDegreesToRadians);
  return 0;
}

int GetFieldOfView(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Projector const* p = c.ProjectorAt(0);
  return c.Number(p ? p->GetPerspFov() * ScriptBinding::kRadiansToDegrees : 0.0f);
}

int SetMinClipDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Projector* p = c.ProjectorAt(0)) p->SetClipMin(c.a.GetFloat(1));
  return 0;
}

int GetMinClipDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Projector const* p = c.ProjectorAt(0);
  return c.Number(p ? p->GetClipMin() : 0.0f);
}

int SetMaxClipDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Projector* p = c.ProjectorAt(0)) p->SetClipMax(c.a.GetFloat(1));
  return 0;
}

int GetMaxClipDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Projector const* p = c.ProjectorAt(0);
  return c.Number(p ? p->GetClipMax() : 0.0f);
}

int SetMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Argument 2 is the map type as a byte, numbered like the script package's kMapType constants.
  // The name is turned into a String only when there is a projector.
  if (Projector* p = c.ProjectorAt(0)) O::SetMap(p, String(c.a.GetString(1)), c.a.GetUInt8(2));
  return 0;
}

int PlayMapMovie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Null covers a bad handle, an object that is no projector and a map that is no movie; all of
  // them do nothing.
  if (MOVMovie* pMovie = c.MovieAt(0)) pMovie->Play();
  return 0;
}

int PauseMapMovie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The script function of the same name calls Stop() instead, so the two bodies must not be
  // merged.
  if (MOVMovie* pMovie = c.MovieAt(0)) pMovie->Pause();
  return 0;
}

int StopMapMovie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (MOVMovie* pMovie = c.MovieAt(0)) pMovie->Stop();
  return 0;
}

}  // namespace Veldra::EngineCore::NativeProjector
