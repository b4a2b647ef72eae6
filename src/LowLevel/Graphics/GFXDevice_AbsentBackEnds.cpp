// The members of the back ends this platform never chooses (OpenGL and Direct3D 9 are the only
// drivers Init picks): every family of back-end members is complete, and these give fixed answers.
// They touch no argument, except the _GLES2 framebuffer and render-to-texture objects, which leave
// 0 in the handle. Program linking belongs to no back end here, so its members answer false under
// every API.

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

// Returning void, a draw on these back ends has no way to report that nothing was drawn. The
// bodies read no device state either, so whatever a caller sets up beforehand makes no difference
// here.
void GFXDevice::DrawPrimitives_GLES() {}
void GFXDevice::DrawPrimitives_GLES2() {}
void GFXDevice::DrawPrimitives_GX() {}
void GFXDevice::DrawPrimitives_GU() {}

// The handle stays as the caller had it: a variable holding 7 still holds 7 after the false. A
// caller must go by the return value, or set the variable first, before reading it.
bool GFXDevice::CreateRenderToFramebufferObject_GLES(GFXTexture*, GFXTexture*, unsigned int&) { return false; }
// Neither texture pointer is dereferenced, so null for one or both gives the same outcome as real
// textures: handle 0 and a false return.
bool GFXDevice::CreateRenderToFramebufferObject_GLES2(GFXTexture*, GFXTexture*, unsigned int& oHandle) {
  // This store gives the caller's variable a defined value even though the call fails. Without it,
  // a caller that passed an uninitialised variable would be left holding garbage to hand on to the
  // destroy member.
  oHandle = 0;
  return false;
}

// The parameter is a reference, yet nothing is written through it, so a handle of 7 is still 7
// afterwards. A caller that uses 0 to mean "no object" has to clear its own copy.
void GFXDevice::DestroyRenderToFramebufferObject_GLES(unsigned int&) {}
// Only the caller's variable changes; no graphics call is made, which fits a create member that
// makes no object. A handle of 7 becomes 0, and a second call just stores 0 again.
void GFXDevice::DestroyRenderToFramebufferObject_GLES2(unsigned int& ioHandle) { ioHandle = 0; }

// The handle comes by value and is not looked at, so 0 and any other number are refused alike.
// False means the render target in use is as it was before the call.
bool GFXDevice::EnableRenderToFramebuffer_GLES(unsigned int) { return false; }
bool GFXDevice::EnableRenderToFramebuffer_GLES2(unsigned int) { return false; }
bool GFXDevice::EnableRenderToFramebuffer_GX(unsigned int) { return false; }
bool GFXDevice::EnableRenderToFramebuffer_GU(unsigned int) { return false; }

// False here does not mean that a framebuffer is still bound. The matching enable members bind
// nothing, so there is nothing to undo, and retrying until true would loop for ever.
bool GFXDevice::DisableRenderToFramebuffer_GLES() { return false; }
bool GFXDevice::DisableRenderToFramebuffer_GLES2() { return false; }
bool GFXDevice::DisableRenderToFramebuffer_GX() { return false; }
bool GFXDevice::DisableRenderToFramebuffer_GU() { return false; }

// Same contract as the _GLES2 framebuffer object: the textures are ignored and the result is a
// false return with a cleared handle.
bool GFXDevice::CreateRenderToTextureObject_GLES2(GFXTexture*, GFXTexture*, unsigned int& oHandle) {
  // Clearing comes before the return so that a value left from an earlier object, say 3, cannot be
  // mistaken for a new one after this failure.
  oHandle = 0;
  return false;
}

// Works on the caller's variable alone and ignores its old value, so passing a handle that is
// already 0 changes nothing.
void GFXDevice::DestroyRenderToTextureObject_GLES2(unsigned int& ioHandle) { ioHandle = 0; }

// No state is recorded on a refused enable, so the disable members below have no record to consult
// and give the same answer whether or not an enable came first.
bool GFXDevice::EnableRenderToTexture_GLES(unsigned int) { return false; }
bool GFXDevice::EnableRenderToTexture_GLES2(unsigned int) { return false; }
bool GFXDevice::EnableRenderToTexture_GX(unsigned int) { return false; }
bool GFXDevice::EnableRenderToTexture_GU(unsigned int) { return false; }

