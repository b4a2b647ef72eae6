/*
 * Keeps one process-wide table of OpenGL and window-system function pointers that can be reached
 * by member name or by position. Two arrays expanded from the header's entry lists give each
 * position a name and a byte offset, and the loops use these to clear and fill whole groups.
 * FillCoreEntryPoints has to run first, because it installs the wglGetProcAddress entry through
 * which FillExtensionEntryPoints looks up its names. Both fills write to the same static table and
 * both set the software mode.
 */
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

#include <cstddef>
#include <cstring>

namespace Veldra::EngineCore {

GLFunctionTable GLFunctionTable::oTheTable = {};
bool GLFunctionTable::bSoftwareMode = false;

namespace {

using Platform::GLWindowSystem;

// The core list passes a name alone and the other three lists pass a name and a type, so two forms
// are needed; the type plays no part here.
#define VOX_GL_NAME_1(name) #name,
#define VOX_GL_NAME_2(name, type) #name,
constexpr char const* kEntryNames[] = {
    VOX_GL_CORE_ENTRIES(VOX_GL_NAME_1) VOX_GL_EXTENSION_ENTRIES(VOX_GL_NAME_2)
        VOX_GL_WINDOW_SYSTEM_ENTRIES(VOX_GL_NAME_2) VOX_GL_WINDOW_SYSTEM_EXTENSION_ENTRIES(VOX_GL_NAME_2)};
#undef VOX_GL_NAME_1
#undef VOX_GL_NAME_2

#define VOX_GL_OFFSET_1(name) offsetof(GLFunctionTable, name),
#define VOX_GL_OFFSET_2(name, type) offsetof(GLFunctionTable, name),
// Expanded from the same lists in the same order as kEntryNames, so one index serves both arrays:
// position 81 is glActiveTextureARB in each.
constexpr std::size_t kEntryOffsets[] = {
    VOX_GL_CORE_ENTRIES(VOX_GL_OFFSET_1) VOX_GL_EXTENSION_ENTRIES(VOX_GL_OFFSET_2)
        VOX_GL_WINDOW_SYSTEM_ENTRIES(VOX_GL_OFFSET_2) VOX_GL_WINDOW_SYSTEM_EXTENSION_ENTRIES(VOX_GL_OFFSET_2)};
#undef VOX_GL_OFFSET_1
#undef VOX_GL_OFFSET_2

// These catch a list that grows or shrinks without its count constant. They compare totals only,
// so moving an entry from one group to another needs both group counts changed by hand.
static_assert(sizeof(kEntryNames) / sizeof(kEntryNames[0]) == GLFunctionTable::kEntryCount);
static_assert(sizeof(kEntryOffsets) / sizeof(kEntryOffsets[0]) == GLFunctionTable::kEntryCount);

// The extension entries the software renderer offers: all but buffer mapping, the bump-map
// combiner, occlusion queries and the ranged program-parameter uploads.
bool IsSoftwareRendererEntry(char const* pName) {
  // Sixteen names, which leaves 31 of the 47 extension entries. A name absent from this list
  // counts as offered, so a new extension entry is looked up in software mode unless it is added
  // here.
  static constexpr char const* kMissing[] = {
      "glMapBufferARB",        "glUnmapBufferARB",           "glTexBumpParameterivATI", "glTexBumpParameterfvATI",
      "glGetTexBumpParameterivATI", "glGetTexBumpParameterfvATI", "glGenQueriesARB",   "glDeleteQueriesARB",
      "glIsQueryARB",          "glBeginQueryARB",            "glEndQueryARB",           "glGetQueryivARB",
      "glGetQueryObjectivARB", "glGetQueryObjectuivARB",     "glProgramEnvParameters4fvEXT",
      "glProgramLocalParameters4fvEXT"};
  for (char const* pMissing : kMissing) {
    if (std::strcmp(pMissing, pName) == 0) return false;
  }
  return true;
}

void ClearEntries(GLFunctionTable& oTable, unsigned int iFirst, unsigned int iCount) {
  for (unsigned int i = iFirst; i < iFirst + iCount; ++i) oTable.SetEntry(i, nullptr);
}

}  // namespace

char const* GLFunctionTable::GetEntryName(unsigned int iIndex) {
  return iIndex < kEntryCount ? kEntryNames[iIndex] : nullptr;
}

void* GLFunctionTable::GetEntry(unsigned int iIndex) const {
  void* pFunction = nullptr;
  if (iIndex < kEntryCount) {
    // The members have many different function pointer types, so the pointer's bytes are copied
    // instead of being read through a cast. A position past the end leaves the result null.
    std::memcpy(&pFunction, reinterpret_cast<char const*>(this) + kEntryOffsets[iIndex], sizeof(pFunction));
  }
  return pFunction;
}

void GLFunctionTable::SetEntry(unsigned int iIndex, void* pFunction) {
  if (iIndex < kEntryCount) {
    std::memcpy(reinterpret_cast<char*>(this) + kEntryOffsets[iIndex], &pFunction, sizeof(pFunction));
  }
}

bool GLFunctionTable::FindEntry(char const* pName, unsigned int& oIndex) {
  // A null name ends the loop before the first comparison. oIndex is written only on a match, so a
  // caller must not read it after false.
  for (unsigned int i = 0; pName && i < kEntryCount; ++i) {
    if (std::strcmp(kEntryNames[i], pName) == 0) {
      oIndex = i;
      return true;
    }
  }
  return false;
}

bool GLFunctionTable::FillCoreEntryPoints(bool bHardware) {
  GLFunctionTable& oTable = oTheTable;
  // Positions 0 to 80 and 128 to 137 are emptied; the two extension groups keep their contents
  // until FillExtensionEntryPoints runs.
  ClearEntries(oTable, 0, kCoreEntryCount);
  ClearEntries(oTable, kFirstWindowSystemEntry, kWindowSystemEntryCount);
  // Both renderers are the same library on this platform; the environment chooses which one runs.
  if (!bHardware) GLWindowSystem::AskSoftwareRenderer();
  bSoftwareMode = !bHardware;
  for (unsigned int i = 0; i < kCoreEntryCount; ++i) oTable.SetEntry(i, GLWindowSystem::GetProcAddress(kEntryNames[i]));
  // Assigned by member instead of through SetEntry, so the compiler checks each function against
  // its entry's type.
  oTable.wglCreateContext = &GLWindowSystem::CreateContext;
  oTable.wglDeleteContext = &GLWindowSystem::DeleteContext;
  oTable.wglGetCurrentContext = &GLWindowSystem::GetCurrentContext;
  oTable.wglGetCurrentDC = &GLWindowSystem::GetCurrentSurface;
  oTable.wglGetProcAddress = &GLWindowSystem::GetProcAddress;
  oTable.wglMakeCurrent = &GLWindowSystem::MakeCurrent;
  oTable.wglShareLists = &GLWindowSystem::ShareLists;
  oTable.SwapBuffers = &GLWindowSystem::SwapBuffers;
  oTable.ChoosePixelFormat = &GLWindowSystem::ChoosePixelFormat;
  oTable.SetPixelFormat = &GLWindowSystem::SetPixelFormat;
  return true;
}

bool GLFunctionTable::FillExtensionEntryPoints(bool bHardware) {
  GLFunctionTable& oTable = oTheTable;
  ClearEntries(oTable, kFirstExtensionEntry, kExtensionEntryCount);
  ClearEntries(oTable, kFirstWindowSystemExtensionEntry, kWindowSystemExtensionEntryCount);
  bSoftwareMode = !bHardware;
  // Without a lookup function both groups stay empty and the result is still true, so availability
  // has to be read from the entries themselves.
  if (!oTable.wglGetProcAddress) return true;
  for (unsigned int i = kFirstExtensionEntry; i < kFirstExtensionEntry + kExtensionEntryCount; ++i) {
    // A name skipped in software mode keeps the null that the clearing above gave it.
    if (bHardware || IsSoftwareRendererEntry(kEntryNames[i])) oTable.SetEntry(i, oTable.wglGetProcAddress(kEntryNames[i]));
  }
  if (bHardware) {
    for (unsigned int i = kFirstWindowSystemExtensionEntry; i < kEntryCount; ++i) {
      oTable.SetEntry(i, oTable.wglGetProcAddress(kEntryNames[i]));
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
