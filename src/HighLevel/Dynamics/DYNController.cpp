// The controller's settings, body shapes, record and life cycle. What crosses to the library while
// the world steps is in DYNController_Step.cpp, the joints in DYNController_Joints.cpp.

#include "HighLevel/Dynamics/DYNController.h"

#include <ode/ode.h>

#include <cmath>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

// Head of a doubly linked list threaded through the live controllers. The constructor puts each
// one in front and the destructor takes it out, both with plain writes, so creation and
// destruction must not overlap between threads.
DYNController* DYNController::pFirstLive = nullptr;
unsigned int DYNController::iLiveOtherJointCount = 0;

namespace {

// Not a number counts as negative: it would spread through every later step.
float NotNegative(float f) { return f >= 0.0f ? f : 0.0f; }

// Body sizes are stored through this, so a negative extent gives the same shape as its positive
// one.
Vector3 Absolute(Vector3 const& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

}  // namespace

// Starts with no shape and no ODE body. The initializer of pNextLive already points at the old
// list head; the body then completes the links.
DYNController::DYNController()
    : pObject(nullptr),
      iDirtyMask(kDirtyDefault),
      iOptions(kDefaultOptions),
      iBodyType(kBodyTypeNone),
      fAutoIdleLinearThreshold(0.01f),
      fAutoIdleAngularThreshold(0.01f),
      fAutoIdleTime(0.1f),
      fMass(75.0f),
      fFriction(1.0f),
      fSoftness(0.00001f),
      fBounce(0.0f),
      fBounceThreshold(0.0f),
      vLinearDamping(0.01f),
      vAngularDamping(0.01f),
      vBodySize(1.0f),
      vPonctualForce(0.0f),
      vPonctualTorque(0.0f),
      vConstantForce(0.0f),
      vConstantTorque(0.0f),
      vLinearVelocity(0.0f),
      vAngularVelocity(0.0f),
      fLinearVelocityLimit(kNoLinearVelocityLimit),
      fAngularVelocityLimit(999.0f),
      vPreviousTranslation(0.0f),
      vNextTranslation(0.0f),
      vCurrentTranslation(0.0f),
      qPreviousRotation(0.0f, 0.0f, 0.0f, 1.0f),
      qNextRotation(0.0f, 0.0f, 0.0f, 1.0f),
      qCurrentRotation(0.0f, 0.0f, 0.0f, 1.0f),
      oGuardBox(Vector3(-9999.0f), Vector3(9999.0f)),
      vBodyOffset(0.0f),
      vCompositeCenter(0.0f),
      fLastCollisionTime(0.0f),
      pBody(nullptr),
      pMassRecord(nullptr),
      iOtherJointCount(0),
      pPreviousLive(nullptr),
      pNextLive(pFirstLive) {
  // The old head must learn its new neighbour before pFirstLive is overwritten.
  if (pFirstLive) pFirstLive->pPreviousLive = this;
  pFirstLive = this;
  pMassRecord = CountedMalloc(sizeof(dMass));
  // The allocation may fail and leave pMassRecord null, so code using the record has to test it
  // first.
  if (pMassRecord) dMassSetZero(static_cast<dMass*>(pMassRecord));
}

DYNController::~DYNController() {
  // The body goes first, while this controller still has its mass record and its place in the live
  // list.
  DestroyBody();
  if (pMassRecord) CountedFree(pMassRecord);
  // With C, B, A in the list, destroying B links C and A to each other. Destroying C, which has no
  // previous, makes B the head and clears its back link.
  if (pPreviousLive) pPreviousLive->pNextLive = pNextLive;
  else pFirstLive = pNextLive;
  if (pNextLive) pNextLive->pPreviousLive = pPreviousLive;
}

// Settings ------------------------------------------------------------------------------------------

void DYNController::SetMass(float f) {
  // Like the setters after it, this stores the value and raises its own dirty bit without touching
  // the ODE body. A mass of -5 or not a number is stored as 0.
  fMass = NotNegative(f);
  iDirtyMask |= 1u << 0;
}
void DYNController::SetFriction(float f) {
  fFriction = NotNegative(f);
  iDirtyMask |= 1u << 1;
}
void DYNController::SetSoftness(float f) {
  fSoftness = NotNegative(f);
  iDirtyMask |= 1u << 2;
}
void DYNController::SetBounce(float f) {
  fBounce = NotNegative(f);
  iDirtyMask |= 1u << 3;
}
void DYNController::SetBounceThreshold(float f) {
  fBounceThreshold = NotNegative(f);
  iDirtyMask |= 1u << 4;
}
void DYNController::SetLinearDamping(float x, float y, float z) {
  // Each axis is limited on its own, so one bad component does not discard the other two.
  vLinearDamping = Vector3(NotNegative(x), NotNegative(y), NotNegative(z));
  iDirtyMask |= 1u << 5;
}
void DYNController::SetAngularDamping(float x, float y, float z) {
  vAngularDamping = Vector3(NotNegative(x), NotNegative(y), NotNegative(z));
  iDirtyMask |= 1u << 6;
}
void DYNController::SetLinearVelocityLimit(float f) {
  fLinearVelocityLimit = NotNegative(f);
  iDirtyMask |= 1u << 7;
}
void DYNController::SetLinearVelocity(Vector3 const& v) {
  // Not limited to positive values: the sign of a component is its direction.
  vLinearVelocity = v;
  iDirtyMask |= 1u << 8;
}
void DYNController::SetAngularVelocityLimit(float f) {
  fAngularVelocityLimit = NotNegative(f);
  iDirtyMask |= 1u << 9;
}
void DYNController::SetAngularVelocity(Vector3 const& v) {
  vAngularVelocity = v;
  iDirtyMask |= 1u << 10;
}
void DYNController::SetGuardBox(Box const& oBox) {
  oGuardBox = oBox;
  iDirtyMask |= 1u << 11;
}
void DYNController::SetAutoIdleLinearThreshold(float f) {
  // The three auto idle settings are stored as given, without NotNegative, and Load reads them the
  // same way.
  fAutoIdleLinearThreshold = f;
  iDirtyMask |= 1u << 18;
}
void DYNController::SetAutoIdleAngularThreshold(float f) {
  fAutoIdleAngularThreshold = f;
  iDirtyMask |= 1u << 19;
}
void DYNController::SetAutoIdleTime(float f) {
  fAutoIdleTime = f;
  iDirtyMask |= 1u << 20;
}

void DYNController::SetOption(unsigned short iOption, bool bOn, unsigned int iDirtyBit) {
  // iOption is a mask, while iDirtyBit is a bit index that must stay below 32. With options
  // 0x0005, switching 0x0004 off leaves 0x0001. The cast drops the upper bits that ~ sets when the
  // operand is widened to int.
  iOptions = static_cast<unsigned short>(bOn ? (iOptions | iOption) : (iOptions & ~iOption));
  iDirtyMask |= 1u << iDirtyBit;
}

// Body shape ----------------------------------------------------------------------------------------

DYNController::Axis DYNController::ToAxis(float f) {
  // Held as a float in the record: a value from outside is cut to the three axes' byte.
  if (!(f >= 0.0f && f < 256.0f)) return kAxisX;
  // The range test above keeps this conversion defined; not a number fails it too and gives
  // kAxisX. A fraction is dropped, so 1.9 becomes 1.
  return static_cast<Axis>(static_cast<unsigned char>(f));
}

void DYNController::CreateSphereBody(float fRadius) {
  // Asking again for the current shape keeps the body, with its joints and motion, instead of
  // building it anew.
  if (iBodyType == kBodyTypeSphere && vBodySize.x == fRadius) return;
  DestroyBody();
  iBodyType = kBodyTypeSphere;
  // A sphere uses x alone; y and z keep what an earlier shape left there.
  vBodySize.x = std::fabs(fRadius);
  // No ODE body is made here. pBody stays null and the dirty bits carry the request.
  iDirtyMask |= kDirtyNewBody;
}

void DYNController::CreateBoxBody(Vector3 const& vSize) {
  if (iBodyType == kBodyTypeBox && vBodySize.x == vSize.x && vBodySize.y == vSize.y && vBodySize.z == vSize.z) return;
  // Runs before the type and size change, so the old body is taken down while the settings still
  // describe it.
  DestroyBody();
  iBodyType = kBodyTypeBox;
  vBodySize = Absolute(vSize);
  iDirtyMask |= kDirtyNewBody;
}

void DYNController::CreateCapsuleBody(float fRadius, float fLength, unsigned char iAxis) {
  if (iBodyType == kBodyTypeCapsule && vBodySize.x == fRadius && vBodySize.y == fLength &&
      vBodySize.z == static_cast<float>(iAxis)) {
    return;
  }
  DestroyBody();
  iBodyType = kBodyTypeCapsule;
  // The axis travels as a float in z: radius 0.5, length 2 and axis 1 are stored as (0.5, 2, 1).
  vBodySize = Vector3(std::fabs(fRadius), std::fabs(fLength), static_cast<float>(iAxis));
  iDirtyMask |= kDirtyNewBody;
}

// First of three steps: create, add the geoms, then finalize. Unlike the other shapes it raises no
// dirty bit, as there is nothing to build yet. On a controller that is already composite it
// returns at once, so the geoms added before stay and new ones join them.
void DYNController::CreateCompositeBody() {
  if (iBodyType == kBodyTypeComposite) return;
  DestroyBody();
  iBodyType = kBodyTypeComposite;
}

// Only records the geom; a body is not asked for until FinalizeCompositeBody. False means the
// controller is not composite or the array could not take the entry.
bool DYNController::AddCompositeGeom(unsigned char iType, Vector3 const& vSize, Vector3 const& vOffset) {
  if (iBodyType != kBodyTypeComposite) return false;
  Geom const oGeom{0, iType, vSize, vOffset};
  return aCompositeGeoms.Add(oGeom) != Array<Geom>::kInvalidIndex;
}

bool DYNController::AddCompositeBodySphereGeom(Vector3 const& vOffset, float fRadius) {
  // The radius is in x; the two 1.0 values only fill the unused components.
  return AddCompositeGeom(kBodyTypeSphere, Vector3(std::fabs(fRadius), 1.0f, 1.0f), vOffset);
}

bool DYNController::AddCompositeBodyBoxGeom(Vector3 const& vOffset, Vector3 const& vSize) {
  return AddCompositeGeom(kBodyTypeBox, Absolute(vSize), vOffset);
}

bool DYNController::AddCompositeBodyCapsuleGeom(Vector3 const& vOffset, float fRadius, float fLength,
                                                unsigned char iAxis) {
  // Uses the same packing as CreateCapsuleBody, and GetCompositeBodyCapsuleGeomAxisAt turns z back
  // into an axis.
  return AddCompositeGeom(kBodyTypeCapsule, Vector3(std::fabs(fRadius), std::fabs(fLength), static_cast<float>(iAxis)),
                          vOffset);
}

bool DYNController::FinalizeCompositeBody() {
  // An empty composite is refused, since a body would have no shape to be made from.
  if (iBodyType != kBodyTypeComposite || aCompositeGeoms.IsEmpty()) return false;
  iDirtyMask |= kDirtyNewBody;
  return true;
}

void DYNController::DestroyODEBody() {
  if (!pBody) return;
  // A joint of another controller tied to this body would be left tied to nothing, and may live in
  // a world this body's next one is not: it is made again once this object has a body again.
  DetachJointsNamingOwner();
  for (dGeomID g = dBodyGetFirstGeom(pBody); g;) {
    // The next geom is fetched first, because destroying g takes it off the body's list and ends
    // its use as a link.
    dGeomID const gNext = dBodyGetNextGeom(g);
    dGeomDestroy(g);
    g = gNext;
  }
  // ODE only detaches the geoms of a body it destroys, so the loop above has to free them
  // beforehand.
  dBodyDestroy(pBody);
  pBody = nullptr;
}

// Joints are removed while the body they hold still exists. Neither flag affects iBodyType or
// vBodySize, which stay for the caller to replace.
void DYNController::DestroyBody(bool bRemoveJoints, bool bClearComposite) {
  if (bRemoveJoints) RemoveAllJoints();
  DestroyODEBody();
  if (bClearComposite) {
    aCompositeGeoms.RemoveAll(true);
    // The centre belongs to the geoms just removed; left in place it would shift the next
    // composite's offset in GetBodyCenterOffset.
    vCompositeCenter = Vector3(0.0f);
  }
}

unsigned char DYNController::GetCompositeBodyGeomTypeAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  // This getter and those below answer a neutral value when there is no geom at the index, so 0
  // here stands for none.
  return p ? p->iType : 0;
}
Vector3 DYNController::GetCompositeBodyGeomOffsetAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  return p ? p->vOffset : Vector3(0.0f);
}
Vector3 DYNController::GetCompositeBodyBoxGeomSizeAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  return p ? p->vSize : Vector3(0.0f);
}
float DYNController::GetCompositeBodySphereGeomRadiusAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  // The geom's type is not checked: asked about a box, this returns its x size. Check
  // GetCompositeBodyGeomTypeAt first.
  return p ? p->vSize.x : 0.0f;
}
float DYNController::GetCompositeBodyCapsuleGeomRadiusAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  return p ? p->vSize.x : 0.0f;
}
float DYNController::GetCompositeBodyCapsuleGeomLengthAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  return p ? p->vSize.y : 0.0f;
}
DYNController::Axis DYNController::GetCompositeBodyCapsuleGeomAxisAt(unsigned int i) const {
  Geom const* p = CompositeGeomAt(i);
  return p ? ToAxis(p->vSize.z) : kAxisX;
}

