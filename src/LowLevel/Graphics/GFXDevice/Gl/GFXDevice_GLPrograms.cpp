// The OpenGL back end's programs: ARB vertex and fragment program texts compiled by the driver into
// program objects, with the statistics the driver reports, kept in the device's maps by key or
// catalogue number.

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"

namespace Veldra::EngineCore {

namespace {

// Loads the text into a new program object of the target; the name, or 0 when the driver has no
// program entry points. Error position and native-limits answer are read as the driver leaves
// them (both preset to -1, as a driver that does not fill them would leave them).
GLuint LoadProgram_GL(GLenum iTarget, char const* pText, GLint& iErrorPosition, GLint& iUnderNativeLimits) {
  // On success the new program is left bound to the target. The callers rely on that for their
  // ProgramValue_GL queries and bind 0 when they are done.
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  iErrorPosition = -1;
  iUnderNativeLimits = -1;
  // Tested together before anything is generated, so a refusal leaves nothing to clean up.
  // ProgramValue_GL and the callers' unbinding use these entries without testing them again.
  if (!oGL.glGenProgramsARB || !oGL.glBindProgramARB || !oGL.glProgramStringARB || !oGL.glGetProgramivARB) return 0;
  GLuint iName = 0;
  // The binding below goes straight to GL, so what the context class remembers as bound must not
  // be relied on afterwards.
  GFXDeviceContext::ForgetBoundPrograms();
  oGL.glGenProgramsARB(1, &iName);
  oGL.glBindProgramARB(iTarget, iName);
  // The length excludes the terminating zero, which is not part of the program text.
  oGL.glProgramStringARB(iTarget, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(std::strlen(pText)), pText);
  // Has to follow the load directly, as it reports on the latest one: -1 for accepted text,
  // otherwise the byte offset at which the text was rejected.
  oGL.glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &iErrorPosition);
  oGL.glGetProgramivARB(iTarget, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB, &iUnderNativeLimits);
  return iName;
}

// A null answer becomes an empty string, because the result is passed to a %s in the log calls.
char const* ErrorString_GL() {
  auto pText = reinterpret_cast<char const*>(GLFunctionTable::oTheTable.glGetString(GL_PROGRAM_ERROR_STRING_ARB));
  return pText ? pText : "";
}

// Removes a program that LoadProgram_GL left bound: the target is set back to 0 before the name is
// deleted.
void DropProgram_GL(GLenum iTarget, GLuint iName) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  GFXDeviceContext::ForgetBoundPrograms();
  oGL.glBindProgramARB(iTarget, 0);
  oGL.glDeleteProgramsARB(1, &iName);
}

// Asks about the program bound to the target, not about a given name, so it is valid only between
// LoadProgram_GL and the unbinding. The result is cut to 16 bits; a query that writes nothing
// yields 0.
unsigned short ProgramValue_GL(GLenum iTarget, GLenum iValue) {
  GLint i = 0;
  GLFunctionTable::oTheTable.glGetProgramivARB(iTarget, iValue, &i);
  return static_cast<unsigned short>(i);
}

}  // namespace

// On true, oProgram holds a live program name and its statistics. After a rejected text the name
// is 0 again and the driver object is gone, so the caller has nothing to destroy.
bool GFXDevice::CompileVertexProgram_GL(VertexProgram& oProgram, char const* pText) {
  GLint iErrorPosition, iUnderNativeLimits;
  GLuint iName = LoadProgram_GL(GL_VERTEX_PROGRAM_ARB, pText, iErrorPosition, iUnderNativeLimits);
  if (iName == 0) return false;
  oProgram.iDeviceID = iName;
  // The message is built before the drop, while the error string still belongs to this load.
  if (iErrorPosition != -1) {
    Log::WarningF(kLogCategoryDebug, "Vertex Program Compilation error (%#.8x) : \"%s\" (line %d)", iName,
                  ErrorString_GL(), iErrorPosition);
    DropProgram_GL(GL_VERTEX_PROGRAM_ARB, iName);
    oProgram.iDeviceID = 0;
    return false;
  }
  // Any answer but 1, the preset -1 included, only logs here; the program is kept and used.
  if (iUnderNativeLimits != 1) Log::Warning(kLogCategoryDebug, "Vertex Program under native limits ");
  oProgram.iInstructions = ProgramValue_GL(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_INSTRUCTIONS_ARB);
  oProgram.iTemporaries = ProgramValue_GL(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_TEMPORARIES_ARB);
  oProgram.iParameters = ProgramValue_GL(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_PARAMETERS_ARB);
  oProgram.iAttributes = ProgramValue_GL(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_ATTRIBS_ARB);
  ProgramValue_GL(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_ADDRESS_REGISTERS_ARB);
  oProgram.iLength = ProgramValue_GL(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB);
  // Must stay behind the last ProgramValue_GL call, which would otherwise find no program to ask
  // about.
  GLFunctionTable::oTheTable.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, 0);
  return true;
}

