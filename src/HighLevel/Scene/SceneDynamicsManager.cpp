// The scene's world: its making and unmaking, the fixed-step frame, and the contacts of each step.

#include "HighLevel/Scene/SceneDynamicsManager.h"

#include <ode/ode.h>

#include <cmath>
#include <cstring>

#include "External/Ode/ODELibrary.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

// Turns frames of varying length into fixed physics steps for one scene. RunOneFrame adds the
// frame time to an accumulator, gathers the controllers, creates their pending bodies and joints,
// then loops over the steps: controllers prepare, the space is collided, the world advances and
// controllers read the outcome. The near callback is static and is handed no data, so it finds the
// world and the joint group through these static pointers, set when a frame starts and cleared
// when it ends. Two managers must therefore not run frames at the same time.
dxWorld* SceneDynamicsManager::pODECurrentWorld = nullptr;
dxSpace* SceneDynamicsManager::pODECurrentSpace = nullptr;
dxJointGroup* SceneDynamicsManager::pODECurrentJointGroup = nullptr;

namespace {

constexpr int kMaxContactsPerPair = 16;
// Bounce, soft constraint force mixing and the friction pyramid on both directions.
constexpr int kContactMode = 0x3014;
// The literal is 0x0004 + 0x0010 + 0x1000 + 0x2000; the build stops if the library's headers give
// these flags other values.
static_assert(kContactMode == (dContactBounce | dContactSoftCFM | dContactApprox1_1 | dContactApprox1_2));

}  // namespace

SceneDynamicsManager::SceneDynamicsManager()
    : pScene(nullptr),
      fAccumulatedTime(0.0f),
      fTimeStep(kDefaultTimeStep),
      iIterations(kDefaultIterations),
      iMaxStepsPerFrame(kDefaultMaxStepsPerFrame),
      bDroppedTimeReported(false),
      pWorld(nullptr),
      pSpace(nullptr),
      pContactGroup(nullptr),
      pRay(nullptr),
      iNextStaticGeomKey(1) {
  // The hooks go in before the first library object is created, so that its memory is taken and
  // given back through the same functions.
  ODELibrary::InstallAllocHooks();
  pWorld = dWorldCreate();
  // Without a world the space, the contact group and the ray stay null too, and those nulls are
  // what the later methods test before doing nothing.
  if (!pWorld) return;
  dWorldSetContactSurfaceLayer(pWorld, 0.001);
  dWorldSetGravity(pWorld, 0, -9.81, 0);
  // Defaults that new bodies copy; the world's own auto-disable flag stays off.
  dWorldSetAutoDisableLinearThreshold(pWorld, 0.01);
  dWorldSetAutoDisableAngularThreshold(pWorld, 0.01);
  dWorldSetAutoDisableTime(pWorld, 0.1);
  // A step count of 0 adds no condition of its own: a body with auto-disable on falls asleep after
  // 0.1 s below both thresholds, which is 12 default steps.
  dWorldSetAutoDisableSteps(pWorld, 0);
  pSpace = dHashSpaceCreate(nullptr);
  pContactGroup = dJointGroupCreate(0);
  // Outside the space: a ray left in it would meet the bodies at every step.
  pRay = dCreateRay(nullptr, 0);
}

SceneDynamicsManager::~SceneDynamicsManager() {
  EmptyControllerLists();
  ODEClearSceneStaticGeom();
  if (pRay) dGeomDestroy(pRay);
  if (pContactGroup) dJointGroupDestroy(pContactGroup);
  // The space takes the geometries still in it along (collider meshes whose objects outlive it).
  while (!oObjectStaticGeoms.IsEmpty()) {
    // The record leaves the table before its object is released, so if that release ends the
    // object, a lookup by this key no longer finds a record about to be freed.
    ODEStaticGeom* pRecord = *oObjectStaticGeoms.GetAt(0);
    oObjectStaticGeoms.RemoveAt(0);
    if (pRecord->pObject) pRecord->pObject->Release();
    DestroyStaticGeom(pRecord);
  }
  if (pSpace) dSpaceDestroy(pSpace);
  if (pWorld) dWorldDestroy(pWorld);
}

bool SceneDynamicsManager::Init() { return ODELibrary::Init(); }

void SceneDynamicsManager::Shutdown() { ODELibrary::Close(); }

