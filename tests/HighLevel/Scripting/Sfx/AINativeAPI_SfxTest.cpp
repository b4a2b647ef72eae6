// The native callbacks of the `sfx` package, called through the harness plug-in's table on runtime
// objects of a running game that the test gives two emitters and a trail: start, pause and stop
// touch only their own flags, factors are clamped as the emitter clamps them, an index equal to the
// count or -1 selects nothing, points and turns reach the object's space, trails pause, stop and
// take their anchors; and one table of calls that the script bindings and the slots answer alike.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

// The emitter's flags, which it keeps to itself: the stopped flag has no reader of its own.
struct GFXParticleSystemInstanceTestAccess {
  // The flag word is atomic, so this takes a single snapshot of it. The tests read it between
  // callbacks to see exactly which bits a call changed.
  static unsigned int Flags(GFXParticleSystemInstance const& o) { return o.iFlags.load(); }
};

namespace ScriptTesting {
namespace {

using namespace NativeTesting;
using Emitter = GFXParticleSystemInstance;
// A pause is this bit alone; a stop sets it as well, together with the one below.
constexpr unsigned int kPaused = Emitter::kFlagPaused;
// The emitter records a stop as a request to reinitialise, so this bit can stay set after the
// emitter has been started again.
constexpr unsigned int kStopped = Emitter::kFlagReinitRequested;

// Masks the snapshot down to the two bits the callbacks are tested on, so that other bits the
// emitter may hold cannot break an exact comparison such as Flags(p) == kStopped.
unsigned int Flags(Emitter const* p) { return GFXParticleSystemInstanceTestAccess::Flags(*p) & (kPaused | kStopped); }

// Adds to the running game the two resources that effects are built from. A test calls
// PlayWithEffects first and NewObjectWithEffects after it, because the objects are built from
// pSystem and pTrail.
class AINativeAPI_SfxTest : public NativeRowsGame {
protected:
  // The references are dropped before the base class takes the game down. Both pointers are
  // checked because a failure in Play leaves PlayWithEffects before either resource exists.
  void TearDown() override {
    if (pTrail) pTrail->Release();
    if (pSystem) pSystem->Release();
    pTrail = nullptr;
    pSystem = nullptr;
    NativeRowsGame::TearDown();
  }

  // The game, and the particle system and trail the effects are made of: every particle is born at
  // once and lives, so the living count is the list's; a trail segment is recorded every frame.
  void PlayWithEffects() {
    // A fatal failure inside Play returns from Play alone; the wrapper makes this helper return
    // too, and the tests wrap their call of it for the same reason.
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    // The factory hands back the base resource type, so the type constant and the cast must name
    // the same class. The reference obtained here is the one TearDown releases.
    pSystem = static_cast<GFXParticleSystem*>(pFactory->CreateTemporaryResource(Resource::kTypeParticleSystem));
    pTrail = static_cast<GFXPolygonTrail*>(pFactory->CreateTemporaryResource(Resource::kTypeTrail));
    ASSERT_TRUE(pSystem && pTrail);
    // The living count is read straight after RunOneFrame, so the update has to be finished by the
    // time that call returns.
    pSystem->SetSystemUseSynchronousUpdate(true);
    // Ten is the count the tests expect from a full emitter: with the initially alive share at 1,
    // all ten exist from the start.
    pSystem->SetParticleMaxCount(10);
    pSystem->SetParticleInitialyAlive(1.0f);
    // One second without random spread outlasts the 0.01 seconds the emitter is advanced in
    // NewObjectWithEffects, so no particle dies before it is counted.
    pSystem->SetParticleLifeTime(1.0f);
    pSystem->SetParticleLifeTimeRandom(0.0f);
    pTrail->SetSegmentMaxCount(8);
    // The step is far below the 0.1 second frames the trail test runs, so each of those frames is
    // long enough to record a segment, and the life time of 10 seconds keeps them all alive.
    pTrail->SetSegmentGenerationStep(0.01f);
    pTrail->SetSegmentLifeTime(10.0f);
  }