// Called without a preceding enable, these give the same false as after one; the result carries no
// information about pairing.
bool GFXDevice::DisableRenderToTexture_GLES() { return false; }
bool GFXDevice::DisableRenderToTexture_GLES2() { return false; }
bool GFXDevice::DisableRenderToTexture_GX() { return false; }
bool GFXDevice::DisableRenderToTexture_GU() { return false; }

// The pointer is not followed, so a null GFXPBuffer gets the same false as a valid one, and the
// object's ownership and contents are unaffected.
bool GFXDevice::EnableRenderToPBuffer_GLES(GFXPBuffer*) { return false; }
bool GFXDevice::EnableRenderToPBuffer_GLES2(GFXPBuffer*) { return false; }
bool GFXDevice::EnableRenderToPBuffer_GX(GFXPBuffer*) { return false; }
bool GFXDevice::EnableRenderToPBuffer_GU(GFXPBuffer*) { return false; }

// No argument names the buffer to leave, and the enable members above keep no pointer to it, so a
// GFXPBuffer may be destroyed without these being called first.
bool GFXDevice::DisableRenderToPBuffer_GLES() { return false; }
bool GFXDevice::DisableRenderToPBuffer_GLES2() { return false; }
bool GFXDevice::DisableRenderToPBuffer_GX() { return false; }
bool GFXDevice::DisableRenderToPBuffer_GU() { return false; }

// The first parameter is a reference through which a handle could be returned, but it is not
// written. Test the return value before storing or using the handle: a stale 5 from an earlier
// buffer would still read 5.
bool GFXDevice::CreateHardwareVertexBuffer_GLES(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}
bool GFXDevice::CreateHardwareVertexBuffer_GLES2(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}
bool GFXDevice::CreateHardwareVertexBuffer_GX(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}
bool GFXDevice::CreateHardwareVertexBuffer_GU(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}

// The data pointer is not read, so null, a short block or a zero count all end in the same false.
// The caller keeps ownership of its memory and may free it at once.
bool GFXDevice::UpdateHardwareVertexBuffer_GLES(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}
bool GFXDevice::UpdateHardwareVertexBuffer_GLES2(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}
bool GFXDevice::UpdateHardwareVertexBuffer_GX(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}
bool GFXDevice::UpdateHardwareVertexBuffer_GU(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}

// The handle is passed by value, so the caller's copy outlives the call unchanged. Since the
// matching create members hand out no buffer, there is nothing to release.
void GFXDevice::DestroyHardwareVertexBuffer_GLES(unsigned int) {}
void GFXDevice::DestroyHardwareVertexBuffer_GLES2(unsigned int) {}
void GFXDevice::DestroyHardwareVertexBuffer_GX(unsigned int) {}
void GFXDevice::DestroyHardwareVertexBuffer_GU(unsigned int) {}

// Index buffers follow the vertex buffer pattern, with the same parameter types in the same order.
// The compiler therefore cannot catch a call that mixes up the two kinds; only the member name
// tells them apart.
bool GFXDevice::CreateHardwareIndexBuffer_GLES(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}
bool GFXDevice::CreateHardwareIndexBuffer_GLES2(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}
bool GFXDevice::CreateHardwareIndexBuffer_GX(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}
bool GFXDevice::CreateHardwareIndexBuffer_GU(unsigned int&, unsigned char, unsigned int, unsigned char) {
  return false;
}

// No part of the data is copied before the refusal, so a failed update is not a partial one, and a
// caller can repeat it elsewhere with the same arguments.
bool GFXDevice::UpdateHardwareIndexBuffer_GLES(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}
bool GFXDevice::UpdateHardwareIndexBuffer_GLES2(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}
bool GFXDevice::UpdateHardwareIndexBuffer_GX(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}
bool GFXDevice::UpdateHardwareIndexBuffer_GU(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}

// With no return value, a caller cannot learn from these whether a handle was ever valid; a
// made-up number is accepted as quietly as 0.
void GFXDevice::DestroyHardwareIndexBuffer_GLES(unsigned int) {}
void GFXDevice::DestroyHardwareIndexBuffer_GLES2(unsigned int) {}
void GFXDevice::DestroyHardwareIndexBuffer_GX(unsigned int) {}
void GFXDevice::DestroyHardwareIndexBuffer_GU(unsigned int) {}