// Stricter than the vertex version: both a rejected text and a native-limits answer other than 1
// end in the shared cleanup below, with the name back at 0 and false returned.
bool GFXDevice::CompileFragmentProgram_GL(FragmentProgram& oProgram, char const* pText) {
  GLint iErrorPosition, iUnderNativeLimits;
  GLuint iName = LoadProgram_GL(GL_FRAGMENT_PROGRAM_ARB, pText, iErrorPosition, iUnderNativeLimits);
  if (iName == 0) return false;
  oProgram.iDeviceID = iName;
  bool bFailed = false;
  // The limits are looked at only for text that was accepted, so one failure logs one warning.
  if (iErrorPosition != -1) {
    Log::WarningF(kLogCategoryRendering, "Fragment Program Compilation error (%#.8x) : \"%s\" (line %d)", iName,
                  ErrorString_GL(), iErrorPosition);
    bFailed = true;
  } else if (iUnderNativeLimits != 1) {
    // Unlike a vertex program, a fragment program past the native limits would run in software.
    Log::Warning(kLogCategoryRendering, "Fragment Program under native limits");
    bFailed = true;
  }
  if (bFailed) {
    DropProgram_GL(GL_FRAGMENT_PROGRAM_ARB, iName);
    oProgram.iDeviceID = 0;
    return false;
  }
  oProgram.iAluInstructions = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_ALU_INSTRUCTIONS_ARB);
  oProgram.iTexInstructions = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_TEX_INSTRUCTIONS_ARB);
  oProgram.iTexIndirections = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_TEX_INDIRECTIONS_ARB);
  oProgram.iTemporaries = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_TEMPORARIES_ARB);
  oProgram.iParameters = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_PARAMETERS_ARB);
  oProgram.iAttributes = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_ATTRIBS_ARB);
  oProgram.iLength = ProgramValue_GL(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB);
  GLFunctionTable::oTheTable.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
  return true;
}

// Turns the key into program text, compiles it and files the result under the same key. There is
// no lookup first, so each call compiles anew.
bool GFXDevice::CreateGenericVertexProgram_GL(unsigned int iKey) {
  if (!oCaps.Has(Caps::kVertexPrograms)) return false;
  VertexProgram oProgram = {};
  unsigned short iMatrices = 0;
  char const* pText = GenGenericVertexProgramString_ARBVP(iKey, &iMatrices, false);
  if (!CompileVertexProgram_GL(oProgram, pText)) return false;
  // This count comes from the text generator, not from the driver, so the compile step does not
  // fill it in.
  oProgram.iMatrices = iMatrices;
  Log::MessageF(kLogCategoryRendering, "Created generic vertex program %d : %#.8x (Ins:%d, Par:%d, Tmp:%d, Mat:%d)",
                oProgram.iDeviceID, iKey, oProgram.iInstructions, oProgram.iParameters, oProgram.iTemporaries,
                oProgram.iMatrices);
  if (oGenericVertexPrograms.Add(iKey, oProgram)) return true;
  // Without a map entry nothing would hold the name any more, so the program is deleted rather
  // than leaked.
  DestroyVertexProgram_GL(oProgram.iDeviceID);
  return false;
}