void SceneDynamicsManager::PrintODEConfiguration() {
  Log::Message(kLogCategoryDebug, "ODE Configuration :");
  char const* pText = dGetConfiguration();
  if (!pText) return;
  // One message per space-separated word.
  char aWord[256];
  while (*pText) {
    while (*pText == ' ') ++pText;
    unsigned int n = 0;
    while (pText[n] && pText[n] != ' ') ++n;
    // Reached with nothing to copy when the text ends in spaces.
    if (n == 0) break;
    // A word of 256 characters or more is logged cut to 255, yet the text still advances by the
    // full n, so its tail does not show up as another word.
    unsigned int const iCopy = n < sizeof(aWord) - 1 ? n : static_cast<unsigned int>(sizeof(aWord) - 1);
    std::memcpy(aWord, pText, iCopy);
    aWord[iCopy] = '\0';
    Log::Message(kLogCategoryDebug, aWord);
    pText += n;
  }
}

void SceneDynamicsManager::SetFixedTimeStep(float fStep) {
  // A step of zero or less would never end a frame's stepping loop, and an infinite one would never
  // start it.
  if (!(fStep > 0.0f) || !std::isfinite(fStep)) return;
  // With 1 s counted per frame at most, the floor keeps the debt a frame adds to about 10,000
  // steps: a request for 0.00005 becomes 0.0001.
  fTimeStep = fStep < kMinTimeStep ? kMinTimeStep : fStep;
}

void SceneDynamicsManager::SetIterationsPerStep(unsigned int iCount) {
  iIterations = iCount == 0 ? 1 : (iCount > 100 ? 100 : iCount);
}

void SceneDynamicsManager::SetMaxStepsPerFrame(unsigned int iCount) { iMaxStepsPerFrame = iCount == 0 ? 1 : iCount; }

void SceneDynamicsManager::EmptyControllerLists() {
  aFrameControllers.RemoveAll(false);
  aBodyCreations.RemoveAll(false);
  aJointCreations.RemoveAll(false);
}

// Collider object meshes are left as they are, and so is the flag of the dropped-time warning,
// which therefore does not sound again after a reinit.
void SceneDynamicsManager::Reinit() {
  EmptyControllerLists();
  ODERebuildSceneStaticGeom();
  fAccumulatedTime = 0.0f;
  iIterations = kDefaultIterations;
  fTimeStep = kDefaultTimeStep;
  iMaxStepsPerFrame = kDefaultMaxStepsPerFrame;
}

// Collider object meshes stay, since their keys are still listed by the objects' collider
// attributes; the carried time stays as well.
void SceneDynamicsManager::Clear() {
  EmptyControllerLists();
  ODEClearSceneStaticGeom();
}

bool SceneDynamicsManager::Load(File& oFile) {
  unsigned char iIgnored = 0;
  // The byte is read just to move the file past it, keeping what follows in the record aligned
  // with what Save writes.
  oFile >> iIgnored;
  return true;
}

bool SceneDynamicsManager::Save(File& oFile) {
  oFile << static_cast<unsigned char>(1);
  return true;
}

// The frame ------------------------------------------------------------------------------------------

void SceneDynamicsManager::RunOneFrame(float fElapsedSeconds) {
  // The time test is negated so that a frame time that is not a number is refused too, before it
  // can poison the accumulator.
  if (!pWorld || !pSpace || !pContactGroup || !(fElapsedSeconds > 0.00001f)) return;
  pODECurrentWorld = pWorld;
  pODECurrentSpace = pSpace;
  pODECurrentJointGroup = pContactGroup;
  fAccumulatedTime += Math::Clamp(fElapsedSeconds, 0.00001f, 1.0f);
  // A frame that does not complete a step only adds to the accumulator; no controller is called.
  // At the default step a 0.02 s frame runs two steps (0.01667 s), carries 0.00333 s and places
  // the objects with a factor of 0.4.
  if (fTimeStep <= fAccumulatedTime) {
    if (!UpdateObjectCaches()) {
      // The first controller to come starts from a fresh accumulator.
      fAccumulatedTime = 0.0f;
    } else {
      UpdateObjectsBeforeODE();
      unsigned int iSteps = 0;
      while (fTimeStep <= fAccumulatedTime && iSteps < iMaxStepsPerFrame) {
        UpdateObjectsJustBeforeODE(fTimeStep);
        // Colliding comes before the step because it fills the contact group with the joints the
        // solver is about to use. It also reports the contacts to the controllers, so they have
        // them before StepAfterODE.
        dSpaceCollide(pSpace, nullptr, &ODENearCollisionCallback);
        dWorldSetQuickStepNumIterations(pWorld, static_cast<int>(iIterations));
        dWorldQuickStep(pWorld, fTimeStep);
        // Contacts hold for one step; left in the group, they would go on pushing bodies apart
        // where they no longer touch, and pile up step after step.
        dJointGroupEmpty(pContactGroup);
        UpdateObjectsJustAfterODE(fTimeStep);
        fAccumulatedTime -= fTimeStep;
        ++iSteps;
      }
      // Still owing a whole step here means the loop stopped on the step bound. The debt is cut
      // before the factor is computed, which keeps the factor below 1.
      if (fTimeStep <= fAccumulatedTime) DropOwedSteps();
      UpdateObjectsAfterODE(fAccumulatedTime / fTimeStep);
    }
  }
  pODECurrentWorld = nullptr;
  pODECurrentSpace = nullptr;
  pODECurrentJointGroup = nullptr;
}

