#pragma once
// What the `scene` package does to a scene's objects, events, rays and look, once for both of its callers:
// the script bindings and the native plug-in callbacks read their arguments their own way and then
// call these, so that a plug-in and a script asking the same thing get the same answer. A null
// scene or object is allowed wherever the caller may have found none.

#include <cfloat>
#include <cmath>

#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class GFXTexture;
class Game;
class GamePlayer;
class MessageManager;
class Object;
class Scene;
class Terrain;

namespace SceneOperations {

// The logged texts of an event value that cannot travel (warnings, category 5).
extern char const* const kUnsupportedHandle;
extern char const* const kUnsupportedArgument;

// The running game.
Game* GetGame();
bool IsOfScene(Object const* pObject, Scene const* pScene);

// Users and tags -------------------------------------------------------------------------------------

// Past the count: null.
GamePlayer* GetUserAt(Scene const* pScene, unsigned int iIndex);
// Only runtime objects of this scene; an empty tag removes the object's tag (true even when it had
// none), a tag another object carries is refused.
bool SetRuntimeObjectTag(Scene* pScene, Object* pObject, String const& sTag);

// Runtime objects ----------------------------------------------------------------------------------

// An empty model name makes a visible dummy; a name takes the running model's namespaces. The new
// object joins the scene; null when there is no scene or game, no such model, or the game's
// table refuses it (which the game logs).
Object* CreateRuntimeObject(Scene* pScene, String const& sModel);
// Only runtime objects: the tag goes at once, the object leaves its parent, and the game destroys
// it with its sub-objects at the end of the frame.
void DestroyRuntimeObject(Scene* pScene, Object* pObject);
// A runtime group merged into one new runtime object, which joins the scene; null otherwise.
Object* CombineRuntimeObjectsGroup(Scene* pScene, Object* pGroup);

// Events ---------------------------------------------------------------------------------------------

// Pushes one message's arguments (the event's name first) on the manager.
using PushEventArguments = void (*)(MessageManager* pManager, void* pContext);

// The current game's message manager, when there is a scene to send to; null otherwise, and the
// caller then pushes no argument.
MessageManager* GetEventManager(Scene const* pScene);
// The event to that model of every user of the scene; the caller has pushed the arguments.
void SendEventToAllUsers(MessageManager* pManager, Scene* pScene, char const* pModel);
// One message to every matching AI instance of the scene's objects: for "*" every model that handles
// the event, else every instance of the model of exactly that resource name. Each message takes a
// fresh set of arguments from fPush.
void SendEventToAllObjects(MessageManager* pManager, Scene* pScene, String const& sModel, String const& sEvent,
                           PushEventArguments fPush, void* pContext);

// Ray casts ----------------------------------------------------------------------------------------

struct ColliderHit {
  Object* pObject = nullptr;
  Vector3 vPoint = Vector3(0.0f);
  Vector3 vNormal = Vector3(0.0f);
  float fDistance = 0.0f;
  unsigned char iSurface = 0;
};

// Through the scene's physics world; with bWithSurface only the meshes of iSurface take part.
bool CastAtColliders(Scene* pScene, Ray3 const& oRay, bool bWithSurface, unsigned char iSurface, ColliderHit& o);

struct SensorHit {
  Object* pObject = nullptr;
  float fDistance = 0.0f;
  unsigned char iSensorID = 0;
};

enum SensorForm { kAnySensor, kSensorWithID, kSensorInRange };

// A hit only within fLength. kSensorWithID takes iMinID as the ID; kSensorInRange the range
// iMinID to iMaxID.
bool CastAtSensors(Scene const* pScene, Ray3 const& oRay, float fLength, SensorForm eForm, unsigned char iMinID,
                   unsigned char iMaxID, SensorHit& o);

struct TerrainHit {
  unsigned int iChunk = 0;
  float fDistance = 0.0f;
  unsigned char iSurface = 0;
};

// The first terrain chunk the ray hits, only within fLength; false without a scene or its world.
bool CastAtTerrain(Scene* pScene, Ray3 const& oRay, float fLength, TerrainHit& o);

// The scene's terrain; null without a scene or a terrain.
Terrain* GetTerrain(Scene* pScene);
// The terrain when iLayer is one of its vegetation layers; null otherwise.
Terrain* GetTerrainWithLayer(Scene* pScene, unsigned int iLayer);

// Look ---------------------------------------------------------------------------------------------

// Colour channels are numbers where 0 is none and 1 full, made bytes as GFXColor makes them.

// The background's red, green and blue; its alpha, the opacity, stays.
void SetBackgroundColor(Scene* pScene, float r, float g, float b);
// The background's alpha alone.
void SetBackgroundOpacity(Scene* pScene, float fOpacity);
// The texture the name finds as the running model sees it (its namespaces before it), with one
// reference for the caller; null for an empty name or one that finds none.
GFXTexture* FindTexture(Scene* pScene, String const& sName);
// An empty name removes the background texture; a name that finds none keeps it.
void SetBackgroundTexture(Scene* pScene, String const& sName);
// Faces 0 to 5 are front, right, back, left, top and bottom: an empty name, or one that finds
// nothing, clears the face; any other face changes nothing.
void SetSkyBoxFaceMap(Scene* pScene, unsigned char iFace, String const& sName);
// An empty name, or one that finds nothing, removes the foam map.
void SetOceanFoamMap(Scene* pScene, String const& sName);
// Only while the ocean has its reflector, which takes the colour as its reflection clear colour: the
// red, green and blue of the reflection colour, its alpha kept.
void SetOceanSurfaceColor(Scene* pScene, float r, float g, float b);
// The reflection colour's alpha, the factor held in 0..1; only while the ocean has its reflector.
void SetOceanSurfaceColorFactor(Scene* pScene, float fFactor);
// A value for the settings that clamp: NaN becomes the lowest float, so that it meets the lower bound
// (the clamps let NaN through).
inline float ClampableSetting(float f) { return std::isnan(f) ? -FLT_MAX : f; }

}  // namespace SceneOperations
}  // namespace Veldra::EngineCore