// Both unsigned short values are ignored, so 0 by 0 and 65535 by 65535 are refused alike. A false
// here says nothing about whether a size or format is supported.
bool GFXDevice::CreateHardwareRenderBuffer_GLES(unsigned int&, unsigned int, unsigned short, unsigned short) {
  return false;
}
bool GFXDevice::CreateHardwareRenderBuffer_GLES2(unsigned int&, unsigned int, unsigned short, unsigned short) {
  return false;
}
bool GFXDevice::CreateHardwareRenderBuffer_GX(unsigned int&, unsigned int, unsigned short, unsigned short) {
  return false;
}
bool GFXDevice::CreateHardwareRenderBuffer_GU(unsigned int&, unsigned int, unsigned short, unsigned short) {
  return false;
}

// Destroying the same number twice has no more effect than doing it once, because no table of live
// render buffers is kept or checked here.
void GFXDevice::DestroyHardwareRenderBuffer_GLES(unsigned int) {}
void GFXDevice::DestroyHardwareRenderBuffer_GLES2(unsigned int) {}
void GFXDevice::DestroyHardwareRenderBuffer_GX(unsigned int) {}
void GFXDevice::DestroyHardwareRenderBuffer_GU(unsigned int) {}

// Two parameters are non-const references, the first and the ninth, and neither is written on
// failure. A caller that adds the ninth to a running total must start it at a known value, or add
// it only after a true return.
bool GFXDevice::CreateHardwareTexture2D_GLES(unsigned int&, unsigned int, unsigned short, unsigned short,
                                             unsigned char, unsigned char, void const*, unsigned int, unsigned int&,
                                             unsigned int) {
  return false;
}
bool GFXDevice::CreateHardwareTexture2D_GLES2(unsigned int&, unsigned int, unsigned short, unsigned short,
                                              unsigned char, unsigned char, void const*, unsigned int, unsigned int&,
                                              unsigned int) {
  return false;
}
// The _GX and _GU forms take nine parameters, not ten: they lack the second reference that the
// _GLES and _GLES2 forms have. Code that picks a form by back end cannot pass one shared argument
// list to all four.
bool GFXDevice::CreateHardwareTexture2D_GX(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                           unsigned char, void const*, unsigned int, unsigned int) {
  return false;
}
bool GFXDevice::CreateHardwareTexture2D_GU(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                           unsigned char, void const*, unsigned int, unsigned int) {
  return false;
}

// Ten parameters here against nine in the _GX and _GU forms, the extra one being an unsigned int
// at the end. The pixel pointer is not read, so null is refused like real data.
bool GFXDevice::UpdateHardwareTexture2D_GLES(unsigned int, unsigned int, unsigned short, unsigned short,
                                             unsigned short, unsigned short, unsigned short, void const*,
                                             unsigned int, unsigned int) {
  return false;
}
bool GFXDevice::UpdateHardwareTexture2D_GLES2(unsigned int, unsigned int, unsigned short, unsigned short,
                                              unsigned short, unsigned short, unsigned short, void const*,
                                              unsigned int, unsigned int) {
  return false;
}
// A change to this parameter list must be made in the class declaration as well, because a member
// defined outside its class has to match a declaration there.
bool GFXDevice::UpdateHardwareTexture2D_GX(unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                           unsigned short, unsigned short, void const*, unsigned int) {
  return false;
}
bool GFXDevice::UpdateHardwareTexture2D_GU(unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                           unsigned short, unsigned short, void const*, unsigned int) {
  return false;
}

// Two unsigned ints are taken here and one in the _GX and _GU forms. Both are plain integers, so
// swapping them would compile without complaint.
void GFXDevice::DestroyHardwareTexture2D_GLES(unsigned int, unsigned int) {}
void GFXDevice::DestroyHardwareTexture2D_GLES2(unsigned int, unsigned int) {}
void GFXDevice::DestroyHardwareTexture2D_GX(unsigned int) {}
void GFXDevice::DestroyHardwareTexture2D_GU(unsigned int) {}

// The data argument is a pointer to pointers, and neither level is read: a null array and an array
// of null entries both lead to the same false. All four forms share one parameter list, unlike the
// 2D texture members.
bool GFXDevice::CreateHardwareTextureCUBE_GLES(unsigned int&, unsigned int, unsigned short, unsigned char,
                                               void const* const*, unsigned int) {
  return false;
}
bool GFXDevice::CreateHardwareTextureCUBE_GLES2(unsigned int&, unsigned int, unsigned short, unsigned char,
                                                void const* const*, unsigned int) {
  return false;
}
bool GFXDevice::CreateHardwareTextureCUBE_GX(unsigned int&, unsigned int, unsigned short, unsigned char,
                                             void const* const*, unsigned int) {
  return false;
}
bool GFXDevice::CreateHardwareTextureCUBE_GU(unsigned int&, unsigned int, unsigned short, unsigned char,
                                             void const* const*, unsigned int) {
  return false;
}