Vector3 DYNController::GetBodyCenterOffset() const {
  // An offset of (0, 1, 0) with a composite centre of (0, 0.5, 0) gives (0, 1.5, 0); for the
  // simple shapes the centre is left out.
  return iBodyType == kBodyTypeComposite ? vBodyOffset + vCompositeCenter : vBodyOffset;
}

// Contacts ------------------------------------------------------------------------------------------

DYNController::Contact const* DYNController::GetLastCollisionContactAt(unsigned int i) const {
  // The pointer leads into the array itself, so use it before the contacts change.
  return i < aContacts.GetCount() ? &aContacts[i] : nullptr;
}

void DYNController::AddContact(Vector3 const& vPosition, Vector3 const& vNormal) {
  aContacts.Add(Contact{vPosition, vNormal});
  // Restarted with each contact, so the value refers to the latest one.
  fLastCollisionTime = 0.0f;
}

// Life cycle and record -----------------------------------------------------------------------------

bool DYNController::Reinit() {
  // Clears motion, forces and poses but keeps the settings, the shape and the composite geoms,
  // from which the body can be built again.
  vLinearVelocity = vAngularVelocity = Vector3(0.0f);
  vPonctualForce = vPonctualTorque = vConstantForce = vConstantTorque = Vector3(0.0f);
  vPreviousTranslation = vNextTranslation = vCurrentTranslation = Vector3(0.0f);
  qPreviousRotation = qNextRotation = qCurrentRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  // Every bit is raised because the next ODE body starts from the library's defaults and needs all
  // the settings again.
  iDirtyMask = 0xFFFFFFFFu;
  // The library's joints live in the world of the scene the object was in, which may be about to go:
  // they are destroyed there and made again, from the records, in the world that steps the body next.
  DestroyODEJoints();
  // Called directly instead of through DestroyBody, which could also drop the joint records and
  // the composite geoms.
  DestroyODEBody();
  return true;
}

