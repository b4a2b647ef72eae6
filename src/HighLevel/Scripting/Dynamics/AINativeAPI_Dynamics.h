/*
 * Declares the C-style entry points through which a native plug-in reaches the physics of an
 * object. They share one signature, stamped out by a macro: the caller passes an argument count
 * and a read-only argument array, and the callback writes into the result array. The joint
 * callbacks return how many results they wrote, 1 for the create calls and 0 for the others. The
 * 89 names match the 89 entries of the script function table whose last field is 0; its ten
 * entries ending in 1 have no callback declared here.
 */
#pragma once
// The native callbacks of the `dynamics` package: each reads its plug-in values, calls the operation
// its script twin calls (AIScriptAPI_Dynamics_Operations.h) and writes its results. Split by concern:
// bodies, surfaces, forces, velocities, switches and contacts (AINativeAPI_Dynamics.cpp) and joints
// (AINativeAPI_Dynamics_Joints.cpp).

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeDynamics {

// Lives only for this list and is undefined after it, so the short name does not leak into files
// that include the header. The definitions spell the same parameters out by hand: change the
// signature here alone and they become unrelated overloads, leaving the declared functions without
// a body.
#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
// Bodies, surfaces, forces, velocities, switches and contacts
VOX_NATIVE_CALLBACK(GetBodyType);
VOX_NATIVE_CALLBACK(CreateSphereBody);
VOX_NATIVE_CALLBACK(CreateBoxBody);
VOX_NATIVE_CALLBACK(CreateCapsuleBody);
VOX_NATIVE_CALLBACK(CreateCompositeBody);
VOX_NATIVE_CALLBACK(AddCompositeBodySphereGeometry);
VOX_NATIVE_CALLBACK(AddCompositeBodyBoxGeometry);
VOX_NATIVE_CALLBACK(AddCompositeBodyCapsuleGeometry);
VOX_NATIVE_CALLBACK(FinalizeCompositeBody);
VOX_NATIVE_CALLBACK(DestroyBody);
VOX_NATIVE_CALLBACK(SetOffset);
VOX_NATIVE_CALLBACK(GetOffset);
VOX_NATIVE_CALLBACK(SetMass);
VOX_NATIVE_CALLBACK(GetMass);
VOX_NATIVE_CALLBACK(SetFriction);
VOX_NATIVE_CALLBACK(GetFriction);
VOX_NATIVE_CALLBACK(SetBounce);
VOX_NATIVE_CALLBACK(GetBounce);
VOX_NATIVE_CALLBACK(SetBounceThreshold);
VOX_NATIVE_CALLBACK(GetBounceThreshold);
VOX_NATIVE_CALLBACK(SetLinearDamping);
// The script twin takes separate x, y and z coefficients, where the plain SetLinearDamping spreads
// one value over the three axes.
VOX_NATIVE_CALLBACK(SetLinearDampingEx);
VOX_NATIVE_CALLBACK(GetLinearDamping);
VOX_NATIVE_CALLBACK(SetAngularDamping);
VOX_NATIVE_CALLBACK(SetAngularDampingEx);
VOX_NATIVE_CALLBACK(GetAngularDamping);
VOX_NATIVE_CALLBACK(AddForce);
VOX_NATIVE_CALLBACK(AddTorque);
// In the script table the two impulse calls go to the controller's AddPonctualForce and
// AddPonctualTorque, while AddForce and AddTorque go to AddConstantForce and AddConstantTorque.
VOX_NATIVE_CALLBACK(AddLinearImpulse);
VOX_NATIVE_CALLBACK(AddAngularImpulse);
VOX_NATIVE_CALLBACK(GetAngularVelocity);
VOX_NATIVE_CALLBACK(SetAngularVelocity);
VOX_NATIVE_CALLBACK(SetAngularSpeedLimit);
VOX_NATIVE_CALLBACK(GetLinearVelocity);
VOX_NATIVE_CALLBACK(SetLinearVelocity);
VOX_NATIVE_CALLBACK(GetLinearSpeed);
VOX_NATIVE_CALLBACK(SetLinearSpeedLimit);
VOX_NATIVE_CALLBACK(SetGuardBox);
VOX_NATIVE_CALLBACK(EnableDynamics);
VOX_NATIVE_CALLBACK(EnableCollisions);
VOX_NATIVE_CALLBACK(EnableRotations);
VOX_NATIVE_CALLBACK(EnableGuardBox);
VOX_NATIVE_CALLBACK(EnableGravity);
VOX_NATIVE_CALLBACK(EnableAutoIdle);
VOX_NATIVE_CALLBACK(SetAutoIdleLinearThreshold);
VOX_NATIVE_CALLBACK(SetAutoIdleAngularThreshold);
VOX_NATIVE_CALLBACK(SetAutoIdleTime);
VOX_NATIVE_CALLBACK(SetIdle);
VOX_NATIVE_CALLBACK(IsIdle);
VOX_NATIVE_CALLBACK(GetLastCollisionTime);
VOX_NATIVE_CALLBACK(GetLastCollisionContactCount);
VOX_NATIVE_CALLBACK(GetLastCollisionContactPositionAt);
VOX_NATIVE_CALLBACK(GetLastCollisionContactNormalAt);
// Joints
VOX_NATIVE_CALLBACK(CreateBallJoint);
// The create calls take two objects and then the joint name; the calls from DestroyJoint on take
// one object and the name.
VOX_NATIVE_CALLBACK(CreateSliderJoint);
VOX_NATIVE_CALLBACK(CreateHingeJoint);
VOX_NATIVE_CALLBACK(CreateHinge2Joint);
VOX_NATIVE_CALLBACK(CreateUniversalJoint);
VOX_NATIVE_CALLBACK(DestroyJoint);
VOX_NATIVE_CALLBACK(SetBallJointAnchor);
VOX_NATIVE_CALLBACK(SetSliderJointAxis);
VOX_NATIVE_CALLBACK(SetHingeJointAnchor);
VOX_NATIVE_CALLBACK(SetHingeJointAxis);
VOX_NATIVE_CALLBACK(SetHingeJointAxisAngleLimitMin);
VOX_NATIVE_CALLBACK(SetHingeJointAxisAngleLimitMax);
VOX_NATIVE_CALLBACK(SetHingeJointAxisAngleLimitERP);
VOX_NATIVE_CALLBACK(SetHingeJointAxisAngleLimitCFM);
VOX_NATIVE_CALLBACK(SetHinge2JointAnchor);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis2);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1AngleLimitMin);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1AngleLimitMax);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1AngleLimitERP);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1AngleLimitCFM);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis2MotorSpeedLimit);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis2MotorAcceleration);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1SuspensionERP);
VOX_NATIVE_CALLBACK(SetHinge2JointAxis1SuspensionCFM);
VOX_NATIVE_CALLBACK(SetUniversalJointAnchor);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis1);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis2);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis1AngleLimitMin);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis1AngleLimitMax);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis1AngleLimitERP);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis1AngleLimitCFM);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis2AngleLimitMin);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis2AngleLimitMax);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis2AngleLimitERP);
VOX_NATIVE_CALLBACK(SetUniversalJointAxis2AngleLimitCFM);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeDynamics
