// Numbers are slot indices plus one; a freed slot is taken again by the next interface.

#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore::D3DObjectRegistry {

namespace {

// Keeps one process-wide table of Direct3D interfaces and turns 32-bit numbers back into typed
// pointers. Add fills the first empty slot or grows the table, the typed look-ups all go through
// Find, and Release empties a slot before it lets go of the interface. A number is a position, so
// the table is trimmed only at its end and live entries never move. Once released, a number may
// come to name a different interface.
struct Slot {
  Platform::D3D9::Unknown* pObject;
  Kind eKind;
};

Array<Slot>& Slots() {
  static Array<Slot> aSlots;
  return aSlots;
}

Slot* Find(unsigned int iHandle, Kind eKind) {
  Array<Slot>& aSlots = Slots();
  if (iHandle == 0 || iHandle > aSlots.GetCount()) return nullptr;
  Slot& oSlot = aSlots[iHandle - 1];
  return oSlot.pObject && oSlot.eKind == eKind ? &oSlot : nullptr;
}

}  // namespace

unsigned int Add(Kind eKind, Platform::D3D9::Unknown* pObject) {
  if (!pObject || eKind == kKindNone) return 0;
  Array<Slot>& aSlots = Slots();
  // The lowest empty slot wins: with 1 to 3 given out and 2 released, the next call answers 2.
  for (unsigned int i = 0; i < aSlots.GetCount(); ++i) {
    if (!aSlots[i].pObject) {
      aSlots[i] = {pObject, eKind};
      return i + 1;
    }
  }
  // A count of 0xFFFFFFFD still passes and yields 0xFFFFFFFE, the highest number possible.
  if (aSlots.GetCount() >= 0xFFFFFFFEu) return 0;
  unsigned int iCount = aSlots.GetCount();
  aSlots.Add({pObject, eKind});
  return aSlots.GetCount() > iCount ? iCount + 1 : 0;
}

Platform::D3D9::VertexBuffer* FindVertexBuffer(unsigned int iHandle) {
  Slot* pSlot = Find(iHandle, kKindVertexBuffer);
  // The cast relies on the kind passed to Add, which does not check it against the interface's
  // real type.
  return pSlot ? static_cast<Platform::D3D9::VertexBuffer*>(pSlot->pObject) : nullptr;
}

Platform::D3D9::IndexBuffer* FindIndexBuffer(unsigned int iHandle) {
  Slot* pSlot = Find(iHandle, kKindIndexBuffer);
  return pSlot ? static_cast<Platform::D3D9::IndexBuffer*>(pSlot->pObject) : nullptr;
}

Platform::D3D9::Texture* FindTexture(unsigned int iHandle) {
  Slot* pSlot = Find(iHandle, kKindTexture);
  return pSlot ? static_cast<Platform::D3D9::Texture*>(pSlot->pObject) : nullptr;
}

Platform::D3D9::VertexShader* FindVertexShader(unsigned int iHandle) {
  Slot* pSlot = Find(iHandle, kKindVertexShader);
  return pSlot ? static_cast<Platform::D3D9::VertexShader*>(pSlot->pObject) : nullptr;
}

Platform::D3D9::PixelShader* FindPixelShader(unsigned int iHandle) {
  Slot* pSlot = Find(iHandle, kKindPixelShader);
  return pSlot ? static_cast<Platform::D3D9::PixelShader*>(pSlot->pObject) : nullptr;
}

Platform::D3D9::Query* FindQuery(unsigned int iHandle) {
  Slot* pSlot = Find(iHandle, kKindQuery);
  return pSlot ? static_cast<Platform::D3D9::Query*>(pSlot->pObject) : nullptr;
}

void Release(unsigned int iHandle) {
  Array<Slot>& aSlots = Slots();
  if (iHandle == 0 || iHandle > aSlots.GetCount() || !aSlots[iHandle - 1].pObject) return;
  // Copied out first, because the slot is cleared and perhaps removed before the interface is
  // released below.
  Platform::D3D9::Unknown* pObject = aSlots[iHandle - 1].pObject;
  aSlots[iHandle - 1] = {nullptr, kKindNone};
  // Freed numbers at the end go, and the table's memory with the last of them: a closed back end
  // keeps nothing.
  while (!aSlots.IsEmpty() && !aSlots.GetLast().pObject) aSlots.RemoveLast();
  if (aSlots.IsEmpty()) aSlots.RemoveAll(true);
  pObject->Release();
}

unsigned int GetCount() {
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < Slots().GetCount(); ++i) iCount += Slots()[i].pObject ? 1 : 0;
  return iCount;
}

}  // namespace Veldra::EngineCore::D3DObjectRegistry
