/*
 * Builds the engine's script API by handing 35 package objects, one for each script table, to the
 * ScriptAPI base class. The constructor is all the code there is: it runs straight through, with
 * no condition and no result checked, and the sequence of its calls sets the order in which
 * packages are searched. Each package is a static object defined with its own functions, so this
 * class holds no function tables itself. A new package needs both its header included above and a
 * call at its place in the sequence.
 */
#include "HighLevel/Scripting/AIScriptAPI.h"

#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Animation/AIScriptAPI_Animation.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application.h"
#include "HighLevel/Scripting/Camera/AIScriptAPI_Camera.h"
#include "HighLevel/Scripting/Cache/AIScriptAPI_Cache.h"
#include "HighLevel/Scripting/Debug/AIScriptAPI_Debug.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics.h"
#include "HighLevel/Scripting/Group/AIScriptAPI_Group.h"
#include "HighLevel/Scripting/HashTable/AIScriptAPI_HashTable.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD.h"
#include "HighLevel/Scripting/Input/AIScriptAPI_Input.h"
#include "HighLevel/Scripting/Light/AIScriptAPI_Light.h"
#include "HighLevel/Scripting/Log/AIScriptAPI_Log.h"
#include "HighLevel/Scripting/Math/AIScriptAPI_Math.h"
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh.h"
#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone.h"
#include "HighLevel/Scripting/Music/AIScriptAPI_Music.h"
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object.h"
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap.h"
#include "HighLevel/Scripting/Projector/AIScriptAPI_Projector.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene.h"
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor.h"
#include "HighLevel/Scripting/Server/AIScriptAPI_Server.h"
#include "HighLevel/Scripting/Session/AIScriptAPI_Session.h"
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape.h"
#include "HighLevel/Scripting/Sound/AIScriptAPI_Sound.h"
#include "HighLevel/Scripting/String/AIScriptAPI_String.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System.h"
#include "HighLevel/Scripting/Table/AIScriptAPI_Table.h"
#include "HighLevel/Scripting/User/AIScriptAPI_User.h"
#include "HighLevel/Scripting/Video/AIScriptAPI_Video.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML.h"

namespace Veldra::EngineCore {

// Alphabetical by table name, except that `camera` comes before `cache`; models look for what their
// scripts name in this order.
AIScriptAPI::AIScriptAPI() {
  // Passes the address of a static member, so nothing is allocated here and a second AIScriptAPI
  // would register the same objects. In this package's own function table,
  // callNativePluginFunction is the one entry that does real work; the others answer nil or send
  // nothing.
  RegisterPackage(&AIScriptAPI_AI::oThePackage);
  RegisterPackage(&AIScriptAPI_Animation::oThePackage);
  RegisterPackage(&AIScriptAPI_Application::oThePackage);
  // Sorting this pair by name would swap the two and so change which package is searched first.
  RegisterPackage(&AIScriptAPI_Camera::oThePackage);
  RegisterPackage(&AIScriptAPI_Cache::oThePackage);
  RegisterPackage(&AIScriptAPI_Debug::oThePackage);
  RegisterPackage(&AIScriptAPI_Dynamics::oThePackage);
  RegisterPackage(&AIScriptAPI_Group::oThePackage);
  // The order ignores letter case: a case-sensitive sort of the class names would put HUD before
  // HashTable, since 'U' comes before 'a'.
  RegisterPackage(&AIScriptAPI_HashTable::oThePackage);
  RegisterPackage(&AIScriptAPI_HUD::oThePackage);
  RegisterPackage(&AIScriptAPI_Input::oThePackage);
  RegisterPackage(&AIScriptAPI_Light::oThePackage);
  RegisterPackage(&AIScriptAPI_Log::oThePackage);
  RegisterPackage(&AIScriptAPI_Math::oThePackage);
  RegisterPackage(&AIScriptAPI_Mesh::oThePackage);
  RegisterPackage(&AIScriptAPI_Microphone::oThePackage);
  RegisterPackage(&AIScriptAPI_Music::oThePackage);
  RegisterPackage(&AIScriptAPI_Navigation::oThePackage);
  RegisterPackage(&AIScriptAPI_Network::oThePackage);
  RegisterPackage(&AIScriptAPI_Object::oThePackage);
  RegisterPackage(&AIScriptAPI_PixelMap::oThePackage);
  RegisterPackage(&AIScriptAPI_Projector::oThePackage);
  // From here to Sound the names differ only from their second or third letter on: Scene, Sensor,
  // Server, Session, Sfx, Shape, Sound.
  RegisterPackage(&AIScriptAPI_Scene::oThePackage);
  RegisterPackage(&AIScriptAPI_Sensor::oThePackage);
  RegisterPackage(&AIScriptAPI_Server::oThePackage);
  RegisterPackage(&AIScriptAPI_Session::oThePackage);
  RegisterPackage(&AIScriptAPI_Sfx::oThePackage);
  RegisterPackage(&AIScriptAPI_Shape::oThePackage);
  RegisterPackage(&AIScriptAPI_Sound::oThePackage);
  RegisterPackage(&AIScriptAPI_String::oThePackage);
  RegisterPackage(&AIScriptAPI_System::oThePackage);
  RegisterPackage(&AIScriptAPI_Table::oThePackage);
  RegisterPackage(&AIScriptAPI_User::oThePackage);
  RegisterPackage(&AIScriptAPI_Video::oThePackage);
  // Searched last, so a name that an earlier package also holds is met there first.
  RegisterPackage(&AIScriptAPI_XML::oThePackage);
}

}  // namespace Veldra::EngineCore