bool DYNController::Load(File& oFile, unsigned char iVersion) {
  // The old body has to go before the fields describing it are overwritten, whatever the record's
  // version.
  DestroyBody();
  oFile.BeginReadSection();
  // For version 30 and below nothing is read: the section is closed and the settings keep their
  // values.
  if (iVersion > 30) {
    Vector3 vReserved;
    unsigned char iType = 0;
    oFile >> iType >> vBodySize;
    // An unknown type becomes no body, yet reading goes on, because the settings that follow do
    // not depend on the shape.
    iBodyType = iType <= kBodyTypeComposite ? iType : kBodyTypeNone;
    if (iType == kBodyTypeComposite) {
      unsigned short iCount = 0;
      oFile >> iCount;
      // The end-of-data test stops a large count in a truncated file from looping on with nothing
      // to read.
      for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
        Geom oGeom{};
        oFile.BeginReadSection();
        oFile >> oGeom.iType >> oGeom.iReserved >> oGeom.vSize >> oGeom.vOffset;
        oFile.EndReadSection();
        // A geom cut off by the end of the data is dropped instead of being added half filled.
        if (oFile.HasReadPastEnd()) break;
        aCompositeGeoms.Add(oGeom);
      }
    }
    // vReserved takes up 12 bytes in the record and its value is dropped; Save writes a zero
    // vector in that place.
    unsigned short iReadOptions = iOptions;
    oFile >> vBodyOffset >> vReserved >> iReadOptions;
    iOptions = iReadOptions;
    float fReadMass = 0.0f, fReadFriction = 0.0f, fReadSoftness = 0.0f, fReadBounce = 0.0f, fReadThreshold = 0.0f;
    oFile >> fReadMass >> fReadFriction >> fReadSoftness >> fReadBounce >> fReadThreshold;
    Vector3 vReadLinear, vReadAngular;
    float fReadLimit = 0.0f;
    oFile >> vReadLinear >> vReadAngular >> fReadLimit;
    // The setters' rules: a record from outside cannot hold what a script could not set.
    fMass = NotNegative(fReadMass);
    fFriction = NotNegative(fReadFriction);
    fSoftness = NotNegative(fReadSoftness);
    fBounce = NotNegative(fReadBounce);
    fBounceThreshold = NotNegative(fReadThreshold);
    vLinearDamping = Vector3(NotNegative(vReadLinear.x), NotNegative(vReadLinear.y), NotNegative(vReadLinear.z));
    vAngularDamping = Vector3(NotNegative(vReadAngular.x), NotNegative(vReadAngular.y), NotNegative(vReadAngular.z));
    fLinearVelocityLimit = NotNegative(fReadLimit);
    oFile >> fAutoIdleLinearThreshold >> fAutoIdleAngularThreshold >> fAutoIdleTime;
    Vector3 vMin, vMax;
    oFile >> vMin >> vMax;
    oGuardBox = Box(vMin, vMax);
    // Marks everything as changed, including the new body, so nothing from before the load remains
    // in use.
    iDirtyMask = 0xFFFFFFFFu;
  }
  oFile.EndReadSection();
  return true;
}