void SceneDynamicsManager::DropOwedSteps() {
  // Only the time short of a whole step stays owed, so that the objects still show the pose between
  // their last two steps.
  float const fKept = std::fmod(fAccumulatedTime, fTimeStep);
  // With a step of 0.25 s, a bound of 2 and 0.875 s owed, two steps leave 0.375 s: 0.125 s is
  // kept, 0.25 s is dropped and the objects are placed at a factor of 0.5.
  float const fDropped = fAccumulatedTime - fKept;
  fAccumulatedTime = fKept;
  if (bDroppedTimeReported) return;
  bDroppedTimeReported = true;
  Log::WarningF(kLogCategoryDebug,
                "Dynamics falls behind: a frame runs at most %u steps of %g s, %g s of simulation dropped",
                iMaxStepsPerFrame, static_cast<double>(fTimeStep), static_cast<double>(fDropped));
}

// The lists hold raw pointers, so they are rebuilt from the scene on each frame that owes a step
// instead of being trusted from one frame to the next. False means no controller was found, and
// the caller then skips the stepping.
bool SceneDynamicsManager::UpdateObjectCaches() {
  EmptyControllerLists();
  if (!pScene) return false;
  SceneObjectIterator oIterator(pScene);
  for (Object* pObject = oIterator.GetFirstObjectWithDYNController(Object::kTypeAll); pObject;
       pObject = oIterator.GetNextObject()) {
    DYNController* pController = pObject->GetDYNController();
    if (!pController) continue;
    aFrameControllers.Add(pController);
    if (pController->HasNewlyCreatedBody()) aBodyCreations.Add(pController);
    if (pController->HasNewlyCreatedJoint()) aJointCreations.Add(pController);
  }
  return !aFrameControllers.IsEmpty();
}

void SceneDynamicsManager::UpdateObjectsBeforeODE() {
  // All pending bodies are made before the first joint, so that a joint can link bodies of
  // different controllers whatever order the scene lists them in.
  for (unsigned int i = 0; i < aBodyCreations.GetCount(); ++i) aBodyCreations[i]->CreateODEBody(pWorld, pSpace);
  for (unsigned int i = 0; i < aJointCreations.GetCount(); ++i) aJointCreations[i]->CreateODEJoints(pWorld, pSpace);
  for (unsigned int i = 0; i < aFrameControllers.GetCount(); ++i) aFrameControllers[i]->UpdateBeforeODE();
}

void SceneDynamicsManager::UpdateObjectsJustBeforeODE(float fStep) {
  for (unsigned int i = 0; i < aFrameControllers.GetCount(); ++i) aFrameControllers[i]->StepBeforeODE(fStep);
}

void SceneDynamicsManager::UpdateObjectsJustAfterODE(float fStep) {
  for (unsigned int i = 0; i < aFrameControllers.GetCount(); ++i) aFrameControllers[i]->StepAfterODE(fStep);
}

// The factor is the share of a step still owed, from 0 up to but not including 1; it runs once per
// stepped frame, after the last step.
void SceneDynamicsManager::UpdateObjectsAfterODE(float fFactor) {
  for (unsigned int i = 0; i < aFrameControllers.GetCount(); ++i) aFrameControllers[i]->UpdateAfterODE(fFactor);
}