  // A runtime object with two emitters (the first full of living particles) and a stopped trail.
  Object* NewObjectWithEffects() {
    // The checks here are EXPECT and not ASSERT because the function returns a value, and a fatal
    // assertion can be used only in a function returning void.
    Object* pObject = AddRuntimeObject();
    EXPECT_TRUE(pObject->CreateSfxAttributes());
    ObjectSfxAttributes* pSfx = pObject->GetSfxAttributes();
    EXPECT_NE(pSfx->CreateParticleEmitter(pSystem), nullptr);
    EXPECT_NE(pSfx->CreateParticleEmitter(pSystem), nullptr);
    EXPECT_NE(pSfx->CreatePolygonTrail(pTrail), nullptr);
    // Only emitter 0 is run, first with no time and then with 0.01 seconds. The second emitter is
    // left as it was created.
    pSfx->GetParticleEmitterAt(0)->RunOneFrame(0.0f, nullptr);
    pSfx->GetParticleEmitterAt(0)->RunOneFrame(0.01f, nullptr);
    EXPECT_EQ(pSfx->GetParticleEmitterAt(0)->GetParticleAliveCount(), 10);
    return pObject;
  }

  // Each pointer is null until PlayWithEffects creates its resource, and holds one reference from
  // then until TearDown.
  GFXParticleSystem* pSystem = nullptr;
  GFXPolygonTrail* pTrail = nullptr;
};

// Goes from factors to flags: the rows first set values inside and outside the bounds and read
// them back, then the start, pause and stop calls are followed through the flag bits of both
// emitters.
TEST_F(AINativeAPI_SfxTest, EmittersStartPauseStopAndTuneWithinTheirBounds) {
  ASSERT_NO_FATAL_FAILURE(PlayWithEffects());
  Object* pObject = NewObjectWithEffects();
  ObjectSfxAttributes* pSfx = pObject->GetSfxAttributes();
  Emitter* pFirst = pSfx->GetParticleEmitterAt(0);
  Emitter* pSecond = pSfx->GetParticleEmitterAt(1);
  // The rows name their objects as $o and $bare; this map supplies the handle text put in their
  // place. The bare object has no effects, so its rows must answer a count of 0 and default
  // factors.
  std::map<std::string, std::string> const oNames = {{"o", H(Handle::kKindObject, pObject)},
                                                     {"bare", H(Handle::kKindObject, AddRuntimeObject())}};

  // Rows gives back an empty string when all its rows hold. Index 0.9 is cut to 0 and finds the
  // ten particles. The generation rate is kept within 0 and 1, so 3 reads back as 1 and -2 as 0;
  // the life time factor stops at 0.0001 and the scale at 0. The text "2.5" is accepted as a
  // number.
  EXPECT_EQ(Rows("sfx.getParticleEmitterCount | $o | 2 |\n"
                 "sfx.getParticleEmitterCount | $bare | 0 |\n"
                 "sfx.getParticleEmitterAliveParticleCountAt | $o, 0 | 10 |\n"
                 "sfx.getParticleEmitterAliveParticleCountAt | $o, 0.9 | 10 |\n"
                 "sfx.getParticleEmitterInitialSpeedFactorAt | $o, 1 | 1 |\n"
                 "sfx.setParticleEmitterGenerationRateAt | $o, 0, 3 | |\n"
                 "sfx.getParticleEmitterGenerationRateAt | $o, 0 | 1 |\n"
                 "sfx.setParticleEmitterGenerationRateAt | $o, 0, 0.25 | |\n"
                 "sfx.getParticleEmitterGenerationRateAt | $o, 0 | 0.25 |\n"
                 "sfx.setParticleEmitterGenerationRateAt | $o, 1, -2 | |\n"
                 "sfx.getParticleEmitterGenerationRateAt | $o, 1 | 0 |\n"
                 "sfx.setParticleEmitterLifeTimeFactorAt | $o, 0, 0 | |\n"
                 "sfx.getParticleEmitterLifeTimeFactorAt | $o, 0 | 0.0001 |\n"
                 "sfx.setParticleEmitterUniformScaleAt | $o, 1, -3 | |\n"
                 "sfx.getParticleEmitterUniformScaleAt | $o, 1 | 0 |\n"
                 "sfx.setParticleEmitterUniformScaleAt | $o, 0, \"2.5\" | |\n"
                 "sfx.getParticleEmitterUniformScaleAt | $o, 0 | 2.5 |\n"
                 // An index equal to the count, and -1, select nothing: getters give their defaults.
                 "sfx.getParticleEmitterUniformScaleAt | $o, 2 | 1 |\n"
                 "sfx.setParticleEmitterUniformScaleAt | $o, -1, 5 | |\n"
                 "sfx.setParticleEmitterUniformScaleAt | $o, 2, 5 | |\n"
                 "sfx.getParticleEmitterUniformScaleAt | $o, -1 | 1 |\n"
                 "sfx.getParticleEmitterLifeTimeFactorAt | $o, -1 | 1 |\n"
                 "sfx.getParticleEmitterAliveParticleCountAt | $o, -1 | 0 |\n"
                 "sfx.getParticleEmitterGenerationRateAt | $bare, 0 | 1 |\n",
                 oNames),
            "");
  // Read from the emitter itself, so a setter and getter sharing one mistake would not pass. The
  // later writes of 5 to indexes -1 and 2 have not reached this emitter.
  EXPECT_EQ(pFirst->GetEmitterScaleFactor(), 2.5f);
  // Still the 0 that -3 was clamped to: index -1 was not taken to mean the last emitter.
  EXPECT_EQ(pSecond->GetEmitterScaleFactor(), 0.0f);

  // A stopped emitter started again loses its paused flag and keeps its stopped one.
  EXPECT_EQ(Rows("sfx.stopParticleEmitterAt | $o, 0 | |\n"
                 "sfx.getParticleEmitterAliveParticleCountAt | $o, 0 | 0 |\n",
                 oNames),
            "");
  // A stop sets both bits at once, and the row above shows that it also empties the living
  // particles.
  EXPECT_EQ(Flags(pFirst), kPaused | kStopped);
  EXPECT_EQ(Flags(pSecond), 0u) << "the other emitter is left alone";
  EXPECT_EQ(Rows("sfx.startParticleEmitterAt | $o, 0 | |\n", oNames), "");
  // Start clears the paused bit and nothing else, which leaves the stopped bit from the earlier
  // stop.
  EXPECT_EQ(Flags(pFirst), kStopped);
  EXPECT_EQ(Rows("sfx.pauseParticleEmitterAt | $o, 1 | |\n", oNames), "");
  // Pausing, unlike stopping, adds no stopped bit.
  EXPECT_EQ(Flags(pSecond), kPaused);
  EXPECT_EQ(Rows("sfx.startAllParticleEmitters | $o | |\n", oNames), "");
  // The first emitter was already running, so starting them all changes nothing here; the second
  // loses its paused bit just below.
  EXPECT_EQ(Flags(pFirst), kStopped);
  EXPECT_EQ(Flags(pSecond), 0u);
  EXPECT_EQ(Rows("sfx.pauseAllParticleEmitters | $o | |\n", oNames), "");
  // The stopped bit is left over from the single stop further up; pausing them all added just the
  // paused one.
  EXPECT_EQ(Flags(pFirst), kPaused | kStopped);
  EXPECT_EQ(Flags(pSecond), kPaused);
  EXPECT_EQ(Rows("sfx.stopAllParticleEmitters | $o | |\n", oNames), "");
  // The second emitter is the one worth checking: the first already had both bits before this call
  // and would look the same if nothing had happened.
  EXPECT_EQ(Flags(pSecond), kPaused | kStopped);
}

// Uses an object without a parent, moved 10 along X, so scene space and parent space are the same
// and differ from the object's own space by a plain subtraction. The trail's life cycle follows on
// the same object.
TEST_F(AINativeAPI_SfxTest, EmittersAndAnchorsArePlacedInTheObjectsSpace) {
  ASSERT_NO_FATAL_FAILURE(PlayWithEffects());
  Object* pObject = NewObjectWithEffects();
  // The move comes before any point is set, because the expected local positions below are worked
  // out from this translation.
  pObject->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pObject->Update(true);
  ObjectSfxAttributes* pSfx = pObject->GetSfxAttributes();
  Emitter const* pFirst = pSfx->GetParticleEmitterAt(0);
  Emitter const* pSecond = pSfx->GetParticleEmitterAt(1);
  GFXPolygonTrailInstance* pRibbon = pSfx->GetPolygonTrailAt(0);
  std::map<std::string, std::string> const oNames = {{"o", H(Handle::kKindObject, pObject)}};

  // Euler degrees, negated: 90 about X in the object's own space.
  EXPECT_EQ(Rows("sfx.setParticleEmitterRotationAt | $o, 0, 90, 0, 0, 2 | |\n", oNames), "");
  // The expected turn is built with the same negated degree-to-radian factor, so that it can be
  // compared bit for bit with the emitter's.
  Quaternion qExpected;
  qExpected.SetAngles(90.0f * -0.0174532924f, 0.0f, 0.0f);
  Quaternion const& q = pFirst->GetEmitterOrientation();
  EXPECT_TRUE(q.x == qExpected.x && q.y == qExpected.y && q.z == qExpected.z && q.w == qExpected.w)
      << q.x << " " << q.y << " " << q.z << " " << q.w;
  // A check that does not depend on SetAngles: a turn of -90 degrees has a half angle of -45,
  // whose sine is -0.7071.
  EXPECT_NEAR(q.x, -0.70710678f, 1e-6f);

  // Scene and parent space (no parent) cross the translation; 7 names no space and is local.
  EXPECT_EQ(Rows("sfx.setParticleEmitterTranslationAt | $o, 0, 10, 1, 0, 0 | |\n"
                 "sfx.setParticleEmitterTranslationAt | $o, 1, 7, 8, 9, 7 | |\n"
                 "sfx.setParticleEmitterTranslationAt | $o, 2, 1, 1, 1, 2 | |\n"
                 "sfx.setTrailAnchor0At | $o, 0, 11, 2, 3, 1 | |\n"
                 "sfx.setTrailAnchor1At | $o, 0, 4, 5, 6, 2 | |\n"
                 "sfx.setTrailAnchor0At | $o, 1, 4, 5, 6, 2 | |\n"
                 "sfx.setTrailAnchor1At | $o, -1, 9, 9, 9, 2 | |\n",
                 oNames),
            "");
  // Scene point (10, 1, 0) less the translation (10, 0, 0) gives (0, 1, 0).
  EXPECT_TRUE(pFirst->GetEmitterPosition() == Vector3(0.0f, 1.0f, 0.0f));
  // The numbers arrive unchanged, and the (1, 1, 1) sent to index 2, equal to the count, has
  // landed on neither emitter.
  EXPECT_TRUE(pSecond->GetEmitterPosition() == Vector3(7.0f, 8.0f, 9.0f));
  // Parent point (11, 2, 3) less (10, 0, 0). The row aimed at trail index 1 has not overwritten it
  // with (4, 5, 6).
  EXPECT_TRUE(pRibbon->GetAnchorPosition0() == Vector3(1.0f, 2.0f, 3.0f));
  // Given in the object's own space and so kept as it is; the (9, 9, 9) sent to index -1 is not
  // here.
  EXPECT_TRUE(pRibbon->GetAnchorPosition1() == Vector3(4.0f, 5.0f, 6.0f));

  // The trail: started, it records a segment a frame; paused, its newest segment stops following the
  // anchors; stopped, it has none left.
  EXPECT_EQ(Rows("sfx.getTrailCount | $o | 1 |\n", oNames), "");
  // Fatal because the start row below proves something only if the trail is paused beforehand.
  ASSERT_TRUE(pRibbon->IsPaused()) << "a trail without auto start begins stopped";
  pRibbon->RunOneFrame(0.0f);
  pRibbon->RunOneFrame(0.0f);
  EXPECT_EQ(Rows("sfx.startTrailAt | $o, 0 | |\n", oNames), "");
  EXPECT_FALSE(pRibbon->IsPaused());
  // Each frame is ten generation steps long yet yields one segment, so two frames give the count
  // of 2 that the ring arithmetic below relies on.
  pRibbon->RunOneFrame(0.1f);
  pRibbon->RunOneFrame(0.1f);
  ASSERT_EQ(pRibbon->GetSegmentAliveCount(), 2);
  EXPECT_EQ(Rows("sfx.pauseTrailAt | $o, 0 | |\n", oNames), "");
  EXPECT_TRUE(pRibbon->IsPaused());
  GFXPolygonTrailSegment const* pSegments = pRibbon->GetSegmentList();
  // The segments form a ring whose oldest living entry is the first one. With two alive the newest
  // is one further on, wrapped at the end: in a ring of 8 with the first at 7, the newest is at 0.
  unsigned int const iNewest = (pRibbon->GetSegmentAliveFirst() + 1u) % pRibbon->GetSegmentCount();
  // Pausing freezes the newest segment alone; the older one, checked next, keeps its flag at 0.
  EXPECT_EQ(pSegments[iNewest].iFrozen, 1);
  // The count is added before 1 is taken away because the index is unsigned: in a ring of 8, a
  // newest index of 0 gives (0 + 8 - 1) % 8 = 7.
  EXPECT_EQ(pSegments[(iNewest + pRibbon->GetSegmentCount() - 1u) % pRibbon->GetSegmentCount()].iFrozen, 0);
  EXPECT_EQ(Rows("sfx.startAllTrails | $o | |\n", oNames), "");
  EXPECT_FALSE(pRibbon->IsPaused());
  EXPECT_EQ(Rows("sfx.stopTrailAt | $o, 1 | |\n", oNames), "");
  EXPECT_EQ(pRibbon->GetSegmentAliveCount(), 2) << "index 1 is past the only trail";
  EXPECT_EQ(Rows("sfx.stopTrailAt | $o, 0 | |\n", oNames), "");
  // Stopping a trail also leaves it paused; what sets it apart from a pause is the count of 0 that
  // follows.
  EXPECT_TRUE(pRibbon->IsPaused());
  EXPECT_EQ(pRibbon->GetSegmentAliveCount(), 0);
  // The trail was left paused by the stop above, so it is started first; otherwise the pause would
  // have nothing to change.
  EXPECT_EQ(Rows("sfx.startAllTrails | $o | |\n"
                 "sfx.pauseAllTrails | $o | |\n",
                 oNames),
            "");
  EXPECT_TRUE(pRibbon->IsPaused());
  // Started again for the same reason, now to give the stop of all trails something to act on.
  EXPECT_EQ(Rows("sfx.startAllTrails | $o | |\n"
                 "sfx.stopAllTrails | $o | |\n",
                 oNames),
            "");
  EXPECT_TRUE(pRibbon->IsPaused());
}

// Both sides start from alike objects: effects on a turned child of a scaled parent, and an object
// without effects.
TEST_F(AINativeAPI_SfxTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  ASSERT_NO_FATAL_FAILURE(PlayWithEffects());
  // Item 0 is the object with effects and item 1 the one without. Each has a script side and a
  // native side, filled in by the loop below.
  std::vector<TwinItem> aItems(2, TwinItem{Handle::kKindObject, nullptr, nullptr});
  // Each side gets objects of its own, built by the same steps. With shared objects, the side
  // called second would start from what the first had already set.
  for (bool bScript : {true, false}) {
    Object* pParent = AddRuntimeObject();
    Object* pObject = NewObjectWithEffects();
    // A scale of 2 and a quarter turn about Y make the same three numbers mean different places in
    // scene, parent and object space, so a mix-up of spaces shows.
    pParent->GetTransform().SetScale(Vector3(2.0f));
    pParent->GetTransform().SetRotation(Quaternion().SetAngles(0.0f, 1.5707964f, 0.0f), Transform::kSpaceGlobal);
    ASSERT_TRUE(pParent->CreateGroupAttributes());
    // The child is attached before it is placed, so its translation and rotation in parent space
    // are taken relative to this parent.
    ASSERT_TRUE(pParent->GetGroupAttributes()->AddSubObject(pObject, false));
    pObject->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
    pObject->GetTransform().SetRotation(Quaternion().SetAngles(0.4f, 0.0f, 0.3f), Transform::kSpaceParent);
    (bScript ? aItems[0].pScriptSide : aItems[0].pNativeSide) = pObject;
    (bScript ? aItems[1].pScriptSide : aItems[1].pNativeSide) = AddRuntimeObject();
  }
  // Items are numbered from 1 in the rows, so Item(1) stands for aItems[0].
  NativeTesting::Value const o = Item(1), bare = Item(2);
  auto N = [](float f) { return Number(f); };
  // The rows depend on their order: getters read what the setters before them left, and the stop
  // of emitter 0 precedes its count and its start. Values out of bounds (rate 7, life time -1),
  // indexes that select nothing (-1, 2, 5) and a nil handle are mixed in, since both sides must
  // agree on those as well.
  std::vector<TwinRow> const aRows = {
      {"getParticleEmitterCount", {o}}, {"getParticleEmitterCount", {bare}}, {"getParticleEmitterCount", {Nil()}},
      {"getTrailCount", {o}}, {"getTrailCount", {bare}},
      {"getParticleEmitterAliveParticleCountAt", {o, N(0)}}, {"getParticleEmitterAliveParticleCountAt", {o, N(2)}},
      {"setParticleEmitterGenerationRateAt", {o, N(0), N(0.5f)}}, {"getParticleEmitterGenerationRateAt", {o, N(0)}},
      {"setParticleEmitterGenerationRateAt", {o, N(1), N(7)}}, {"getParticleEmitterGenerationRateAt", {o, N(1)}},
      {"setParticleEmitterLifeTimeFactorAt", {o, N(0), N(-1)}}, {"getParticleEmitterLifeTimeFactorAt", {o, N(0)}},
      {"setParticleEmitterLifeTimeFactorAt", {o, N(1), N(3)}}, {"getParticleEmitterLifeTimeFactorAt", {o, N(1)}},
      {"setParticleEmitterUniformScaleAt", {o, N(1), N(4)}}, {"getParticleEmitterUniformScaleAt", {o, N(1)}},
      {"setParticleEmitterUniformScaleAt", {o, N(-1), N(4)}}, {"getParticleEmitterUniformScaleAt", {o, N(-1)}},
      {"getParticleEmitterUniformScaleAt", {o, N(0)}}, {"getParticleEmitterUniformScaleAt", {bare, N(0)}},
      {"getParticleEmitterInitialSpeedFactorAt", {o, N(0)}}, {"getParticleEmitterInitialSpeedFactorAt", {o, N(5)}},
      {"setParticleEmitterTranslationAt", {o, N(0), N(1), N(2), N(3), N(0)}},
      {"setParticleEmitterTranslationAt", {o, N(1), N(1), N(2), N(3), N(1)}},
      {"setParticleEmitterRotationAt", {o, N(0), N(10), N(20), N(30), N(0)}},
      {"setParticleEmitterRotationAt", {o, N(1), N(10), N(20), N(30), N(1)}},
      {"setTrailAnchor0At", {o, N(0), N(4), N(5), N(6), N(0)}},
      {"setTrailAnchor1At", {o, N(0), N(4), N(5), N(6), N(1)}},
      {"pauseParticleEmitterAt", {o, N(1)}}, {"stopParticleEmitterAt", {o, N(0)}},
      {"getParticleEmitterAliveParticleCountAt", {o, N(0)}}, {"startParticleEmitterAt", {o, N(0)}},
      {"pauseAllParticleEmitters", {o}}, {"startAllParticleEmitters", {bare}}, {"stopAllParticleEmitters", {Nil()}},
      {"startTrailAt", {o, N(0)}}, {"pauseTrailAt", {o, N(0)}}, {"stopAllTrails", {bare}},
  };
  // The calls below are made by the test and not from a frame of the game, so the current game is
  // set by hand first.
  oKernel.SetCurrentGame(pGame);
  EXPECT_EQ(TwinDifferences(AIScriptAPI_Sfx::oThePackage, aItems, aRows), "");
  // What the setters left is alike on both sides.
  ObjectSfxAttributes* pScript = static_cast<Object*>(aItems[0].pScriptSide)->GetSfxAttributes();
  // The table has no getters for positions, turns, anchors or flags, so what those setters did is
  // compared on the objects themselves.
  ObjectSfxAttributes* pNative = static_cast<Object*>(aItems[0].pNativeSide)->GetSfxAttributes();
  for (unsigned int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Emitter const* s = pScript->GetParticleEmitterAt(i);
    Emitter const* n = pNative->GetParticleEmitterAt(i);
    // A distance of exactly 0 leaves no room for rounding: both sides have to arrive at the same
    // numbers.
    EXPECT_EQ(s->GetEmitterPosition().DistTo(n->GetEmitterPosition()), 0.0f);
    Quaternion const& qs = s->GetEmitterOrientation();
    Quaternion const& qn = n->GetEmitterOrientation();
    EXPECT_TRUE(qs.x == qn.x && qs.y == qn.y && qs.z == qn.z && qs.w == qn.w);
    EXPECT_EQ(Flags(s), Flags(n));
  }
  // An absolute check, since two sides that both did nothing would also be alike. Emitter 0 was
  // stopped, started, which left the stopped bit, and then paused with all the others; the later
  // calls on the bare object and on nil did not touch it.
  EXPECT_EQ(Flags(pNative->GetParticleEmitterAt(0)), kPaused | kStopped);
  GFXPolygonTrailInstance const* s = pScript->GetPolygonTrailAt(0);
  GFXPolygonTrailInstance const* n = pNative->GetPolygonTrailAt(0);
  EXPECT_EQ(s->GetAnchorPosition0().DistTo(n->GetAnchorPosition0()), 0.0f);
  EXPECT_EQ(s->GetAnchorPosition1().DistTo(n->GetAnchorPosition1()), 0.0f);
  // The anchor was given in scene space to an object under a scaled and turned parent, so finding
  // (4, 5, 6) unchanged would mean that no conversion took place on either side.
  EXPECT_GT(n->GetAnchorPosition0().DistTo(Vector3(4.0f, 5.0f, 6.0f)), 0.1f) << "the point crossed spaces";
  EXPECT_EQ(s->IsPaused(), n->IsPaused());
}

}  // namespace
}  // namespace ScriptTesting
}  // namespace Veldra::EngineCore