bool DYNController::Save(File& oFile) const {
  // The order and types of the fields must match Load one for one, as the record carries no field
  // names. Velocities, forces and poses are left out: they are running state, not settings.
  oFile.BeginWriteSection();
  oFile << iBodyType << vBodySize;
  if (iBodyType == kBodyTypeComposite) {
    oFile << static_cast<unsigned short>(aCompositeGeoms.GetCount());
    for (unsigned int i = 0; i < aCompositeGeoms.GetCount() && i < 0xFFFF; ++i) {
      Geom const& oGeom = aCompositeGeoms[i];
      oFile.BeginWriteSection();
      // Each geom gets a section of its own, matching the one Load opens for it.
      oFile << oGeom.iType << oGeom.iReserved << oGeom.vSize << oGeom.vOffset;
      oFile.EndWriteSection();
    }
  }
  oFile << vBodyOffset << Vector3(0.0f) << iOptions;
  oFile << fMass << fFriction << fSoftness << fBounce << fBounceThreshold;
  oFile << vLinearDamping << vAngularDamping << fLinearVelocityLimit;
  oFile << fAutoIdleLinearThreshold << fAutoIdleAngularThreshold << fAutoIdleTime;
  oFile << oGuardBox.GetMin() << oGuardBox.GetMax();
  oFile.EndWriteSection();
  return true;
}