// An update is refused as a whole, before any entry of the pointer array is looked at, so no face
// can end up changed while others are not.
bool GFXDevice::UpdateHardwareTextureCUBE_GLES(unsigned int, unsigned char, unsigned short, unsigned short,
                                               unsigned short, unsigned short, void const* const*, unsigned int) {
  return false;
}
bool GFXDevice::UpdateHardwareTextureCUBE_GLES2(unsigned int, unsigned char, unsigned short, unsigned short,
                                                unsigned short, unsigned short, void const* const*, unsigned int) {
  return false;
}
bool GFXDevice::UpdateHardwareTextureCUBE_GX(unsigned int, unsigned char, unsigned short, unsigned short,
                                             unsigned short, unsigned short, void const* const*, unsigned int) {
  return false;
}
bool GFXDevice::UpdateHardwareTextureCUBE_GU(unsigned int, unsigned char, unsigned short, unsigned short,
                                             unsigned short, unsigned short, void const* const*, unsigned int) {
  return false;
}

// One handle is enough in all four forms, whereas the _GLES and _GLES2 members for 2D textures
// take a second unsigned int.
void GFXDevice::DestroyHardwareTextureCUBE_GLES(unsigned int) {}
void GFXDevice::DestroyHardwareTextureCUBE_GLES2(unsigned int) {}
void GFXDevice::DestroyHardwareTextureCUBE_GX(unsigned int) {}
void GFXDevice::DestroyHardwareTextureCUBE_GU(unsigned int) {}

// The value is signed and goes unchecked: -1, 0 and 1 all return false. The interval in force
// stays as it was, so the caller should not record the requested one as set.
bool GFXDevice::SetSwapInterval_GLES(int) { return false; }
bool GFXDevice::SetSwapInterval_GLES2(int) { return false; }
bool GFXDevice::SetSwapInterval_GX(int) { return false; }
bool GFXDevice::SetSwapInterval_GU(int) { return false; }

// Nothing is allocated and the void pointer is not kept, so a failed start leaves no half-built
// device behind and no clean-up is owed before another back end is tried.
bool GFXDevice::Init_GLES(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char,
                          bool, void*, bool, bool) {
  return false;
}
bool GFXDevice::Init_GLES2(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char,
                           bool, void*, bool, bool) {
  return false;
}
bool GFXDevice::Init_GX(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char,
                        bool, void*, bool, bool) {
  return false;
}
bool GFXDevice::Init_GU(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char,
                        bool, void*, bool, bool) {
  return false;
}

// False does not mean that resources are still held: the matching start members acquire none.
// Calling code should not treat it as a reason to stop its own teardown.
bool GFXDevice::Shutdown_GLES() { return false; }
bool GFXDevice::Shutdown_GLES2() { return false; }
bool GFXDevice::Shutdown_GX() { return false; }
bool GFXDevice::Shutdown_GU() { return false; }

// Failure is reported by a null pointer, not by false as in the bool members, so the result must
// be tested before it is dereferenced. No object is created, hence none for the caller to own or
// delete.
GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_GLES(unsigned short, unsigned short, unsigned short,
                                                          unsigned short, bool, bool, unsigned char, void*, bool) {
  return nullptr;
}
GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_GLES2(unsigned short, unsigned short, unsigned short,
                                                           unsigned short, bool, bool, unsigned char, void*, bool) {
  return nullptr;
}
GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_GX(unsigned short, unsigned short, unsigned short,
                                                        unsigned short, bool, bool, unsigned char, void*, bool) {
  return nullptr;
}
GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_GU(unsigned short, unsigned short, unsigned short,
                                                        unsigned short, bool, bool, unsigned char, void*, bool) {
  return nullptr;
}

// The query handle is left unwritten on failure, so a caller that keeps it without testing the
// result would go on to begin, end and check a number that stands for no query.
bool GFXDevice::CreateOcclusionQuery_GLES(unsigned int&) { return false; }
bool GFXDevice::CreateOcclusionQuery_GLES2(unsigned int&) { return false; }
bool GFXDevice::CreateOcclusionQuery_GX(unsigned int&) { return false; }
bool GFXDevice::CreateOcclusionQuery_GU(unsigned int&) { return false; }