// A number already in the map succeeds at once. A failed one is not recorded, so the next call
// tries it again.
bool GFXDevice::CreateSpecialVertexProgram_GL(unsigned int iNumber) {
  if (!oCaps.Has(Caps::kVertexPrograms)) return false;
  if (oSpecialVertexPrograms.Contains(iNumber)) return true;
  VertexProgram oProgram = {};
  char const* pText = GenSpecialVertexProgramString_ARBVP(iNumber);
  // Null and empty texts are sorted out first, because the loader takes the text's length without
  // a test.
  if (!pText || !*pText || !CompileVertexProgram_GL(oProgram, pText)) return false;
  Log::MessageF(kLogCategoryRendering, "Created special vertex program %d : %#.8x (Ins:%d, Par:%d, Tmp:%d)",
                oProgram.iDeviceID, iNumber, oProgram.iInstructions, oProgram.iParameters, oProgram.iTemporaries);
  if (oSpecialVertexPrograms.Add(iNumber, oProgram)) return true;
  DestroyVertexProgram_GL(oProgram.iDeviceID);
  return false;
}

// A failure leaves no entry behind, unlike CreateSpecialFragmentProgram_GL, so asking again for
// the same key compiles again.
bool GFXDevice::CreateGenericFragmentProgram_GL(unsigned int iKey) {
  if (!oCaps.Has(Caps::kFragmentPrograms)) return false;
  FragmentProgram oProgram = {};
  if (!CompileFragmentProgram_GL(oProgram, GenGenericFragmentProgramString_ARBFP(iKey, false))) return false;
  Log::MessageF(kLogCategoryRendering,
                "Created generic fragment program : %#.8x (ALUIns:%d, TEXIns:%d, TEXInd:%d, Par:%d, Att:%d, Tmp:%d)",
                iKey, oProgram.iAluInstructions, oProgram.iTexInstructions, oProgram.iTexIndirections,
                oProgram.iParameters, oProgram.iAttributes, oProgram.iTemporaries);
  if (oGenericFragmentPrograms.Add(iKey, oProgram)) return true;
  DestroyFragmentProgram_GL(oProgram.iDeviceID);
  return false;
}

// The map tells three cases apart: a live program returns true, an entry marked kFailedProgram
// returns false, and a number without an entry, or with a zero name, is compiled now.
bool GFXDevice::CreateSpecialFragmentProgram_GL(unsigned int iNumber) {
  if (!oCaps.Has(Caps::kFragmentPrograms)) return false;
  if (FragmentProgram const* pKept = oSpecialFragmentPrograms.Get(iNumber); pKept && pKept->iDeviceID != 0) {
    return pKept->iDeviceID != kFailedProgram;
  }
  char const* pText = GenSpecialFragmentProgramString_ARBFP(iNumber);
  // No text: the catalogue has nothing for this number on this hardware; nothing is kept.
  if (!pText || !*pText) return false;
  FragmentProgram oProgram = {};
  if (!CompileFragmentProgram_GL(oProgram, pText)) {
    // Remembers the failure, so that later requests for this number return false without compiling
    // and logging the same error again.
    FragmentProgram oFailed = {};
    oFailed.iDeviceID = kFailedProgram;
    oSpecialFragmentPrograms.Add(iNumber, oFailed);
    return false;
  }
  Log::MessageF(kLogCategoryRendering,
                "Created special fragment program : %#.8x (ALUIns:%d, TEXIns:%d, TEXInd:%d, Par:%d, Att:%d, Tmp:%d)",
                iNumber, oProgram.iAluInstructions, oProgram.iTexInstructions, oProgram.iTexIndirections,
                oProgram.iParameters, oProgram.iAttributes, oProgram.iTemporaries);
  if (oSpecialFragmentPrograms.Add(iNumber, oProgram)) return true;
  DestroyFragmentProgram_GL(oProgram.iDeviceID);
  return false;
}

// Deletes the driver object only; a map entry carrying the name is not touched. An ID of 0 means
// no program and returns false.
bool GFXDevice::DestroyVertexProgram_GL(unsigned int iDeviceID) {
  if (iDeviceID == 0) return false;
  GLuint iName = iDeviceID;
  if (GLFunctionTable::oTheTable.glDeleteProgramsARB) GLFunctionTable::oTheTable.glDeleteProgramsARB(1, &iName);
  return true;
}

// Differs from the vertex version for an ID of 0, which counts as already destroyed and returns
// true.
bool GFXDevice::DestroyFragmentProgram_GL(unsigned int iDeviceID) {
  if (iDeviceID == 0) return true;
  GLuint iName = iDeviceID;
  if (GLFunctionTable::oTheTable.glDeleteProgramsARB) GLFunctionTable::oTheTable.glDeleteProgramsARB(1, &iName);
  return true;
}

}  // namespace Veldra::EngineCore
