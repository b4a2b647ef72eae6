// Occlusion queries of the OpenGL back end: one query object per handle, counting the samples that
// pass between its begin and its end.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

namespace Veldra::EngineCore {

// The handle is written in either case; 0 stands for no query, and the other calls that use a
// handle test for it.
bool GFXDevice::CreateOcclusionQuery_GL(unsigned int& oHandle) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  GLuint iName = 0;
  if (oGL.glGenQueriesARB) oGL.glGenQueriesARB(1, &iName);
  oHandle = iName;
  return iName != 0;
}

void GFXDevice::DestroyOcclusionQuery_GL(unsigned int iHandle) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iHandle != 0 && oGL.glDeleteQueriesARB) oGL.glDeleteQueriesARB(1, &iHandle);
}

// False means no counting was started, so there is nothing for EndOcclusionQuery_GL to close.
bool GFXDevice::BeginOcclusionQuery_GL(unsigned int iHandle) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iHandle == 0 || !oGL.glBeginQueryARB) return false;
  oGL.glBeginQueryARB(GL_SAMPLES_PASSED_ARB, iHandle);
  return true;
}

// The handle is unused because GL ends whichever query is active on the target.
void GFXDevice::EndOcclusionQuery_GL(unsigned int) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (oGL.glEndQueryARB) oGL.glEndQueryARB(GL_SAMPLES_PASSED_ARB);
}

// Polls without waiting: false means no result yet, or no query at all, and oVisibleSamples is
// left untouched.
bool GFXDevice::CheckOcclusionQuery_GL(unsigned int iHandle, unsigned int& oVisibleSamples) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iHandle == 0 || !oGL.glGetQueryObjectuivARB) return false;
  GLuint iAvailable = 0;
  // Asked first because fetching the result itself would block until the GPU has finished
  // counting.
  oGL.glGetQueryObjectuivARB(iHandle, GL_QUERY_RESULT_AVAILABLE_ARB, &iAvailable);
  if (iAvailable == 0) return false;
  GLuint iSamples = 0;
  oGL.glGetQueryObjectuivARB(iHandle, GL_QUERY_RESULT_ARB, &iSamples);
  oVisibleSamples = iSamples;
  return true;
}

}  // namespace Veldra::EngineCore
