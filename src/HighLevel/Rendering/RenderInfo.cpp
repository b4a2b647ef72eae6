// The sort orders of the renderer's draw records.

#include "HighLevel/Rendering/RenderInfo.h"

#include <algorithm>
#include <cstdint>

namespace Veldra::EngineCore {

namespace {

// -1, 0 or 1 as a comes before, ties or comes after b, for a key sorted ascending.
template <typename T>
int Ascending(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
// Comparing unrelated pointers with < has no specified result in C++, so the addresses are
// compared as integers.
int Address(void const* a, void const* b) {
  return Ascending(reinterpret_cast<std::uintptr_t>(a), reinterpret_cast<std::uintptr_t>(b));
}

}  // namespace

bool RenderInfo::MaterialFirst(RenderInfo const& a, RenderInfo const& b) {
  // Swapped arguments turn the ascending helper into a descending key: priorities 256 for a and
  // 127 for b give Ascending(127, 256) = -1, so a comes first. Each later key is consulted only
  // while the earlier ones tie.
  int c = Ascending(b.iPriority, a.iPriority);
  if (!c) c = Address(a.pMaterial, b.pMaterial);
  if (!c) c = Ascending(a.fSqrDistance, b.fSqrDistance);
  if (!c) c = Address(a.pObject, b.pObject);
  if (!c) c = Ascending(a.iSubsetIndex, b.iSubsetIndex);
  // A full tie leaves c at 0 and answers false, as std::sort requires of a strict order.
  return c < 0;
}

bool RenderInfo::DistanceFirst(RenderInfo const& a, RenderInfo const& b) {
  int c = Ascending(b.iPriority, a.iPriority);
  if (!c) c = Ascending(a.fSqrDistance, b.fSqrDistance);
  if (!c) c = Address(a.pObject, b.pObject);
  if (!c) c = Ascending(a.iSubsetIndex, b.iSubsetIndex);
  return c < 0;
}

bool RenderInfo::BackToFront(RenderInfo const& a, RenderInfo const& b) {
  int c = Ascending(b.iPriority, a.iPriority);
  // Swapped like the priority: squared distances 25 for a and 4 for b give -1, so the farther
  // record is drawn first.
  if (!c) c = Ascending(b.fSqrDistance, a.fSqrDistance);
  if (!c) c = Address(a.pObject, b.pObject);
  if (!c) c = Ascending(a.iSubsetIndex, b.iSubsetIndex);
  return c < 0;
}

// Distance and subset play no part here, so records of one object with equal priority tie.
bool RenderInfo::SfxOrder(RenderInfo const& a, RenderInfo const& b) {
  int c = Ascending(b.iPriority, a.iPriority);
  if (!c) c = Address(a.pObject, b.pObject);
  return c < 0;
}

void RenderInfo::Sort(Array<RenderInfo>& aRecords, bool (*pComesBefore)(RenderInfo const&, RenderInfo const&)) {
  // Zero or one record is already in order, so an empty array's data pointer is never used.
  if (aRecords.GetCount() > 1) std::sort(aRecords.GetData(), aRecords.GetData() + aRecords.GetCount(), pComesBefore);
}

}  // namespace Veldra::EngineCore
