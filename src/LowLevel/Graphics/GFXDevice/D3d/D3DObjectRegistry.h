#pragma once
// The 32-bit handles the Direct3D 9 back end hands out for its interfaces. The device's handle
// lists and the resources keep 32-bit names, and a pointer does not fit in one here: each interface
// gets a number from this table instead (0 is none, 0xFFFFFFFF is never given, being the failed
// program's mark). A look-up checks the kind, so a texture's number never reads as a buffer.
// Main thread only.

#include "Platform/Direct3D9.h"

namespace Veldra::EngineCore::D3DObjectRegistry {

enum Kind : unsigned char {
  kKindNone = 0,
  kKindVertexBuffer,
  kKindIndexBuffer,
  kKindTexture,
  kKindVertexShader,
  kKindPixelShader,
  kKindQuery,
};

// The interface's new number; 0 when the table cannot grow (the caller still owns the interface).
unsigned int Add(Kind eKind, Platform::D3D9::Unknown* pObject);
// Null for 0, an unknown number or another kind.
Platform::D3D9::VertexBuffer* FindVertexBuffer(unsigned int iHandle);
Platform::D3D9::IndexBuffer* FindIndexBuffer(unsigned int iHandle);
Platform::D3D9::Texture* FindTexture(unsigned int iHandle);
Platform::D3D9::VertexShader* FindVertexShader(unsigned int iHandle);
Platform::D3D9::PixelShader* FindPixelShader(unsigned int iHandle);
Platform::D3D9::Query* FindQuery(unsigned int iHandle);
// Releases the interface and frees its number; an unknown number does nothing.
void Release(unsigned int iHandle);
// How many numbers are in use.
unsigned int GetCount();

}  // namespace Veldra::EngineCore::D3DObjectRegistry
