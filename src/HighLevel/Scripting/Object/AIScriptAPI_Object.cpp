/*
 * Lists what the `object` package offers to scripts: a table of functions, a table of constants,
 * and the package object that serves both by count and index. The function rows lead to the
 * ObjectBindings functions, which do the work when a script calls them. No state changes here,
 * since both tables are const and the getters only read them. A new binding needs its declaration
 * in AIScriptAPI_Object_Bindings.h, its definition in one of the files that split the package, and
 * a row here, without which the package does not list it.
 */
#include "HighLevel/Scripting/Object/AIScriptAPI_Object.h"

#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"

namespace Veldra::EngineCore {

// The definition of the static member the header declares; the program needs it exactly once, so
// it stands in a source file. The class adds no data members of its own, and its getters reach the
// tables only when called, so the object can stand above them.
AIScriptAPI_Object AIScriptAPI_Object::oThePackage;

namespace {

// Each row gives the script name, the binding, the results and arguments as text, a remark and a
// number. The bindings read their arguments by position, so the text has to follow any change of
// order: postEvent lists nDelay second and sAIModelName third, and QueueEvent reads the delay at 2
// and the model at 3, while for sendEvent the model is at 2. The `...` stands for the event
// values, read up to the top of the Lua stack. Three rows end in 1, rotateAroundTo and the two
// interpolate ones; AINativeAPI_Object.h declares no callback for these three.
ScriptAPIFunction const kFunctions[] = {
    {"getHashCode", &ObjectBindings::GetHashCode, "sHashCode", "hObject", "", 0},
    {"isEqualTo", &ObjectBindings::IsEqualTo, "bYes", "hObject, hOtherObject", "", 0},
    {"isKindOf", &ObjectBindings::IsKindOf, "bYes", "hObject, kType", "", 0},
    {"hasController", &ObjectBindings::HasController, "bYes", "hObject, kControllerType", "", 0},
    {"getScene", &ObjectBindings::GetScene, "hScene", "hObject", "", 0},
    {"getParent", &ObjectBindings::GetParent, "hObject", "hObject", "", 0},
    {"setParent", &ObjectBindings::SetParent, "", "hObject, hParent, bKeepGlobalTransform", "", 0},
    {"getModelName", &ObjectBindings::GetModelName, "sName", "hObject", "", 0},
    {"enableDistanceClipping", &ObjectBindings::EnableDistanceClipping, "", "hObject, bEnable", "", 0},
    {"setDistanceClippingThresholds", &ObjectBindings::SetDistanceClippingThresholds, "", "hObject, nInDistance, nOutDistance", "", 0},
    {"setDistanceClippingFadeTime", &ObjectBindings::SetDistanceClippingFadeTime, "", "hObject, nTime", "", 0},
    {"setCanBeReflected", &ObjectBindings::SetCanBeReflected, "", "hObject, bCan", "", 0},
    {"setCanBeRefracted", &ObjectBindings::SetCanBeRefracted, "", "hObject, bCan", "", 0},
    {"canBeReflected", &ObjectBindings::CanBeReflected, "bCan", "hObject", "", 0},
    {"canBeRefracted", &ObjectBindings::CanBeRefracted, "bCan", "hObject", "", 0},
    {"sendEvent", &ObjectBindings::SendEvent, "", "hObject, sAIModelName, sEventName, ...", "", 0},
    {"postEvent", &ObjectBindings::PostEvent, "", "hObject, nDelay, sAIModelName, sEventName, ...", "", 0},
    {"setTransformOption", &ObjectBindings::SetTransformOption, "bOK", "hObject, kTransformOption, bEnable", "", 0},
    {"getTransformOption", &ObjectBindings::GetTransformOption, "bEnabled", "hObject, kTransformOption", "", 0},
    {"getTranslation", &ObjectBindings::GetTranslation, "x, y, z", "hObject, kSpace", "", 0},
    {"getRotation", &ObjectBindings::GetRotation, "x, y, z", "hObject, kSpace", "", 0},
    {"getScale", &ObjectBindings::GetScale, "x, y, z", "hObject", "", 0},
    {"getDirection", &ObjectBindings::GetDirection, "x, y, z", "hObject, kSpace", "", 0},
    {"getXAxis", &ObjectBindings::GetXAxis, "x, y, z", "hObject, kSpace", "", 0},
    {"getYAxis", &ObjectBindings::GetYAxis, "x, y, z", "hObject, kSpace", "", 0},
    {"getZAxis", &ObjectBindings::GetZAxis, "x, y, z", "hObject, kSpace", "", 0},
    {"resetTranslation", &ObjectBindings::ResetTranslation, "", "hObject, kSpace", "", 0},
    {"matchTranslation", &ObjectBindings::MatchTranslation, "", "hObject, hOtherObject, kSpace", "", 0},
    {"setTranslation", &ObjectBindings::SetTranslation, "", "hObject, nTx, nTy, nTz, kSpace", "", 0},
    {"translate", &ObjectBindings::Translate, "", "hObject, nTx, nTy, nTz, kSpace", "", 0},
    {"translateTo", &ObjectBindings::TranslateTo, "", "hObject, nTx, nTy, nTz, kSpace, nFactor", "", 0},
    {"resetRotation", &ObjectBindings::ResetRotation, "", "hObject, kSpace", "", 0},
    {"matchRotation", &ObjectBindings::MatchRotation, "", "hObject, hOtherObject, kSpace", "", 0},
    {"setRotation", &ObjectBindings::SetRotation, "", "hObject, nRx, nRy, nRz, kSpace", "", 0},
    {"setRotationYPR", &ObjectBindings::SetRotationYPR, "", "hObject, nYaw, nPitch, nRoll, kSpace", "", 0},
    {"setRotationAxisAngle", &ObjectBindings::SetRotationAxisAngle, "", "hObject, nAxisX, nAxisY, nAxisZ, nAngle, kSpace", "", 0},
    {"rotate", &ObjectBindings::Rotate, "", "hObject, nRx, nRy, nRz, kSpace", "", 0},
    {"rotateYPR", &ObjectBindings::RotateYPR, "", "hObject, nYaw, nPitch, nRoll, kSpace", "", 0},
    {"rotateAxisAngle", &ObjectBindings::RotateAxisAngle, "", "hObject, nAxisX, nAxisY, nAxisZ, nAngle, kSpace", "", 0},
    {"rotateTo", &ObjectBindings::RotateTo, "", "hObject, nRx, nRy, nRz, kSpace, nFactor", "", 0},
    {"rotateToYPR", &ObjectBindings::RotateToYPR, "", "hObject, nYaw, nPitch, nRoll, kSpace, nFactor", "", 0},
    {"rotateToAxisAngle", &ObjectBindings::RotateToAxisAngle, "", "hObject, nAxisX, nAxisY, nAxisZ, nAngle, kSpace, nFactor", "", 0},
    {"rotateAround", &ObjectBindings::RotateAround, "", "hObject, nPx, nPy, nPz, nRx, nRy, nRz, kSpace", "", 0},
    {"rotateAroundTo", &ObjectBindings::RotateAroundTo, "", "hObject, nPx, nPy, nPz, nRx, nRy, nRz, kSpace, nFactor", "", 1},
    {"lookAt", &ObjectBindings::LookAt, "", "hObject, nPx, nPy, nPz, kSpace, nFactor", "", 0},
    {"lookAtWithUp", &ObjectBindings::LookAtWithUp, "", "hObject, nPx, nPy, nPz, nUx, nUy, nUz, kSpace, nFactor", "", 0},
    {"setUniformScale", &ObjectBindings::SetUniformScale, "", "hObject, nScale", "", 0},
    {"setScale", &ObjectBindings::SetScale, "", "hObject, nSx, nSy, nSz", "", 0},
    {"isActive", &ObjectBindings::IsActive, "bActive", "hObject", "", 0},
    {"setVisible", &ObjectBindings::SetVisible, "", "hObject, bVisible", "", 0},
    {"isVisible", &ObjectBindings::IsVisible, "bVisible", "hObject", "", 0},
    {"getDistanceToObject", &ObjectBindings::GetDistanceToObject, "nDistance", "hObject, hOtherObject", "", 0},
    {"getBoundingSphereRadius", &ObjectBindings::GetBoundingSphereRadius, "nRadius", "hObject", "", 0},
    {"getBoundingSphereCenter", &ObjectBindings::GetBoundingSphereCenter, "x, y, z", "hObject", "", 0},
    {"getBoundingBoxMin", &ObjectBindings::GetBoundingBoxMin, "x, y, z", "hObject", "", 0},
    {"getBoundingBoxMax", &ObjectBindings::GetBoundingBoxMax, "x, y, z", "hObject", "", 0},
    {"addAIModel", &ObjectBindings::AddAIModel, "bOK", "hObject, sAIModel", "", 0},
    {"removeAIModel", &ObjectBindings::RemoveAIModel, "", "hObject, sAIModel", "", 0},
    {"getAIModelCount", &ObjectBindings::GetAIModelCount, "nCount", "hObject", "", 0},
    {"getAIModelNameAt", &ObjectBindings::GetAIModelNameAt, "sName", "hObject, nIndex", "", 0},
    {"hasAIModel", &ObjectBindings::HasAIModel, "bYes", "hObject, sAIModel", "", 0},
    {"hasAIEventHandler", &ObjectBindings::HasAIEventHandler, "bYes", "hObject, sAIModel, sHandler", "", 0},
    {"getAIVariable", &ObjectBindings::GetAIVariable, "vValue", "hObject, sAIModel, sVariable", "", 0},
    {"getAIState", &ObjectBindings::GetAIState, "sState", "hObject, sAIModel", "", 0},
    {"setSoundBank", &ObjectBindings::SetSoundBank, "bOK", "hObject, sSoundBank", "", 0},
    {"setAnimBank", &ObjectBindings::SetAnimBank, "bOK", "hObject, sAnimBank", "", 0},
    {"transformVector", &ObjectBindings::TransformVector, "x, y, z", "hObject, nVx, nVy, nVz, kSrcSpace, kDstSpace", "", 0},
    {"transformPoint", &ObjectBindings::TransformPoint, "x, y, z", "hObject, nPx, nPy, nPz, kSrcSpace, kDstSpace", "", 0},
    {"interpolateTranslation", &ObjectBindings::InterpolateTranslation, "", "", "Deprecated : do not use", 1},
    {"interpolateRotation", &ObjectBindings::InterpolateRotation, "", "", "Deprecated : do not use", 1},
};

// Numbers, stored as the bits of their 32-bit floats.
ScriptAPIConstant const kConstants[] = {
    {"kGlobalSpace", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kParentSpace", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kLocalSpace", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kTypeDummy", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kTypeCamera", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kTypeGroup", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kTypeLight", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kTypeSfx", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kTypeShape", ScriptAPIConstant::kTypeNumber, {0x41800000u}, 0},  // 16
    {"kTypeSensor", ScriptAPIConstant::kTypeNumber, {0x42000000u}, 0},  // 32
    {"kTypeOccluder", ScriptAPIConstant::kTypeNumber, {0x42800000u}, 1},  // 64
    {"kTypeCollider", ScriptAPIConstant::kTypeNumber, {0x43000000u}, 0},  // 128
    {"kTypeReflector", ScriptAPIConstant::kTypeNumber, {0x43800000u}, 0},  // 256
    {"kTypeProjector", ScriptAPIConstant::kTypeNumber, {0x44000000u}, 0},  // 512
    {"kControllerTypeAny", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kControllerTypeAI", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kControllerTypeAnimation", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kControllerTypeDynamics", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kControllerTypeNavigation", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kControllerTypeSound", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kTransformOptionInheritsParentTranslation", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kTransformOptionInheritsParentRotation", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kTransformOptionInheritsParentScale", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kTransformOptionTranslationAffectedByParentRotation", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kTransformOptionTranslationAffectedByParentScale", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
};

}  // namespace

// Bytes of the whole array over bytes of one row, worked out at compile time, so adding or
// removing a row changes the count by itself. This holds only while kFunctions is an array whose
// size is known here; through a pointer, sizeof would give the size of the pointer instead.
unsigned int AIScriptAPI_Object::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// Counts as GetFunctionCount does: 3 spaces, 11 object kinds, 6 controller types and 5 transform
// options make 25. The groups share values, so 0 is kGlobalSpace, kTypeDummy and
// kControllerTypeAny at once, and only the argument it is passed for tells them apart. The nonzero
// kinds are single bits from 1 to 512, so sums of them stay distinct, as 1 + 4 = 5 for camera and
// light; controller types simply run from 0 to 5.
unsigned int AIScriptAPI_Object::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// Hands out the address of the row itself, not a copy. The table lasts as long as the program, so
// the pointer stays valid and must not be freed. The index is not tested and must be below
// GetFunctionCount(): 0 is getHashCode. Inserting a row shifts the index of those after it, so
// only the name identifies a function lastingly.
ScriptAPIFunction const* AIScriptAPI_Object::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// The index must be below GetConstantCount(), so 0 to 24. The value in the row is a bit pattern,
// not an integer to convert: 0x40400000 has exponent field 128, hence a factor of 2, and
// significand 1.5, which gives 3. Writing 3u in a new row would yield a tiny fraction close to 0
// instead of 3.
ScriptAPIConstant const* AIScriptAPI_Object::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