// These ignore the number they get, so they may be called for a query whose creation failed.
void GFXDevice::DestroyOcclusionQuery_GLES(unsigned int) {}
void GFXDevice::DestroyOcclusionQuery_GLES2(unsigned int) {}
void GFXDevice::DestroyOcclusionQuery_GX(unsigned int) {}
void GFXDevice::DestroyOcclusionQuery_GU(unsigned int) {}

// A false begin starts no counting. The caller can skip the matching end, though calling it anyway
// does nothing.
bool GFXDevice::BeginOcclusionQuery_GLES(unsigned int) { return false; }
bool GFXDevice::BeginOcclusionQuery_GLES2(unsigned int) { return false; }
bool GFXDevice::BeginOcclusionQuery_GX(unsigned int) { return false; }
bool GFXDevice::BeginOcclusionQuery_GU(unsigned int) { return false; }

// Unlike begin, end returns void, so a failed query has to be noticed at begin or at check.
void GFXDevice::EndOcclusionQuery_GLES(unsigned int) {}
void GFXDevice::EndOcclusionQuery_GLES2(unsigned int) {}
void GFXDevice::EndOcclusionQuery_GX(unsigned int) {}
void GFXDevice::EndOcclusionQuery_GU(unsigned int) {}

// The result reference is not written, so a count preset to 12 still reads 12 after the false. A
// loop that polls until true would not finish here; waiting code needs a limit or must give up
// once begin has failed.
bool GFXDevice::CheckOcclusionQuery_GLES(unsigned int, unsigned int&) { return false; }
bool GFXDevice::CheckOcclusionQuery_GLES2(unsigned int, unsigned int&) { return false; }
bool GFXDevice::CheckOcclusionQuery_GX(unsigned int, unsigned int&) { return false; }
bool GFXDevice::CheckOcclusionQuery_GU(unsigned int, unsigned int&) { return false; }

// The program object is passed by non-const reference but stays unmodified, and the text is not
// read, so even a null string only yields false. No error message is produced, so a failure here
// says nothing about the source text.
bool GFXDevice::CompileVertexProgram_GLES(VertexProgram&, char const*) { return false; }
bool GFXDevice::CompileVertexProgram_GLES2(VertexProgram&, char const*) { return false; }
bool GFXDevice::CompileVertexProgram_GX(VertexProgram&, char const*) { return false; }
bool GFXDevice::CompileVertexProgram_GU(VertexProgram&, char const*) { return false; }

// A valid source and a broken one get the same false, so these cannot be used to test whether a
// fragment program compiles.
bool GFXDevice::CompileFragmentProgram_GLES(FragmentProgram&, char const*) { return false; }
bool GFXDevice::CompileFragmentProgram_GLES2(FragmentProgram&, char const*) { return false; }
bool GFXDevice::CompileFragmentProgram_GX(FragmentProgram&, char const*) { return false; }
bool GFXDevice::CompileFragmentProgram_GU(FragmentProgram&, char const*) { return false; }

// The unsigned int is not examined, so asking again with another value cannot succeed. A caller
// that retries on each draw would repeat the same refusal each time.
bool GFXDevice::CreateGenericVertexProgram_GLES(unsigned int) { return false; }
bool GFXDevice::CreateGenericVertexProgram_GLES2(unsigned int) { return false; }
bool GFXDevice::CreateGenericVertexProgram_GX(unsigned int) { return false; }
bool GFXDevice::CreateGenericVertexProgram_GU(unsigned int) { return false; }

// Vertex and fragment programs are refused separately, one call each, so a caller that needs a
// pair has to test both results.
bool GFXDevice::CreateGenericFragmentProgram_GLES(unsigned int) { return false; }
bool GFXDevice::CreateGenericFragmentProgram_GLES2(unsigned int) { return false; }
bool GFXDevice::CreateGenericFragmentProgram_GX(unsigned int) { return false; }
bool GFXDevice::CreateGenericFragmentProgram_GU(unsigned int) { return false; }

bool GFXDevice::CreateSpecialVertexProgram_GLES(unsigned int) { return false; }
bool GFXDevice::CreateSpecialVertexProgram_GLES2(unsigned int) { return false; }
// Direct3D 9 is a driver that Init can pick, so this false also holds on a running device, not
// just on an unused back end. Callers there need a path that does without a special vertex
// program.
bool GFXDevice::CreateSpecialVertexProgram_D3D(unsigned int) { return false; }
bool GFXDevice::CreateSpecialVertexProgram_GX(unsigned int) { return false; }
bool GFXDevice::CreateSpecialVertexProgram_GU(unsigned int) { return false; }