// Contacts -------------------------------------------------------------------------------------------

void SceneDynamicsManager::ODENearCollisionCallback(void*, dxGeom* g1, dxGeom* g2) {
  if (!pODECurrentWorld || !pODECurrentJointGroup) return;
  dBodyID const b1 = dGeomGetBody(g1);
  dBodyID const b2 = dGeomGetBody(g2);
  // Two geometries of one body, or two static ones.
  if (b1 == b2) return;
  // Bodies linked by a joint such as a hinge do not collide with each other. Contact joints are
  // left out of the test: otherwise the first touching pair of geometries would silence the other
  // pairs of the same two bodies in that step.
  if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact)) return;
  // The body's user data must be its DYNController or null, as the cast cannot check it. A null
  // controller, from a static geometry or a body without one, is treated as scenery.
  auto* c1 = b1 ? static_cast<DYNController*>(dBodyGetData(b1)) : nullptr;
  auto* c2 = b2 ? static_cast<DYNController*>(dBodyGetData(b2)) : nullptr;
  float fFriction, fSoftness, fBounce, fBounceThreshold;
  if (!c1) {
    if (!c2 || c2->IsIdle()) return;
    fFriction = c2->GetFriction();
    fSoftness = c2->GetSoftness();
    fBounce = c2->GetBounce();
    fBounceThreshold = c2->GetBounceThreshold();
  } else if (!c2) {
    if (c1->IsIdle()) return;
    fFriction = c1->GetFriction();
    fSoftness = c1->GetSoftness();
    fBounce = c1->GetBounce();
    fBounceThreshold = c1->GetBounceThreshold();
  } else {
    if (c1->IsIdle() && c2->IsIdle()) return;
    // The slipperier side decides friction and the livelier one bounce: frictions 0.8 and 0.2 give
    // 0.2, bounces 0.1 and 0.5 give 0.5. The lower threshold wins, so the pair bounces as soon as
    // either would.
    fFriction = Math::Min(c1->GetFriction(), c2->GetFriction());
    fSoftness = Math::Max(c1->GetSoftness(), c2->GetSoftness());
    fBounce = Math::Max(c1->GetBounce(), c2->GetBounce());
    fBounceThreshold = Math::Min(c1->GetBounceThreshold(), c2->GetBounceThreshold());
  }
  dContact aContacts[kMaxContactsPerPair];
  // The library writes just the geom part of each entry, so the stride must be the size of a whole
  // dContact for the results to land in the right places.
  int const n = dCollide(g1, g2, kMaxContactsPerPair, &aContacts[0].geom, sizeof(dContact));
  // A side whose dynamics is off takes no part: the other body meets an immovable obstacle.
  dBodyID const pAttach1 = c1 && c1->UseDynamics() ? b1 : nullptr;
  dBodyID const pAttach2 = c2 && c2->UseDynamics() ? b2 : nullptr;
  for (int i = 0; i < n; ++i) {
    dContact& oContact = aContacts[i];
    oContact.surface.mode = kContactMode;
    oContact.surface.mu = fFriction;
    // Not read by the solver, as the mode lacks dContactMu2: mu then serves both friction
    // directions.
    oContact.surface.mu2 = 0;
    oContact.surface.bounce = fBounce;
    oContact.surface.bounce_vel = fBounceThreshold;
    oContact.surface.soft_cfm = fSoftness;
    dJointID j = dJointCreateContact(pODECurrentWorld, pODECurrentJointGroup, &oContact);
    // A null side stands for the fixed world. With both sides null the joint has no effect, though
    // the contact is still reported below.
    if (j) dJointAttach(j, pAttach1, pAttach2);
    dReal const* p = oContact.geom.pos;
    dReal const* nrm = oContact.geom.normal;
    Vector3 const vPosition(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
    Vector3 const vNormal(static_cast<float>(nrm[0]), static_cast<float>(nrm[1]), static_cast<float>(nrm[2]));
    // Both controllers get the same normal, unflipped; by the library's convention it points into
    // g1.
    if (c1) c1->AddContact(vPosition, vNormal);
    if (c2) c2->AddContact(vPosition, vNormal);
  }
}

}  // namespace Veldra::EngineCore