bool DYNController::Copy(DYNController const* pOther) {
  if (!pOther) return false;
  // Copying onto itself must stop here: clearing aCompositeGeoms below would empty the source
  // before it is read.
  if (pOther == this) return true;
  iBodyType = pOther->iBodyType;
  vBodySize = pOther->vBodySize;
  vBodyOffset = pOther->vBodyOffset;
  iOptions = pOther->iOptions;
  fMass = pOther->fMass;
  fFriction = pOther->fFriction;
  fSoftness = pOther->fSoftness;
  fBounce = pOther->fBounce;
  fBounceThreshold = pOther->fBounceThreshold;
  vLinearDamping = pOther->vLinearDamping;
  vAngularDamping = pOther->vAngularDamping;
  fLinearVelocityLimit = pOther->fLinearVelocityLimit;
  fAngularVelocityLimit = pOther->fAngularVelocityLimit;
  fAutoIdleLinearThreshold = pOther->fAutoIdleLinearThreshold;
  fAutoIdleAngularThreshold = pOther->fAutoIdleAngularThreshold;
  fAutoIdleTime = pOther->fAutoIdleTime;
  // Velocities, forces, poses and joints are not copied, so this controller keeps its own.
  oGuardBox = pOther->oGuardBox;
  aCompositeGeoms.RemoveAll(false);
  aCompositeGeoms.Copy(pOther->aCompositeGeoms);
  vCompositeCenter = pOther->vCompositeCenter;
  // The current ODE body is not destroyed here; raising all bits, the new-body ones among them,
  // marks it as out of date.
  iDirtyMask = 0xFFFFFFFFu;
  return true;
}

}  // namespace Veldra::EngineCore