bool GFXDevice::CreateSpecialFragmentProgram_GLES(unsigned int) { return false; }
bool GFXDevice::CreateSpecialFragmentProgram_GLES2(unsigned int) { return false; }
// Counterpart of the _D3D vertex member: under Direct3D 9 both halves of a special program are
// refused, so there is no case of one existing without the other.
bool GFXDevice::CreateSpecialFragmentProgram_D3D(unsigned int) { return false; }
bool GFXDevice::CreateSpecialFragmentProgram_GX(unsigned int) { return false; }
bool GFXDevice::CreateSpecialFragmentProgram_GU(unsigned int) { return false; }

// Unlike the void destroy members for buffers and textures, these return bool. The false means no
// program was removed; it is not a sign that one is still alive.
bool GFXDevice::DestroyVertexProgram_GLES(unsigned int) { return false; }
bool GFXDevice::DestroyVertexProgram_GLES2(unsigned int) { return false; }
bool GFXDevice::DestroyVertexProgram_GX(unsigned int) { return false; }
bool GFXDevice::DestroyVertexProgram_GU(unsigned int) { return false; }

// The number is not looked up, so an unknown one and 0 both give false, and the caller has to drop
// its own record whatever the result.
bool GFXDevice::DestroyFragmentProgram_GLES(unsigned int) { return false; }
bool GFXDevice::DestroyFragmentProgram_GLES2(unsigned int) { return false; }
bool GFXDevice::DestroyFragmentProgram_GX(unsigned int) { return false; }
bool GFXDevice::DestroyFragmentProgram_GU(unsigned int) { return false; }

// The key is an unsigned long long, at least 64 bits, where the separate vertex and fragment
// members take an unsigned int. Narrowing it in a caller would lose the upper bits should one of
// these bodies come to use it.
bool GFXDevice::CreateGenericLinkedProgram_GL(unsigned long long) { return false; }
bool GFXDevice::CreateGenericLinkedProgram_GLES(unsigned long long) { return false; }
bool GFXDevice::CreateGenericLinkedProgram_GLES2(unsigned long long) { return false; }
bool GFXDevice::CreateGenericLinkedProgram_D3D(unsigned long long) { return false; }
bool GFXDevice::CreateGenericLinkedProgram_GX(unsigned long long) { return false; }
bool GFXDevice::CreateGenericLinkedProgram_GU(unsigned long long) { return false; }

// The _GL and _D3D forms are the ones a running device can select, so under both drivers a caller
// has to work with separate vertex and fragment programs.
bool GFXDevice::CreateSpecialLinkedProgram_GL(unsigned long long) { return false; }
bool GFXDevice::CreateSpecialLinkedProgram_GLES(unsigned long long) { return false; }
bool GFXDevice::CreateSpecialLinkedProgram_GLES2(unsigned long long) { return false; }
bool GFXDevice::CreateSpecialLinkedProgram_D3D(unsigned long long) { return false; }
bool GFXDevice::CreateSpecialLinkedProgram_GX(unsigned long long) { return false; }
bool GFXDevice::CreateSpecialLinkedProgram_GU(unsigned long long) { return false; }

// Takes an unsigned int, not the wide value the create members take, so the two arguments are not
// interchangeable: passing 4294967296 here would arrive as 0 where unsigned int has 32 bits.
bool GFXDevice::DestroyLinkedProgram_GL(unsigned int) { return false; }
bool GFXDevice::DestroyLinkedProgram_GLES(unsigned int) { return false; }
bool GFXDevice::DestroyLinkedProgram_GLES2(unsigned int) { return false; }
bool GFXDevice::DestroyLinkedProgram_D3D(unsigned int) { return false; }
bool GFXDevice::DestroyLinkedProgram_GX(unsigned int) { return false; }
bool GFXDevice::DestroyLinkedProgram_GU(unsigned int) { return false; }

// Exists with the _GU suffix alone, so there is no family to keep in step. Nothing is drawn and no
// state is touched; false tells the caller so.
bool GFXDevice::DrawBatteryIcon_GU() { return false; }

}  // namespace Veldra::EngineCore
