/*
 * Holds occluding triangles in the owner's local frame with a cached box around them. Load reads
 * the triangles and then computes that box once; copying takes both over together.
 * ComputeBoundingBox carries only the cached box to scene space, so its cost does not grow with
 * the number of triangles.
 */
#include "HighLevel/Object/ObjectOccluderAttributes.h"

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

namespace {

// Three points of three 4-byte floats, 36 bytes in a record.
constexpr unsigned int kTriangleSize = 9 * 4;

}  // namespace

ObjectOccluderAttributes& ObjectOccluderAttributes::operator=(ObjectOccluderAttributes const& other) {
  if (this == &other) return *this;
  ObjectAttributes::operator=(other);
  aTriangles.RemoveAll(false);
  for (unsigned int i = 0; i < other.aTriangles.GetCount(); ++i) aTriangles.Add(other.aTriangles[i]);
  oLocalBox = other.oLocalBox;
  return *this;
}

bool ObjectOccluderAttributes::Load(File& oFile, unsigned char /*iVersion*/) {
  unsigned int iCount = 0;
  oFile >> iCount;
  // A damaged count cannot make the reader loop past what the section holds.
  unsigned int const iRoom = oFile.GetBytesLeft() / kTriangleSize;
  // With 100 bytes left there is room for 2 whole triangles, so a count of 5 becomes 2.
  if (iCount > iRoom) iCount = iRoom;
  for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
    Triangle t;
    oFile >> t.p0 >> t.p1 >> t.p2;
    // Tested again before adding, so a triangle cut short by the end of the data is not kept.
    if (oFile.HasReadPastEnd()) break;
    if (aTriangles.Add(t) == Array<Triangle>::kInvalidIndex) break;
  }
  ComputeLocalBoundingBox();
  return true;
}

bool ObjectOccluderAttributes::Save(File& oFile) {
  // The local box is not written, because Load derives it from the triangles.
  oFile << aTriangles.GetCount();
  for (unsigned int i = 0; i < aTriangles.GetCount(); ++i) {
    oFile << aTriangles[i].p0 << aTriangles[i].p1 << aTriangles[i].p2;
  }
  return true;
}

bool ObjectOccluderAttributes::Copy(Object const* pSource) {
  ObjectOccluderAttributes const* pOther = pSource ? pSource->GetOccluderAttributes() : nullptr;
  // Without the self test, emptying the list below would destroy the source.
  if (!pOther || pOther == this) return true;
  aTriangles.RemoveAll(false);
  for (unsigned int i = 0; i < pOther->aTriangles.GetCount(); ++i) aTriangles.Add(pOther->aTriangles[i]);
  oLocalBox = pOther->oLocalBox;
  return true;
}

void ObjectOccluderAttributes::AddTriangle(Vector3 const& p0, Vector3 const& p1, Vector3 const& p2) {
  aTriangles.Add(Triangle{p0, p1, p2});
}

void ObjectOccluderAttributes::ComputeLocalBoundingBox() {
  oLocalBox.Reset();
  for (unsigned int i = 0; i < aTriangles.GetCount(); ++i) {
    Triangle const& t = aTriangles[i];
    // Seeded with a real point; growing the reset box instead would always include the origin.
    if (i == 0) oLocalBox = Box(t.p0, t.p0);
    oLocalBox.AddPoint(t.p0);
    oLocalBox.AddPoint(t.p1);
    oLocalBox.AddPoint(t.p2);
  }
}

bool ObjectOccluderAttributes::ComputeBoundingBox(Box& oBox) const {
  if (oLocalBox.IsZero()) {
    oBox.Reset();
    return false;
  }
  Object const* pOwner = GetObject();
  Vector3 const& a = oLocalBox.GetMin();
  Vector3 const& b = oLocalBox.GetMax();
  // The bits of k choose the maximum on x, y and z: k = 5 gives (b.x, a.y, b.z). All eight corners
  // are needed, since after a rotation any of them may be the outermost. Without an owner they
  // stay local.
  for (unsigned int k = 0; k < 8; ++k) {
    Vector3 c((k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z);
    if (pOwner) pOwner->GetTransform().LocalToGlobal(c, true, true, true, true);
    if (k == 0) {
      oBox = Box(c, c);
    } else {
      oBox.AddPoint(c);
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
