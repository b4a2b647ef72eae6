/*
 * Translates the 32-bit identifiers the engine uses into dense slot numbers, and slot numbers back
 * into identifiers and script names. One set of 1221 functions is described several times over: an
 * enumerator indexes the identifier and name arrays directly, while a further array, ordered by
 * identifier, carries the slot in each row. A lookup enters with an identifier, halves that
 * ordered array until it meets an equal key, and leaves with a slot that can index whatever is
 * laid out in slot order. The descriptions hold no links to each other, so a change to one row
 * must reach all of them. Nothing here writes to the tables, and a lookup needs no call before it.
 */
#pragma once
// Written by tools/napi/write-sdk-functions.py from tools/napi/EngineFunctions.tsv: edit the data
// file and run the script, never this file by hand; the build checks that the two agree.
//
// The engine-function table: one slot per engine function a plug-in may call, in a fixed order
// (plug-in ABI), and the 32-bit identifier the engine registers each slot's callback under.

#include "VoxX/VoxXValue.h"  // VOXX_TABLE

namespace VoxX {

// Bounds the three arrays and is the upper limit of the search, so it must be exactly the last
// slot plus one (1220 + 1). Too small a value makes the initialiser lists too long and stops the
// build. Too large a value compiles: the missing rows are filled with zeros, which gives null
// names and puts {0, 0} keys after 0xFFBEABC0, breaking the ascending order that the search relies
// on.
constexpr unsigned int kEngineFunctionCount = 1221;

// Slot numbers, named package_function.
enum EngineFunctionSlot : unsigned int {
  // Zero is a real slot, so a lookup result must be tested against -1 or for being negative, not
  // for being non-zero. The row reads the same in each table: kEngineFunctionIdentifiers[0] is
  // 0x0C0B94C3, kEngineFunctionNames[0] is "animation.setCurrentClip", and the search array holds
  // {0x0C0B94C3, 0}. The enum is unscoped, so the enumerators convert to unsigned int and index
  // the arrays without a cast. The animation block runs from 0 to 24.
  kSlot_animation_setCurrentClip = 0,
  kSlot_animation_getCurrentClip = 1,
  kSlot_animation_setPlaybackSpeed = 2,
  kSlot_animation_getPlaybackSpeed = 3,
  kSlot_animation_setPlaybackLevel = 4,
  kSlot_animation_getPlaybackLevel = 5,
  kSlot_animation_setPlaybackKeyFrameBegin = 6,
  kSlot_animation_getPlaybackKeyFrameBegin = 7,
  kSlot_animation_setPlaybackKeyFrameEnd = 8,
  kSlot_animation_getPlaybackKeyFrameEnd = 9,
  kSlot_animation_setPlaybackMode = 10,
  kSlot_animation_getPlaybackMode = 11,
  kSlot_animation_setPlaybackCursor = 12,
  kSlot_animation_getPlaybackCursor = 13,
  // Has no partner, so it shifts the rhythm of the block: up to slot 13 the setters are even and
  // the getters odd, while setSkeletonScale after it is 15 with its getter at 16. Odd or even
  // therefore tells nothing about a slot's kind.
  kSlot_animation_matchPlaybackCursor = 14,
  kSlot_animation_setSkeletonScale = 15,
  kSlot_animation_getSkeletonScale = 16,
  // A setter with no getter in the table. Slot 18 next to it belongs to another function, so code
  // that reaches a getter by adding one to a setter would call the wrong entry here. Name the
  // enumerator instead.
  kSlot_animation_setObjectChannel = 17,
  // The three clip entries, 18 to 20, are getters with no matching setters, unlike the playback
  // entries around them.
  kSlot_animation_getClipKeyFrameRangeMin = 18,
  kSlot_animation_getClipKeyFrameRangeMax = 19,
  kSlot_animation_getClipName = 20,
  // The two ignore options keep setter and getter side by side, at 21/22 and 23/24. Their long
  // names differ only after "Ignore", so compare the whole name when picking one.
  kSlot_animation_setPlaybackIgnoreNotAnimatedChannels = 21,
  kSlot_animation_getPlaybackIgnoreNotAnimatedChannels = 22,
  kSlot_animation_setPlaybackIgnoreIfCursorOutOfRange = 23,
  kSlot_animation_getPlaybackIgnoreIfCursorOutOfRange = 24,
  // The application block runs from 25 to 85. The function name getName also occurs in the scene,
  // server, session and sound packages, at 789, 931, 941 and 1073, so the package part of the
  // enumerator is what tells them apart. Each has its own identifier: 0x31C05106 here and
  // 0x860CF6AF for the scene.
  kSlot_application_getName = 25,
  kSlot_application_getPackDirectory = 26,
  kSlot_application_getUserCount = 27,
  // The Count and At names come in neighbouring slots, 27 and 28, and the same two names return in
  // the scene block at 790 and 791. getUser at 29 is a further entry whose name is a prefix of
  // both.
  kSlot_application_getUserAt = 28,
  kSlot_application_getUser = 29,
  kSlot_application_getCurrentUser = 30,
  // This name is the beginning of three others: getCurrentUserSceneName (32),
  // getCurrentUserSceneTaggedObject (34) and getCurrentUserScenePreloadingStatus (40). A text
  // search or replacement has to match the whole word, or it will touch those slots as well.
  kSlot_application_getCurrentUserScene = 31,
  kSlot_application_getCurrentUserSceneName = 32,
  // Follows two getters rather than preceding one, so the scene getter is two slots back, at 31,
  // and slot 32 between them is the name getter.
  kSlot_application_setCurrentUserScene = 33,
  kSlot_application_getCurrentUserSceneTaggedObject = 34,
  // Differs from playOverlayMovie at 36 by one word in the middle. A single stop entry (37) and a
  // single playing test (38) follow the two play entries.
  kSlot_application_playOverlayExternalMovie = 35,
  kSlot_application_playOverlayMovie = 36,
  kSlot_application_stopOverlayMovie = 37,
  kSlot_application_isOverlayMoviePlaying = 38,
  kSlot_application_startCurrentUserScenePreloading = 39,
  kSlot_application_getCurrentUserScenePreloadingStatus = 40,
  kSlot_application_forceModelToStayLoaded = 41,
  kSlot_application_forceResourceToStayLoaded = 42,
  // Main camera has a getter and no setter. The active camera has three entries in the order get,
  // set, reset, at 44 to 46, so the getter comes first here, the reverse of the animation block.
  kSlot_application_getCurrentUserMainCamera = 43,
  kSlot_application_getCurrentUserActiveCamera = 44,
  kSlot_application_setCurrentUserActiveCamera = 45,
  kSlot_application_resetCurrentUserActiveCamera = 46,
  // A lookup of its identifier 0x0975BC08 ends early. The search probes rows 610, 305, 152, 76 and
  // 38 of the ordered array, moving left each time, and row 38 is {0x0975BC08, 47}, so slot 47
  // comes back on the fifth probe.
  kSlot_application_getCurrentUserViewportAspectRatio = 47,
  kSlot_application_getCurrentUserViewportWidth = 48,
  kSlot_application_getCurrentUserViewportHeight = 49,
  kSlot_application_saveCurrentUserViewportToTexture = 50,
  // Opens a run of 21 environment entries that ends at 71. The variable functions are split over
  // it: count, name, set, get and unset sit at 51 to 55, while status, save and load of a single
  // variable are at 62 to 64.
  kSlot_application_getCurrentUserEnvironmentVariableCount = 51,
  kSlot_application_getCurrentUserEnvironmentVariableNameAt = 52,
  kSlot_application_setCurrentUserEnvironmentVariable = 53,
  kSlot_application_getCurrentUserEnvironmentVariable = 54,
  kSlot_application_unsetCurrentUserEnvironmentVariable = 55,
  kSlot_application_clearCurrentUserEnvironment = 56,
  // Save for the whole environment, with its load counterpart four slots on at 61. The entries for
  // one variable have almost the same names plus "Variable", at 63 and 64, so a dropped suffix
  // picks a different function without any compile error.
  kSlot_application_saveCurrentUserEnvironment = 57,
  // Name, title and description, 58 to 60, have setters and no getters. The URL, at 65 and 66, is
  // the one property of this group with both.
  kSlot_application_setCurrentUserEnvironmentName = 58,
  kSlot_application_setCurrentUserEnvironmentTitle = 59,
  kSlot_application_setCurrentUserEnvironmentDescription = 60,
  kSlot_application_loadCurrentUserEnvironment = 61,
  kSlot_application_getCurrentUserEnvironmentVariableStatus = 62,
  kSlot_application_saveCurrentUserEnvironmentVariable = 63,
  kSlot_application_loadCurrentUserEnvironmentVariable = 64,
  kSlot_application_setCurrentUserEnvironmentURL = 65,
  kSlot_application_getCurrentUserEnvironmentURL = 66,
  // Five check entries, 67 to 71, share everything but the last word of their names. Each is a
  // separate slot with a separate identifier, so registering one does not cover the others.
  kSlot_application_checkCurrentUserEnvironmentLocalStorageDevice = 67,
  kSlot_application_checkCurrentUserEnvironmentLocalStorageSpace = 68,
  kSlot_application_checkCurrentUserEnvironmentLocalStorageWriteAccess = 69,
  kSlot_application_checkCurrentUserEnvironmentLocalStorageExistence = 70,
  kSlot_application_checkCurrentUserEnvironmentLocalStorageValidity = 71,
  // Frame-time entries run from 72 to 80 and do not pair up evenly. Average and total have a
  // getter and a reset, min and max have a setter each, and the factor has setter and getter. The
  // getters go average (73), total (76) while the resets go total (77), average (78), so the
  // distance from getter to reset differs: 1 for total and 5 for average.
  kSlot_application_getLastFrameTime = 72,
  kSlot_application_getAverageFrameTime = 73,
  kSlot_application_setMinFrameTime = 74,
  kSlot_application_setMaxFrameTime = 75,
  kSlot_application_getTotalFrameTime = 76,
  kSlot_application_resetTotalFrameTime = 77,
  kSlot_application_resetAverageFrameTime = 78,
  kSlot_application_setFrameTimeFactor = 79,
  kSlot_application_getFrameTimeFactor = 80,
  // The option pair stands in the usual order, setter at 81 and getter at 82, with unrelated
  // identifiers 0xDE6981DB and 0x2F4592A6. Slot neighbours are not neighbours in the ordered
  // array.
  kSlot_application_setOption = 81,
  kSlot_application_getOption = 82,
  kSlot_application_restart = 83,
  kSlot_application_quit = 84,
  // Keeps the number 85 occupied, and the number is part of the name, so the two must agree. It
  // has an identifier (0x52E7C7AF), a name and a key row like the others, and a lookup finds it.
  // Deleting it would pull cache.addFile from 86 down to 85 and move each slot after it by one.
  kSlot_application_reservedSlot85 = 85,
  // The cache block runs from 86 to 98. addFile and addStreamFile are two slots, and the status,
  // pause, resume and cancel entries after them come once each.
  kSlot_cache_addFile = 86,
  kSlot_cache_addStreamFile = 87,
  kSlot_cache_getFileStatus = 88,
  kSlot_cache_pauseFileReceiving = 89,
  kSlot_cache_resumeFileReceiving = 90,
  kSlot_cache_cancelFileReceiving = 91,
  // Sending has a status entry of its own at 93, apart from getFileStatus at 88. The two names
  // differ only by "Send".
  kSlot_cache_sendFile = 92,
  kSlot_cache_getFileSendStatus = 93,
  kSlot_cache_removeFile = 94,
  kSlot_cache_getFileProperty = 95,
  kSlot_cache_getFileContentAsString = 96,
  kSlot_cache_copyFileContentToBuffer = 97,
  // Three more packages have a function called empty: hashtable (229), table (1150) and xml
  // (1214). isEmpty is another function again, at 222, 1080 and 1144. Take care not to swap the
  // two names in the hashtable and table packages, which have both.
  kSlot_cache_empty = 98,
  // The camera block runs from 99 to 128. Its setters all have odd slots and their getters the
  // even slot after, since the four unpaired entries at 105 to 108 leave the rhythm unchanged. The
  // field-of-view names occur again in the projector block at 779 and 780.
  kSlot_camera_setFieldOfView = 99,
  kSlot_camera_getFieldOfView = 100,
  kSlot_camera_setMinViewDistance = 101,
  kSlot_camera_getMinViewDistance = 102,
  kSlot_camera_setMaxViewDistance = 103,
  kSlot_camera_getMaxViewDistance = 104,
  // Project and unproject, then the two frustum tests, fill 105 to 108 between the distance pairs
  // and the aspect-ratio pair. None of the four is a setter or a getter, so a loop over the block
  // in steps of two would misread them.
  kSlot_camera_projectPoint = 105,
  kSlot_camera_unprojectPoint = 106,
  kSlot_camera_isPointInFrustum = 107,
  kSlot_camera_isSphereInFrustum = 108,
  kSlot_camera_setAspectRatioScale = 109,
  kSlot_camera_getAspectRatioScale = 110,
  kSlot_camera_setMotionBlurFactor = 111,
  kSlot_camera_getMotionBlurFactor = 112,
  kSlot_camera_setVelocityBlurFactor = 113,
  kSlot_camera_getVelocityBlurFactor = 114,
  kSlot_camera_setDepthBlurFactor = 115,
  kSlot_camera_getDepthBlurFactor = 116,
  // The focus range is stored as two pairs, min at 117/118 and max at 119/120, beside the factor
  // at 115/116. There is no single entry that takes both ends.
  kSlot_camera_setDepthBlurFocusRangeMin = 117,
  kSlot_camera_getDepthBlurFocusRangeMin = 118,
  kSlot_camera_setDepthBlurFocusRangeMax = 119,
  kSlot_camera_getDepthBlurFocusRangeMax = 120,
  kSlot_camera_setDistortionFactor = 121,
  kSlot_camera_getDistortionFactor = 122,
  kSlot_camera_setDistortionAmplitude = 123,
  kSlot_camera_getDistortionAmplitude = 124,
  kSlot_camera_setDistortionFrequency = 125,
  kSlot_camera_getDistortionFrequency = 126,
  kSlot_camera_setDistortionTiling = 127,
  kSlot_camera_getDistortionTiling = 128,
  // One of three packages with just two entries; group and session are the others. The block is
  // 129 and 130, and the package order is alphabetical, so dynamics follows at once.
  kSlot_debug_drawLine = 129,
  kSlot_debug_getTotalMemoryUsed = 130,
  // The dynamics block runs from 131 to 219. The body type has a getter here and no setter; the
  // type names appear in the create entries that follow.
  kSlot_dynamics_getBodyType = 131,
  kSlot_dynamics_createSphereBody = 132,
  kSlot_dynamics_createBoxBody = 133,
  kSlot_dynamics_createCapsuleBody = 134,
  // The composite entries lie together as create, three adds and finalize, 135 to 139. The table
  // only gives them numbers and identifiers; it enforces no order of calls between them.
  kSlot_dynamics_createCompositeBody = 135,
  kSlot_dynamics_addCompositeBodySphereGeometry = 136,
  kSlot_dynamics_addCompositeBodyBoxGeometry = 137,
  kSlot_dynamics_addCompositeBodyCapsuleGeometry = 138,
  kSlot_dynamics_finalizeCompositeBody = 139,
  kSlot_dynamics_destroyBody = 140,
  // From here to 150 the block is regular: offset, mass, friction, bounce and bounce threshold,
  // each with an odd setter and the getter right after. The regularity stops at the damping
  // entries.
  kSlot_dynamics_setOffset = 141,
  kSlot_dynamics_getOffset = 142,
  kSlot_dynamics_setMass = 143,
  kSlot_dynamics_getMass = 144,
  kSlot_dynamics_setFriction = 145,
  kSlot_dynamics_getFriction = 146,
  kSlot_dynamics_setBounce = 147,
  kSlot_dynamics_getBounce = 148,
  kSlot_dynamics_setBounceThreshold = 149,
  kSlot_dynamics_getBounceThreshold = 150,
  // The Ex variant sits between this setter and its getter, so the getter is two slots on: 151,
  // 152 (Ex), 153. The angular trio repeats that shape at 154 to 156. Neither Ex entry has a
  // getter of its own.
  kSlot_dynamics_setLinearDamping = 151,
  kSlot_dynamics_setLinearDampingEx = 152,
  kSlot_dynamics_getLinearDamping = 153,
  kSlot_dynamics_setAngularDamping = 154,
  kSlot_dynamics_setAngularDampingEx = 155,
  kSlot_dynamics_getAngularDamping = 156,
  // Force, torque and the two impulses are four separate slots, 157 to 160. The impulse names
  // carry Linear or Angular, while force and torque do not.
  kSlot_dynamics_addForce = 157,
  kSlot_dynamics_addTorque = 158,
  kSlot_dynamics_addLinearImpulse = 159,
  kSlot_dynamics_addAngularImpulse = 160,
  // For velocities the getter comes before the setter, at 161/162 for angular and 164/165 for
  // linear, against the order used for damping just above. Copying the set-then-get pattern here
  // would exchange the two calls.
  kSlot_dynamics_getAngularVelocity = 161,
  kSlot_dynamics_setAngularVelocity = 162,
  kSlot_dynamics_setAngularSpeedLimit = 163,
  kSlot_dynamics_getLinearVelocity = 164,
  kSlot_dynamics_setLinearVelocity = 165,
  kSlot_dynamics_getLinearSpeed = 166,
  // The speed limits, 163 for angular and 167 for linear, have setters only. The slot before this
  // one, getLinearSpeed at 166, is the getter of the speed and not of the limit.
  kSlot_dynamics_setLinearSpeedLimit = 167,
  // Setting the guard box (168) and enabling it (172) are two entries. The same holds for auto
  // idle: enableAutoIdle is 174 and its thresholds and time are set at 175 to 177.
  kSlot_dynamics_setGuardBox = 168,
  // Six enable entries run from 169 to 174. The block has no slots that report these switches, so
  // a caller that needs the state later has to remember what it set.
  kSlot_dynamics_enableDynamics = 169,
  kSlot_dynamics_enableCollisions = 170,
  kSlot_dynamics_enableRotations = 171,
  kSlot_dynamics_enableGuardBox = 172,
  kSlot_dynamics_enableGravity = 173,
  kSlot_dynamics_enableAutoIdle = 174,
  kSlot_dynamics_setAutoIdleLinearThreshold = 175,
  kSlot_dynamics_setAutoIdleAngularThreshold = 176,
  kSlot_dynamics_setAutoIdleTime = 177,
  // Idle is a set/is pair, 178 and 179, so a search for "getIdle" finds nothing. Boolean getters
  // in this table are mostly named with "is".
  kSlot_dynamics_setIdle = 178,
  kSlot_dynamics_isIdle = 179,
  // Four read-only entries about the last collision. The count at 181 comes before the two At
  // entries, position at 182 and normal at 183.
  kSlot_dynamics_getLastCollisionTime = 180,
  kSlot_dynamics_getLastCollisionContactCount = 181,
  kSlot_dynamics_getLastCollisionContactPositionAt = 182,
  kSlot_dynamics_getLastCollisionContactNormalAt = 183,
  // Five kinds of joint are created in the order ball, slider, hinge, hinge2, universal, at 184 to
  // 188, and share one destroy entry at 189. The setters from 190 on keep that order of kinds:
  // 190, 191, 192 to 197, 198 to 208 and 209 to 219.
  kSlot_dynamics_createBallJoint = 184,
  kSlot_dynamics_createSliderJoint = 185,
  kSlot_dynamics_createHingeJoint = 186,
  kSlot_dynamics_createHinge2Joint = 187,
  kSlot_dynamics_createUniversalJoint = 188,
  kSlot_dynamics_destroyJoint = 189,
  // First of thirty joint setters, 190 to 219. None has a getter in the table, so joint parameters
  // cannot be read back through these slots.
  kSlot_dynamics_setBallJointAnchor = 190,
  kSlot_dynamics_setSliderJointAxis = 191,
  kSlot_dynamics_setHingeJointAnchor = 192,
  kSlot_dynamics_setHingeJointAxis = 193,
  // Limits come in the fixed order Min, Max, ERP, CFM. The same four suffixes repeat at 201 to
  // 204, 212 to 215 and 216 to 219, which makes it easy to paste a line and leave the wrong joint
  // or axis in it.
  kSlot_dynamics_setHingeJointAxisAngleLimitMin = 194,
  kSlot_dynamics_setHingeJointAxisAngleLimitMax = 195,
  kSlot_dynamics_setHingeJointAxisAngleLimitERP = 196,
  kSlot_dynamics_setHingeJointAxisAngleLimitCFM = 197,
  kSlot_dynamics_setHinge2JointAnchor = 198,
  // Two different digits meet in this name: the 2 in Hinge2 is part of the joint kind, the final
  // digit is the axis. setHinge2JointAxis1 at 199 and setHinge2JointAxis2 at 200 are thus two axes
  // of one kind, while setHingeJointAxis at 193 belongs to another kind.
  kSlot_dynamics_setHinge2JointAxis1 = 199,
  kSlot_dynamics_setHinge2JointAxis2 = 200,
  kSlot_dynamics_setHinge2JointAxis1AngleLimitMin = 201,
  kSlot_dynamics_setHinge2JointAxis1AngleLimitMax = 202,
  kSlot_dynamics_setHinge2JointAxis1AngleLimitERP = 203,
  kSlot_dynamics_setHinge2JointAxis1AngleLimitCFM = 204,
  // The hinge2 axes are not treated alike. Axis 1 has the angle limits (201 to 204) and the
  // suspension values (207, 208), and axis 2 has the motor values, 205 and 206, placed between
  // them.
  kSlot_dynamics_setHinge2JointAxis2MotorSpeedLimit = 205,
  kSlot_dynamics_setHinge2JointAxis2MotorAcceleration = 206,
  kSlot_dynamics_setHinge2JointAxis1SuspensionERP = 207,
  kSlot_dynamics_setHinge2JointAxis1SuspensionCFM = 208,
  kSlot_dynamics_setUniversalJointAnchor = 209,
  kSlot_dynamics_setUniversalJointAxis1 = 210,
  kSlot_dynamics_setUniversalJointAxis2 = 211,
  // For the universal joint both axes have the full set of limits, so an axis 2 entry is exactly
  // four slots after its axis 1 twin: Min is 212 and 216, CFM is 215 and 219. That distance does
  // not hold for hinge2, whose second axis has no limits.
  kSlot_dynamics_setUniversalJointAxis1AngleLimitMin = 212,
  kSlot_dynamics_setUniversalJointAxis1AngleLimitMax = 213,
  kSlot_dynamics_setUniversalJointAxis1AngleLimitERP = 214,
  kSlot_dynamics_setUniversalJointAxis1AngleLimitCFM = 215,
  kSlot_dynamics_setUniversalJointAxis2AngleLimitMin = 216,
  kSlot_dynamics_setUniversalJointAxis2AngleLimitMax = 217,
  kSlot_dynamics_setUniversalJointAxis2AngleLimitERP = 218,
  kSlot_dynamics_setUniversalJointAxis2AngleLimitCFM = 219,
  // A lookup of 0xFC35F220 goes right five times, through rows 610, 916, 1069, 1145 and 1183, and
  // finds {0xFC35F220, 220} at row 1202. This shows the ordered array at work: slot 220 is near
  // its end although the slot number is small.
  kSlot_group_getSubObjectCount = 220,
  kSlot_group_getSubObjectAt = 221,
  // The hashtable block runs from 222 to 232. Six of its names return in the table package with
  // other slots: isEmpty, getSize, getAt, empty, add and contains. A lookup does not mix them up,
  // since each identifier belongs to one full name.
  kSlot_hashtable_isEmpty = 222,
  // Found by key 0xFF8B63C9 at row 1217, after probes 610, 916, 1069, 1145, 1183, 1202 and 1212.
  // The key is above 0x7FFFFFFF, so it has to be compared as unsigned; as a signed value it would
  // be negative and sort before 0x001987B0.
  kSlot_hashtable_getSize = 223,
  // The plain getter is four slots before its setter at 228, with the index-based getters 225 to
  // 227 between them. The index-based getters have no setters in this block.
  kSlot_hashtable_get = 224,
  kSlot_hashtable_getIndex = 225,
  kSlot_hashtable_getAt = 226,
  kSlot_hashtable_getKeyAt = 227,
  kSlot_hashtable_set = 228,
  kSlot_hashtable_empty = 229,
  kSlot_hashtable_add = 230,
  kSlot_hashtable_remove = 231,
  kSlot_hashtable_contains = 232,
  // By far the largest block: 306 entries, 233 to 538, about a quarter of the table. Its parts
  // follow one another by kind of object: components in general, then label, edit, check, button,
  // movie, list, slider, and last actions and timers.
  kSlot_hud_checkValidity = 233,
  kSlot_hud_newTemplateInstance = 234,
  kSlot_hud_destroyTemplateInstance = 235,
  // Component, action and timer are repeated in this order four times: new (236 to 238), destroy
  // (239 to 241), count (242 to 244) and At (245 to 247). Within these twelve, the same object
  // kind is three slots further on in the next group.
  kSlot_hud_newComponent = 236,
  kSlot_hud_newAction = 237,
  kSlot_hud_newTimer = 238,
  kSlot_hud_destroyComponent = 239,
  kSlot_hud_destroyAction = 240,
  kSlot_hud_destroyTimer = 241,
  // Second-lowest key in the table, 0x00957BDB. The search keeps going left through rows 610, 305,
  // 152, 76, 38, 19, 9, 4 and 2 before it meets row 1, so this entry takes ten probes.
  kSlot_hud_getComponentCount = 242,
  kSlot_hud_getActionCount = 243,
  kSlot_hud_getTimerCount = 244,
  kSlot_hud_getComponentAt = 245,
  kSlot_hud_getActionAt = 246,
  kSlot_hud_getTimerAt = 247,
  // The initial action can be set but has no getter slot. The default font after it starts the
  // regular set-then-get pairs again at 249.
  kSlot_hud_setInitialAction = 248,
  // Its getter is called getDefaultFontName, with "Name" added. The same naming is used for sound
  // banks, label fonts, render maps and background images, so look for the Name form when a getter
  // seems to be absent.
  kSlot_hud_setDefaultFont = 249,
  kSlot_hud_getDefaultFontName = 250,
  kSlot_hud_setDefaultTextShadowColor = 251,
  kSlot_hud_getDefaultTextShadowColor = 252,
  // Lookup by name exists for components (253) and actions (254), not for timers: timers have the
  // count at 244 and the At entry at 247. The name is also a prefix of many others, among them
  // getComponentCount and getComponentType.
  kSlot_hud_getComponent = 253,
  kSlot_hud_getAction = 254,
  // The matching read entry, getFocusedComponent, is far away at 535 and is not named after this
  // one.
  kSlot_hud_setFocus = 255,
  kSlot_hud_setSoundBank = 256,
  kSlot_hud_getSoundBankName = 257,
  // The hud package has sound entries of its own, 256 to 266, separate from the sound package at
  // 1063 to 1079. Play, pause, resume and stop have the same order in both, but the names here end
  // in Sound.
  kSlot_hud_playSound = 258,
  kSlot_hud_pauseSound = 259,
  kSlot_hud_resumeSound = 260,
  kSlot_hud_stopSound = 261,
  kSlot_hud_stopAllSounds = 262,
  // Its identifier 0xE32BF82B shares the upper half with 0xE32B1AA3, slot 23. Any index or hash
  // built on the top 16 bits alone would confuse the two; the search compares all 32 bits.
  kSlot_hud_setSoundVolume = 263,
  // Another pair that only the low bits separate: 0x0E721B86 here and 0x0E720C37 for slot 882.
  // They stand next to each other in the ordered array although their slots are 618 apart.
  kSlot_hud_getSoundPlaybackProgress = 264,
  kSlot_hud_isSoundPlaying = 265,
  kSlot_hud_isSoundPaused = 266,
  // Cursor visibility has a setter only, the position has both (268 and 269), and the shape is set
  // by an entry named force, at 270.
  kSlot_hud_setCursorVisible = 267,
  kSlot_hud_setCursorPosition = 268,
  kSlot_hud_getCursorPosition = 269,
  kSlot_hud_forceCursorShape = 270,
  // Starts the entries named after components in general, 271 to 328. The type itself has a getter
  // and no setter; the kinds with entries of their own follow from 329 on.
  kSlot_hud_getComponentType = 271,
  kSlot_hud_setComponentZOrder = 272,
  kSlot_hud_getComponentZOrder = 273,
  kSlot_hud_setComponentContainer = 274,
  kSlot_hud_getComponentContainer = 275,
  kSlot_hud_setComponentOrigin = 276,
  kSlot_hud_getComponentOrigin = 277,
  // No getter goes with this one, so the pairs after it change parity: before it the setters are
  // even (276 with 277), after it they are odd (279 with 280). Inserting or dropping one
  // enumerator by eye is easy to miss here; the number in the name array comments is the check.
  kSlot_hud_setComponentOffscreenOutput = 278,
  kSlot_hud_setComponentPosition = 279,
  kSlot_hud_getComponentPosition = 280,
  kSlot_hud_setComponentSize = 281,
  kSlot_hud_getComponentSize = 282,
  kSlot_hud_setComponentRotation = 283,
  kSlot_hud_getComponentRotation = 284,
  kSlot_hud_setComponentOpacity = 285,
  kSlot_hud_getComponentOpacity = 286,
  // Visible and active are set at 287 and 288, and their tests are 39 slots later, at 326 and 327.
  // The slot after 288 starts the background image and has nothing to do with either test.
  kSlot_hud_setComponentVisible = 287,
  kSlot_hud_setComponentActive = 288,
  // Setter and getter are paired, but the getter name ends in Name, at 290. The offset, scale and
  // addressing mode of the same image are kept apart from it at 320 to 325.
  kSlot_hud_setComponentBackgroundImage = 289,
  kSlot_hud_getComponentBackgroundImageName = 290,
  kSlot_hud_setComponentBackgroundColor = 291,
  kSlot_hud_getComponentBackgroundColor = 292,
  kSlot_hud_setComponentForegroundColor = 293,
  kSlot_hud_getComponentForegroundColor = 294,
  kSlot_hud_setComponentBorderColor = 295,
  kSlot_hud_getComponentBorderColor = 296,
  kSlot_hud_setComponentFillMode = 297,
  kSlot_hud_getComponentFillMode = 298,
  kSlot_hud_setComponentBlendMode = 299,
  kSlot_hud_getComponentBlendMode = 300,
  kSlot_hud_setComponentShapeType = 301,
  kSlot_hud_getComponentShapeType = 302,
  // The round-rectangle corner radius closes the run of pairs that began with the background image
  // at 289. From 305 on, four setters follow that have no getters.
  kSlot_hud_setComponentShapeRoundRectangleCornerRadius = 303,
  kSlot_hud_getComponentShapeRoundRectangleCornerRadius = 304,
  // This entry and the next three, 305 to 308, have setters only. A caller that wants to restore
  // an earlier value must keep it itself.
  kSlot_hud_setComponentOpacityWaveModifier = 305,
  kSlot_hud_setComponentAspectInvariant = 306,
  kSlot_hud_setComponentIgnoredByMouse = 307,
  kSlot_hud_setComponentAdjustedToNearestPixels = 308,
  kSlot_hud_addComponentEventHandler = 309,
  // Five points are listed as center, bottom left, top left, bottom right, top right, and the
  // match entries from 315 use the same order. So a match slot is its get slot plus five, for
  // example 312 and 317 for the top left corner.
  kSlot_hud_getComponentScreenSpaceCenter = 310,
  kSlot_hud_getComponentScreenSpaceBottomLeftCorner = 311,
  kSlot_hud_getComponentScreenSpaceTopLeftCorner = 312,
  kSlot_hud_getComponentScreenSpaceBottomRightCorner = 313,
  kSlot_hud_getComponentScreenSpaceTopRightCorner = 314,
  // Key 0x03016F89 is row 9 of the ordered array. The halving reaches it through rows 610, 305,
  // 152, 76, 38 and 19, each holding a larger key, and returns slot 315 on the seventh probe.
  kSlot_hud_matchComponentScreenSpaceCenter = 315,
  kSlot_hud_matchComponentScreenSpaceBottomLeftCorner = 316,
  kSlot_hud_matchComponentScreenSpaceTopLeftCorner = 317,
  kSlot_hud_matchComponentScreenSpaceBottomRightCorner = 318,
  kSlot_hud_matchComponentScreenSpaceTopRightCorner = 319,
  // The background-image details are three ordinary pairs: offset 320/321, scale 322/323,
  // addressing mode 324/325. They are separate slots from setComponentBackgroundImage at 289.
  kSlot_hud_setComponentBackgroundImageUVOffset = 320,
  kSlot_hud_getComponentBackgroundImageUVOffset = 321,
  kSlot_hud_setComponentBackgroundImageUVScale = 322,
  kSlot_hud_getComponentBackgroundImageUVScale = 323,
  kSlot_hud_setComponentBackgroundImageAddressingMode = 324,
  kSlot_hud_getComponentBackgroundImageAddressingMode = 325,
  // Test for the setter at 287; the next one, 327, tests the setter at 288.
  kSlot_hud_isComponentVisible = 326,
  kSlot_hud_isComponentActive = 327,
  kSlot_hud_getComponentTag = 328,
  // Labels take 329 to 349. The text properties come as pairs in the order text, height, letter
  // spacing, line spacing, alignment, case, encoding, direction, and the edit, check and button
  // blocks copy that order.
  kSlot_hud_setLabelText = 329,
  kSlot_hud_getLabelText = 330,
  kSlot_hud_setLabelTextHeight = 331,
  kSlot_hud_getLabelTextHeight = 332,
  kSlot_hud_setLabelTextLetterSpacing = 333,
  kSlot_hud_getLabelTextLetterSpacing = 334,
  kSlot_hud_setLabelTextLineSpacing = 335,
  kSlot_hud_getLabelTextLineSpacing = 336,
  kSlot_hud_setLabelTextAlignment = 337,
  kSlot_hud_getLabelTextAlignment = 338,
  kSlot_hud_setLabelTextCase = 339,
  kSlot_hud_getLabelTextCase = 340,
  kSlot_hud_setLabelTextEncoding = 341,
  kSlot_hud_getLabelTextEncoding = 342,
  kSlot_hud_setLabelTextDirection = 343,
  kSlot_hud_getLabelTextDirection = 344,
  kSlot_hud_setLabelFont = 345,
  kSlot_hud_getLabelFontName = 346,
  // Enable and its test close the label block together with the line count at 349. The test name
  // puts the word Enabled at the end, so the two names do not share a prefix.
  kSlot_hud_enableLabelTextAntialiasing = 347,
  kSlot_hud_isLabelTextAntialiasingEnabled = 348,
  kSlot_hud_getLabelTextTotalLineCount = 349,
  // Edit fields repeat the label order 21 slots later: text is 329 and 350, direction 343 and 364.
  // After direction the distance changes, because the edit block adds a length limit: the font is
  // 345 for labels and 368 here.
  kSlot_hud_setEditText = 350,
  kSlot_hud_getEditText = 351,
  kSlot_hud_setEditTextHeight = 352,
  kSlot_hud_getEditTextHeight = 353,
  kSlot_hud_setEditTextLetterSpacing = 354,
  kSlot_hud_getEditTextLetterSpacing = 355,
  kSlot_hud_setEditTextLineSpacing = 356,
  kSlot_hud_getEditTextLineSpacing = 357,
  kSlot_hud_setEditTextAlignment = 358,
  kSlot_hud_getEditTextAlignment = 359,
  kSlot_hud_setEditTextCase = 360,
  kSlot_hud_getEditTextCase = 361,
  kSlot_hud_setEditTextEncoding = 362,
  kSlot_hud_getEditTextEncoding = 363,
  kSlot_hud_setEditTextDirection = 364,
  kSlot_hud_getEditTextDirection = 365,
  // The length limit exists for edit fields alone. It lies between direction and font and is what
  // breaks the constant distance to the label block.
  kSlot_hud_setEditTextMaxLength = 366,
  kSlot_hud_getEditTextMaxLength = 367,
  kSlot_hud_setEditFont = 368,
  kSlot_hud_getEditFontName = 369,
  // The action has a setter and no getter, as have the other On...Action entries in this table,
  // for example 395, 396, 420, 421 and 509.
  kSlot_hud_setEditOnChangedAction = 370,
  kSlot_hud_setEditSecure = 371,
  kSlot_hud_isEditSecure = 372,
  kSlot_hud_enableEditTextAntialiasing = 373,
  kSlot_hud_isEditTextAntialiasingEnabled = 374,
  kSlot_hud_getEditTextTotalLineCount = 375,
  // Check boxes are a third copy of the text properties, 47 slots after the label ones: text 376,
  // direction 390. The icons setter at 392 then comes before the font at 393.
  kSlot_hud_setCheckText = 376,
  kSlot_hud_getCheckText = 377,
  kSlot_hud_setCheckTextHeight = 378,
  kSlot_hud_getCheckTextHeight = 379,
  kSlot_hud_setCheckTextLetterSpacing = 380,
  kSlot_hud_getCheckTextLetterSpacing = 381,
  kSlot_hud_setCheckTextLineSpacing = 382,
  kSlot_hud_getCheckTextLineSpacing = 383,
  kSlot_hud_setCheckTextAlignment = 384,
  kSlot_hud_getCheckTextAlignment = 385,
  kSlot_hud_setCheckTextCase = 386,
  kSlot_hud_getCheckTextCase = 387,
  kSlot_hud_setCheckTextEncoding = 388,
  kSlot_hud_getCheckTextEncoding = 389,
  kSlot_hud_setCheckTextDirection = 390,
  kSlot_hud_getCheckTextDirection = 391,
  // Sets both icons' entry without a getter, and so makes the font setter odd, 393 with 394, where
  // the edit font setter is even, 368 with 369.
  kSlot_hud_setCheckIcons = 392,
  kSlot_hud_setCheckFont = 393,
  kSlot_hud_getCheckFontName = 394,
  // Two action setters, checked at 395 and unchecked at 396. Their names differ by two letters in
  // the middle, and so do the names in the identifier table's comments.
  kSlot_hud_setCheckOnCheckedAction = 395,
  kSlot_hud_setCheckOnUncheckedAction = 396,
  // State is read at 397 and written at 398, getter first, while the text properties of the same
  // block have the setter first.
  kSlot_hud_getCheckState = 397,
  kSlot_hud_setCheckState = 398,
  kSlot_hud_enableCheckTextAntialiasing = 399,
  kSlot_hud_isCheckTextAntialiasingEnabled = 400,
  kSlot_hud_getCheckTextTotalLineCount = 401,
  // Buttons are the fourth copy of the text properties, 73 slots after the labels: text 402,
  // direction 416. The block has 23 entries, against 21 for labels and 26 each for edit fields and
  // check boxes.
  kSlot_hud_setButtonText = 402,
  kSlot_hud_getButtonText = 403,
  kSlot_hud_setButtonTextHeight = 404,
  kSlot_hud_getButtonTextHeight = 405,
  kSlot_hud_setButtonTextLetterSpacing = 406,
  kSlot_hud_getButtonTextLetterSpacing = 407,
  kSlot_hud_setButtonTextLineSpacing = 408,
  kSlot_hud_getButtonTextLineSpacing = 409,
  kSlot_hud_setButtonTextAlignment = 410,
  kSlot_hud_getButtonTextAlignment = 411,
  kSlot_hud_setButtonTextCase = 412,
  kSlot_hud_getButtonTextCase = 413,
  kSlot_hud_setButtonTextEncoding = 414,
  kSlot_hud_getButtonTextEncoding = 415,
  kSlot_hud_setButtonTextDirection = 416,
  kSlot_hud_getButtonTextDirection = 417,
  kSlot_hud_setButtonFont = 418,
  kSlot_hud_getButtonFontName = 419,
  // Click and Clicked are two different actions in slots 420 and 421. The names differ by the last
  // two letters of one word, yet the keys lie far apart, 0x0F64573A and 0xFDDB2604, so a lookup
  // cannot mistake one for the other; a person can.
  kSlot_hud_setButtonOnClickAction = 420,
  kSlot_hud_setButtonOnClickedAction = 421,
  kSlot_hud_enableButtonTextAntialiasing = 422,
  kSlot_hud_isButtonTextAntialiasingEnabled = 423,
  kSlot_hud_getButtonTextTotalLineCount = 424,
  // Movie entries run from 425 to 433. The clip has two setters, this one and the external form at
  // 426, and no getter.
  kSlot_hud_setMovieClip = 425,
  kSlot_hud_setMovieExternalClip = 426,
  kSlot_hud_getMovieBufferingProgress = 427,
  kSlot_hud_getMoviePlaybackProgress = 428,
  kSlot_hud_getMoviePlaybackCursor = 429,
  kSlot_hud_setMovieTransparentColor = 430,
  kSlot_hud_playMovie = 431,
  kSlot_hud_pauseMovie = 432,
  kSlot_hud_stopMovie = 433,
  // The render map is a pair with a Name getter, 434 and 435. Keep it apart from the pixel map
  // entries next to it, which have one getter more.
  kSlot_hud_setRenderMap = 434,
  kSlot_hud_getRenderMapName = 435,
  // The pixel map has one setter and two getters: getPixelMapName at 437 and getPixelMap at 438.
  // The first is a longer form of the second, so match whole names when editing.
  kSlot_hud_setPixelMap = 436,
  kSlot_hud_getPixelMapName = 437,
  kSlot_hud_getPixelMap = 438,
  kSlot_hud_setProgressValue = 439,
  kSlot_hud_getProgressValue = 440,
  kSlot_hud_setProgressType = 441,
  kSlot_hud_getProgressType = 442,
  // The list entries are the longest run within hud, 67 slots from 443 to 509. They go from items
  // to item appearance, text, columns, switches, selection, scrolling and the selection action.
  kSlot_hud_getListItemCount = 443,
  kSlot_hud_addListItem = 444,
  // Remove and select each exist in two forms: one item at 445 and 446, all items at 447 and 448.
  // The distance between the forms is two, and both All names contain the plural Items.
  kSlot_hud_removeListItemAt = 445,
  kSlot_hud_selectListItemAt = 446,
  kSlot_hud_removeListAllItems = 447,
  kSlot_hud_selectListAllItems = 448,
  // For item text the getter is first, 449 before 450, and the icon at 451 has a setter only.
  kSlot_hud_getListItemTextAt = 449,
  kSlot_hud_setListItemTextAt = 450,
  kSlot_hud_setListItemIconAt = 451,
  // From here to 466 the names say ListItems in the plural and take no At suffix. The singular
  // entries that end in At, such as setListItemTextAt at 450, are a different group.
  kSlot_hud_setListItemsHeight = 452,
  kSlot_hud_getListItemsHeight = 453,
  kSlot_hud_setListItemsBackgroundImage = 454,
  kSlot_hud_getListItemsBackgroundImageName = 455,
  // The plain background colour has a setter and no getter, while the odd, even and selected
  // colours have both. Because of this single entry the pairs after it start on odd slots, 457
  // with 458.
  kSlot_hud_setListItemsBackgroundColor = 456,
  kSlot_hud_setListItemsBackgroundColorOdd = 457,
  kSlot_hud_getListItemsBackgroundColorOdd = 458,
  kSlot_hud_setListItemsBackgroundColorEven = 459,
  kSlot_hud_getListItemsBackgroundColorEven = 460,
  // The getter name puts Selected before Name: getListItemsBackgroundImageSelectedName at 462.
  // Building it by adding Selected to the name in slot 455 gives the wrong word order.
  kSlot_hud_setListItemsBackgroundImageSelected = 461,
  kSlot_hud_getListItemsBackgroundImageSelectedName = 462,
  kSlot_hud_setListItemsBackgroundColorSelected = 463,
  kSlot_hud_getListItemsBackgroundColorSelected = 464,
  kSlot_hud_setListItemsForegroundColorSelected = 465,
  kSlot_hud_getListItemsForegroundColorSelected = 466,
  // List text starts with margins and then height and spacing. The font comes before case,
  // encoding and direction here, at 477, where the other text blocks place it after direction, so
  // the label distances do not carry over.
  kSlot_hud_setListTextLeftMargin = 467,
  kSlot_hud_getListTextLeftMargin = 468,
  kSlot_hud_setListTextRightMargin = 469,
  kSlot_hud_getListTextRightMargin = 470,
  kSlot_hud_setListTextHeight = 471,
  kSlot_hud_getListTextHeight = 472,
  kSlot_hud_setListTextLetterSpacing = 473,
  kSlot_hud_getListTextLetterSpacing = 474,
  kSlot_hud_setListTextLineSpacing = 475,
  kSlot_hud_getListTextLineSpacing = 476,
  kSlot_hud_setListTextFont = 477,
  kSlot_hud_getListTextFontName = 478,
  kSlot_hud_setListTextCase = 479,
  kSlot_hud_getListTextCase = 480,
  kSlot_hud_setListTextEncoding = 481,
  kSlot_hud_getListTextEncoding = 482,
  kSlot_hud_setListTextDirection = 483,
  kSlot_hud_getListTextDirection = 484,
  kSlot_hud_enableListTextAntialiasing = 485,
  kSlot_hud_isListTextAntialiasingEnabled = 486,
  // Columns can be counted and added, and their alignment and width set, at 487 to 490. Text
  // alignment for lists exists only in this form, per column, and not among the list text entries.
  kSlot_hud_getListColumnCount = 487,
  kSlot_hud_addListColumn = 488,
  kSlot_hud_setListColumnTextAlignmentAt = 489,
  kSlot_hud_setListColumnWidthAt = 490,
  // Six switches, 491 to 496, without entries that report them. SingleSelection at 492 is a prefix
  // of SingleSelectionToggling at 493.
  kSlot_hud_enableListSelection = 491,
  kSlot_hud_enableListSingleSelection = 492,
  kSlot_hud_enableListSingleSelectionToggling = 493,
  kSlot_hud_enableListSmoothScrolling = 494,
  kSlot_hud_enableListFingerScrolling = 495,
  kSlot_hud_enableListMouseWheelHandling = 496,
  // Reads the selection: the count is 497 and the At entry 498. Changing it goes through other
  // slots, 446 for one item and 448 for all.
  kSlot_hud_getListSelectedItemCount = 497,
  kSlot_hud_getListSelectedItemAt = 498,
  // The position is the one scroll property with a getter, at 500. The eight entries from 501 to
  // 508 set widths, colours and images of the bar and cannot be read back.
  kSlot_hud_setListVerticalScrollPos = 499,
  kSlot_hud_getListVerticalScrollPos = 500,
  kSlot_hud_setListVerticalScrollBarWidth = 501,
  kSlot_hud_setListVerticalScrollBarArrowHeight = 502,
  kSlot_hud_setListScrollBarBackgroundColor = 503,
  kSlot_hud_setListScrollBarForegroundColor = 504,
  // The images come as three setters at 506 to 508, in the same order as the colours at 503 to
  // 505: background, foreground, arrow. Only the ending separates them, Color in one group and
  // Images in the other.
  kSlot_hud_setListScrollBarArrowColor = 505,
  kSlot_hud_setListScrollBarBackgroundImages = 506,
  kSlot_hud_setListScrollBarForegroundImages = 507,
  kSlot_hud_setListScrollBarArrowImages = 508,
  kSlot_hud_setListOnSelectionChangedAction = 509,
  // The slider block is 510 to 517: three pairs for type, range and value, then two setters
  // without getters, the thumb image and the changed action.
  kSlot_hud_setSliderType = 510,
  kSlot_hud_getSliderType = 511,
  kSlot_hud_setSliderRange = 512,
  kSlot_hud_getSliderRange = 513,
  kSlot_hud_setSliderValue = 514,
  kSlot_hud_getSliderValue = 515,
  kSlot_hud_setSliderThumbImage = 516,
  kSlot_hud_setSliderOnChangedAction = 517,
  // Four slots, 518 to 521, describe one command by a begin, two kinds of argument and an end. The
  // table gives them no more than numbers, so keeping the calls in a sensible order is up to the
  // code that uses the slots.
  kSlot_hud_beginActionCommand = 518,
  kSlot_hud_pushActionCommandArgument = 519,
  kSlot_hud_pushActionCommandRuntimeArgument = 520,
  kSlot_hud_endActionCommand = 521,
  // Timers are created at 238, but what they do is set here, at 522 and 523, far from the creation
  // entry.
  kSlot_hud_setTimerOnTickAction = 522,
  kSlot_hud_setTimerTickTime = 523,
  // Calling has one form. Stop, pause and resume have two, for one action at 525 to 527 and for
  // all at 528 to 530, so the All form is three slots after the single one.
  kSlot_hud_callAction = 524,
  kSlot_hud_stopAction = 525,
  kSlot_hud_pauseAction = 526,
  kSlot_hud_resumeAction = 527,
  kSlot_hud_stopAllActions = 528,
  kSlot_hud_pauseAllActions = 529,
  kSlot_hud_resumeAllActions = 530,
  // The running test (531) and the paused test (532) are separate entries, each for a single
  // action; there is no All form of either.
  kSlot_hud_isActionRunning = 531,
  kSlot_hud_isActionPaused = 532,
  // Under-cursor entries exist for a component (533) and a list item (534). The focused component
  // at 535 is the read side of setFocus at 255.
  kSlot_hud_getUnderCursorComponent = 533,
  kSlot_hud_getUnderCursorListItem = 534,
  kSlot_hud_getFocusedComponent = 535,
  kSlot_hud_enterModalMode = 536,
  kSlot_hud_leaveModalMode = 537,
  // Ends the hud block at 538. The name extends getComponentAt, slot 245, by one word, and the two
  // have different keys, 0x13394145 and 0x143E6C9C, so a truncated name would compile and pick the
  // other function.
  kSlot_hud_getComponentAtPoint = 538,
  // The input block runs from 539 to 546. Of its eight entries only getJoypadType at 540 is a
  // getter; the others set or enable something.
  kSlot_input_setJoypadVibrationsMagnitude = 539,
  kSlot_input_getJoypadType = 540,
  kSlot_input_enableJoypadMotionSensors = 541,
  kSlot_input_enableJoypadIRMotionSensors = 542,
  kSlot_input_enableMultiTouch = 543,
  kSlot_input_enableVirtualMouse = 544,
  kSlot_input_setVirtualMousePosition = 545,
  kSlot_input_setVirtualMouseButtonDown = 546,
  // Light entries run from 547 to 552. Activity is tested before it is set, 549 and 550, while the
  // colour is set before it is read, 551 and 552, so even this small block has no single order.
  kSlot_light_getType = 547,
  kSlot_light_isDynamic = 548,
  kSlot_light_isActive = 549,
  kSlot_light_setActive = 550,
  kSlot_light_setColor = 551,
  kSlot_light_getColor = 552,
  // The log package is three slots, 553 to 555: message, warning, error. It is not related to
  // math.log at 579; the package is the part between kSlot_ and the next underscore.
  kSlot_log_message = 553,
  kSlot_log_warning = 554,
  kSlot_log_error = 555,
  // The math block runs from 556 to 596. It also holds the random, curve, intersection and vector
  // functions, so there is no separate vector package to look for.
  kSlot_math_clamp = 556,
  kSlot_math_interpolate = 557,
  // The inverse functions are three slots after the direct ones: sin, cos, tan at 558 to 560 and
  // asin, acos, atan at 561 to 563. atan2 follows at 564 and has no direct counterpart.
  kSlot_math_sin = 558,
  kSlot_math_cos = 559,
  kSlot_math_tan = 560,
  kSlot_math_asin = 561,
  kSlot_math_acos = 562,
  kSlot_math_atan = 563,
  kSlot_math_atan2 = 564,
  kSlot_math_min = 565,
  kSlot_math_max = 566,
  kSlot_math_sqrt = 567,
  // Key 0x046685B1 is row 19, reached on the sixth probe after rows 610, 305, 152, 76 and 38. The
  // two random functions it is listed with follow at 569 and 570.
  kSlot_math_resetRandomSeed = 568,
  kSlot_math_random = 569,
  kSlot_math_gaussianRandom = 570,
  kSlot_math_pow = 571,
  // Rounding functions are spread over 572 to 576 in the order floor, trunc, nearest integer,
  // nearest power of two, ceil. Floor and ceil are therefore four slots apart and not neighbours.
  kSlot_math_floor = 572,
  kSlot_math_trunc = 573,
  kSlot_math_roundToNearestInteger = 574,
  kSlot_math_roundToNearestPowerOfTwo = 575,
  kSlot_math_ceil = 576,
  kSlot_math_abs = 577,
  kSlot_math_mod = 578,
  // log and log10 are two entries. The shorter name is a prefix of the longer, so the enumerator
  // kSlot_math_log must be matched as a whole word.
  kSlot_math_log = 579,
  kSlot_math_log10 = 580,
  kSlot_math_evaluateBSpline = 581,
  kSlot_math_evaluateBezier = 582,
  kSlot_math_evaluateCatmullRom = 583,
  // Three ray intersections, 584 to 586, differ in the middle of the name: Plane, Sphere and
  // AABox.
  kSlot_math_computeRayPlaneIntersection = 584,
  kSlot_math_computeRaySphereIntersection = 585,
  kSlot_math_computeRayAABoxIntersection = 586,
  // The vector functions are the last ten math slots, 587 to 596. They carry the prefix vector in
  // the function name, which keeps vectorInterpolate (594) apart from interpolate (557).
  kSlot_math_vectorAdd = 587,
  kSlot_math_vectorSubtract = 588,
  kSlot_math_vectorDotProduct = 589,
  kSlot_math_vectorCrossProduct = 590,
  kSlot_math_vectorNormalize = 591,
  kSlot_math_vectorLength = 592,
  kSlot_math_vectorScale = 593,
  kSlot_math_vectorInterpolate = 594,
  kSlot_math_vectorReflect = 595,
  kSlot_math_vectorSetLength = 596,
  // The mesh block runs from 597 to 624. Nearly all its entries work on a subset, as their names
  // say; getResourceHandle (617) and updateBoundingVolumes (624) do not name one.
  kSlot_mesh_getSubsetCount = 597,
  kSlot_mesh_getSubsetVertexCount = 598,
  kSlot_mesh_getSubsetIndexCount = 599,
  kSlot_mesh_getSubsetLODCount = 600,
  kSlot_mesh_addSubset = 601,
  kSlot_mesh_removeSubset = 602,
  // Create and destroy exist for the vertex buffer only, 603 and 604. Locking exists for both
  // buffers, vertex at 605/606 and index at 607/608, so the two kinds of buffer do not have
  // parallel sets of slots.
  kSlot_mesh_createSubsetVertexBuffer = 603,
  kSlot_mesh_destroySubsetVertexBuffer = 604,
  // Each lock is followed at once by its unlock. Their keys have nothing in common, 0x5D87AAAC and
  // 0x4368E588, so both must be registered for a plug-in to use either in a balanced way.
  kSlot_mesh_lockSubsetVertexBuffer = 605,
  kSlot_mesh_unlockSubsetVertexBuffer = 606,
  kSlot_mesh_lockSubsetIndexBuffer = 607,
  kSlot_mesh_unlockSubsetIndexBuffer = 608,
  // Vertex data is three set/get pairs, position, normal and texture coordinate, at 609 to 614,
  // and the index value is a fourth at 615/616.
  kSlot_mesh_setSubsetVertexPosition = 609,
  kSlot_mesh_getSubsetVertexPosition = 610,
  kSlot_mesh_setSubsetVertexNormal = 611,
  kSlot_mesh_getSubsetVertexNormal = 612,
  kSlot_mesh_setSubsetVertexTexCoord = 613,
  kSlot_mesh_getSubsetVertexTexCoord = 614,
  kSlot_mesh_setSubsetIndexValue = 615,
  kSlot_mesh_getSubsetIndexValue = 616,
  // The same function name is used by pixelmap at 747. The keys are 0x072A739F here and 0x886CA908
  // there.
  kSlot_mesh_getResourceHandle = 617,
  // The dynamic flag is a set/is pair for each buffer: 618/619 for vertices and 620/621 for
  // indices.
  kSlot_mesh_setSubsetVertexBufferDynamic = 618,
  kSlot_mesh_isSubsetVertexBufferDynamic = 619,
  kSlot_mesh_setSubsetIndexBufferDynamic = 620,
  kSlot_mesh_isSubsetIndexBufferDynamic = 621,
  kSlot_mesh_computeSubsetVertexNormals = 622,
  kSlot_mesh_computeSubsetVertexTangents = 623,
  kSlot_mesh_updateBoundingVolumes = 624,
  // The microphone block runs from 625 to 642. Rate and recording quality (632) have setters only,
  // whereas the spectrum width has both at 629 and 630.
  kSlot_microphone_setRate = 625,
  kSlot_microphone_enable = 626,
  kSlot_microphone_getActivityLevel = 627,
  kSlot_microphone_enableSpectrumAnalyzer = 628,
  kSlot_microphone_setSpectrumWidth = 629,
  kSlot_microphone_getSpectrumWidth = 630,
  // Levels is a plural getter without a setter. It follows the width pair, and the analyser itself
  // is switched by slot 628.
  kSlot_microphone_getSpectrumLevels = 631,
  kSlot_microphone_setRecordingQuality = 632,
  // Start and stop are not named alike: the start entry says RecordingAsMusic, the stop entry at
  // 634 just Recording. The diffusion pair at 635 and 636 is symmetrical.
  kSlot_microphone_startRecordingAsMusic = 633,
  kSlot_microphone_stopRecording = 634,
  kSlot_microphone_startDiffusion = 635,
  kSlot_microphone_stopDiffusion = 636,
  // The diffusion list has a full set of entries: add, remove, test, empty, count and At, from 637
  // to 642. Several of them end in DiffusionList, so the verb at the front is what counts.
  kSlot_microphone_addUserToDiffusionList = 637,
  kSlot_microphone_removeUserFromDiffusionList = 638,
  kSlot_microphone_isUserInDiffusionList = 639,
  kSlot_microphone_emptyDiffusionList = 640,
  kSlot_microphone_getDiffusionListUserCount = 641,
  kSlot_microphone_getDiffusionListUserIDAt = 642,
  // Music takes 643 to 647 and shares four names with the sound package: play, stop, setVolume and
  // getPlaybackProgress, which are 1063, 1066, 1067 and 1071 there. Music has no pause or resume
  // slot.
  kSlot_music_play = 643,
  kSlot_music_stop = 644,
  kSlot_music_setVolume = 645,
  kSlot_music_getPlaybackProgress = 646,
  kSlot_music_playAdditional = 647,
  // The getter of the target node is eight slots on, at 656, with the movement limits between. The
  // navigation block runs to 670.
  kSlot_navigation_setTargetNode = 648,
  kSlot_navigation_setAcceleration = 649,
  kSlot_navigation_getAcceleration = 650,
  kSlot_navigation_setSpeedLimit = 651,
  kSlot_navigation_getSpeedLimit = 652,
  kSlot_navigation_setHeightOffset = 653,
  kSlot_navigation_getHeightOffset = 654,
  kSlot_navigation_getNode = 655,
  // Holds the highest key, 0xFFBEABC0, in the last row, 1220. The search goes right each time,
  // through 610, 916, 1069, 1145, 1183, 1202, 1212, 1217 and 1219, and finds it on the tenth
  // probe. Any identifier above this one follows the same path and then ends with an empty range
  // and -1.
  kSlot_navigation_getTargetNode = 656,
  kSlot_navigation_getTargetNodeDistance = 657,
  // Speed and velocity have getters here (658, 659) and no setters. What can be set is the
  // acceleration at 649 and the speed limit at 651.
  kSlot_navigation_getSpeed = 658,
  kSlot_navigation_getVelocity = 659,
  kSlot_navigation_setRandomTargetNode = 660,
  // Differs from slot 662 by the word Target. Both set something, so a mix-up would not show in
  // the types of the enumerators, which are the same.
  kSlot_navigation_setNearestTargetNode = 661,
  kSlot_navigation_setNearestNode = 662,
  kSlot_navigation_setPathMaxLength = 663,
  kSlot_navigation_getPathMaxLength = 664,
  kSlot_navigation_getPathNodeCount = 665,
  // Nodes are enabled in a box (666) or singly (667), and tested singly at 670. The two entries
  // between, 668 and 669, read other node properties.
  kSlot_navigation_enableNodesInBox = 666,
  kSlot_navigation_enableNode = 667,
  kSlot_navigation_getNodeTranslation = 668,
  kSlot_navigation_isNodeOnBorder = 669,
  kSlot_navigation_isNodeEnabled = 670,
  // The network block runs from 671 to 679. It is the first of three packages named for
  // connections; server and session come after sensor because blocks are ordered by package name.
  kSlot_network_authenticate = 671,
  kSlot_network_disconnect = 672,
  // getStatus also occurs at 930 for server and 940 for session. Each has its own key: 0x0D67EDE2,
  // 0x48D7D72D and 0xC920C801.
  kSlot_network_getStatus = 673,
  kSlot_network_getServerCount = 674,
  kSlot_network_getServerNameAt = 675,
  kSlot_network_setCurrentServer = 676,
  kSlot_network_getCurrentServer = 677,
  kSlot_network_createServer = 678,
  kSlot_network_searchForServers = 679,
  // The object block runs from 680 to 746. It mixes identity, events, transform, bounds and AI
  // entries, so the verb and noun of each name matter more than its position.
  kSlot_object_getHashCode = 680,
  kSlot_object_isEqualTo = 681,
  kSlot_object_isKindOf = 682,
  kSlot_object_hasController = 683,
  kSlot_object_getScene = 684,
  // Parent has the getter first, 685 then 686. The scene at 684 and the model name at 687 can only
  // be read.
  kSlot_object_getParent = 685,
  kSlot_object_setParent = 686,
  kSlot_object_getModelName = 687,
  kSlot_object_enableDistanceClipping = 688,
  kSlot_object_setDistanceClippingThresholds = 689,
  kSlot_object_setDistanceClippingFadeTime = 690,
  // Two setters come together and then two tests, so each test is two slots after its setter: 691
  // with 693 and 692 with 694. The test names drop both "set" and "is", and start with canBe.
  kSlot_object_setCanBeReflected = 691,
  kSlot_object_setCanBeRefracted = 692,
  kSlot_object_canBeReflected = 693,
  kSlot_object_canBeRefracted = 694,
  // Events have a send form and a post form, 695 and 696, and so has user at 1166 and 1167. The
  // server package has the send form alone, at 939.
  kSlot_object_sendEvent = 695,
  kSlot_object_postEvent = 696,
  kSlot_object_setTransformOption = 697,
  kSlot_object_getTransformOption = 698,
  // Opens seven getters, 699 to 705, kept apart from the setters that begin at 706. For
  // translation the getter is 699 and the setter 708, for scale 701 and 726.
  kSlot_object_getTranslation = 699,
  kSlot_object_getRotation = 700,
  kSlot_object_getScale = 701,
  kSlot_object_getDirection = 702,
  kSlot_object_getXAxis = 703,
  kSlot_object_getYAxis = 704,
  kSlot_object_getZAxis = 705,
  // Translation changes are listed as reset, match, set, translate and translateTo, 706 to 710.
  // Rotation starts the same way at 711, but has more forms of the later verbs.
  kSlot_object_resetTranslation = 706,
  kSlot_object_matchTranslation = 707,
  kSlot_object_setTranslation = 708,
  kSlot_object_translate = 709,
  kSlot_object_translateTo = 710,
  kSlot_object_resetRotation = 711,
  kSlot_object_matchRotation = 712,
  // Set, rotate and rotateTo each exist in three forms: plain, YPR and AxisAngle. They lie in
  // steps of three, 713 to 715, 716 to 718 and 719 to 721, so the YPR form is the second of each
  // group.
  kSlot_object_setRotation = 713,
  kSlot_object_setRotationYPR = 714,
  kSlot_object_setRotationAxisAngle = 715,
  kSlot_object_rotate = 716,
  kSlot_object_rotateYPR = 717,
  kSlot_object_rotateAxisAngle = 718,
  kSlot_object_rotateTo = 719,
  kSlot_object_rotateToYPR = 720,
  kSlot_object_rotateToAxisAngle = 721,
  kSlot_object_rotateAround = 722,
  // lookAt is a prefix of lookAtWithUp at 724. Their keys, 0x48C4FD74 and 0xA68A87BC, are
  // unrelated.
  kSlot_object_lookAt = 723,
  kSlot_object_lookAtWithUp = 724,
  // There are two scale setters, uniform at 725 and general at 726, and one getter, getScale at
  // 701.
  kSlot_object_setUniformScale = 725,
  kSlot_object_setScale = 726,
  // Activity can be tested and not set in this package; light and sensor do have such setters.
  // Visibility has both, 728 and 729.
  kSlot_object_isActive = 727,
  kSlot_object_setVisible = 728,
  kSlot_object_isVisible = 729,
  kSlot_object_getDistanceToObject = 730,
  kSlot_object_getBoundingSphereRadius = 731,
  kSlot_object_getBoundingSphereCenter = 732,
  kSlot_object_getBoundingBoxMin = 733,
  kSlot_object_getBoundingBoxMax = 734,
  // The AI entries are 735 to 742. Models can be added and removed; variables and the state have
  // getters and no setters here.
  kSlot_object_addAIModel = 735,
  kSlot_object_removeAIModel = 736,
  kSlot_object_getAIModelCount = 737,
  kSlot_object_getAIModelNameAt = 738,
  // Two similar tests, for a model at 739 and for an event handler at 740. The plain name
  // hasAIModel is not a prefix of any other entry, unlike addAIModel's relatives with Count and
  // NameAt.
  kSlot_object_hasAIModel = 739,
  kSlot_object_hasAIEventHandler = 740,
  kSlot_object_getAIVariable = 741,
  kSlot_object_getAIState = 742,
  // hud has a setSoundBank too, at 256, together with a name getter. The object package has the
  // setter only, and its neighbour for animation banks at 744.
  kSlot_object_setSoundBank = 743,
  kSlot_object_setAnimBank = 744,
  // Vector and point are transformed by different entries, 745 and 746. Both names begin with
  // transform, while get/setTransformOption at 697 and 698 have the word in the middle.
  kSlot_object_transformVector = 745,
  kSlot_object_transformPoint = 746,
  // The pixelmap block runs from 747 to 774. Size entries at 748 and 749 have no setters.
  kSlot_pixelmap_getResourceHandle = 747,
  kSlot_pixelmap_getWidth = 748,
  kSlot_pixelmap_getHeight = 749,
  kSlot_pixelmap_lock = 750,
  kSlot_pixelmap_unlock = 751,
  // Four names differ only in set/get and a final s: setPixel 752, getPixel 753, setPixels 754,
  // getPixels 755. Their keys are 0x94ED9637, 0x6C1CA9E6, 0xA3278792 and 0x520B94EF, so the lookup
  // is exact even where the eye is not.
  kSlot_pixelmap_setPixel = 752,
  kSlot_pixelmap_getPixel = 753,
  kSlot_pixelmap_setPixels = 754,
  kSlot_pixelmap_getPixels = 755,
  // Brushes have two ways of creation, 756 and 757, and one destroy entry at 758. The origin is
  // read at 760 before it is set at 761; width and height can only be read.
  kSlot_pixelmap_createBrushFromTexture = 756,
  kSlot_pixelmap_createBrushFromRectangle = 757,
  kSlot_pixelmap_destroyBrush = 758,
  kSlot_pixelmap_getBrushCount = 759,
  kSlot_pixelmap_getBrushOrigin = 760,
  kSlot_pixelmap_setBrushOrigin = 761,
  kSlot_pixelmap_getBrushWidth = 762,
  kSlot_pixelmap_getBrushHeight = 763,
  // Pen and fill have the same three setters in the same order, colour, brush and mode, so a fill
  // slot is its pen slot plus three: 764 and 767 for the colour. The blend mode at 770 belongs to
  // neither, and none of the seven has a getter.
  kSlot_pixelmap_setPenColor = 764,
  kSlot_pixelmap_setPenBrush = 765,
  kSlot_pixelmap_setPenMode = 766,
  kSlot_pixelmap_setFillColor = 767,
  kSlot_pixelmap_setFillBrush = 768,
  kSlot_pixelmap_setFillMode = 769,
  kSlot_pixelmap_setBlendMode = 770,
  kSlot_pixelmap_drawPoint = 771,
  kSlot_pixelmap_drawLine = 772,
  kSlot_pixelmap_drawRectangle = 773,
  kSlot_pixelmap_saveToTexture = 774,
  // The projector block runs from 775 to 788. Its first ten entries are five regular pairs with
  // odd setters; the map entries at the end have no getters.
  kSlot_projector_setColor = 775,
  kSlot_projector_getColor = 776,
  kSlot_projector_setOpacity = 777,
  kSlot_projector_getOpacity = 778,
  kSlot_projector_setFieldOfView = 779,
  kSlot_projector_getFieldOfView = 780,
  kSlot_projector_setMinClipDistance = 781,
  kSlot_projector_getMinClipDistance = 782,
  kSlot_projector_setMaxClipDistance = 783,
  kSlot_projector_getMaxClipDistance = 784,
  // The map is set at 785 and its movie played, paused and stopped at 786 to 788, in that order.
  kSlot_projector_setMap = 785,
  kSlot_projector_playMapMovie = 786,
  kSlot_projector_pauseMapMovie = 787,
  kSlot_projector_stopMapMovie = 788,
  // The scene block runs from 789 to 911 and is the second largest after hud. Background, fog,
  // ocean, colour, bloom, terrain and shadow entries each form a run of their own.
  kSlot_scene_getName = 789,
  kSlot_scene_getUserCount = 790,
  kSlot_scene_getUserAt = 791,
  // Two broadcast forms, to users at 792 and to objects at 793, differ only in the last word.
  kSlot_scene_sendEventToAllUsers = 792,
  kSlot_scene_sendEventToAllObjects = 793,
  kSlot_scene_getTaggedObjectCount = 794,
  // Getting a tagged object by position (795) and its tag by position (796) are two entries; one
  // name contains the other's words, with Tag added before At. The forms without At follow at 797
  // and 798.
  kSlot_scene_getTaggedObjectAt = 795,
  kSlot_scene_getTaggedObjectTagAt = 796,
  kSlot_scene_getTaggedObject = 797,
  kSlot_scene_getObjectTag = 798,
  // Sets the tag of a runtime object. The getter, at 798, is named without Runtime, so the pair
  // does not line up by name.
  kSlot_scene_setRuntimeObjectTag = 799,
  kSlot_scene_createRuntimeObject = 800,
  kSlot_scene_destroyRuntimeObject = 801,
  kSlot_scene_combineRuntimeObjectsGroup = 802,
  // Colour and opacity of the background are pairs, 803 to 806. The five texture entries after
  // them, 807 to 811, are setters only.
  kSlot_scene_setBackgroundColor = 803,
  kSlot_scene_getBackgroundColor = 804,
  kSlot_scene_setBackgroundOpacity = 805,
  kSlot_scene_getBackgroundOpacity = 806,
  kSlot_scene_setBackgroundTexture = 807,
  kSlot_scene_setBackgroundTextureUVOffset = 808,
  kSlot_scene_setBackgroundTextureUVScale = 809,
  kSlot_scene_setBackgroundTextureAddressingMode = 810,
  kSlot_scene_setBackgroundTextureFilteringMode = 811,
  kSlot_scene_setSkyBoxColor = 812,
  kSlot_scene_getSkyBoxColor = 813,
  // An unpaired setter, after which setters lie on odd slots: 815 with 816 for the ambient colour,
  // and so on up to the fog colour at 821/822.
  kSlot_scene_setSkyBoxFaceMap = 814,
  kSlot_scene_setAmbientColor = 815,
  kSlot_scene_getAmbientColor = 816,
  kSlot_scene_setShadowAmbientColor = 817,
  kSlot_scene_getShadowAmbientColor = 818,
  kSlot_scene_setFogDensity = 819,
  kSlot_scene_getFogDensity = 820,
  kSlot_scene_setFogColor = 821,
  kSlot_scene_getFogColor = 822,
  // Ocean entries fill 823 to 857, with create and destroy first. The wave, underwater and surface
  // values are pairs up to 840.
  kSlot_scene_createOcean = 823,
  kSlot_scene_destroyOcean = 824,
  kSlot_scene_setOceanWavesAmplitude = 825,
  kSlot_scene_getOceanWavesAmplitude = 826,
  kSlot_scene_setOceanWavesMeanHeight = 827,
  kSlot_scene_getOceanWavesMeanHeight = 828,
  kSlot_scene_setOceanWavesFrequency = 829,
  kSlot_scene_getOceanWavesFrequency = 830,
  kSlot_scene_setOceanUnderwaterFogDensity = 831,
  kSlot_scene_getOceanUnderwaterFogDensity = 832,
  kSlot_scene_setOceanUnderwaterFogColor = 833,
  kSlot_scene_getOceanUnderwaterFogColor = 834,
  kSlot_scene_setOceanSurfaceColor = 835,
  kSlot_scene_getOceanSurfaceColor = 836,
  kSlot_scene_setOceanSurfaceColorFactor = 837,
  kSlot_scene_getOceanSurfaceColorFactor = 838,
  kSlot_scene_setOceanSurfaceColorMaxDistance = 839,
  kSlot_scene_getOceanSurfaceColorMaxDistance = 840,
  // Height and normal of the ocean are read-only, 841 and 842. The terrain has entries with the
  // same endings at 884 and 885, so keep an eye on the Ocean or Terrain in the name.
  kSlot_scene_getOceanHeight = 841,
  kSlot_scene_getOceanNormal = 842,
  // One more unpaired setter; the foam map has no getter, but its tiling has one. From 844 on the
  // setters are even, while the ocean pairs up to 840 had odd ones.
  kSlot_scene_setOceanFoamMap = 843,
  kSlot_scene_setOceanFoamMapTiling = 844,
  kSlot_scene_getOceanFoamMapTiling = 845,
  kSlot_scene_setOceanNormalMapTiling = 846,
  kSlot_scene_getOceanNormalMapTiling = 847,
  // Reflection (848, 849) and refraction (850, 851) differ by two letters in a long name. Check
  // the letters when editing either line.
  kSlot_scene_setOceanReflectionNoiseScale = 848,
  kSlot_scene_getOceanReflectionNoiseScale = 849,
  kSlot_scene_setOceanRefractionNoiseScale = 850,
  kSlot_scene_getOceanRefractionNoiseScale = 851,
  kSlot_scene_setOceanFresnelPower = 852,
  kSlot_scene_getOceanFresnelPower = 853,
  kSlot_scene_setOceanFresnelBias = 854,
  kSlot_scene_getOceanFresnelBias = 855,
  kSlot_scene_setOceanReflectorBias = 856,
  kSlot_scene_getOceanReflectorBias = 857,
  // Colour and bloom values form eight regular pairs, 858 to 873, each with an even setter and the
  // getter after it.
  kSlot_scene_setColorLevels = 858,
  kSlot_scene_getColorLevels = 859,
  kSlot_scene_setColorSaturation = 860,
  kSlot_scene_getColorSaturation = 861,
  kSlot_scene_setColorContrast = 862,
  kSlot_scene_getColorContrast = 863,
  kSlot_scene_setMonochromeFilter = 864,
  kSlot_scene_getMonochromeFilter = 865,
  kSlot_scene_setBloomIntensity = 866,
  kSlot_scene_getBloomIntensity = 867,
  kSlot_scene_setBloomThreshold = 868,
  kSlot_scene_getBloomThreshold = 869,
  kSlot_scene_setBloomColoring = 870,
  kSlot_scene_getBloomColoring = 871,
  kSlot_scene_setBloomMotionBlurFactor = 872,
  kSlot_scene_getBloomMotionBlurFactor = 873,
  kSlot_scene_getObjectCount = 874,
  kSlot_scene_getObjectAt = 875,
  // Eight first-hit entries, 876 to 883. The collider forms are plain, Ex, WithID and WithIDEx,
  // with Ex last; the sensor forms are plain, WithID and WithIDInRange and have no Ex. A suffix
  // that exists for one kind need not exist for the other.
  kSlot_scene_getFirstHitCollider = 876,
  kSlot_scene_getFirstHitColliderEx = 877,
  kSlot_scene_getFirstHitColliderWithID = 878,
  kSlot_scene_getFirstHitColliderWithIDEx = 879,
  kSlot_scene_getFirstHitSensor = 880,
  kSlot_scene_getFirstHitSensorWithID = 881,
  kSlot_scene_getFirstHitSensorWithIDInRange = 882,
  kSlot_scene_getFirstHitTerrainChunk = 883,
  // Terrain reading entries, 884 to 886, come before the setters from 887 on. The vegetation layer
  // count, a getter, is placed last at 892.
  kSlot_scene_getTerrainHeight = 884,
  kSlot_scene_getTerrainNormal = 885,
  kSlot_scene_getTerrainStatus = 886,
  // The same filtering-mode ending is used for the vegetation layer at 891 and the background
  // texture at 811, so three slots share it.
  kSlot_scene_setTerrainTextureFilteringMode = 887,
  kSlot_scene_setTerrainLODSwitchThreshold = 888,
  kSlot_scene_setTerrainVegetationLayerMaxVisibleInstances = 889,
  kSlot_scene_setTerrainVegetationLayerVisible = 890,
  kSlot_scene_setTerrainVegetationLayerTextureFilteringMode = 891,
  kSlot_scene_getTerrainVegetationLayerCount = 892,
  kSlot_scene_setDynamicsTimeStep = 893,
  kSlot_scene_getDynamicsTimeStep = 894,
  kSlot_scene_setDynamicsIterationsPerStep = 895,
  kSlot_scene_getDynamicsIterationsPerStep = 896,
  // Pausing has a setter and no getter in the scene package. It also shifts the pairs: time step
  // and iterations have odd setters (893, 895), while the lighting values after it have even ones
  // (898 onward).
  kSlot_scene_setPaused = 897,
  // Per-pixel lighting has a minimum screen size only. Normal mapping and specular lighting have a
  // minimum and a fade size each, which gives five pairs from 898 to 907.
  kSlot_scene_setPerPixelLightingMinScreenSize = 898,
  kSlot_scene_getPerPixelLightingMinScreenSize = 899,
  kSlot_scene_setNormalMappingMinScreenSize = 900,
  kSlot_scene_getNormalMappingMinScreenSize = 901,
  kSlot_scene_setNormalMappingFadeScreenSize = 902,
  kSlot_scene_getNormalMappingFadeScreenSize = 903,
  kSlot_scene_setSpecularLightingMinScreenSize = 904,
  kSlot_scene_getSpecularLightingMinScreenSize = 905,
  kSlot_scene_setSpecularLightingFadeScreenSize = 906,
  kSlot_scene_getSpecularLightingFadeScreenSize = 907,
  // Shadows are limited by distance, with the fade pair at 908/909 and the maximum at 910/911.
  // Fade comes first here, where the screen-size pairs list the minimum first. This run ends the
  // scene block.
  kSlot_scene_setDynamicShadowsFadeDistance = 908,
  kSlot_scene_getDynamicShadowsFadeDistance = 909,
  kSlot_scene_setDynamicShadowsMaxDistance = 910,
  kSlot_scene_getDynamicShadowsMaxDistance = 911,
  // The sensor block runs from 912 to 929. The activity setter (913) and test (914) work by
  // position, and setAllActive at 915 is the form without At.
  kSlot_sensor_getCount = 912,
  kSlot_sensor_setActiveAt = 913,
  kSlot_sensor_isActiveAt = 914,
  kSlot_sensor_setAllActive = 915,
  // Removing all comes before removing one, 916 and 917, and adding follows at 918.
  kSlot_sensor_removeAll = 916,
  kSlot_sensor_removeAt = 917,
  kSlot_sensor_add = 918,
  // The ID has the getter first, 919 then 920. The shape type at 921 can only be read; it tells
  // apart the sphere entries at 922 to 925 from the box entries at 926 to 929.
  kSlot_sensor_getIDAt = 919,
  kSlot_sensor_setIDAt = 920,
  kSlot_sensor_getShapeTypeAt = 921,
  // Here two setters are followed by their two getters, so the getter is two slots on: centre 922
  // and 924, radius 923 and 925. The box entries repeat this with 926/928 and 927/929. Adding one
  // to a setter lands on another setter.
  kSlot_sensor_setSphereCenterAt = 922,
  kSlot_sensor_setSphereRadiusAt = 923,
  kSlot_sensor_getSphereCenterAt = 924,
  kSlot_sensor_getSphereRadiusAt = 925,
  kSlot_sensor_setBoxCenterAt = 926,
  kSlot_sensor_setBoxSizeAt = 927,
  kSlot_sensor_getBoxCenterAt = 928,
  kSlot_sensor_getBoxSizeAt = 929,
  // The server block runs from 930 to 939. Ping has a current (932) and an average (933) entry,
  // both read-only.
  kSlot_server_getStatus = 930,
  kSlot_server_getName = 931,
  kSlot_server_getCurrentPingDelay = 932,
  kSlot_server_getAveragePingDelay = 933,
  kSlot_server_getSessionCount = 934,
  kSlot_server_getSessionNameAt = 935,
  kSlot_server_getSessionUserCountAt = 936,
  // The current session is set at 937 and read at 938, the same order as network.setCurrentServer
  // and its getter at 676 and 677.
  kSlot_server_setCurrentSession = 937,
  kSlot_server_getCurrentSession = 938,
  kSlot_server_sendEvent = 939,
  // Just two entries, 940 and 941, both getters.
  kSlot_session_getStatus = 940,
  kSlot_session_getName = 941,
  // The sfx block falls into particle emitters, 942 to 959, and trails, 960 to 968. The two halves
  // offer similar verbs in different orders, so slot distances from one half are wrong in the
  // other.
  kSlot_sfx_getParticleEmitterCount = 942,
  // For emitters each single entry is followed by its All form: start 943/944, stop 945/946, pause
  // 947/948. Stop comes before pause.
  kSlot_sfx_startParticleEmitterAt = 943,
  kSlot_sfx_startAllParticleEmitters = 944,
  kSlot_sfx_stopParticleEmitterAt = 945,
  kSlot_sfx_stopAllParticleEmitters = 946,
  kSlot_sfx_pauseParticleEmitterAt = 947,
  kSlot_sfx_pauseAllParticleEmitters = 948,
  // Six setters, 949 to 954. Translation and rotation have no getters; the other four have them
  // four slots later, for example scale 951 and 955, speed factor 954 and 958.
  kSlot_sfx_setParticleEmitterTranslationAt = 949,
  kSlot_sfx_setParticleEmitterRotationAt = 950,
  kSlot_sfx_setParticleEmitterUniformScaleAt = 951,
  kSlot_sfx_setParticleEmitterGenerationRateAt = 952,
  kSlot_sfx_setParticleEmitterLifeTimeFactorAt = 953,
  kSlot_sfx_setParticleEmitterInitialSpeedFactorAt = 954,
  kSlot_sfx_getParticleEmitterUniformScaleAt = 955,
  kSlot_sfx_getParticleEmitterGenerationRateAt = 956,
  kSlot_sfx_getParticleEmitterLifeTimeFactorAt = 957,
  kSlot_sfx_getParticleEmitterInitialSpeedFactorAt = 958,
  kSlot_sfx_getParticleEmitterAliveParticleCountAt = 959,
  kSlot_sfx_getTrailCount = 960,
  kSlot_sfx_setTrailAnchor0At = 961,
  kSlot_sfx_setTrailAnchor1At = 962,
  // For trails the three single entries come first, 963 to 965, and then the three All forms, so
  // the distance is three rather than one. Pause also comes before stop, the reverse of the
  // emitter order.
  kSlot_sfx_startTrailAt = 963,
  kSlot_sfx_pauseTrailAt = 964,
  kSlot_sfx_stopTrailAt = 965,
  kSlot_sfx_startAllTrails = 966,
  kSlot_sfx_pauseAllTrails = 967,
  kSlot_sfx_stopAllTrails = 968,
  // The shape block runs from 969 to 1062: mesh opacity and materials, effect maps, skeleton, then
  // curves. Many names differ only by MeshSubset or Mesh, which decides whether one subset is
  // meant.
  kSlot_shape_setMeshOpacity = 969,
  kSlot_shape_getMeshOpacity = 970,
  kSlot_shape_getMeshSubsetCount = 971,
  // The subset form. The form for the whole mesh is setMeshMaterial at 974, two slots later, after
  // the name getter.
  kSlot_shape_setMeshSubsetMaterial = 972,
  kSlot_shape_getMeshSubsetMaterialName = 973,
  kSlot_shape_setMeshMaterial = 974,
  kSlot_shape_compareMeshSubsetMaterial = 975,
  kSlot_shape_enableMeshFrustumCulling = 976,
  // Seven override setters, 977 to 983, are matched in the same order by seven Override getters at
  // 984 to 990, so a getter is seven slots on: opacity 981 and 988. The setter has override at the
  // front of the name and the getter has it at the end.
  kSlot_shape_overrideMeshSubsetMaterialEmissive = 977,
  kSlot_shape_overrideMeshSubsetMaterialAmbient = 978,
  kSlot_shape_overrideMeshSubsetMaterialDiffuse = 979,
  kSlot_shape_overrideMeshSubsetMaterialSpecular = 980,
  kSlot_shape_overrideMeshSubsetMaterialOpacity = 981,
  kSlot_shape_overrideMeshSubsetMaterialOpacityThreshold = 982,
  kSlot_shape_overrideMeshSubsetMaterialEffectIntensity = 983,
  kSlot_shape_getMeshSubsetMaterialEmissiveOverride = 984,
  kSlot_shape_getMeshSubsetMaterialAmbientOverride = 985,
  kSlot_shape_getMeshSubsetMaterialDiffuseOverride = 986,
  kSlot_shape_getMeshSubsetMaterialSpecularOverride = 987,
  kSlot_shape_getMeshSubsetMaterialOpacityOverride = 988,
  kSlot_shape_getMeshSubsetMaterialOpacityThresholdOverride = 989,
  kSlot_shape_getMeshSubsetMaterialEffectIntensityOverride = 990,
  // Whole-mesh overrides exist for emissive, ambient, diffuse and specular, 991 to 994. Opacity,
  // its threshold and the effect intensity exist per subset only.
  kSlot_shape_overrideMeshMaterialEmissive = 991,
  // Key 0xFE53D8A3 is row 1212, found on the seventh probe after 610, 916, 1069, 1145, 1183 and
  // 1202.
  kSlot_shape_overrideMeshMaterialAmbient = 992,
  kSlot_shape_overrideMeshMaterialDiffuse = 993,
  kSlot_shape_overrideMeshMaterialSpecular = 994,
  // For maps the subset and whole-mesh forms alternate, 995 to 1002, over effect map 0, effect map
  // 1, normal and specular. The colour overrides above are grouped by form instead.
  kSlot_shape_overrideMeshSubsetMaterialEffectMap0 = 995,
  kSlot_shape_overrideMeshMaterialEffectMap0 = 996,
  kSlot_shape_overrideMeshSubsetMaterialEffectMap1 = 997,
  kSlot_shape_overrideMeshMaterialEffectMap1 = 998,
  kSlot_shape_overrideMeshSubsetMaterialNormalMap = 999,
  kSlot_shape_overrideMeshMaterialNormalMap = 1000,
  kSlot_shape_overrideMeshSubsetMaterialSpecularMap = 1001,
  kSlot_shape_overrideMeshMaterialSpecularMap = 1002,
  // Four map getters, 1003 to 1006, are followed by four more with Override at the end, 1007 to
  // 1010. The plain and the Override getter of one map are four slots apart and easy to confuse,
  // since the short name is a prefix of the long one.
  kSlot_shape_getMeshSubsetMaterialEffectMap0 = 1003,
  kSlot_shape_getMeshSubsetMaterialEffectMap1 = 1004,
  kSlot_shape_getMeshSubsetMaterialNormalMap = 1005,
  kSlot_shape_getMeshSubsetMaterialSpecularMap = 1006,
  kSlot_shape_getMeshSubsetMaterialEffectMap0Override = 1007,
  kSlot_shape_getMeshSubsetMaterialEffectMap1Override = 1008,
  kSlot_shape_getMeshSubsetMaterialNormalMapOverride = 1009,
  kSlot_shape_getMeshSubsetMaterialSpecularMapOverride = 1010,
  // Twelve entries in a strict grid: setters at 1011 to 1016 and getters at 1017 to 1022, each
  // with map 0 before map 1 and offset, scale, rotation inside. Map 1 is three slots after map 0,
  // and a getter six after its setter. The scale of map 1 is thus set at 1015 and read at 1021.
  kSlot_shape_setMeshSubsetMaterialEffectMap0AdditionalUVOffset = 1011,
  kSlot_shape_setMeshSubsetMaterialEffectMap0AdditionalUVScale = 1012,
  kSlot_shape_setMeshSubsetMaterialEffectMap0AdditionalUVRotation = 1013,
  kSlot_shape_setMeshSubsetMaterialEffectMap1AdditionalUVOffset = 1014,
  kSlot_shape_setMeshSubsetMaterialEffectMap1AdditionalUVScale = 1015,
  kSlot_shape_setMeshSubsetMaterialEffectMap1AdditionalUVRotation = 1016,
  kSlot_shape_getMeshSubsetMaterialEffectMap0AdditionalUVOffset = 1017,
  kSlot_shape_getMeshSubsetMaterialEffectMap0AdditionalUVScale = 1018,
  kSlot_shape_getMeshSubsetMaterialEffectMap0AdditionalUVRotation = 1019,
  kSlot_shape_getMeshSubsetMaterialEffectMap1AdditionalUVOffset = 1020,
  kSlot_shape_getMeshSubsetMaterialEffectMap1AdditionalUVScale = 1021,
  kSlot_shape_getMeshSubsetMaterialEffectMap1AdditionalUVRotation = 1022,
  // Movie entries, 1023 to 1029, exist for effect map 0 only. Do not expect twins for map 1 as in
  // the grid above.
  kSlot_shape_playMeshSubsetMaterialEffectMap0Movie = 1023,
  kSlot_shape_pauseMeshSubsetMaterialEffectMap0Movie = 1024,
  kSlot_shape_stopMeshSubsetMaterialEffectMap0Movie = 1025,
  kSlot_shape_getMeshSubsetMaterialEffectMap0MovieBufferingProgress = 1026,
  kSlot_shape_getMeshSubsetMaterialEffectMap0MoviePlaybackProgress = 1027,
  kSlot_shape_getMeshSubsetMaterialEffectMap0MoviePlaybackCursor = 1028,
  kSlot_shape_setMeshSubsetMaterialEffectMap0MovieTransparentColor = 1029,
  // getMesh is a prefix of many names in this block. The counts that follow, 1032 and 1033, are
  // for the mesh as a whole, while the mesh package has counts per subset at 598 and 599.
  kSlot_shape_getMesh = 1030,
  kSlot_shape_getMeshName = 1031,
  kSlot_shape_getMeshTriangleCount = 1032,
  kSlot_shape_getMeshVertexCount = 1033,
  kSlot_shape_getSkeletonName = 1034,
  kSlot_shape_getSkeletonJointCount = 1035,
  kSlot_shape_getSkeletonJointNameAt = 1036,
  // Stands between the skeleton entries, which begin at 1034 and go on at 1038, so the skeleton
  // run is not contiguous.
  kSlot_shape_createRuntimeMesh = 1037,
  // Joint translation and rotation are overridden at 1038 and 1039 and read at 1041 and 1042,
  // three slots on. The custom scale at 1040 has no getter, although its place in the row suggests
  // one.
  kSlot_shape_overrideSkeletonJointTranslation = 1038,
  kSlot_shape_overrideSkeletonJointRotation = 1039,
  kSlot_shape_setSkeletonJointCustomScale = 1040,
  kSlot_shape_getSkeletonJointTranslation = 1041,
  kSlot_shape_getSkeletonJointRotation = 1042,
  kSlot_shape_getSkeletonJointXAxis = 1043,
  kSlot_shape_getSkeletonJointYAxis = 1044,
  kSlot_shape_getSkeletonJointZAxis = 1045,
  kSlot_shape_getSkeletonJointParentJointName = 1046,
  kSlot_shape_addSkeletonCloneModifier = 1047,
  // Curve entries fill 1048 to 1062. Add, remove and count are given first for curves and then,
  // three slots on, for their points.
  kSlot_shape_addCurve = 1048,
  kSlot_shape_removeCurve = 1049,
  kSlot_shape_getCurveCount = 1050,
  kSlot_shape_addCurvePoint = 1051,
  kSlot_shape_removeCurvePoint = 1052,
  kSlot_shape_getCurvePointCount = 1053,
  // The getter is first, 1054 before 1055. Both names extend to longer or similar ones, such as
  // getCurvePointCount at 1053.
  kSlot_shape_getCurvePoint = 1054,
  kSlot_shape_setCurvePoint = 1055,
  // Colour and opacity are set for both ends at 1056 to 1059, but only the colours have getters,
  // four slots on at 1060 and 1061. Slot 1062 evaluates the curve and is not an opacity getter.
  kSlot_shape_setCurveStartColor = 1056,
  kSlot_shape_setCurveEndColor = 1057,
  kSlot_shape_setCurveStartOpacity = 1058,
  kSlot_shape_setCurveEndOpacity = 1059,
  kSlot_shape_getCurveStartColor = 1060,
  kSlot_shape_getCurveEndColor = 1061,
  kSlot_shape_evaluateCurve = 1062,
  // The sound block runs from 1063 to 1079. Its first four entries are play, pause, resume and
  // stop.
  kSlot_sound_play = 1063,
  // Holds the lowest key, 0x001987B0, in row 0, and so needs the longest path: rows 610, 305, 152,
  // 76, 38, 19, 9, 4, 2, 1 and 0, eleven probes. An identifier below it takes the same path and
  // then returns -1.
  kSlot_sound_pause = 1064,
  kSlot_sound_resume = 1065,
  kSlot_sound_stop = 1066,
  kSlot_sound_setVolume = 1067,
  // Volume and pitch have setters only. The tests at 1069 and 1070 after them are for playing and
  // paused.
  kSlot_sound_setPitch = 1068,
  kSlot_sound_isPlaying = 1069,
  kSlot_sound_isPaused = 1070,
  // Progress has the getter first, 1071 then 1072, and is the only one of the playback values here
  // with both.
  kSlot_sound_getPlaybackProgress = 1071,
  kSlot_sound_setPlaybackProgress = 1072,
  kSlot_sound_getName = 1073,
  // The switch and its test are 1074 and 1075, and the two spatial values are pairs after them.
  // The user package has entries with the same two endings at 1170 to 1173.
  kSlot_sound_enableSpatialization = 1074,
  kSlot_sound_isSpatializationEnabled = 1075,
  kSlot_sound_setSpatializationRolloffFactor = 1076,
  kSlot_sound_getSpatializationRolloffFactor = 1077,
  kSlot_sound_setSpatializationReferenceDistance = 1078,
  kSlot_sound_getSpatializationReferenceDistance = 1079,
  // The string block runs from 1080 to 1100. isEmpty exists here without a matching empty.
  kSlot_string_isEmpty = 1080,
  kSlot_string_getLength = 1081,
  kSlot_string_getByte = 1082,
  kSlot_string_format = 1083,
  kSlot_string_replace = 1084,
  kSlot_string_contains = 1085,
  kSlot_string_findFirst = 1086,
  kSlot_string_explode = 1087,
  kSlot_string_lower = 1088,
  kSlot_string_upper = 1089,
  kSlot_string_toNumber = 1090,
  kSlot_string_getSubString = 1091,
  // Digits belong to these three names, crc32, md5 and sha1 at 1092 to 1094, and are not slot or
  // map numbers. The entries are functions offered to scripts; nothing here uses them to derive
  // the identifiers.
  kSlot_string_crc32 = 1092,
  kSlot_string_md5 = 1093,
  kSlot_string_sha1 = 1094,
  kSlot_string_reverse = 1095,
  kSlot_string_compare = 1096,
  // Encode is followed by decode for each format, HTML at 1097/1098 and URL at 1099/1100.
  kSlot_string_encodeHTML = 1097,
  kSlot_string_decodeHTML = 1098,
  kSlot_string_encodeURL = 1099,
  kSlot_string_decodeURL = 1100,
  // The system block runs from 1101 to 1143 and gathers platform, device, screen, clipboard,
  // clock, location and installation entries.
  kSlot_system_getOSType = 1101,
  kSlot_system_getOSVersion = 1102,
  // Extends getOSVersion at 1102 by one word. The keys are 0xBA20DCAE and 0x9EFA81A1, so both need
  // their own registration.
  kSlot_system_getOSVersionString = 1103,
  kSlot_system_getOSLanguage = 1104,
  kSlot_system_getGPUModelDescription = 1105,
  kSlot_system_getGPUDriverDescription = 1106,
  kSlot_system_getGPUCapability = 1107,
  kSlot_system_getDeviceUniqueIdentifier = 1108,
  kSlot_system_getDeviceModel = 1109,
  kSlot_system_getDeviceName = 1110,
  kSlot_system_getSupportedScreenResolutionCount = 1111,
  kSlot_system_getSupportedScreenResolutionAt = 1112,
  kSlot_system_getCurrentScreenResolution = 1113,
  kSlot_system_getClientType = 1114,
  kSlot_system_setWakeLock = 1115,
  // The getter is first for the clipboard, 1116 before 1117. Their keys are 0x0E543729 and
  // 0x3C424530.
  kSlot_system_getClipboardText = 1116,
  kSlot_system_setClipboardText = 1117,
  kSlot_system_getYear = 1118,
  kSlot_system_getMonth = 1119,
  // Found on the eighth probe: key 0x01D12405 is row 4, after rows 610, 305, 152, 76, 38, 19 and
  // 9. Day of month and day of week, at 1121, differ by the last word only.
  kSlot_system_getDayOfMonth = 1120,
  kSlot_system_getDayOfWeek = 1121,
  kSlot_system_getTimeOfDay = 1122,
  // Location and heading have the same four entries in the same order, supported, enabled, enable,
  // last known, at 1123 to 1126 and 1127 to 1130. Heading has one more at 1131. Supported and
  // enabled are separate tests whose names differ only at the end.
  kSlot_system_areLocationUpdatesSupported = 1123,
  kSlot_system_areLocationUpdatesEnabled = 1124,
  kSlot_system_enableLocationUpdates = 1125,
  kSlot_system_getLastKnownLocation = 1126,
  kSlot_system_areHeadingUpdatesSupported = 1127,
  kSlot_system_areHeadingUpdatesEnabled = 1128,
  kSlot_system_enableHeadingUpdates = 1129,
  kSlot_system_getLastKnownHeading = 1130,
  kSlot_system_getLastKnownTrueHeading = 1131,
  // The test at 1132 and the open entry at 1133 are a pair by name; nothing in the table ties a
  // call of one to the other.
  kSlot_system_hasPersistentStorageManager = 1132,
  kSlot_system_openPersistentStorageManager = 1133,
  kSlot_system_openURL = 1134,
  kSlot_system_getHomeDirectory = 1135,
  kSlot_system_getDocumentsDirectory = 1136,
  kSlot_system_getPicturesDirectory = 1137,
  // Files and directories are searched through two entries, 1138 and 1139, apart from the three
  // getters of known directories at 1135 to 1137.
  kSlot_system_findFiles = 1138,
  kSlot_system_findDirectories = 1139,
  // Install, its test and its status are 1140 to 1142, and launch follows at 1143. Here install is
  // a prefix of no other enumerator, since the others begin with is or get.
  kSlot_system_install = 1140,
  kSlot_system_isInstalled = 1141,
  kSlot_system_getInstallationStatus = 1142,
  kSlot_system_launch = 1143,
  // The table block runs from 1144 to 1162. Here table is a script package, not one of the arrays
  // in this header.
  kSlot_table_isEmpty = 1144,
  kSlot_table_getSize = 1145,
  kSlot_table_getAt = 1146,
  // Last comes before first, at 1147 and 1148, and again for removal at 1153 and 1154. Writing
  // them in the more usual order would exchange two slots.
  kSlot_table_getLast = 1147,
  kSlot_table_getFirst = 1148,
  // Its getter is three slots earlier, at 1146, with getLast and getFirst between them.
  kSlot_table_setAt = 1149,
  kSlot_table_empty = 1150,
  kSlot_table_add = 1151,
  kSlot_table_removeAt = 1152,
  kSlot_table_removeLast = 1153,
  kSlot_table_removeFirst = 1154,
  kSlot_table_insertAt = 1155,
  kSlot_table_contains = 1156,
  kSlot_table_shuffle = 1157,
  kSlot_table_reverse = 1158,
  kSlot_table_swap = 1159,
  kSlot_table_reserve = 1160,
  // The range entries have the getter first, 1161 then 1162, and close the block. Without the word
  // Range the names equal those at 1146 and 1149.
  kSlot_table_getRangeAt = 1161,
  kSlot_table_setRangeAt = 1162,
  // The user block runs from 1163 to 1173. Its getSceneName is a different entry from
  // scene.getName at 789.
  kSlot_user_getSceneName = 1163,
  kSlot_user_isLocal = 1164,
  kSlot_user_getID = 1165,
  kSlot_user_sendEvent = 1166,
  kSlot_user_postEvent = 1167,
  // Three regular pairs, 1168 to 1173: source object, rolloff factor and reference distance. All
  // begin with setLocalSoundSource or getLocalSoundSource, so only the endings tell them apart.
  kSlot_user_setLocalSoundSourceObject = 1168,
  kSlot_user_getLocalSoundSourceObject = 1169,
  kSlot_user_setLocalSoundSourceRolloffFactor = 1170,
  kSlot_user_getLocalSoundSourceRolloffFactor = 1171,
  kSlot_user_setLocalSoundSourceReferenceDistance = 1172,
  kSlot_user_getLocalSoundSourceReferenceDistance = 1173,
  // The video block runs from 1174 to 1185. Devices are counted and named at 1174 and 1175, and
  // one is made active at 1176.
  kSlot_video_getCaptureDeviceCount = 1174,
  kSlot_video_getCaptureDeviceNameAt = 1175,
  kSlot_video_setActiveCaptureDevice = 1176,
  kSlot_video_startCaptureToPixelMap = 1177,
  kSlot_video_stopCapture = 1178,
  // Getters come before setters here, and the distance is not constant. Width (1179, 1182) and
  // height (1180, 1183) are three apart; the horizontal flip (1181, 1185) is four apart, because
  // the capture rate at 1184 has a setter and no getter.
  kSlot_video_getCaptureWidth = 1179,
  kSlot_video_getCaptureHeight = 1180,
  kSlot_video_getCaptureHorizontalFlip = 1181,
  kSlot_video_setCaptureWidth = 1182,
  kSlot_video_setCaptureHeight = 1183,
  kSlot_video_setCaptureRate = 1184,
  kSlot_video_setCaptureHorizontalFlip = 1185,
  // The last block, 1186 to 1220. It goes from the root through elements and attributes to
  // conversion and transfer.
  kSlot_xml_getRootElement = 1186,
  // Name and value of an element are pairs with the getter first, 1187 to 1190. Attributes have
  // the same four entries at 1210 to 1213, also getter first.
  kSlot_xml_getElementName = 1187,
  kSlot_xml_setElementName = 1188,
  kSlot_xml_getElementValue = 1189,
  kSlot_xml_setElementValue = 1190,
  kSlot_xml_getElementChildCount = 1191,
  kSlot_xml_getElementChildAt = 1192,
  kSlot_xml_getElementAttributeCount = 1193,
  kSlot_xml_getElementAttributeAt = 1194,
  // Attributes can be reached by position (1194) or by name (1195). For child elements, by
  // position is 1192 and by name goes through the WithName entries at 1199 and 1200.
  kSlot_xml_getElementAttributeWithName = 1195,
  kSlot_xml_getElementParent = 1196,
  // First child and next sibling each have a WithName form two slots on: 1197 and 1199, 1198 and
  // 1200. The parent at 1196 has none.
  kSlot_xml_getElementFirstChild = 1197,
  kSlot_xml_getElementNextSibling = 1198,
  kSlot_xml_getElementFirstChildWithName = 1199,
  kSlot_xml_getElementNextSiblingWithName = 1200,
  // Append and insert appear twice. The forms at 1201 and 1202 end in Child and ChildAt, those at
  // 1203 and 1204 add the word Element. The longer names start with the shorter ones, so match
  // whole words.
  kSlot_xml_appendElementChild = 1201,
  kSlot_xml_insertElementChildAt = 1202,
  kSlot_xml_appendElementChildElement = 1203,
  kSlot_xml_insertElementChildElementAt = 1204,
  // For removal the At form comes first, 1205 before 1206, and the same is true of attributes at
  // 1208 and 1209.
  kSlot_xml_removeElementChildAt = 1205,
  kSlot_xml_removeElementChild = 1206,
  kSlot_xml_appendElementAttribute = 1207,
  kSlot_xml_removeElementAttributeAt = 1208,
  kSlot_xml_removeElementAttribute = 1209,
  kSlot_xml_getAttributeName = 1210,
  kSlot_xml_setAttributeName = 1211,
  kSlot_xml_getAttributeValue = 1212,
  kSlot_xml_setAttributeValue = 1213,
  kSlot_xml_empty = 1214,
  // Conversion to and from a string is 1215 and 1216, one after the other, though the names do not
  // mirror each other.
  kSlot_xml_toString = 1215,
  kSlot_xml_createFromString = 1216,
  // Send and receive are 1217 and 1218, and their status entries follow in the same order two
  // slots on, 1219 and 1220.
  kSlot_xml_send = 1217,
  kSlot_xml_receive = 1218,
  kSlot_xml_getSendStatus = 1219,
  // The highest slot, one less than kEngineFunctionCount. A function added after it leaves the
  // existing numbers alone, whereas one inserted earlier, even at the end of its own package,
  // renumbers everything behind it. An addition also needs a larger count, a row at the end of the
  // identifier and name arrays, and a key row placed by its value and not at the end.
  kSlot_xml_getReceiveStatus = 1220,
};

// Identifier of each slot.
VOXX_TABLE unsigned int kEngineFunctionIdentifiers[kEngineFunctionCount] = {
    0x0C0B94C3,  // 0 animation.setCurrentClip
    0x731527B4,  // 1 animation.getCurrentClip
    0x2CCDB80E,  // 2 animation.setPlaybackSpeed
    0x1EDBCA17,  // 3 animation.getPlaybackSpeed
    0xB9018AEB,  // 4 animation.setPlaybackLevel
    0x8B17F8F2,  // 5 animation.getPlaybackLevel
    0xBCE96769,  // 6 animation.setPlaybackKeyFrameBegin
    0xAA84860B,  // 7 animation.getPlaybackKeyFrameBegin
    0x9BBCDC2E,  // 8 animation.setPlaybackKeyFrameEnd
    0x6EEA056F,  // 9 animation.getPlaybackKeyFrameEnd
    0xA5EB005C,  // 10 animation.setPlaybackMode
    0x6BF5FA70,  // 11 animation.getPlaybackMode
    0x763AFBE6,  // 12 animation.setPlaybackCursor
    0x12634554,  // 13 animation.getPlaybackCursor
    0x4A31F566,  // 14 animation.matchPlaybackCursor
    0xB0F67652,  // 15 animation.setSkeletonScale
    0x82E0044B,  // 16 animation.getSkeletonScale
    0x4B98327A,  // 17 animation.setObjectChannel
    0x1AD9AE2D,  // 18 animation.getClipKeyFrameRangeMin
    0x26D49174,  // 19 animation.getClipKeyFrameRangeMax
    0x3FB6CC24,  // 20 animation.getClipName
    0x21C3ED70,  // 21 animation.setPlaybackIgnoreNotAnimatedChannels
    0xF8D2D7BB,  // 22 animation.getPlaybackIgnoreNotAnimatedChannels
    0xE32B1AA3,  // 23 animation.setPlaybackIgnoreIfCursorOutOfRange
    0x244B0D4A,  // 24 animation.getPlaybackIgnoreIfCursorOutOfRange
    0x31C05106,  // 25 application.getName
    0x62321B11,  // 26 application.getPackDirectory
    0x3A0DF391,  // 27 application.getUserCount
    0xC41B45B6,  // 28 application.getUserAt
    0x00B747A5,  // 29 application.getUser
    0x507E711C,  // 30 application.getCurrentUser
    0x8AFF65AA,  // 31 application.getCurrentUserScene
    0x0C92B6DE,  // 32 application.getCurrentUserSceneName
    0x70D55342,  // 33 application.setCurrentUserScene
    0x8684EF16,  // 34 application.getCurrentUserSceneTaggedObject
    0x9BE1FF34,  // 35 application.playOverlayExternalMovie
    0x89CC340B,  // 36 application.playOverlayMovie
    0x67E18C59,  // 37 application.stopOverlayMovie
    0x151134A0,  // 38 application.isOverlayMoviePlaying
    0xADD7EBB8,  // 39 application.startCurrentUserScenePreloading
    0xD8343E5F,  // 40 application.getCurrentUserScenePreloadingStatus
    0xEE346E24,  // 41 application.forceModelToStayLoaded
    0x575842DB,  // 42 application.forceResourceToStayLoaded
    0x1ACC6BDC,  // 43 application.getCurrentUserMainCamera
    0x84E8B702,  // 44 application.getCurrentUserActiveCamera
    0x042E7AA4,  // 45 application.setCurrentUserActiveCamera
    0x9EDF0810,  // 46 application.resetCurrentUserActiveCamera
    0x0975BC08,  // 47 application.getCurrentUserViewportAspectRatio
    0x3B31130A,  // 48 application.getCurrentUserViewportWidth
    0xBEFE1A1E,  // 49 application.getCurrentUserViewportHeight
    0x12DB7C43,  // 50 application.saveCurrentUserViewportToTexture
    0x72B8F492,  // 51 application.getCurrentUserEnvironmentVariableCount
    0xA37EEFAC,  // 52 application.getCurrentUserEnvironmentVariableNameAt
    0x6F2F7205,  // 53 application.setCurrentUserEnvironmentVariable
    0x6D2E327B,  // 54 application.getCurrentUserEnvironmentVariable
    0xCBFADC41,  // 55 application.unsetCurrentUserEnvironmentVariable
    0xC83DF118,  // 56 application.clearCurrentUserEnvironment
    0x065E8337,  // 57 application.saveCurrentUserEnvironment
    0x7CA156DC,  // 58 application.setCurrentUserEnvironmentName
    0x4D12C189,  // 59 application.setCurrentUserEnvironmentTitle
    0x48B51F31,  // 60 application.setCurrentUserEnvironmentDescription
    0xB336D35A,  // 61 application.loadCurrentUserEnvironment
    0xC64AF6B0,  // 62 application.getCurrentUserEnvironmentVariableStatus
    0xBA09D3F7,  // 63 application.saveCurrentUserEnvironmentVariable
    0xEEB28579,  // 64 application.loadCurrentUserEnvironmentVariable
    0xDAA22272,  // 65 application.setCurrentUserEnvironmentURL
    0xC72A07D6,  // 66 application.getCurrentUserEnvironmentURL
    0x11FE2662,  // 67 application.checkCurrentUserEnvironmentLocalStorageDevice
    0x4FA55AED,  // 68 application.checkCurrentUserEnvironmentLocalStorageSpace
    0xA145EB0B,  // 69 application.checkCurrentUserEnvironmentLocalStorageWriteAccess
    0x0D56671A,  // 70 application.checkCurrentUserEnvironmentLocalStorageExistence
    0x5AC408D6,  // 71 application.checkCurrentUserEnvironmentLocalStorageValidity
    0x733A6FA6,  // 72 application.getLastFrameTime
    0x91F89EDE,  // 73 application.getAverageFrameTime
    0xCA6C1491,  // 74 application.setMinFrameTime
    0x5A1F047B,  // 75 application.setMaxFrameTime
    0x779DA68C,  // 76 application.getTotalFrameTime
    0xB2C3CA4D,  // 77 application.resetTotalFrameTime
    0x071D90FC,  // 78 application.resetAverageFrameTime
    0xE029E253,  // 79 application.setFrameTimeFactor
    0xC522694D,  // 80 application.getFrameTimeFactor
    0xDE6981DB,  // 81 application.setOption
    0x2F4592A6,  // 82 application.getOption
    0x6CBDB63A,  // 83 application.restart
    0x70F47662,  // 84 application.quit
    0x52E7C7AF,  // 85 application.reservedSlot85
    0xAC10CECA,  // 86 cache.addFile
    0x7868A123,  // 87 cache.addStreamFile
    0x7A6AD271,  // 88 cache.getFileStatus
    0xE544E620,  // 89 cache.pauseFileReceiving
    0x94CF1458,  // 90 cache.resumeFileReceiving
    0x8A4126DE,  // 91 cache.cancelFileReceiving
    0x92B083CA,  // 92 cache.sendFile
    0x7EBEFD00,  // 93 cache.getFileSendStatus
    0x94B8B8D8,  // 94 cache.removeFile
    0x0EA42E71,  // 95 cache.getFileProperty
    0x4B80801D,  // 96 cache.getFileContentAsString
    0x0E4A7E24,  // 97 cache.copyFileContentToBuffer
    0xB0B9E529,  // 98 cache.empty
    0xBEC04DF6,  // 99 camera.setFieldOfView
    0xB9E0D1CF,  // 100 camera.getFieldOfView
    0xBBF0347A,  // 101 camera.setMinViewDistance
    0x9EFBBF64,  // 102 camera.getMinViewDistance
    0x9C4B534B,  // 103 camera.setMaxViewDistance
    0xB940D855,  // 104 camera.getMaxViewDistance
    0xA79DEFAD,  // 105 camera.projectPoint
    0xFD0D8A6D,  // 106 camera.unprojectPoint
    0xEB83EA03,  // 107 camera.isPointInFrustum
    0x540C8E4A,  // 108 camera.isSphereInFrustum
    0x9EF57EFC,  // 109 camera.setAspectRatioScale
    0x64DF4814,  // 110 camera.getAspectRatioScale
    0xC4C6DA23,  // 111 camera.setMotionBlurFactor
    0x3EECECCB,  // 112 camera.getMotionBlurFactor
    0xE2DE89EC,  // 113 camera.setVelocityBlurFactor
    0xBBC39FBB,  // 114 camera.getVelocityBlurFactor
    0x5BD1772D,  // 115 camera.setDepthBlurFactor
    0x7EDAFC33,  // 116 camera.getDepthBlurFactor
    0x666B0837,  // 117 camera.setDepthBlurFocusRangeMin
    0xC5C165A2,  // 118 camera.getDepthBlurFocusRangeMin
    0x5A66376E,  // 119 camera.setDepthBlurFocusRangeMax
    0xF9CC5AFB,  // 120 camera.getDepthBlurFocusRangeMax
    0x6B32560E,  // 121 camera.setDistortionFactor
    0x911860E6,  // 122 camera.getDistortionFactor
    0x9FCC1AB1,  // 123 camera.setDistortionAmplitude
    0x6A9AC3F0,  // 124 camera.getDistortionAmplitude
    0xD21E3AB3,  // 125 camera.setDistortionFrequency
    0x2748E3F2,  // 126 camera.getDistortionFrequency
    0x2D074B80,  // 127 camera.setDistortionTiling
    0xD72D7D68,  // 128 camera.getDistortionTiling
    0x393077CB,  // 129 debug.drawLine
    0xFD834FC8,  // 130 debug.getTotalMemoryUsed
    0x5FF61A89,  // 131 dynamics.getBodyType
    0x9C0F1FD9,  // 132 dynamics.createSphereBody
    0x41AA7BCF,  // 133 dynamics.createBoxBody
    0xFF36DDEE,  // 134 dynamics.createCapsuleBody
    0x68DE4905,  // 135 dynamics.createCompositeBody
    0x8F23E8DC,  // 136 dynamics.addCompositeBodySphereGeometry
    0xF47B242E,  // 137 dynamics.addCompositeBodyBoxGeometry
    0xD2A135BC,  // 138 dynamics.addCompositeBodyCapsuleGeometry
    0xEF56ABED,  // 139 dynamics.finalizeCompositeBody
    0xDA6F1AED,  // 140 dynamics.destroyBody
    0x11C3228D,  // 141 dynamics.setOffset
    0xE0EF31F0,  // 142 dynamics.getOffset
    0x033E52AC,  // 143 dynamics.setMass
    0x90AFEA71,  // 144 dynamics.getMass
    0xB3C81991,  // 145 dynamics.setFriction
    0xADE7AED8,  // 146 dynamics.getFriction
    0xCAF51C04,  // 147 dynamics.setBounce
    0x3BD90F79,  // 148 dynamics.getBounce
    0x9946F5F1,  // 149 dynamics.setBounceThreshold
    0xBC4D7EEF,  // 150 dynamics.getBounceThreshold
    0xAAA835D6,  // 151 dynamics.setLinearDamping
    0x13D85CA3,  // 152 dynamics.setLinearDampingEx
    0x98BE47CF,  // 153 dynamics.getLinearDamping
    0x3FA2D3AF,  // 154 dynamics.setAngularDamping
    0xA44C4C5B,  // 155 dynamics.setAngularDampingEx
    0x5BFB6D1D,  // 156 dynamics.getAngularDamping
    0x7789AAF6,  // 157 dynamics.addForce
    0xA00D6206,  // 158 dynamics.addTorque
    0xBA7404CE,  // 159 dynamics.addLinearImpulse
    0xB8D719AA,  // 160 dynamics.addAngularImpulse
    0x70A6C761,  // 161 dynamics.getAngularVelocity
    0x55AD4C7F,  // 162 dynamics.setAngularVelocity
    0x637AD626,  // 163 dynamics.setAngularSpeedLimit
    0x18B831B3,  // 164 dynamics.getLinearVelocity
    0x7CE18F01,  // 165 dynamics.setLinearVelocity
    0x79771A2C,  // 166 dynamics.getLinearSpeed
    0xD0AB3818,  // 167 dynamics.setLinearSpeedLimit
    0x9BC35011,  // 168 dynamics.setGuardBox
    0xEB05C786,  // 169 dynamics.enableDynamics
    0xCEC6C6F1,  // 170 dynamics.enableCollisions
    0x22184C85,  // 171 dynamics.enableRotations
    0x064B8599,  // 172 dynamics.enableGuardBox
    0x152DE683,  // 173 dynamics.enableGravity
    0x2DFC3EAE,  // 174 dynamics.enableAutoIdle
    0x36DC329B,  // 175 dynamics.setAutoIdleLinearThreshold
    0x8E24EFC0,  // 176 dynamics.setAutoIdleAngularThreshold
    0x6F7AF7A6,  // 177 dynamics.setAutoIdleTime
    0xB319BCDF,  // 178 dynamics.setIdle
    0xBE900507,  // 179 dynamics.isIdle
    0xBD16758D,  // 180 dynamics.getLastCollisionTime
    0x5ABB9B3D,  // 181 dynamics.getLastCollisionContactCount
    0xB8F89B60,  // 182 dynamics.getLastCollisionContactPositionAt
    0x4454976F,  // 183 dynamics.getLastCollisionContactNormalAt
    0x1FC189C0,  // 184 dynamics.createBallJoint
    0x1D3B861B,  // 185 dynamics.createSliderJoint
    0x9D1B9CD2,  // 186 dynamics.createHingeJoint
    0x93736E96,  // 187 dynamics.createHinge2Joint
    0x9FDD38C1,  // 188 dynamics.createUniversalJoint
    0x6620F773,  // 189 dynamics.destroyJoint
    0x14BCCB7A,  // 190 dynamics.setBallJointAnchor
    0x18FD63C1,  // 191 dynamics.setSliderJointAxis
    0x2129859F,  // 192 dynamics.setHingeJointAnchor
    0xAE9F7521,  // 193 dynamics.setHingeJointAxis
    0xE7CD2BB5,  // 194 dynamics.setHingeJointAxisAngleLimitMin
    0xDBC014EC,  // 195 dynamics.setHingeJointAxisAngleLimitMax
    0x140D889E,  // 196 dynamics.setHingeJointAxisAngleLimitERP
    0x5D284FA0,  // 197 dynamics.setHingeJointAxisAngleLimitCFM
    0x8402B800,  // 198 dynamics.setHinge2JointAnchor
    0xEE9394BB,  // 199 dynamics.setHinge2JointAxis1
    0x779AC501,  // 200 dynamics.setHinge2JointAxis2
    0x8E6F14BE,  // 201 dynamics.setHinge2JointAxis1AngleLimitMin
    0xB2622BE7,  // 202 dynamics.setHinge2JointAxis1AngleLimitMax
    0x7DAFB795,  // 203 dynamics.setHinge2JointAxis1AngleLimitERP
    0x348A70AB,  // 204 dynamics.setHinge2JointAxis1AngleLimitCFM
    0x34CD5120,  // 205 dynamics.setHinge2JointAxis2MotorSpeedLimit
    0xC9DB3EE9,  // 206 dynamics.setHinge2JointAxis2MotorAcceleration
    0xA44B9D3F,  // 207 dynamics.setHinge2JointAxis1SuspensionERP
    0xED6E5A01,  // 208 dynamics.setHinge2JointAxis1SuspensionCFM
    0x608AED5F,  // 209 dynamics.setUniversalJointAnchor
    0x6809C037,  // 210 dynamics.setUniversalJointAxis1
    0xF100918D,  // 211 dynamics.setUniversalJointAxis2
    0x5B6139B7,  // 212 dynamics.setUniversalJointAxis1AngleLimitMin
    0x676C06EE,  // 213 dynamics.setUniversalJointAxis1AngleLimitMax
    0xA8A19A9C,  // 214 dynamics.setUniversalJointAxis1AngleLimitERP
    0xE1845DA2,  // 215 dynamics.setUniversalJointAxis1AngleLimitCFM
    0x27001C6C,  // 216 dynamics.setUniversalJointAxis2AngleLimitMin
    0x1B0D2335,  // 217 dynamics.setUniversalJointAxis2AngleLimitMax
    0xD4C0BF47,  // 218 dynamics.setUniversalJointAxis2AngleLimitERP
    0x9DE57879,  // 219 dynamics.setUniversalJointAxis2AngleLimitCFM
    0xFC35F220,  // 220 group.getSubObjectCount
    0x78F01189,  // 221 group.getSubObjectAt
    0x6FFB0E88,  // 222 hashtable.isEmpty
    0xFF8B63C9,  // 223 hashtable.getSize
    0x8CD768E3,  // 224 hashtable.get
    0xCFA4DE14,  // 225 hashtable.getIndex
    0xC9E91C0C,  // 226 hashtable.getAt
    0x8EC597DB,  // 227 hashtable.getKeyAt
    0x97F8634F,  // 228 hashtable.set
    0xAD147154,  // 229 hashtable.empty
    0x8CF63574,  // 230 hashtable.add
    0x984A5D38,  // 231 hashtable.remove
    0x30FF512C,  // 232 hashtable.contains
    0xABCE3E70,  // 233 hud.checkValidity
    0x7899E770,  // 234 hud.newTemplateInstance
    0x25178862,  // 235 hud.destroyTemplateInstance
    0x96A8561A,  // 236 hud.newComponent
    0x82335DC7,  // 237 hud.newAction
    0x2F3A35A2,  // 238 hud.newTimer
    0x24271AED,  // 239 hud.destroyComponent
    0x8E8DD481,  // 240 hud.destroyAction
    0x27A84B69,  // 241 hud.destroyTimer
    0x00957BDB,  // 242 hud.getComponentCount
    0xD01A0462,  // 243 hud.getActionCount
    0xAC9D9BC1,  // 244 hud.getTimerCount
    0x143E6C9C,  // 245 hud.getComponentAt
    0x2C72352D,  // 246 hud.getActionAt
    0x47CBC0C5,  // 247 hud.getTimerAt
    0x720BB40F,  // 248 hud.setInitialAction
    0xD372DA5D,  // 249 hud.setDefaultFont
    0x60B0A5A5,  // 250 hud.getDefaultFontName
    0xDAD17C23,  // 251 hud.setDefaultTextShadowColor
    0x797B11B6,  // 252 hud.getDefaultTextShadowColor
    0xE036D788,  // 253 hud.getComponent
    0x1F78F101,  // 254 hud.getAction
    0x4600F705,  // 255 hud.setFocus
    0x39307686,  // 256 hud.setSoundBank
    0xD40AE0DF,  // 257 hud.getSoundBankName
    0xDF921968,  // 258 hud.playSound
    0x156F14A0,  // 259 hud.pauseSound
    0xFAC90336,  // 260 hud.resumeSound
    0x3E7125A6,  // 261 hud.stopSound
    0x6779E118,  // 262 hud.stopAllSounds
    0xE32BF82B,  // 263 hud.setSoundVolume
    0x0E721B86,  // 264 hud.getSoundPlaybackProgress
    0x7369898F,  // 265 hud.isSoundPlaying
    0xDCE95B7B,  // 266 hud.isSoundPaused
    0x4E2E8C42,  // 267 hud.setCursorVisible
    0xCC7DB37D,  // 268 hud.setCursorPosition
    0xA8240DCF,  // 269 hud.getCursorPosition
    0x4E8207FC,  // 270 hud.forceCursorShape
    0xA5D1367B,  // 271 hud.getComponentType
    0x7E82088C,  // 272 hud.setComponentZOrder
    0x5B898392,  // 273 hud.getComponentZOrder
    0x10EC2E57,  // 274 hud.setComponentContainer
    0x49F13800,  // 275 hud.getComponentContainer
    0x49C29A17,  // 276 hud.setComponentOrigin
    0x6CC91109,  // 277 hud.getComponentOrigin
    0x44B6228D,  // 278 hud.setComponentOffscreenOutput
    0x053C4614,  // 279 hud.setComponentPosition
    0xAB170668,  // 280 hud.getComponentPosition
    0xECD93721,  // 281 hud.setComponentSize
    0xDECF4538,  // 282 hud.getComponentSize
    0x6A6C3A10,  // 283 hud.setComponentRotation
    0xC4477A6C,  // 284 hud.getComponentRotation
    0x3AB6E60E,  // 285 hud.setComponentOpacity
    0xC09CD0E6,  // 286 hud.getComponentOpacity
    0x03FB6331,  // 287 hud.setComponentVisible
    0xDC2D300B,  // 288 hud.setComponentActive
    0xB8093B66,  // 289 hud.setComponentBackgroundImage
    0x09FBDD35,  // 290 hud.getComponentBackgroundImageName
    0x1B6277D0,  // 291 hud.setComponentBackgroundColor
    0x2457B7C0,  // 292 hud.getComponentBackgroundColor
    0xDA25EB72,  // 293 hud.setComponentForegroundColor
    0xE5102B62,  // 294 hud.getComponentForegroundColor
    0x1E50AF59,  // 295 hud.setComponentBorderColor
    0x1F7E8886,  // 296 hud.getComponentBorderColor
    0x1BD0BF66,  // 297 hud.setComponentFillMode
    0xB5FBFF1A,  // 298 hud.getComponentFillMode
    0x55E82158,  // 299 hud.setComponentBlendMode
    0x0CF5370F,  // 300 hud.getComponentBlendMode
    0x81FE075A,  // 301 hud.setComponentShapeType
    0xD8E3110D,  // 302 hud.getComponentShapeType
    0x117DDACC,  // 303 hud.setComponentShapeRoundRectangleCornerRadius
    0x7C5A7D57,  // 304 hud.getComponentShapeRoundRectangleCornerRadius
    0x6662622A,  // 305 hud.setComponentOpacityWaveModifier
    0x45B4A324,  // 306 hud.setComponentAspectInvariant
    0x90430135,  // 307 hud.setComponentIgnoredByMouse
    0x32DAECB9,  // 308 hud.setComponentAdjustedToNearestPixels
    0x127C020F,  // 309 hud.addComponentEventHandler
    0x4DBB5F6D,  // 310 hud.getComponentScreenSpaceCenter
    0x45628215,  // 311 hud.getComponentScreenSpaceBottomLeftCorner
    0x77DDC606,  // 312 hud.getComponentScreenSpaceTopLeftCorner
    0x4D81C862,  // 313 hud.getComponentScreenSpaceBottomRightCorner
    0xC90D36F8,  // 314 hud.getComponentScreenSpaceTopRightCorner
    0x03016F89,  // 315 hud.matchComponentScreenSpaceCenter
    0x06582B87,  // 316 hud.matchComponentScreenSpaceBottomLeftCorner
    0xA5F47C14,  // 317 hud.matchComponentScreenSpaceTopLeftCorner
    0x53C300A3,  // 318 hud.matchComponentScreenSpaceBottomRightCorner
    0x3A666E0A,  // 319 hud.matchComponentScreenSpaceTopRightCorner
    0x6CDDDA8A,  // 320 hud.setComponentBackgroundImageUVOffset
    0xABBDCD63,  // 321 hud.getComponentBackgroundImageUVOffset
    0x8EFE85AC,  // 322 hud.setComponentBackgroundImageUVScale
    0x3941D8D7,  // 323 hud.getComponentBackgroundImageUVScale
    0x6F520D16,  // 324 hud.setComponentBackgroundImageAddressingMode
    0x231F7B08,  // 325 hud.getComponentBackgroundImageAddressingMode
    0x6600E89C,  // 326 hud.isComponentVisible
    0x977F5B53,  // 327 hud.isComponentActive
    0xD5217DFA,  // 328 hud.getComponentTag
    0x44E6E8EB,  // 329 hud.setLabelText
    0x4BF83E68,  // 330 hud.getLabelText
    0x1241BC9E,  // 331 hud.setLabelTextHeight
    0x374A3780,  // 332 hud.getLabelTextHeight
    0x7502621B,  // 333 hud.setLabelTextLetterSpacing
    0xD6A80F8E,  // 334 hud.getLabelTextLetterSpacing
    0xA9270601,  // 335 hud.setLabelTextLineSpacing
    0xA80921DE,  // 336 hud.getLabelTextLineSpacing
    0xB2D0664A,  // 337 hud.setLabelTextAlignment
    0xEBCD701D,  // 338 hud.getLabelTextAlignment
    0x0720A0F8,  // 339 hud.setLabelTextCase
    0x3536D2E1,  // 340 hud.getLabelTextCase
    0x12A54C48,  // 341 hud.setLabelTextEncoding
    0xBC8E0C34,  // 342 hud.getLabelTextEncoding
    0xA054A9A5,  // 343 hud.setLabelTextDirection
    0xF949BFF2,  // 344 hud.getLabelTextDirection
    0xAFF947FE,  // 345 hud.setLabelFont
    0x5C7CBD7D,  // 346 hud.getLabelFontName
    0xDC785A61,  // 347 hud.enableLabelTextAntialiasing
    0xF123ACE1,  // 348 hud.isLabelTextAntialiasingEnabled
    0xB8292DCF,  // 349 hud.getLabelTextTotalLineCount
    0x7173ED9D,  // 350 hud.setEditText
    0x6F5C5AD4,  // 351 hud.getEditText
    0xAFE4EBDF,  // 352 hud.setEditTextHeight
    0xCBBD556D,  // 353 hud.getEditTextHeight
    0xD12AA238,  // 354 hud.setEditTextLetterSpacing
    0xC747435A,  // 355 hud.getEditTextLetterSpacing
    0x14B60F9D,  // 356 hud.setEditTextLineSpacing
    0xE1E0D6DC,  // 357 hud.getEditTextLineSpacing
    0x90CE1DF4,  // 358 hud.setEditTextAlignment
    0x3EE55D88,  // 359 hud.getEditTextAlignment
    0x153A272F,  // 360 hud.setEditTextCase
    0xDB24DD03,  // 361 hud.getEditTextCase
    0x0EC84BFE,  // 362 hud.setEditTextEncoding
    0xF4E27D16,  // 363 hud.getEditTextEncoding
    0x824AD21B,  // 364 hud.setEditTextDirection
    0x2C619267,  // 365 hud.getEditTextDirection
    0x83F075BB,  // 366 hud.setEditTextMaxLength
    0x2DDB35C7,  // 367 hud.getEditTextMaxLength
    0x9A6C4288,  // 368 hud.setEditFont
    0xB26EB29F,  // 369 hud.getEditFontName
    0x5EE66AB5,  // 370 hud.setEditOnChangedAction
    0xE0830DAC,  // 371 hud.setEditSecure
    0xB3CFB5D3,  // 372 hud.isEditSecure
    0x4DD073FC,  // 373 hud.enableEditTextAntialiasing
    0xC69C0346,  // 374 hud.isEditTextAntialiasingEnabled
    0x3986D44E,  // 375 hud.getEditTextTotalLineCount
    0x25CE3D92,  // 376 hud.setCheckText
    0x2AD0EB11,  // 377 hud.getCheckText
    0x53EA3678,  // 378 hud.setCheckTextHeight
    0x76E1BD66,  // 379 hud.getCheckTextHeight
    0x8E065757,  // 380 hud.setCheckTextLetterSpacing
    0x2DAC3AC2,  // 381 hud.getCheckTextLetterSpacing
    0xB018AEE4,  // 382 hud.setCheckTextLineSpacing
    0xB136893B,  // 383 hud.getCheckTextLineSpacing
    0x9FD7C0B8,  // 384 hud.setCheckTextAlignment
    0xC6CAD6EF,  // 385 hud.getCheckTextAlignment
    0xFDBD4751,  // 386 hud.setCheckTextCase
    0xCFAB3548,  // 387 hud.getCheckTextCase
    0x17EC33B7,  // 388 hud.setCheckTextEncoding
    0xB9C773CB,  // 389 hud.getCheckTextEncoding
    0x8D530F57,  // 390 hud.setCheckTextDirection
    0xD44E1900,  // 391 hud.getCheckTextDirection
    0x1175B09F,  // 392 hud.setCheckIcons
    0xCED19287,  // 393 hud.setCheckFont
    0xA6E15AD4,  // 394 hud.getCheckFontName
    0x595BC0EA,  // 395 hud.setCheckOnCheckedAction
    0xDD745C8B,  // 396 hud.setCheckOnUncheckedAction
    0xCC32FE56,  // 397 hud.getCheckState
    0xB88C321A,  // 398 hud.setCheckState
    0x0C01733E,  // 399 hud.enableCheckTextAntialiasing
    0xD68B5A66,  // 400 hud.isCheckTextAntialiasingEnabled
    0xC7B82441,  // 401 hud.getCheckTextTotalLineCount
    0xBBB739CA,  // 402 hud.setButtonText
    0xCF09F586,  // 403 hud.getButtonText
    0xA70D60CE,  // 404 hud.setButtonTextHeight
    0x5D275626,  // 405 hud.getButtonTextHeight
    0x84845C18,  // 406 hud.setButtonTextLetterSpacing
    0x044291BE,  // 407 hud.getButtonTextLetterSpacing
    0x1D84E1B2,  // 408 hud.setButtonTextLineSpacing
    0x0BE900D0,  // 409 hud.getButtonTextLineSpacing
    0x8C8BCFE7,  // 410 hud.setButtonTextAlignment
    0x79DD16A6,  // 411 hud.getButtonTextAlignment
    0x1D47B43C,  // 412 hud.setButtonTextCase
    0x791E0A8E,  // 413 hud.getButtonTextCase
    0x277B3AAF,  // 414 hud.setButtonTextEncoding
    0x7E662CF8,  // 415 hud.getButtonTextEncoding
    0x9E0F0008,  // 416 hud.setButtonTextDirection
    0x6B59D949,  // 417 hud.getButtonTextDirection
    0x50A896DF,  // 418 hud.setButtonFont
    0x10546512,  // 419 hud.getButtonFontName
    0x0F64573A,  // 420 hud.setButtonOnClickAction
    0xFDDB2604,  // 421 hud.setButtonOnClickedAction
    0xA4A39C43,  // 422 hud.enableButtonTextAntialiasing
    0x8112766E,  // 423 hud.isButtonTextAntialiasingEnabled
    0x9E22F7FD,  // 424 hud.getButtonTextTotalLineCount
    0x39FF47ED,  // 425 hud.setMovieClip
    0xF77B4979,  // 426 hud.setMovieExternalClip
    0x4002D60F,  // 427 hud.getMovieBufferingProgress
    0x53874254,  // 428 hud.getMoviePlaybackProgress
    0x28DFDE65,  // 429 hud.getMoviePlaybackCursor
    0x013C5FBF,  // 430 hud.setMovieTransparentColor
    0x3A422883,  // 431 hud.playMovie
    0xF0BF254B,  // 432 hud.pauseMovie
    0xDBA1144D,  // 433 hud.stopMovie
    0x8A282EE9,  // 434 hud.setRenderMap
    0x059302ED,  // 435 hud.getRenderMapName
    0x2E597609,  // 436 hud.setPixelMap
    0xAAD49BAE,  // 437 hud.getPixelMapName
    0x3076C140,  // 438 hud.getPixelMap
    0x316EA1DC,  // 439 hud.setProgressValue
    0x0378D3C5,  // 440 hud.getProgressValue
    0x4CB93497,  // 441 hud.setProgressType
    0x82A7CEBB,  // 442 hud.getProgressType
    0x81335002,  // 443 hud.getListItemCount
    0x3CAE6017,  // 444 hud.addListItem
    0x31C3FCE3,  // 445 hud.removeListItemAt
    0xC3386BC5,  // 446 hud.selectListItemAt
    0xD755D88C,  // 447 hud.removeListAllItems
    0x7AE0AFB4,  // 448 hud.selectListAllItems
    0x7E6C1E9B,  // 449 hud.getListItemTextAt
    0x1A35A029,  // 450 hud.setListItemTextAt
    0xF6420D4C,  // 451 hud.setListItemIconAt
    0x965E5DE0,  // 452 hud.setListItemsHeight
    0xB355D6FE,  // 453 hud.getListItemsHeight
    0x98813EFE,  // 454 hud.setListItemsBackgroundImage
    0xBFF0E41E,  // 455 hud.getListItemsBackgroundImageName
    0x3BEA7248,  // 456 hud.setListItemsBackgroundColor
    0xEC96D45C,  // 457 hud.setListItemsBackgroundColorOdd
    0x6DF9647E,  // 458 hud.getListItemsBackgroundColorOdd
    0x733D8EE2,  // 459 hud.setListItemsBackgroundColorEven
    0xA6DCA0B6,  // 460 hud.getListItemsBackgroundColorEven
    0x47F8AE0B,  // 461 hud.setListItemsBackgroundImageSelected
    0x1CC81E26,  // 462 hud.getListItemsBackgroundImageSelectedName
    0x817E74F9,  // 463 hud.setListItemsBackgroundColorSelected
    0x461E6310,  // 464 hud.getListItemsBackgroundColorSelected
    0x875673FF,  // 465 hud.setListItemsForegroundColorSelected
    0x40366416,  // 466 hud.getListItemsForegroundColorSelected
    0x95916FBF,  // 467 hud.setListTextLeftMargin
    0xCC8C79E8,  // 468 hud.getListTextLeftMargin
    0xB15D773A,  // 469 hud.setListTextRightMargin
    0x440BAE7B,  // 470 hud.getListTextRightMargin
    0xA0B1717C,  // 471 hud.setListTextHeight
    0xC4E8CFCE,  // 472 hud.getListTextHeight
    0xB3040E03,  // 473 hud.setListTextLetterSpacing
    0xA569EF61,  // 474 hud.getListTextLetterSpacing
    0x1C231B8F,  // 475 hud.setListTextLineSpacing
    0xE975C2CE,  // 476 hud.getListTextLineSpacing
    0xDB17D04E,  // 477 hud.setListTextFont
    0xE6FB7224,  // 478 hud.getListTextFontName
    0x738B4198,  // 479 hud.setListTextCase
    0xBD95BBB4,  // 480 hud.getListTextCase
    0x9B38D1DB,  // 481 hud.setListTextEncoding
    0x6112E733,  // 482 hud.getListTextEncoding
    0xC9DBF6C6,  // 483 hud.setListTextDirection
    0x67F0B6BA,  // 484 hud.getListTextDirection
    0xBE6197A0,  // 485 hud.enableListTextAntialiasing
    0x164841FC,  // 486 hud.isListTextAntialiasingEnabled
    0x494F3CF8,  // 487 hud.getListColumnCount
    0xAA27AA9D,  // 488 hud.addListColumn
    0x08D7B89E,  // 489 hud.setListColumnTextAlignmentAt
    0x9022CF82,  // 490 hud.setListColumnWidthAt
    0xB1490807,  // 491 hud.enableListSelection
    0x93EED529,  // 492 hud.enableListSingleSelection
    0x4C27F28D,  // 493 hud.enableListSingleSelectionToggling
    0x973CF741,  // 494 hud.enableListSmoothScrolling
    0x7D1BFCCF,  // 495 hud.enableListFingerScrolling
    0x538EA2D4,  // 496 hud.enableListMouseWheelHandling
    0x4D3930A7,  // 497 hud.getListSelectedItemCount
    0x766C6C26,  // 498 hud.getListSelectedItemAt
    0x547BF20E,  // 499 hud.setListVerticalScrollPos
    0x4216136C,  // 500 hud.getListVerticalScrollPos
    0xFD0A8B29,  // 501 hud.setListVerticalScrollBarWidth
    0x3045BB95,  // 502 hud.setListVerticalScrollBarArrowHeight
    0x79C93483,  // 503 hud.setListScrollBarBackgroundColor
    0xB88EA821,  // 504 hud.setListScrollBarForegroundColor
    0x2A42D12C,  // 505 hud.setListScrollBarArrowColor
    0x4D67A950,  // 506 hud.setListScrollBarBackgroundImages
    0x757E2C08,  // 507 hud.setListScrollBarForegroundImages
    0x0B5D9CCC,  // 508 hud.setListScrollBarArrowImages
    0x18131F6A,  // 509 hud.setListOnSelectionChangedAction
    0x40063609,  // 510 hud.setSliderType
    0x34B8FA45,  // 511 hud.getSliderType
    0xA825A2E0,  // 512 hud.setSliderRange
    0xD73B1197,  // 513 hud.getSliderRange
    0x26D5A09D,  // 514 hud.setSliderValue
    0x59CB13EA,  // 515 hud.getSliderValue
    0xAA0B0B77,  // 516 hud.setSliderThumbImage
    0xE273961B,  // 517 hud.setSliderOnChangedAction
    0x31DD4D93,  // 518 hud.beginActionCommand
    0xB67E4186,  // 519 hud.pushActionCommandArgument
    0x78B33B12,  // 520 hud.pushActionCommandRuntimeArgument
    0xC7F04176,  // 521 hud.endActionCommand
    0x0EB037ED,  // 522 hud.setTimerOnTickAction
    0x434F57AA,  // 523 hud.setTimerTickTime
    0x7D62451F,  // 524 hud.callAction
    0x926A3290,  // 525 hud.stopAction
    0x7B228994,  // 526 hud.pauseAction
    0x62A119F2,  // 527 hud.resumeAction
    0xDC08F1D4,  // 528 hud.stopAllActions
    0x7B17E8A3,  // 529 hud.pauseAllActions
    0xEC8C9BC4,  // 530 hud.resumeAllActions
    0x6730E910,  // 531 hud.isActionRunning
    0xE5E77A3C,  // 532 hud.isActionPaused
    0xD6CF4C1D,  // 533 hud.getUnderCursorComponent
    0x6DC8E0B1,  // 534 hud.getUnderCursorListItem
    0x2911DEE6,  // 535 hud.getFocusedComponent
    0x577CC170,  // 536 hud.enterModalMode
    0x783E2324,  // 537 hud.leaveModalMode
    0x13394145,  // 538 hud.getComponentAtPoint
    0xCD4FDB3C,  // 539 input.setJoypadVibrationsMagnitude
    0xA0786926,  // 540 input.getJoypadType
    0x2881A509,  // 541 input.enableJoypadMotionSensors
    0x6D9CB8BA,  // 542 input.enableJoypadIRMotionSensors
    0xDFFA2FAA,  // 543 input.enableMultiTouch
    0xFF89159B,  // 544 input.enableVirtualMouse
    0x179C9FA3,  // 545 input.setVirtualMousePosition
    0xD58EC69F,  // 546 input.setVirtualMouseButtonDown
    0xC378DBBA,  // 547 light.getType
    0x7B4706B1,  // 548 light.isDynamic
    0x12ED10ED,  // 549 light.isActive
    0x0450B60B,  // 550 light.setActive
    0xF7EE134A,  // 551 light.setColor
    0x0F1F2C9B,  // 552 light.getColor
    0xEE8A99E6,  // 553 log.message
    0x1879355F,  // 554 log.warning
    0xBDDD8948,  // 555 log.error
    0x474F0B18,  // 556 math.clamp
    0x856C6BA5,  // 557 math.interpolate
    0x3293CCBC,  // 558 math.sin
    0x1BE9A493,  // 559 math.cos
    0xFF055031,  // 560 math.tan
    0x1E0DE0CC,  // 561 math.asin
    0x377788E3,  // 562 math.acos
    0xD39B7C41,  // 563 math.atan
    0x1BDD5477,  // 564 math.atan2
    0x242B42C6,  // 565 math.min
    0x18267D9F,  // 566 math.max
    0xB3CD9956,  // 567 math.sqrt
    0x046685B1,  // 568 math.resetRandomSeed
    0x58D815FD,  // 569 math.random
    0xDD1164DF,  // 570 math.gaussianRandom
    0x02E47DA3,  // 571 math.pow
    0x5909AACC,  // 572 math.floor
    0x91F57997,  // 573 math.trunc
    0x2777F15D,  // 574 math.roundToNearestInteger
    0xCB7B98E6,  // 575 math.roundToNearestPowerOfTwo
    0x42A196A9,  // 576 math.ceil
    0xADC30EB0,  // 577 math.abs
    0x92A40C5E,  // 578 math.mod
    0x0A6F37D3,  // 579 math.log
    0xB3F51C5D,  // 580 math.log10
    0x0357B84D,  // 581 math.evaluateBSpline
    0x11934D2B,  // 582 math.evaluateBezier
    0x5EAAEF18,  // 583 math.evaluateCatmullRom
    0xFBAC275C,  // 584 math.computeRayPlaneIntersection
    0x08305AE4,  // 585 math.computeRaySphereIntersection
    0x82B23F73,  // 586 math.computeRayAABoxIntersection
    0x742B124A,  // 587 math.vectorAdd
    0xE59D7D6D,  // 588 math.vectorSubtract
    0xF819F9FA,  // 589 math.vectorDotProduct
    0xF6D0691C,  // 590 math.vectorCrossProduct
    0x69F1204D,  // 591 math.vectorNormalize
    0xFDE50AD4,  // 592 math.vectorLength
    0xCD5A3FDF,  // 593 math.vectorScale
    0xF0F44EA5,  // 594 math.vectorInterpolate
    0x2AA992B0,  // 595 math.vectorReflect
    0xBFBB6878,  // 596 math.vectorSetLength
    0x2AA54766,  // 597 mesh.getSubsetCount
    0x2FA8DF7B,  // 598 mesh.getSubsetVertexCount
    0x21FCFB12,  // 599 mesh.getSubsetIndexCount
    0x33417DAB,  // 600 mesh.getSubsetLODCount
    0x42057D12,  // 601 mesh.addSubset
    0xC443FAEE,  // 602 mesh.removeSubset
    0x65F2F94C,  // 603 mesh.createSubsetVertexBuffer
    0x85633E20,  // 604 mesh.destroySubsetVertexBuffer
    0x5D87AAAC,  // 605 mesh.lockSubsetVertexBuffer
    0x4368E588,  // 606 mesh.unlockSubsetVertexBuffer
    0x10458C3C,  // 607 mesh.lockSubsetIndexBuffer
    0xFEF8C0AE,  // 608 mesh.unlockSubsetIndexBuffer
    0xE1424904,  // 609 mesh.setSubsetVertexPosition
    0xE06C6EDB,  // 610 mesh.getSubsetVertexPosition
    0x1C59A7E8,  // 611 mesh.setSubsetVertexNormal
    0x4544B1BF,  // 612 mesh.getSubsetVertexNormal
    0xBCE2F6F8,  // 613 mesh.setSubsetVertexTexCoord
    0xBDCCD127,  // 614 mesh.getSubsetVertexTexCoord
    0x4378D1AC,  // 615 mesh.setSubsetIndexValue
    0xB952E744,  // 616 mesh.getSubsetIndexValue
    0x072A739F,  // 617 mesh.getResourceHandle
    0x310B3D5E,  // 618 mesh.setSubsetVertexBufferDynamic
    0xADB590F8,  // 619 mesh.isSubsetVertexBufferDynamic
    0xCFCF8A75,  // 620 mesh.setSubsetIndexBufferDynamic
    0x786485B1,  // 621 mesh.isSubsetIndexBufferDynamic
    0xEEA9A94F,  // 622 mesh.computeSubsetVertexNormals
    0xBDC463A2,  // 623 mesh.computeSubsetVertexTangents
    0x53B613D9,  // 624 mesh.updateBoundingVolumes
    0xB0E3AB39,  // 625 microphone.setRate
    0x02B4A72C,  // 626 microphone.enable
    0x93FC4DEA,  // 627 microphone.getActivityLevel
    0x787005BB,  // 628 microphone.enableSpectrumAnalyzer
    0x518A5F52,  // 629 microphone.setSpectrumWidth
    0x639C2D4B,  // 630 microphone.getSpectrumWidth
    0xD51A4730,  // 631 microphone.getSpectrumLevels
    0x6286DFFD,  // 632 microphone.setRecordingQuality
    0x255D3DF5,  // 633 microphone.startRecordingAsMusic
    0xA031ACE7,  // 634 microphone.stopRecording
    0x13FFE6DF,  // 635 microphone.startDiffusion
    0x425AC6EF,  // 636 microphone.stopDiffusion
    0xF76F8AB2,  // 637 microphone.addUserToDiffusionList
    0x6CA1F638,  // 638 microphone.removeUserFromDiffusionList
    0x77400B35,  // 639 microphone.isUserInDiffusionList
    0xAB4F18CC,  // 640 microphone.emptyDiffusionList
    0x759065FF,  // 641 microphone.getDiffusionListUserCount
    0xE8415078,  // 642 microphone.getDiffusionListUserIDAt
    0xCE0A135E,  // 643 music.play
    0x29D5DB52,  // 644 music.stop
    0x6BBEA015,  // 645 music.setVolume
    0x811C83E9,  // 646 music.getPlaybackProgress
    0xFBFF6F67,  // 647 music.playAdditional
    0x8B00678C,  // 648 navigation.setTargetNode
    0x2C763B14,  // 649 navigation.setAcceleration
    0xE268C138,  // 650 navigation.getAcceleration
    0x88F43E68,  // 651 navigation.setSpeedLimit
    0xFC4AF224,  // 652 navigation.getSpeedLimit
    0xC3B58A28,  // 653 navigation.setHeightOffset
    0x0DAB7004,  // 654 navigation.getHeightOffset
    0xA56772E9,  // 655 navigation.getNode
    0xFFBEABC0,  // 656 navigation.getTargetNode
    0x304A8DFD,  // 657 navigation.getTargetNodeDistance
    0xD06609AF,  // 658 navigation.getSpeed
    0xF094F5A3,  // 659 navigation.getVelocity
    0x063533CF,  // 660 navigation.setRandomTargetNode
    0xB7E530FB,  // 661 navigation.setNearestTargetNode
    0x14AF4E9C,  // 662 navigation.setNearestNode
    0x0CEFE3CD,  // 663 navigation.setPathMaxLength
    0x3EF991D4,  // 664 navigation.getPathMaxLength
    0xDF90712C,  // 665 navigation.getPathNodeCount
    0xC8F90099,  // 666 navigation.enableNodesInBox
    0x9E4E3B18,  // 667 navigation.enableNode
    0x469E07BA,  // 668 navigation.getNodeTranslation
    0x5753199F,  // 669 navigation.isNodeOnBorder
    0x9C1997CA,  // 670 navigation.isNodeEnabled
    0x0C407FDD,  // 671 network.authenticate
    0xE6C7391E,  // 672 network.disconnect
    0x0D67EDE2,  // 673 network.getStatus
    0x79A919A0,  // 674 network.getServerCount
    0x6BA2AFC1,  // 675 network.getServerNameAt
    0xE215BA6D,  // 676 network.setCurrentServer
    0xD003C874,  // 677 network.getCurrentServer
    0xE1063654,  // 678 network.createServer
    0x43CA1263,  // 679 network.searchForServers
    0xF08C5F7F,  // 680 object.getHashCode
    0x48D0C9BD,  // 681 object.isEqualTo
    0xF0A20F49,  // 682 object.isKindOf
    0xCBC78A59,  // 683 object.hasController
    0x19A55763,  // 684 object.getScene
    0x8FF3B7DF,  // 685 object.getParent
    0x7EDFA4A2,  // 686 object.setParent
    0xFB674426,  // 687 object.getModelName
    0x214C3A80,  // 688 object.enableDistanceClipping
    0x1D0085AC,  // 689 object.setDistanceClippingThresholds
    0x44338FE0,  // 690 object.setDistanceClippingFadeTime
    0x58FE592F,  // 691 object.setCanBeReflected
    0x94A29C04,  // 692 object.setCanBeRefracted
    0xA1870B16,  // 693 object.canBeReflected
    0x6DDBCE3D,  // 694 object.canBeRefracted
    0x99B93C0A,  // 695 object.sendEvent
    0x342BE392,  // 696 object.postEvent
    0xAB10D3E0,  // 697 object.setTransformOption
    0x8E1B58FE,  // 698 object.getTransformOption
    0x5436D466,  // 699 object.getTranslation
    0x408AE7E1,  // 700 object.getRotation
    0x2C9A9D3D,  // 701 object.getScale
    0x239437A8,  // 702 object.getDirection
    0xCB251272,  // 703 object.getXAxis
    0xF6453BC2,  // 704 object.getYAxis
    0xB1E54112,  // 705 object.getZAxis
    0x7E911469,  // 706 object.resetTranslation
    0x501AFDCE,  // 707 object.matchTranslation
    0x2B286711,  // 708 object.setTranslation
    0x1024B256,  // 709 object.translate
    0x8B8DCE30,  // 710 object.translateTo
    0x891504C5,  // 711 object.resetRotation
    0x77B598F4,  // 712 object.matchRotation
    0x5EA550A8,  // 713 object.setRotation
    0x689EA714,  // 714 object.setRotationYPR
    0xEDE224FA,  // 715 object.setRotationAxisAngle
    0x33162993,  // 716 object.rotate
    0xEC358D81,  // 717 object.rotateYPR
    0x576EB9F7,  // 718 object.rotateAxisAngle
    0x5ADD84C5,  // 719 object.rotateTo
    0x931B0676,  // 720 object.rotateToYPR
    0x868FE6B5,  // 721 object.rotateToAxisAngle
    0x72761F51,  // 722 object.rotateAround
    0x48C4FD74,  // 723 object.lookAt
    0xA68A87BC,  // 724 object.lookAtWithUp
    0x5DC4D534,  // 725 object.setUniformScale
    0xD46BA2EC,  // 726 object.setScale
    0xBB78CC26,  // 727 object.isActive
    0xA4482758,  // 728 object.setVisible
    0x46436AB8,  // 729 object.isVisible
    0xC7960E0C,  // 730 object.getDistanceToObject
    0x671F3B12,  // 731 object.getBoundingSphereRadius
    0x1C93BE6C,  // 732 object.getBoundingSphereCenter
    0x852DA81E,  // 733 object.getBoundingBoxMin
    0xB9209747,  // 734 object.getBoundingBoxMax
    0xDEEFD2F7,  // 735 object.addAIModel
    0x7B3F57FF,  // 736 object.removeAIModel
    0x84A67A6B,  // 737 object.getAIModelCount
    0x67E9BB9A,  // 738 object.getAIModelNameAt
    0x1E138440,  // 739 object.hasAIModel
    0x1BF891D5,  // 740 object.hasAIEventHandler
    0x75FF9FDC,  // 741 object.getAIVariable
    0xCC3727FA,  // 742 object.getAIState
    0x8D26E642,  // 743 object.setSoundBank
    0xC27CA29B,  // 744 object.setAnimBank
    0xB5046A51,  // 745 object.transformVector
    0x0CEDB3CC,  // 746 object.transformPoint
    0x886CA908,  // 747 pixelmap.getResourceHandle
    0x9FB4C8EB,  // 748 pixelmap.getWidth
    0x69574D2B,  // 749 pixelmap.getHeight
    0x7C344820,  // 750 pixelmap.lock
    0x7E39C116,  // 751 pixelmap.unlock
    0x94ED9637,  // 752 pixelmap.setPixel
    0x6C1CA9E6,  // 753 pixelmap.getPixel
    0xA3278792,  // 754 pixelmap.setPixels
    0x520B94EF,  // 755 pixelmap.getPixels
    0xF0F3241F,  // 756 pixelmap.createBrushFromTexture
    0xDEF8058A,  // 757 pixelmap.createBrushFromRectangle
    0xB1EF1054,  // 758 pixelmap.destroyBrush
    0x06CF0263,  // 759 pixelmap.getBrushCount
    0xA97570CE,  // 760 pixelmap.getBrushOrigin
    0xD66BC3B9,  // 761 pixelmap.setBrushOrigin
    0x0F0C032E,  // 762 pixelmap.getBrushWidth
    0x82C9C3DF,  // 763 pixelmap.getBrushHeight
    0x747D324E,  // 764 pixelmap.setPenColor
    0xE38CA864,  // 765 pixelmap.setPenBrush
    0x0B59B0F2,  // 766 pixelmap.setPenMode
    0xFFA7D9E8,  // 767 pixelmap.setFillColor
    0x685643C2,  // 768 pixelmap.setFillBrush
    0x6F0AFCA8,  // 769 pixelmap.setFillMode
    0x294014AC,  // 770 pixelmap.setBlendMode
    0xF600AD6B,  // 771 pixelmap.drawPoint
    0x70309B5D,  // 772 pixelmap.drawLine
    0x3BE788E2,  // 773 pixelmap.drawRectangle
    0xF3A0B298,  // 774 pixelmap.saveToTexture
    0x619E7EDA,  // 775 projector.setColor
    0x996F410B,  // 776 projector.getColor
    0x782C9A07,  // 777 projector.setOpacity
    0x5669BB95,  // 778 projector.getOpacity
    0x9D93D275,  // 779 projector.setFieldOfView
    0xE28D6102,  // 780 projector.getFieldOfView
    0x4DD2DACE,  // 781 projector.setMinClipDistance
    0x68D951D0,  // 782 projector.getMinClipDistance
    0x6A69BDFF,  // 783 projector.setMaxClipDistance
    0x4F6236E1,  // 784 projector.getMaxClipDistance
    0x6B32C59C,  // 785 projector.setMap
    0x2455F408,  // 786 projector.playMapMovie
    0xB5E59A69,  // 787 projector.pauseMapMovie
    0xF594859E,  // 788 projector.stopMapMovie
    0x860CF6AF,  // 789 scene.getName
    0x4C967A4D,  // 790 scene.getUserCount
    0x2D7E033D,  // 791 scene.getUserAt
    0x71909490,  // 792 scene.sendEventToAllUsers
    0x1D396B65,  // 793 scene.sendEventToAllObjects
    0x830685D0,  // 794 scene.getTaggedObjectCount
    0x028BEBFA,  // 795 scene.getTaggedObjectAt
    0xBCA7F602,  // 796 scene.getTaggedObjectTagAt
    0x7E4FD461,  // 797 scene.getTaggedObject
    0x51824F81,  // 798 scene.getObjectTag
    0x7C561493,  // 799 scene.setRuntimeObjectTag
    0x33499896,  // 800 scene.createRuntimeObject
    0x4B8AFA40,  // 801 scene.destroyRuntimeObject
    0xB50BCB86,  // 802 scene.combineRuntimeObjectsGroup
    0xD1796C3A,  // 803 scene.setBackgroundColor
    0xF472E724,  // 804 scene.getBackgroundColor
    0xD5EBA844,  // 805 scene.setBackgroundOpacity
    0x7BC0E838,  // 806 scene.getBackgroundOpacity
    0x1470C850,  // 807 scene.setBackgroundTexture
    0xE3138EAA,  // 808 scene.setBackgroundTextureUVOffset
    0x25345A70,  // 809 scene.setBackgroundTextureUVScale
    0xD996A4A3,  // 810 scene.setBackgroundTextureAddressingMode
    0x64313C40,  // 811 scene.setBackgroundTextureFilteringMode
    0x167D730B,  // 812 scene.setSkyBoxColor
    0x6963C07C,  // 813 scene.getSkyBoxColor
    0xED2A4DDA,  // 814 scene.setSkyBoxFaceMap
    0x4BAEB9A0,  // 815 scene.setAmbientColor
    0x85B0438C,  // 816 scene.getAmbientColor
    0xA879A310,  // 817 scene.setShadowAmbientColor
    0xF164B547,  // 818 scene.getShadowAmbientColor
    0x440EDB57,  // 819 scene.setFogDensity
    0x30B0171B,  // 820 scene.getFogDensity
    0x21622C3E,  // 821 scene.setFogColor
    0x3F4D9B77,  // 822 scene.getFogColor
    0x208A3ED1,  // 823 scene.createOcean
    0xA7B99E4B,  // 824 scene.destroyOcean
    0x12F74ACF,  // 825 scene.setOceanWavesAmplitude
    0xE7A1938E,  // 826 scene.getOceanWavesAmplitude
    0x349E505B,  // 827 scene.setOceanWavesMeanHeight
    0x35B07784,  // 828 scene.getOceanWavesMeanHeight
    0x5F256ACD,  // 829 scene.setOceanWavesFrequency
    0xAA73B38C,  // 830 scene.getOceanWavesFrequency
    0xCF9DD7B7,  // 831 scene.setOceanUnderwaterFogDensity
    0xD215F213,  // 832 scene.getOceanUnderwaterFogDensity
    0x9787FBC1,  // 833 scene.setOceanUnderwaterFogColor
    0x17413667,  // 834 scene.getOceanUnderwaterFogColor
    0x7B7A458C,  // 835 scene.setOceanSurfaceColor
    0xD55105F0,  // 836 scene.getOceanSurfaceColor
    0x4FD32DE5,  // 837 scene.setOceanSurfaceColorFactor
    0xCF15E043,  // 838 scene.getOceanSurfaceColorFactor
    0x121C6308,  // 839 scene.setOceanSurfaceColorMaxDistance
    0xC7FD4D5C,  // 840 scene.getOceanSurfaceColorMaxDistance
    0x80C55726,  // 841 scene.getOceanHeight
    0x540DDACD,  // 842 scene.getOceanNormal
    0x39CEB5B6,  // 843 scene.setOceanFoamMap
    0x053DC49E,  // 844 scene.setOceanFoamMapTiling
    0x5C20D2C9,  // 845 scene.getOceanFoamMapTiling
    0x0D2D57DE,  // 846 scene.setOceanNormalMapTiling
    0x0C037001,  // 847 scene.getOceanNormalMapTiling
    0x90556445,  // 848 scene.setOceanReflectionNoiseScale
    0x8DDD41E1,  // 849 scene.getOceanReflectionNoiseScale
    0x12114929,  // 850 scene.setOceanRefractionNoiseScale
    0x0F996C8D,  // 851 scene.getOceanRefractionNoiseScale
    0xB5FC685B,  // 852 scene.setOceanFresnelPower
    0x1BD72827,  // 853 scene.getOceanFresnelPower
    0x351CF9C9,  // 854 scene.setOceanFresnelBias
    0xCF36CF21,  // 855 scene.getOceanFresnelBias
    0x762CDC99,  // 856 scene.setOceanReflectorBias
    0x2F31CACE,  // 857 scene.getOceanReflectorBias
    0x9CCD45DD,  // 858 scene.setColorLevels
    0xE3D3F6AA,  // 859 scene.getColorLevels
    0x62BCCC9F,  // 860 scene.setColorSaturation
    0x47B74781,  // 861 scene.getColorSaturation
    0x40B23BFB,  // 862 scene.setColorContrast
    0x72A449E2,  // 863 scene.getColorContrast
    0xF86AFF05,  // 864 scene.setMonochromeFilter
    0x0240C9ED,  // 865 scene.getMonochromeFilter
    0x4C1B6118,  // 866 scene.setBloomIntensity
    0x2842DFAA,  // 867 scene.getBloomIntensity
    0x4ED3F31C,  // 868 scene.setBloomThreshold
    0x2A8A4DAE,  // 869 scene.getBloomThreshold
    0x2F18A0CD,  // 870 scene.setBloomColoring
    0x1D0ED2D4,  // 871 scene.getBloomColoring
    0x121BFF9F,  // 872 scene.setBloomMotionBlurFactor
    0x04761EFD,  // 873 scene.getBloomMotionBlurFactor
    0x04890EC5,  // 874 scene.getObjectCount
    0x094DC98F,  // 875 scene.getObjectAt
    0x1AFF7C9D,  // 876 scene.getFirstHitCollider
    0x0F55830E,  // 877 scene.getFirstHitColliderEx
    0x94967842,  // 878 scene.getFirstHitColliderWithID
    0x0E9810AE,  // 879 scene.getFirstHitColliderWithIDEx
    0xF44A8093,  // 880 scene.getFirstHitSensor
    0xAA88E76C,  // 881 scene.getFirstHitSensorWithID
    0x0E720C37,  // 882 scene.getFirstHitSensorWithIDInRange
    0x538B9738,  // 883 scene.getFirstHitTerrainChunk
    0x826DD0A5,  // 884 scene.getTerrainHeight
    0x56A55D4E,  // 885 scene.getTerrainNormal
    0x0C2050B6,  // 886 scene.getTerrainStatus
    0x3DD3A4EF,  // 887 scene.setTerrainTextureFilteringMode
    0xCAA154D1,  // 888 scene.setTerrainLODSwitchThreshold
    0x1BABB6DB,  // 889 scene.setTerrainVegetationLayerMaxVisibleInstances
    0x3B98255F,  // 890 scene.setTerrainVegetationLayerVisible
    0xD62B9FF7,  // 891 scene.setTerrainVegetationLayerTextureFilteringMode
    0x6A4ED4FE,  // 892 scene.getTerrainVegetationLayerCount
    0xA0B752B6,  // 893 scene.setDynamicsTimeStep
    0x5A9D645E,  // 894 scene.getDynamicsTimeStep
    0x271BB32D,  // 895 scene.setDynamicsIterationsPerStep
    0x3A939689,  // 896 scene.getDynamicsIterationsPerStep
    0x2B3B897B,  // 897 scene.setPaused
    0xFDEE5CB8,  // 898 scene.setPerPixelLightingMinScreenSize
    0x913D287B,  // 899 scene.getPerPixelLightingMinScreenSize
    0xF52C902B,  // 900 scene.setNormalMappingMinScreenSize
    0x248A7FFF,  // 901 scene.getNormalMappingMinScreenSize
    0xA6AC458A,  // 902 scene.setNormalMappingFadeScreenSize
    0x27C3F5A8,  // 903 scene.getNormalMappingFadeScreenSize
    0xE47F8C9D,  // 904 scene.setSpecularLightingMinScreenSize
    0x88ACF85E,  // 905 scene.getSpecularLightingMinScreenSize
    0x84BF002F,  // 906 scene.setSpecularLightingFadeScreenSize
    0x86BE4051,  // 907 scene.getSpecularLightingFadeScreenSize
    0x55F0858F,  // 908 scene.setDynamicShadowsFadeDistance
    0x84566A5B,  // 909 scene.getDynamicShadowsFadeDistance
    0x28911A44,  // 910 scene.setDynamicShadowsMaxDistance
    0x35193FE0,  // 911 scene.getDynamicShadowsMaxDistance
    0x05C7A0BA,  // 912 sensor.getCount
    0x244696FF,  // 913 sensor.setActiveAt
    0xB0E468A2,  // 914 sensor.isActiveAt
    0xE0DFC9CD,  // 915 sensor.setAllActive
    0x552B7F4A,  // 916 sensor.removeAll
    0x325F8DAB,  // 917 sensor.removeAt
    0xC8E796E1,  // 918 sensor.add
    0xD5709A7D,  // 919 sensor.getIDAt
    0x46E122A0,  // 920 sensor.setIDAt
    0x7A8FC8B7,  // 921 sensor.getShapeTypeAt
    0x562E595B,  // 922 sensor.setSphereCenterAt
    0x7A400100,  // 923 sensor.setSphereRadiusAt
    0x3277E7E9,  // 924 sensor.getSphereCenterAt
    0x1E19BFB2,  // 925 sensor.getSphereRadiusAt
    0xA0CB2924,  // 926 sensor.setBoxCenterAt
    0xD390FF96,  // 927 sensor.setBoxSizeAt
    0xDFD59A53,  // 928 sensor.getBoxCenterAt
    0xDC8E2915,  // 929 sensor.getBoxSizeAt
    0x48D7D72D,  // 930 server.getStatus
    0x4AC7F165,  // 931 server.getName
    0xE7B6400D,  // 932 server.getCurrentPingDelay
    0xC2337697,  // 933 server.getAveragePingDelay
    0xE7C34EC2,  // 934 server.getSessionCount
    0xC880C5E2,  // 935 server.getSessionNameAt
    0xAD2EB433,  // 936 server.getSessionUserCountAt
    0x926D8CBC,  // 937 server.setCurrentSession
    0xF634320E,  // 938 server.getCurrentSession
    0x181359AB,  // 939 server.sendEvent
    0xC920C801,  // 940 session.getStatus
    0x2A616883,  // 941 session.getName
    0x0AA6D1E2,  // 942 sfx.getParticleEmitterCount
    0xA9598A59,  // 943 sfx.startParticleEmitterAt
    0x70EFA43B,  // 944 sfx.startAllParticleEmitters
    0x126163AF,  // 945 sfx.stopParticleEmitterAt
    0xEBDF03E4,  // 946 sfx.stopAllParticleEmitters
    0xEEDE980D,  // 947 sfx.pauseParticleEmitterAt
    0x5D810AA4,  // 948 sfx.pauseAllParticleEmitters
    0xE9E8C5C2,  // 949 sfx.setParticleEmitterTranslationAt
    0xC9E61421,  // 950 sfx.setParticleEmitterRotationAt
    0xD266EBC3,  // 951 sfx.setParticleEmitterUniformScaleAt
    0x3AA90551,  // 952 sfx.setParticleEmitterGenerationRateAt
    0x8FB8FF50,  // 953 sfx.setParticleEmitterLifeTimeFactorAt
    0x219E450E,  // 954 sfx.setParticleEmitterInitialSpeedFactorAt
    0xBEB59F00,  // 955 sfx.getParticleEmitterUniformScaleAt
    0x8D16582A,  // 956 sfx.getParticleEmitterGenerationRateAt
    0x3807A22B,  // 957 sfx.getParticleEmitterLifeTimeFactorAt
    0x7BFEFC86,  // 958 sfx.getParticleEmitterInitialSpeedFactorAt
    0x2B533323,  // 959 sfx.getParticleEmitterAliveParticleCountAt
    0x47786A1D,  // 960 sfx.getTrailCount
    0xD11C0553,  // 961 sfx.setTrailAnchor0At
    0xD0DE6F64,  // 962 sfx.setTrailAnchor1At
    0xB3F120A4,  // 963 sfx.startTrailAt
    0x92E19EB9,  // 964 sfx.pauseTrailAt
    0x9E396068,  // 965 sfx.stopTrailAt
    0x8DD11B6C,  // 966 sfx.startAllTrails
    0x5E64C8EB,  // 967 sfx.pauseAllTrails
    0x9C42EF76,  // 968 sfx.stopAllTrails
    0x1490DD60,  // 969 shape.setMeshOpacity
    0x6B8E6E17,  // 970 shape.getMeshOpacity
    0x6708BF12,  // 971 shape.getMeshSubsetCount
    0x77CED144,  // 972 shape.setMeshSubsetMaterial
    0x5E9E329F,  // 973 shape.getMeshSubsetMaterialName
    0x958ABD10,  // 974 shape.setMeshMaterial
    0x64580CBF,  // 975 shape.compareMeshSubsetMaterial
    0x66DDA268,  // 976 shape.enableMeshFrustumCulling
    0x4DD75E10,  // 977 shape.overrideMeshSubsetMaterialEmissive
    0x6F8AB2F3,  // 978 shape.overrideMeshSubsetMaterialAmbient
    0x823A864A,  // 979 shape.overrideMeshSubsetMaterialDiffuse
    0x43D8502D,  // 980 shape.overrideMeshSubsetMaterialSpecular
    0x6F663D5D,  // 981 shape.overrideMeshSubsetMaterialOpacity
    0xE59A8CE8,  // 982 shape.overrideMeshSubsetMaterialOpacityThreshold
    0xFFAE5BD6,  // 983 shape.overrideMeshSubsetMaterialEffectIntensity
    0xE9B30E73,  // 984 shape.getMeshSubsetMaterialEmissiveOverride
    0x0E27739D,  // 985 shape.getMeshSubsetMaterialAmbientOverride
    0x513C2F4B,  // 986 shape.getMeshSubsetMaterialDiffuseOverride
    0xE9223F36,  // 987 shape.getMeshSubsetMaterialSpecularOverride
    0xAE38C7C1,  // 988 shape.getMeshSubsetMaterialOpacityOverride
    0xBFF1C79D,  // 989 shape.getMeshSubsetMaterialOpacityThresholdOverride
    0xB56435E6,  // 990 shape.getMeshSubsetMaterialEffectIntensityOverride
    0x262DD68E,  // 991 shape.overrideMeshMaterialEmissive
    0xFE53D8A3,  // 992 shape.overrideMeshMaterialAmbient
    0x13E3EC1A,  // 993 shape.overrideMeshMaterialDiffuse
    0x2822D8B3,  // 994 shape.overrideMeshMaterialSpecular
    0x6AD0DB81,  // 995 shape.overrideMeshSubsetMaterialEffectMap0
    0x66711CFD,  // 996 shape.overrideMeshMaterialEffectMap0
    0x1DD7EB17,  // 997 shape.overrideMeshSubsetMaterialEffectMap1
    0x11762C6B,  // 998 shape.overrideMeshMaterialEffectMap1
    0x62249051,  // 999 shape.overrideMeshSubsetMaterialNormalMap
    0x75F8D49A,  // 1000 shape.overrideMeshMaterialNormalMap
    0xA9C63E19,  // 1001 shape.overrideMeshSubsetMaterialSpecularMap
    0xF079A2C9,  // 1002 shape.overrideMeshMaterialSpecularMap
    0xD7FAA2C0,  // 1003 shape.getMeshSubsetMaterialEffectMap0
    0xA0FD9256,  // 1004 shape.getMeshSubsetMaterialEffectMap1
    0xF5AFCDA1,  // 1005 shape.getMeshSubsetMaterialNormalMap
    0xA8A06566,  // 1006 shape.getMeshSubsetMaterialSpecularMap
    0x5E3B78F5,  // 1007 shape.getMeshSubsetMaterialEffectMap0Override
    0x49406CB6,  // 1008 shape.getMeshSubsetMaterialEffectMap1Override
    0xD8C601FC,  // 1009 shape.getMeshSubsetMaterialNormalMapOverride
    0xED346B74,  // 1010 shape.getMeshSubsetMaterialSpecularMapOverride
    0x4F8F702E,  // 1011 shape.setMeshSubsetMaterialEffectMap0AdditionalUVOffset
    0x05339E5B,  // 1012 shape.setMeshSubsetMaterialEffectMap0AdditionalUVScale
    0x88F718D5,  // 1013 shape.setMeshSubsetMaterialEffectMap0AdditionalUVRotation
    0x986DF076,  // 1014 shape.setMeshSubsetMaterialEffectMap1AdditionalUVOffset
    0xEA6128BA,  // 1015 shape.setMeshSubsetMaterialEffectMap1AdditionalUVScale
    0x172D9B4B,  // 1016 shape.setMeshSubsetMaterialEffectMap1AdditionalUVRotation
    0x87C31ADC,  // 1017 shape.getMeshSubsetMaterialEffectMap0AdditionalUVOffset
    0x9E08EC69,  // 1018 shape.getMeshSubsetMaterialEffectMap0AdditionalUVScale
    0x031ADBE0,  // 1019 shape.getMeshSubsetMaterialEffectMap0AdditionalUVRotation
    0x50219A84,  // 1020 shape.getMeshSubsetMaterialEffectMap1AdditionalUVOffset
    0x715A5A88,  // 1021 shape.getMeshSubsetMaterialEffectMap1AdditionalUVScale
    0x9CC0587E,  // 1022 shape.getMeshSubsetMaterialEffectMap1AdditionalUVRotation
    0x7CB7B19E,  // 1023 shape.playMeshSubsetMaterialEffectMap0Movie
    0x5D3244E6,  // 1024 shape.pauseMeshSubsetMaterialEffectMap0Movie
    0x6A44583D,  // 1025 shape.stopMeshSubsetMaterialEffectMap0Movie
    0x7A02AFB8,  // 1026 shape.getMeshSubsetMaterialEffectMap0MovieBufferingProgress
    0xE6AF3B35,  // 1027 shape.getMeshSubsetMaterialEffectMap0MoviePlaybackProgress
    0xFC210AB8,  // 1028 shape.getMeshSubsetMaterialEffectMap0MoviePlaybackCursor
    0xF441EE5C,  // 1029 shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor
    0xC16CD428,  // 1030 shape.getMesh
    0x343C1D88,  // 1031 shape.getMeshName
    0xB864E301,  // 1032 shape.getMeshTriangleCount
    0xE03619AB,  // 1033 shape.getMeshVertexCount
    0xFBA41AB1,  // 1034 shape.getSkeletonName
    0x64710E77,  // 1035 shape.getSkeletonJointCount
    0x730830A1,  // 1036 shape.getSkeletonJointNameAt
    0x1E3E5E7A,  // 1037 shape.createRuntimeMesh
    0x48E99139,  // 1038 shape.overrideSkeletonJointTranslation
    0xB56D73C8,  // 1039 shape.overrideSkeletonJointRotation
    0x2F462ACB,  // 1040 shape.setSkeletonJointCustomScale
    0xD5CE1DD2,  // 1041 shape.getSkeletonJointTranslation
    0xE10A75DE,  // 1042 shape.getSkeletonJointRotation
    0xEA51E0DE,  // 1043 shape.getSkeletonJointXAxis
    0xD731C96E,  // 1044 shape.getSkeletonJointYAxis
    0x9091B3BE,  // 1045 shape.getSkeletonJointZAxis
    0xBCE07B09,  // 1046 shape.getSkeletonJointParentJointName
    0x4275827E,  // 1047 shape.addSkeletonCloneModifier
    0x83CA02CA,  // 1048 shape.addCurve
    0xF57934D3,  // 1049 shape.removeCurve
    0x5494DCF0,  // 1050 shape.getCurveCount
    0xF35E3CCF,  // 1051 shape.addCurvePoint
    0xF593F078,  // 1052 shape.removeCurvePoint
    0xA3EEABE9,  // 1053 shape.getCurvePointCount
    0x66E86BB6,  // 1054 shape.getCurvePoint
    0x1256A7FA,  // 1055 shape.setCurvePoint
    0xD353A6DC,  // 1056 shape.setCurveStartColor
    0xA904B8DB,  // 1057 shape.setCurveEndColor
    0xA67ED5AA,  // 1058 shape.setCurveStartOpacity
    0x13300459,  // 1059 shape.setCurveEndOpacity
    0xF6582DC2,  // 1060 shape.getCurveStartColor
    0x9B12CAC2,  // 1061 shape.getCurveEndColor
    0x99525857,  // 1062 shape.evaluateCurve
    0xD04E6D5B,  // 1063 sound.play
    0x001987B0,  // 1064 sound.pause
    0x75CC7EFC,  // 1065 sound.resume
    0x3791A557,  // 1066 sound.stop
    0x8B6CE209,  // 1067 sound.setVolume
    0x09DC8AF5,  // 1068 sound.setPitch
    0x9EAD5A39,  // 1069 sound.isPlaying
    0xA0B9CDFB,  // 1070 sound.isPaused
    0x0B721E78,  // 1071 sound.getPlaybackProgress
    0xF1582890,  // 1072 sound.setPlaybackProgress
    0x3A8B6BA6,  // 1073 sound.getName
    0x17FF63BD,  // 1074 sound.enableSpatialization
    0x57C0033F,  // 1075 sound.isSpatializationEnabled
    0x82BB38F7,  // 1076 sound.setSpatializationRolloffFactor
    0x3DED2143,  // 1077 sound.getSpatializationRolloffFactor
    0x5F3BFE58,  // 1078 sound.setSpatializationReferenceDistance
    0x69E3EBA5,  // 1079 sound.getSpatializationReferenceDistance
    0x397C75D3,  // 1080 string.isEmpty
    0xF277D74C,  // 1081 string.getLength
    0xC30CA696,  // 1082 string.getByte
    0x1ACF4AE2,  // 1083 string.format
    0x54311D6C,  // 1084 string.replace
    0xCC105E2B,  // 1085 string.contains
    0xC0E954E5,  // 1086 string.findFirst
    0x0CDF15A4,  // 1087 string.explode
    0x1AE8FEDA,  // 1088 string.lower
    0x7A2D5A65,  // 1089 string.upper
    0x52D2F39B,  // 1090 string.toNumber
    0x815A7CC1,  // 1091 string.getSubString
    0xBBD956A7,  // 1092 string.crc32
    0xEDCC7466,  // 1093 string.md5
    0x40EBA636,  // 1094 string.sha1
    0xF2DBA83E,  // 1095 string.reverse
    0xE5653174,  // 1096 string.compare
    0x48180652,  // 1097 string.encodeHTML
    0x258FF3B1,  // 1098 string.decodeHTML
    0x90F9CEFE,  // 1099 string.encodeURL
    0xDAE8C6EB,  // 1100 string.decodeURL
    0xC8666E96,  // 1101 system.getOSType
    0xBA20DCAE,  // 1102 system.getOSVersion
    0x9EFA81A1,  // 1103 system.getOSVersionString
    0xE7DD505F,  // 1104 system.getOSLanguage
    0xDBA03E17,  // 1105 system.getGPUModelDescription
    0x9591A1EC,  // 1106 system.getGPUDriverDescription
    0x328022C5,  // 1107 system.getGPUCapability
    0x2A0E9398,  // 1108 system.getDeviceUniqueIdentifier
    0x1CD48DEF,  // 1109 system.getDeviceModel
    0x7E6FC4B6,  // 1110 system.getDeviceName
    0xC477E7EB,  // 1111 system.getSupportedScreenResolutionCount
    0x1957685B,  // 1112 system.getSupportedScreenResolutionAt
    0x6C65CA69,  // 1113 system.getCurrentScreenResolution
    0x61C8A4A4,  // 1114 system.getClientType
    0x31A31F76,  // 1115 system.setWakeLock
    0x0E543729,  // 1116 system.getClipboardText
    0x3C424530,  // 1117 system.setClipboardText
    0x316B9B7B,  // 1118 system.getYear
    0xF156F455,  // 1119 system.getMonth
    0x01D12405,  // 1120 system.getDayOfMonth
    0x59F0951C,  // 1121 system.getDayOfWeek
    0x396F187F,  // 1122 system.getTimeOfDay
    0x4FA034C9,  // 1123 system.areLocationUpdatesSupported
    0x19884E67,  // 1124 system.areLocationUpdatesEnabled
    0x3EDFF11B,  // 1125 system.enableLocationUpdates
    0x82DD0410,  // 1126 system.getLastKnownLocation
    0x277922C8,  // 1127 system.areHeadingUpdatesSupported
    0x675789E1,  // 1128 system.areHeadingUpdatesEnabled
    0x87FC44F1,  // 1129 system.enableHeadingUpdates
    0x97342BEF,  // 1130 system.getLastKnownHeading
    0x45BE187F,  // 1131 system.getLastKnownTrueHeading
    0xEA5937DC,  // 1132 system.hasPersistentStorageManager
    0xE9B36754,  // 1133 system.openPersistentStorageManager
    0x7082A515,  // 1134 system.openURL
    0xCECC60A9,  // 1135 system.getHomeDirectory
    0x5C74131C,  // 1136 system.getDocumentsDirectory
    0x5CC7F035,  // 1137 system.getPicturesDirectory
    0x55BA53BF,  // 1138 system.findFiles
    0xBA82C3C6,  // 1139 system.findDirectories
    0xA34350E4,  // 1140 system.install
    0x81662D5C,  // 1141 system.isInstalled
    0xC6EF2566,  // 1142 system.getInstallationStatus
    0x232639AB,  // 1143 system.launch
    0x03199CFB,  // 1144 table.isEmpty
    0x9369F1BA,  // 1145 table.getSize
    0xC0B84380,  // 1146 table.getAt
    0x2E727C70,  // 1147 table.getLast
    0x14C69556,  // 1148 table.getFirst
    0x55D872C2,  // 1149 table.setAt
    0xA4452ED8,  // 1150 table.empty
    0x277C3E7A,  // 1151 table.add
    0x34F61272,  // 1152 table.removeAt
    0x14946A63,  // 1153 table.removeLast
    0x9042329E,  // 1154 table.removeFirst
    0xF6CA4EAF,  // 1155 table.insertAt
    0xF99F9338,  // 1156 table.contains
    0x51378970,  // 1157 table.shuffle
    0xC8BE4116,  // 1158 table.reverse
    0xABF70CD5,  // 1159 table.swap
    0x7D293A23,  // 1160 table.reserve
    0x8B1A19FD,  // 1161 table.getRangeAt
    0xA55F386F,  // 1162 table.setRangeAt
    0x6EDCA4E9,  // 1163 user.getSceneName
    0xBA3676D2,  // 1164 user.isLocal
    0xC086CF04,  // 1165 user.getID
    0xDAE68E69,  // 1166 user.sendEvent
    0x777451F1,  // 1167 user.postEvent
    0xB9B1C393,  // 1168 user.setLocalSoundSourceObject
    0x1A1BAE06,  // 1169 user.getLocalSoundSourceObject
    0x8B532DBA,  // 1170 user.setLocalSoundSourceRolloffFactor
    0xE7805979,  // 1171 user.getLocalSoundSourceRolloffFactor
    0xC3D3DE63,  // 1172 user.setLocalSoundSourceReferenceDistance
    0x1AC2E4A8,  // 1173 user.getLocalSoundSourceReferenceDistance
    0xFCD1E590,  // 1174 video.getCaptureDeviceCount
    0x4DFEE791,  // 1175 video.getCaptureDeviceNameAt
    0xE20C3E55,  // 1176 video.setActiveCaptureDevice
    0x321FB1D2,  // 1177 video.startCaptureToPixelMap
    0x982D4324,  // 1178 video.stopCapture
    0x2169AB3A,  // 1179 video.getCaptureWidth
    0x983D720A,  // 1180 video.getCaptureHeight
    0x974E67DF,  // 1181 video.getCaptureHorizontalFlip
    0xEF775116,  // 1182 video.setCaptureWidth
    0xAA2B0013,  // 1183 video.setCaptureHeight
    0xB494DF24,  // 1184 video.setCaptureRate
    0x812386BD,  // 1185 video.setCaptureHorizontalFlip
    0x4643DD42,  // 1186 xml.getRootElement
    0xF785EA0F,  // 1187 xml.getElementName
    0x889B5978,  // 1188 xml.setElementName
    0x64024604,  // 1189 xml.getElementValue
    0xAA1CBC28,  // 1190 xml.setElementValue
    0x112C48A1,  // 1191 xml.getElementChildCount
    0xF2DA83CE,  // 1192 xml.getElementChildAt
    0x97A8FFBB,  // 1193 xml.getElementAttributeCount
    0xE445C944,  // 1194 xml.getElementAttributeAt
    0x99560BDD,  // 1195 xml.getElementAttributeWithName
    0x1B2E25FD,  // 1196 xml.getElementParent
    0xF485442C,  // 1197 xml.getElementFirstChild
    0x218B932D,  // 1198 xml.getElementNextSibling
    0x2F1F047A,  // 1199 xml.getElementFirstChildWithName
    0xF6CEA876,  // 1200 xml.getElementNextSiblingWithName
    0xAA0C8221,  // 1201 xml.appendElementChild
    0x85FFD028,  // 1202 xml.insertElementChildAt
    0x5369F43E,  // 1203 xml.appendElementChildElement
    0x9B6C429B,  // 1204 xml.insertElementChildElementAt
    0xD1B6E2B1,  // 1205 xml.removeElementChildAt
    0x8DC98CA4,  // 1206 xml.removeElementChild
    0x36F437F3,  // 1207 xml.appendElementAttribute
    0xF5238D40,  // 1208 xml.removeElementAttributeAt
    0xF56ACA90,  // 1209 xml.removeElementAttribute
    0xEA6685FC,  // 1210 xml.getAttributeName
    0xD870F7E5,  // 1211 xml.setAttributeName
    0x40AB06CD,  // 1212 xml.getAttributeValue
    0x24F2B87F,  // 1213 xml.setAttributeValue
    0x39C94807,  // 1214 xml.empty
    0x3E0FE2CF,  // 1215 xml.toString
    0x70D242AE,  // 1216 xml.createFromString
    0x7706C3FC,  // 1217 xml.send
    0xAFCB6101,  // 1218 xml.receive
    0xC4DF7AE8,  // 1219 xml.getSendStatus
    0x7ADC7EFA,  // 1220 xml.getReceiveStatus
};

// Script name of each slot ("package.function").
VOXX_TABLE char const* kEngineFunctionNames[kEngineFunctionCount] = {
    "animation.setCurrentClip",
    "animation.getCurrentClip",
    "animation.setPlaybackSpeed",
    "animation.getPlaybackSpeed",
    "animation.setPlaybackLevel",
    "animation.getPlaybackLevel",
    "animation.setPlaybackKeyFrameBegin",
    "animation.getPlaybackKeyFrameBegin",
    "animation.setPlaybackKeyFrameEnd",
    "animation.getPlaybackKeyFrameEnd",
    "animation.setPlaybackMode",
    "animation.getPlaybackMode",
    "animation.setPlaybackCursor",
    "animation.getPlaybackCursor",
    "animation.matchPlaybackCursor",
    "animation.setSkeletonScale",
    "animation.getSkeletonScale",
    "animation.setObjectChannel",
    "animation.getClipKeyFrameRangeMin",
    "animation.getClipKeyFrameRangeMax",
    "animation.getClipName",
    "animation.setPlaybackIgnoreNotAnimatedChannels",
    "animation.getPlaybackIgnoreNotAnimatedChannels",
    "animation.setPlaybackIgnoreIfCursorOutOfRange",
    "animation.getPlaybackIgnoreIfCursorOutOfRange",
    "application.getName",
    "application.getPackDirectory",
    "application.getUserCount",
    "application.getUserAt",
    "application.getUser",
    "application.getCurrentUser",
    "application.getCurrentUserScene",
    "application.getCurrentUserSceneName",
    "application.setCurrentUserScene",
    "application.getCurrentUserSceneTaggedObject",
    "application.playOverlayExternalMovie",
    "application.playOverlayMovie",
    "application.stopOverlayMovie",
    "application.isOverlayMoviePlaying",
    "application.startCurrentUserScenePreloading",
    "application.getCurrentUserScenePreloadingStatus",
    "application.forceModelToStayLoaded",
    "application.forceResourceToStayLoaded",
    "application.getCurrentUserMainCamera",
    "application.getCurrentUserActiveCamera",
    "application.setCurrentUserActiveCamera",
    "application.resetCurrentUserActiveCamera",
    "application.getCurrentUserViewportAspectRatio",
    "application.getCurrentUserViewportWidth",
    "application.getCurrentUserViewportHeight",
    "application.saveCurrentUserViewportToTexture",
    "application.getCurrentUserEnvironmentVariableCount",
    "application.getCurrentUserEnvironmentVariableNameAt",
    "application.setCurrentUserEnvironmentVariable",
    "application.getCurrentUserEnvironmentVariable",
    "application.unsetCurrentUserEnvironmentVariable",
    "application.clearCurrentUserEnvironment",
    "application.saveCurrentUserEnvironment",
    "application.setCurrentUserEnvironmentName",
    "application.setCurrentUserEnvironmentTitle",
    "application.setCurrentUserEnvironmentDescription",
    "application.loadCurrentUserEnvironment",
    "application.getCurrentUserEnvironmentVariableStatus",
    "application.saveCurrentUserEnvironmentVariable",
    "application.loadCurrentUserEnvironmentVariable",
    "application.setCurrentUserEnvironmentURL",
    "application.getCurrentUserEnvironmentURL",
    "application.checkCurrentUserEnvironmentLocalStorageDevice",
    "application.checkCurrentUserEnvironmentLocalStorageSpace",
    "application.checkCurrentUserEnvironmentLocalStorageWriteAccess",
    "application.checkCurrentUserEnvironmentLocalStorageExistence",
    "application.checkCurrentUserEnvironmentLocalStorageValidity",
    "application.getLastFrameTime",
    "application.getAverageFrameTime",
    "application.setMinFrameTime",
    "application.setMaxFrameTime",
    "application.getTotalFrameTime",
    "application.resetTotalFrameTime",
    "application.resetAverageFrameTime",
    "application.setFrameTimeFactor",
    "application.getFrameTimeFactor",
    "application.setOption",
    "application.getOption",
    "application.restart",
    "application.quit",
    "application.reservedSlot85",
    "cache.addFile",
    "cache.addStreamFile",
    "cache.getFileStatus",
    "cache.pauseFileReceiving",
    "cache.resumeFileReceiving",
    "cache.cancelFileReceiving",
    "cache.sendFile",
    "cache.getFileSendStatus",
    "cache.removeFile",
    "cache.getFileProperty",
    "cache.getFileContentAsString",
    "cache.copyFileContentToBuffer",
    "cache.empty",
    "camera.setFieldOfView",
    "camera.getFieldOfView",
    "camera.setMinViewDistance",
    "camera.getMinViewDistance",
    "camera.setMaxViewDistance",
    "camera.getMaxViewDistance",
    "camera.projectPoint",
    "camera.unprojectPoint",
    "camera.isPointInFrustum",
    "camera.isSphereInFrustum",
    "camera.setAspectRatioScale",
    "camera.getAspectRatioScale",
    "camera.setMotionBlurFactor",
    "camera.getMotionBlurFactor",
    "camera.setVelocityBlurFactor",
    "camera.getVelocityBlurFactor",
    "camera.setDepthBlurFactor",
    "camera.getDepthBlurFactor",
    "camera.setDepthBlurFocusRangeMin",
    "camera.getDepthBlurFocusRangeMin",
    "camera.setDepthBlurFocusRangeMax",
    "camera.getDepthBlurFocusRangeMax",
    "camera.setDistortionFactor",
    "camera.getDistortionFactor",
    "camera.setDistortionAmplitude",
    "camera.getDistortionAmplitude",
    "camera.setDistortionFrequency",
    "camera.getDistortionFrequency",
    "camera.setDistortionTiling",
    "camera.getDistortionTiling",
    "debug.drawLine",
    "debug.getTotalMemoryUsed",
    "dynamics.getBodyType",
    "dynamics.createSphereBody",
    "dynamics.createBoxBody",
    "dynamics.createCapsuleBody",
    "dynamics.createCompositeBody",
    "dynamics.addCompositeBodySphereGeometry",
    "dynamics.addCompositeBodyBoxGeometry",
    "dynamics.addCompositeBodyCapsuleGeometry",
    "dynamics.finalizeCompositeBody",
    "dynamics.destroyBody",
    "dynamics.setOffset",
    "dynamics.getOffset",
    "dynamics.setMass",
    "dynamics.getMass",
    "dynamics.setFriction",
    "dynamics.getFriction",
    "dynamics.setBounce",
    "dynamics.getBounce",
    "dynamics.setBounceThreshold",
    "dynamics.getBounceThreshold",
    "dynamics.setLinearDamping",
    "dynamics.setLinearDampingEx",
    "dynamics.getLinearDamping",
    "dynamics.setAngularDamping",
    "dynamics.setAngularDampingEx",
    "dynamics.getAngularDamping",
    "dynamics.addForce",
    "dynamics.addTorque",
    "dynamics.addLinearImpulse",
    "dynamics.addAngularImpulse",
    "dynamics.getAngularVelocity",
    "dynamics.setAngularVelocity",
    "dynamics.setAngularSpeedLimit",
    "dynamics.getLinearVelocity",
    "dynamics.setLinearVelocity",
    "dynamics.getLinearSpeed",
    "dynamics.setLinearSpeedLimit",
    "dynamics.setGuardBox",
    "dynamics.enableDynamics",
    "dynamics.enableCollisions",
    "dynamics.enableRotations",
    "dynamics.enableGuardBox",
    "dynamics.enableGravity",
    "dynamics.enableAutoIdle",
    "dynamics.setAutoIdleLinearThreshold",
    "dynamics.setAutoIdleAngularThreshold",
    "dynamics.setAutoIdleTime",
    "dynamics.setIdle",
    "dynamics.isIdle",
    "dynamics.getLastCollisionTime",
    "dynamics.getLastCollisionContactCount",
    "dynamics.getLastCollisionContactPositionAt",
    "dynamics.getLastCollisionContactNormalAt",
    "dynamics.createBallJoint",
    "dynamics.createSliderJoint",
    "dynamics.createHingeJoint",
    "dynamics.createHinge2Joint",
    "dynamics.createUniversalJoint",
    "dynamics.destroyJoint",
    "dynamics.setBallJointAnchor",
    "dynamics.setSliderJointAxis",
    "dynamics.setHingeJointAnchor",
    "dynamics.setHingeJointAxis",
    "dynamics.setHingeJointAxisAngleLimitMin",
    "dynamics.setHingeJointAxisAngleLimitMax",
    "dynamics.setHingeJointAxisAngleLimitERP",
    "dynamics.setHingeJointAxisAngleLimitCFM",
    "dynamics.setHinge2JointAnchor",
    "dynamics.setHinge2JointAxis1",
    "dynamics.setHinge2JointAxis2",
    "dynamics.setHinge2JointAxis1AngleLimitMin",
    "dynamics.setHinge2JointAxis1AngleLimitMax",
    "dynamics.setHinge2JointAxis1AngleLimitERP",
    "dynamics.setHinge2JointAxis1AngleLimitCFM",
    "dynamics.setHinge2JointAxis2MotorSpeedLimit",
    "dynamics.setHinge2JointAxis2MotorAcceleration",
    "dynamics.setHinge2JointAxis1SuspensionERP",
    "dynamics.setHinge2JointAxis1SuspensionCFM",
    "dynamics.setUniversalJointAnchor",
    "dynamics.setUniversalJointAxis1",
    "dynamics.setUniversalJointAxis2",
    "dynamics.setUniversalJointAxis1AngleLimitMin",
    "dynamics.setUniversalJointAxis1AngleLimitMax",
    "dynamics.setUniversalJointAxis1AngleLimitERP",
    "dynamics.setUniversalJointAxis1AngleLimitCFM",
    "dynamics.setUniversalJointAxis2AngleLimitMin",
    "dynamics.setUniversalJointAxis2AngleLimitMax",
    "dynamics.setUniversalJointAxis2AngleLimitERP",
    "dynamics.setUniversalJointAxis2AngleLimitCFM",
    "group.getSubObjectCount",
    "group.getSubObjectAt",
    "hashtable.isEmpty",
    "hashtable.getSize",
    "hashtable.get",
    "hashtable.getIndex",
    "hashtable.getAt",
    "hashtable.getKeyAt",
    "hashtable.set",
    "hashtable.empty",
    "hashtable.add",
    "hashtable.remove",
    "hashtable.contains",
    "hud.checkValidity",
    "hud.newTemplateInstance",
    "hud.destroyTemplateInstance",
    "hud.newComponent",
    "hud.newAction",
    "hud.newTimer",
    "hud.destroyComponent",
    "hud.destroyAction",
    "hud.destroyTimer",
    "hud.getComponentCount",
    "hud.getActionCount",
    "hud.getTimerCount",
    "hud.getComponentAt",
    "hud.getActionAt",
    "hud.getTimerAt",
    "hud.setInitialAction",
    "hud.setDefaultFont",
    "hud.getDefaultFontName",
    "hud.setDefaultTextShadowColor",
    "hud.getDefaultTextShadowColor",
    "hud.getComponent",
    "hud.getAction",
    "hud.setFocus",
    "hud.setSoundBank",
    "hud.getSoundBankName",
    "hud.playSound",
    "hud.pauseSound",
    "hud.resumeSound",
    "hud.stopSound",
    "hud.stopAllSounds",
    "hud.setSoundVolume",
    "hud.getSoundPlaybackProgress",
    "hud.isSoundPlaying",
    "hud.isSoundPaused",
    "hud.setCursorVisible",
    "hud.setCursorPosition",
    "hud.getCursorPosition",
    "hud.forceCursorShape",
    "hud.getComponentType",
    "hud.setComponentZOrder",
    "hud.getComponentZOrder",
    "hud.setComponentContainer",
    "hud.getComponentContainer",
    "hud.setComponentOrigin",
    "hud.getComponentOrigin",
    "hud.setComponentOffscreenOutput",
    "hud.setComponentPosition",
    "hud.getComponentPosition",
    "hud.setComponentSize",
    "hud.getComponentSize",
    "hud.setComponentRotation",
    "hud.getComponentRotation",
    "hud.setComponentOpacity",
    "hud.getComponentOpacity",
    "hud.setComponentVisible",
    "hud.setComponentActive",
    "hud.setComponentBackgroundImage",
    "hud.getComponentBackgroundImageName",
    "hud.setComponentBackgroundColor",
    "hud.getComponentBackgroundColor",
    "hud.setComponentForegroundColor",
    "hud.getComponentForegroundColor",
    "hud.setComponentBorderColor",
    "hud.getComponentBorderColor",
    "hud.setComponentFillMode",
    "hud.getComponentFillMode",
    "hud.setComponentBlendMode",
    "hud.getComponentBlendMode",
    "hud.setComponentShapeType",
    "hud.getComponentShapeType",
    "hud.setComponentShapeRoundRectangleCornerRadius",
    "hud.getComponentShapeRoundRectangleCornerRadius",
    "hud.setComponentOpacityWaveModifier",
    "hud.setComponentAspectInvariant",
    "hud.setComponentIgnoredByMouse",
    "hud.setComponentAdjustedToNearestPixels",
    "hud.addComponentEventHandler",
    "hud.getComponentScreenSpaceCenter",
    "hud.getComponentScreenSpaceBottomLeftCorner",
    "hud.getComponentScreenSpaceTopLeftCorner",
    "hud.getComponentScreenSpaceBottomRightCorner",
    "hud.getComponentScreenSpaceTopRightCorner",
    "hud.matchComponentScreenSpaceCenter",
    "hud.matchComponentScreenSpaceBottomLeftCorner",
    "hud.matchComponentScreenSpaceTopLeftCorner",
    "hud.matchComponentScreenSpaceBottomRightCorner",
    "hud.matchComponentScreenSpaceTopRightCorner",
    "hud.setComponentBackgroundImageUVOffset",
    "hud.getComponentBackgroundImageUVOffset",
    "hud.setComponentBackgroundImageUVScale",
    "hud.getComponentBackgroundImageUVScale",
    "hud.setComponentBackgroundImageAddressingMode",
    "hud.getComponentBackgroundImageAddressingMode",
    "hud.isComponentVisible",
    "hud.isComponentActive",
    "hud.getComponentTag",
    "hud.setLabelText",
    "hud.getLabelText",
    "hud.setLabelTextHeight",
    "hud.getLabelTextHeight",
    "hud.setLabelTextLetterSpacing",
    "hud.getLabelTextLetterSpacing",
    "hud.setLabelTextLineSpacing",
    "hud.getLabelTextLineSpacing",
    "hud.setLabelTextAlignment",
    "hud.getLabelTextAlignment",
    "hud.setLabelTextCase",
    "hud.getLabelTextCase",
    "hud.setLabelTextEncoding",
    "hud.getLabelTextEncoding",
    "hud.setLabelTextDirection",
    "hud.getLabelTextDirection",
    "hud.setLabelFont",
    "hud.getLabelFontName",
    "hud.enableLabelTextAntialiasing",
    "hud.isLabelTextAntialiasingEnabled",
    "hud.getLabelTextTotalLineCount",
    "hud.setEditText",
    "hud.getEditText",
    "hud.setEditTextHeight",
    "hud.getEditTextHeight",
    "hud.setEditTextLetterSpacing",
    "hud.getEditTextLetterSpacing",
    "hud.setEditTextLineSpacing",
    "hud.getEditTextLineSpacing",
    "hud.setEditTextAlignment",
    "hud.getEditTextAlignment",
    "hud.setEditTextCase",
    "hud.getEditTextCase",
    "hud.setEditTextEncoding",
    "hud.getEditTextEncoding",
    "hud.setEditTextDirection",
    "hud.getEditTextDirection",
    "hud.setEditTextMaxLength",
    "hud.getEditTextMaxLength",
    "hud.setEditFont",
    "hud.getEditFontName",
    "hud.setEditOnChangedAction",
    "hud.setEditSecure",
    "hud.isEditSecure",
    "hud.enableEditTextAntialiasing",
    "hud.isEditTextAntialiasingEnabled",
    "hud.getEditTextTotalLineCount",
    "hud.setCheckText",
    "hud.getCheckText",
    "hud.setCheckTextHeight",
    "hud.getCheckTextHeight",
    "hud.setCheckTextLetterSpacing",
    "hud.getCheckTextLetterSpacing",
    "hud.setCheckTextLineSpacing",
    "hud.getCheckTextLineSpacing",
    "hud.setCheckTextAlignment",
    "hud.getCheckTextAlignment",
    "hud.setCheckTextCase",
    "hud.getCheckTextCase",
    "hud.setCheckTextEncoding",
    "hud.getCheckTextEncoding",
    "hud.setCheckTextDirection",
    "hud.getCheckTextDirection",
    "hud.setCheckIcons",
    "hud.setCheckFont",
    "hud.getCheckFontName",
    "hud.setCheckOnCheckedAction",
    "hud.setCheckOnUncheckedAction",
    "hud.getCheckState",
    "hud.setCheckState",
    "hud.enableCheckTextAntialiasing",
    "hud.isCheckTextAntialiasingEnabled",
    "hud.getCheckTextTotalLineCount",
    "hud.setButtonText",
    "hud.getButtonText",
    "hud.setButtonTextHeight",
    "hud.getButtonTextHeight",
    "hud.setButtonTextLetterSpacing",
    "hud.getButtonTextLetterSpacing",
    "hud.setButtonTextLineSpacing",
    "hud.getButtonTextLineSpacing",
    "hud.setButtonTextAlignment",
    "hud.getButtonTextAlignment",
    "hud.setButtonTextCase",
    "hud.getButtonTextCase",
    "hud.setButtonTextEncoding",
    "hud.getButtonTextEncoding",
    "hud.setButtonTextDirection",
    "hud.getButtonTextDirection",
    "hud.setButtonFont",
    "hud.getButtonFontName",
    "hud.setButtonOnClickAction",
    "hud.setButtonOnClickedAction",
    "hud.enableButtonTextAntialiasing",
    "hud.isButtonTextAntialiasingEnabled",
    "hud.getButtonTextTotalLineCount",
    "hud.setMovieClip",
    "hud.setMovieExternalClip",
    "hud.getMovieBufferingProgress",
    "hud.getMoviePlaybackProgress",
    "hud.getMoviePlaybackCursor",
    "hud.setMovieTransparentColor",
    "hud.playMovie",
    "hud.pauseMovie",
    "hud.stopMovie",
    "hud.setRenderMap",
    "hud.getRenderMapName",
    "hud.setPixelMap",
    "hud.getPixelMapName",
    "hud.getPixelMap",
    "hud.setProgressValue",
    "hud.getProgressValue",
    "hud.setProgressType",
    "hud.getProgressType",
    "hud.getListItemCount",
    "hud.addListItem",
    "hud.removeListItemAt",
    "hud.selectListItemAt",
    "hud.removeListAllItems",
    "hud.selectListAllItems",
    "hud.getListItemTextAt",
    "hud.setListItemTextAt",
    "hud.setListItemIconAt",
    "hud.setListItemsHeight",
    "hud.getListItemsHeight",
    "hud.setListItemsBackgroundImage",
    "hud.getListItemsBackgroundImageName",
    "hud.setListItemsBackgroundColor",
    "hud.setListItemsBackgroundColorOdd",
    "hud.getListItemsBackgroundColorOdd",
    "hud.setListItemsBackgroundColorEven",
    "hud.getListItemsBackgroundColorEven",
    "hud.setListItemsBackgroundImageSelected",
    "hud.getListItemsBackgroundImageSelectedName",
    "hud.setListItemsBackgroundColorSelected",
    "hud.getListItemsBackgroundColorSelected",
    "hud.setListItemsForegroundColorSelected",
    "hud.getListItemsForegroundColorSelected",
    "hud.setListTextLeftMargin",
    "hud.getListTextLeftMargin",
    "hud.setListTextRightMargin",
    "hud.getListTextRightMargin",
    "hud.setListTextHeight",
    "hud.getListTextHeight",
    "hud.setListTextLetterSpacing",
    "hud.getListTextLetterSpacing",
    "hud.setListTextLineSpacing",
    "hud.getListTextLineSpacing",
    "hud.setListTextFont",
    "hud.getListTextFontName",
    "hud.setListTextCase",
    "hud.getListTextCase",
    "hud.setListTextEncoding",
    "hud.getListTextEncoding",
    "hud.setListTextDirection",
    "hud.getListTextDirection",
    "hud.enableListTextAntialiasing",
    "hud.isListTextAntialiasingEnabled",
    "hud.getListColumnCount",
    "hud.addListColumn",
    "hud.setListColumnTextAlignmentAt",
    "hud.setListColumnWidthAt",
    "hud.enableListSelection",
    "hud.enableListSingleSelection",
    "hud.enableListSingleSelectionToggling",
    "hud.enableListSmoothScrolling",
    "hud.enableListFingerScrolling",
    "hud.enableListMouseWheelHandling",
    "hud.getListSelectedItemCount",
    "hud.getListSelectedItemAt",
    "hud.setListVerticalScrollPos",
    "hud.getListVerticalScrollPos",
    "hud.setListVerticalScrollBarWidth",
    "hud.setListVerticalScrollBarArrowHeight",
    "hud.setListScrollBarBackgroundColor",
    "hud.setListScrollBarForegroundColor",
    "hud.setListScrollBarArrowColor",
    "hud.setListScrollBarBackgroundImages",
    "hud.setListScrollBarForegroundImages",
    "hud.setListScrollBarArrowImages",
    "hud.setListOnSelectionChangedAction",
    "hud.setSliderType",
    "hud.getSliderType",
    "hud.setSliderRange",
    "hud.getSliderRange",
    "hud.setSliderValue",
    "hud.getSliderValue",
    "hud.setSliderThumbImage",
    "hud.setSliderOnChangedAction",
    "hud.beginActionCommand",
    "hud.pushActionCommandArgument",
    "hud.pushActionCommandRuntimeArgument",
    "hud.endActionCommand",
    "hud.setTimerOnTickAction",
    "hud.setTimerTickTime",
    "hud.callAction",
    "hud.stopAction",
    "hud.pauseAction",
    "hud.resumeAction",
    "hud.stopAllActions",
    "hud.pauseAllActions",
    "hud.resumeAllActions",
    "hud.isActionRunning",
    "hud.isActionPaused",
    "hud.getUnderCursorComponent",
    "hud.getUnderCursorListItem",
    "hud.getFocusedComponent",
    "hud.enterModalMode",
    "hud.leaveModalMode",
    "hud.getComponentAtPoint",
    "input.setJoypadVibrationsMagnitude",
    "input.getJoypadType",
    "input.enableJoypadMotionSensors",
    "input.enableJoypadIRMotionSensors",
    "input.enableMultiTouch",
    "input.enableVirtualMouse",
    "input.setVirtualMousePosition",
    "input.setVirtualMouseButtonDown",
    "light.getType",
    "light.isDynamic",
    "light.isActive",
    "light.setActive",
    "light.setColor",
    "light.getColor",
    "log.message",
    "log.warning",
    "log.error",
    "math.clamp",
    "math.interpolate",
    "math.sin",
    "math.cos",
    "math.tan",
    "math.asin",
    "math.acos",
    "math.atan",
    "math.atan2",
    "math.min",
    "math.max",
    "math.sqrt",
    "math.resetRandomSeed",
    "math.random",
    "math.gaussianRandom",
    "math.pow",
    "math.floor",
    "math.trunc",
    "math.roundToNearestInteger",
    "math.roundToNearestPowerOfTwo",
    "math.ceil",
    "math.abs",
    "math.mod",
    "math.log",
    "math.log10",
    "math.evaluateBSpline",
    "math.evaluateBezier",
    "math.evaluateCatmullRom",
    "math.computeRayPlaneIntersection",
    "math.computeRaySphereIntersection",
    "math.computeRayAABoxIntersection",
    "math.vectorAdd",
    "math.vectorSubtract",
    "math.vectorDotProduct",
    "math.vectorCrossProduct",
    "math.vectorNormalize",
    "math.vectorLength",
    "math.vectorScale",
    "math.vectorInterpolate",
    "math.vectorReflect",
    "math.vectorSetLength",
    "mesh.getSubsetCount",
    "mesh.getSubsetVertexCount",
    "mesh.getSubsetIndexCount",
    "mesh.getSubsetLODCount",
    "mesh.addSubset",
    "mesh.removeSubset",
    "mesh.createSubsetVertexBuffer",
    "mesh.destroySubsetVertexBuffer",
    "mesh.lockSubsetVertexBuffer",
    "mesh.unlockSubsetVertexBuffer",
    "mesh.lockSubsetIndexBuffer",
    "mesh.unlockSubsetIndexBuffer",
    "mesh.setSubsetVertexPosition",
    "mesh.getSubsetVertexPosition",
    "mesh.setSubsetVertexNormal",
    "mesh.getSubsetVertexNormal",
    "mesh.setSubsetVertexTexCoord",
    "mesh.getSubsetVertexTexCoord",
    "mesh.setSubsetIndexValue",
    "mesh.getSubsetIndexValue",
    "mesh.getResourceHandle",
    "mesh.setSubsetVertexBufferDynamic",
    "mesh.isSubsetVertexBufferDynamic",
    "mesh.setSubsetIndexBufferDynamic",
    "mesh.isSubsetIndexBufferDynamic",
    "mesh.computeSubsetVertexNormals",
    "mesh.computeSubsetVertexTangents",
    "mesh.updateBoundingVolumes",
    "microphone.setRate",
    "microphone.enable",
    "microphone.getActivityLevel",
    "microphone.enableSpectrumAnalyzer",
    "microphone.setSpectrumWidth",
    "microphone.getSpectrumWidth",
    "microphone.getSpectrumLevels",
    "microphone.setRecordingQuality",
    "microphone.startRecordingAsMusic",
    "microphone.stopRecording",
    "microphone.startDiffusion",
    "microphone.stopDiffusion",
    "microphone.addUserToDiffusionList",
    "microphone.removeUserFromDiffusionList",
    "microphone.isUserInDiffusionList",
    "microphone.emptyDiffusionList",
    "microphone.getDiffusionListUserCount",
    "microphone.getDiffusionListUserIDAt",
    "music.play",
    "music.stop",
    "music.setVolume",
    "music.getPlaybackProgress",
    "music.playAdditional",
    "navigation.setTargetNode",
    "navigation.setAcceleration",
    "navigation.getAcceleration",
    "navigation.setSpeedLimit",
    "navigation.getSpeedLimit",
    "navigation.setHeightOffset",
    "navigation.getHeightOffset",
    "navigation.getNode",
    "navigation.getTargetNode",
    "navigation.getTargetNodeDistance",
    "navigation.getSpeed",
    "navigation.getVelocity",
    "navigation.setRandomTargetNode",
    "navigation.setNearestTargetNode",
    "navigation.setNearestNode",
    "navigation.setPathMaxLength",
    "navigation.getPathMaxLength",
    "navigation.getPathNodeCount",
    "navigation.enableNodesInBox",
    "navigation.enableNode",
    "navigation.getNodeTranslation",
    "navigation.isNodeOnBorder",
    "navigation.isNodeEnabled",
    "network.authenticate",
    "network.disconnect",
    "network.getStatus",
    "network.getServerCount",
    "network.getServerNameAt",
    "network.setCurrentServer",
    "network.getCurrentServer",
    "network.createServer",
    "network.searchForServers",
    "object.getHashCode",
    "object.isEqualTo",
    "object.isKindOf",
    "object.hasController",
    "object.getScene",
    "object.getParent",
    "object.setParent",
    "object.getModelName",
    "object.enableDistanceClipping",
    "object.setDistanceClippingThresholds",
    "object.setDistanceClippingFadeTime",
    "object.setCanBeReflected",
    "object.setCanBeRefracted",
    "object.canBeReflected",
    "object.canBeRefracted",
    "object.sendEvent",
    "object.postEvent",
    "object.setTransformOption",
    "object.getTransformOption",
    "object.getTranslation",
    "object.getRotation",
    "object.getScale",
    "object.getDirection",
    "object.getXAxis",
    "object.getYAxis",
    "object.getZAxis",
    "object.resetTranslation",
    "object.matchTranslation",
    "object.setTranslation",
    "object.translate",
    "object.translateTo",
    "object.resetRotation",
    "object.matchRotation",
    "object.setRotation",
    "object.setRotationYPR",
    "object.setRotationAxisAngle",
    "object.rotate",
    "object.rotateYPR",
    "object.rotateAxisAngle",
    "object.rotateTo",
    "object.rotateToYPR",
    "object.rotateToAxisAngle",
    "object.rotateAround",
    "object.lookAt",
    "object.lookAtWithUp",
    "object.setUniformScale",
    "object.setScale",
    "object.isActive",
    "object.setVisible",
    "object.isVisible",
    "object.getDistanceToObject",
    "object.getBoundingSphereRadius",
    "object.getBoundingSphereCenter",
    "object.getBoundingBoxMin",
    "object.getBoundingBoxMax",
    "object.addAIModel",
    "object.removeAIModel",
    "object.getAIModelCount",
    "object.getAIModelNameAt",
    "object.hasAIModel",
    "object.hasAIEventHandler",
    "object.getAIVariable",
    "object.getAIState",
    "object.setSoundBank",
    "object.setAnimBank",
    "object.transformVector",
    "object.transformPoint",
    "pixelmap.getResourceHandle",
    "pixelmap.getWidth",
    "pixelmap.getHeight",
    "pixelmap.lock",
    "pixelmap.unlock",
    "pixelmap.setPixel",
    "pixelmap.getPixel",
    "pixelmap.setPixels",
    "pixelmap.getPixels",
    "pixelmap.createBrushFromTexture",
    "pixelmap.createBrushFromRectangle",
    "pixelmap.destroyBrush",
    "pixelmap.getBrushCount",
    "pixelmap.getBrushOrigin",
    "pixelmap.setBrushOrigin",
    "pixelmap.getBrushWidth",
    "pixelmap.getBrushHeight",
    "pixelmap.setPenColor",
    "pixelmap.setPenBrush",
    "pixelmap.setPenMode",
    "pixelmap.setFillColor",
    "pixelmap.setFillBrush",
    "pixelmap.setFillMode",
    "pixelmap.setBlendMode",
    "pixelmap.drawPoint",
    "pixelmap.drawLine",
    "pixelmap.drawRectangle",
    "pixelmap.saveToTexture",
    "projector.setColor",
    "projector.getColor",
    "projector.setOpacity",
    "projector.getOpacity",
    "projector.setFieldOfView",
    "projector.getFieldOfView",
    "projector.setMinClipDistance",
    "projector.getMinClipDistance",
    "projector.setMaxClipDistance",
    "projector.getMaxClipDistance",
    "projector.setMap",
    "projector.playMapMovie",
    "projector.pauseMapMovie",
    "projector.stopMapMovie",
    "scene.getName",
    "scene.getUserCount",
    "scene.getUserAt",
    "scene.sendEventToAllUsers",
    "scene.sendEventToAllObjects",
    "scene.getTaggedObjectCount",
    "scene.getTaggedObjectAt",
    "scene.getTaggedObjectTagAt",
    "scene.getTaggedObject",
    "scene.getObjectTag",
    "scene.setRuntimeObjectTag",
    "scene.createRuntimeObject",
    "scene.destroyRuntimeObject",
    "scene.combineRuntimeObjectsGroup",
    "scene.setBackgroundColor",
    "scene.getBackgroundColor",
    "scene.setBackgroundOpacity",
    "scene.getBackgroundOpacity",
    "scene.setBackgroundTexture",
    "scene.setBackgroundTextureUVOffset",
    "scene.setBackgroundTextureUVScale",
    "scene.setBackgroundTextureAddressingMode",
    "scene.setBackgroundTextureFilteringMode",
    "scene.setSkyBoxColor",
    "scene.getSkyBoxColor",
    "scene.setSkyBoxFaceMap",
    "scene.setAmbientColor",
    "scene.getAmbientColor",
    "scene.setShadowAmbientColor",
    "scene.getShadowAmbientColor",
    "scene.setFogDensity",
    "scene.getFogDensity",
    "scene.setFogColor",
    "scene.getFogColor",
    "scene.createOcean",
    "scene.destroyOcean",
    "scene.setOceanWavesAmplitude",
    "scene.getOceanWavesAmplitude",
    "scene.setOceanWavesMeanHeight",
    "scene.getOceanWavesMeanHeight",
    "scene.setOceanWavesFrequency",
    "scene.getOceanWavesFrequency",
    "scene.setOceanUnderwaterFogDensity",
    "scene.getOceanUnderwaterFogDensity",
    "scene.setOceanUnderwaterFogColor",
    "scene.getOceanUnderwaterFogColor",
    "scene.setOceanSurfaceColor",
    "scene.getOceanSurfaceColor",
    "scene.setOceanSurfaceColorFactor",
    "scene.getOceanSurfaceColorFactor",
    "scene.setOceanSurfaceColorMaxDistance",
    "scene.getOceanSurfaceColorMaxDistance",
    "scene.getOceanHeight",
    "scene.getOceanNormal",
    "scene.setOceanFoamMap",
    "scene.setOceanFoamMapTiling",
    "scene.getOceanFoamMapTiling",
    "scene.setOceanNormalMapTiling",
    "scene.getOceanNormalMapTiling",
    "scene.setOceanReflectionNoiseScale",
    "scene.getOceanReflectionNoiseScale",
    "scene.setOceanRefractionNoiseScale",
    "scene.getOceanRefractionNoiseScale",
    "scene.setOceanFresnelPower",
    "scene.getOceanFresnelPower",
    "scene.setOceanFresnelBias",
    "scene.getOceanFresnelBias",
    "scene.setOceanReflectorBias",
    "scene.getOceanReflectorBias",
    "scene.setColorLevels",
    "scene.getColorLevels",
    "scene.setColorSaturation",
    "scene.getColorSaturation",
    "scene.setColorContrast",
    "scene.getColorContrast",
    "scene.setMonochromeFilter",
    "scene.getMonochromeFilter",
    "scene.setBloomIntensity",
    "scene.getBloomIntensity",
    "scene.setBloomThreshold",
    "scene.getBloomThreshold",
    "scene.setBloomColoring",
    "scene.getBloomColoring",
    "scene.setBloomMotionBlurFactor",
    "scene.getBloomMotionBlurFactor",
    "scene.getObjectCount",
    "scene.getObjectAt",
    "scene.getFirstHitCollider",
    "scene.getFirstHitColliderEx",
    "scene.getFirstHitColliderWithID",
    "scene.getFirstHitColliderWithIDEx",
    "scene.getFirstHitSensor",
    "scene.getFirstHitSensorWithID",
    "scene.getFirstHitSensorWithIDInRange",
    "scene.getFirstHitTerrainChunk",
    "scene.getTerrainHeight",
    "scene.getTerrainNormal",
    "scene.getTerrainStatus",
    "scene.setTerrainTextureFilteringMode",
    "scene.setTerrainLODSwitchThreshold",
    "scene.setTerrainVegetationLayerMaxVisibleInstances",
    "scene.setTerrainVegetationLayerVisible",
    "scene.setTerrainVegetationLayerTextureFilteringMode",
    "scene.getTerrainVegetationLayerCount",
    "scene.setDynamicsTimeStep",
    "scene.getDynamicsTimeStep",
    "scene.setDynamicsIterationsPerStep",
    "scene.getDynamicsIterationsPerStep",
    "scene.setPaused",
    "scene.setPerPixelLightingMinScreenSize",
    "scene.getPerPixelLightingMinScreenSize",
    "scene.setNormalMappingMinScreenSize",
    "scene.getNormalMappingMinScreenSize",
    "scene.setNormalMappingFadeScreenSize",
    "scene.getNormalMappingFadeScreenSize",
    "scene.setSpecularLightingMinScreenSize",
    "scene.getSpecularLightingMinScreenSize",
    "scene.setSpecularLightingFadeScreenSize",
    "scene.getSpecularLightingFadeScreenSize",
    "scene.setDynamicShadowsFadeDistance",
    "scene.getDynamicShadowsFadeDistance",
    "scene.setDynamicShadowsMaxDistance",
    "scene.getDynamicShadowsMaxDistance",
    "sensor.getCount",
    "sensor.setActiveAt",
    "sensor.isActiveAt",
    "sensor.setAllActive",
    "sensor.removeAll",
    "sensor.removeAt",
    "sensor.add",
    "sensor.getIDAt",
    "sensor.setIDAt",
    "sensor.getShapeTypeAt",
    "sensor.setSphereCenterAt",
    "sensor.setSphereRadiusAt",
    "sensor.getSphereCenterAt",
    "sensor.getSphereRadiusAt",
    "sensor.setBoxCenterAt",
    "sensor.setBoxSizeAt",
    "sensor.getBoxCenterAt",
    "sensor.getBoxSizeAt",
    "server.getStatus",
    "server.getName",
    "server.getCurrentPingDelay",
    "server.getAveragePingDelay",
    "server.getSessionCount",
    "server.getSessionNameAt",
    "server.getSessionUserCountAt",
    "server.setCurrentSession",
    "server.getCurrentSession",
    "server.sendEvent",
    "session.getStatus",
    "session.getName",
    "sfx.getParticleEmitterCount",
    "sfx.startParticleEmitterAt",
    "sfx.startAllParticleEmitters",
    "sfx.stopParticleEmitterAt",
    "sfx.stopAllParticleEmitters",
    "sfx.pauseParticleEmitterAt",
    "sfx.pauseAllParticleEmitters",
    "sfx.setParticleEmitterTranslationAt",
    "sfx.setParticleEmitterRotationAt",
    "sfx.setParticleEmitterUniformScaleAt",
    "sfx.setParticleEmitterGenerationRateAt",
    "sfx.setParticleEmitterLifeTimeFactorAt",
    "sfx.setParticleEmitterInitialSpeedFactorAt",
    "sfx.getParticleEmitterUniformScaleAt",
    "sfx.getParticleEmitterGenerationRateAt",
    "sfx.getParticleEmitterLifeTimeFactorAt",
    "sfx.getParticleEmitterInitialSpeedFactorAt",
    "sfx.getParticleEmitterAliveParticleCountAt",
    "sfx.getTrailCount",
    "sfx.setTrailAnchor0At",
    "sfx.setTrailAnchor1At",
    "sfx.startTrailAt",
    "sfx.pauseTrailAt",
    "sfx.stopTrailAt",
    "sfx.startAllTrails",
    "sfx.pauseAllTrails",
    "sfx.stopAllTrails",
    "shape.setMeshOpacity",
    "shape.getMeshOpacity",
    "shape.getMeshSubsetCount",
    "shape.setMeshSubsetMaterial",
    "shape.getMeshSubsetMaterialName",
    "shape.setMeshMaterial",
    "shape.compareMeshSubsetMaterial",
    "shape.enableMeshFrustumCulling",
    "shape.overrideMeshSubsetMaterialEmissive",
    "shape.overrideMeshSubsetMaterialAmbient",
    "shape.overrideMeshSubsetMaterialDiffuse",
    "shape.overrideMeshSubsetMaterialSpecular",
    "shape.overrideMeshSubsetMaterialOpacity",
    "shape.overrideMeshSubsetMaterialOpacityThreshold",
    "shape.overrideMeshSubsetMaterialEffectIntensity",
    "shape.getMeshSubsetMaterialEmissiveOverride",
    "shape.getMeshSubsetMaterialAmbientOverride",
    "shape.getMeshSubsetMaterialDiffuseOverride",
    "shape.getMeshSubsetMaterialSpecularOverride",
    "shape.getMeshSubsetMaterialOpacityOverride",
    "shape.getMeshSubsetMaterialOpacityThresholdOverride",
    "shape.getMeshSubsetMaterialEffectIntensityOverride",
    "shape.overrideMeshMaterialEmissive",
    "shape.overrideMeshMaterialAmbient",
    "shape.overrideMeshMaterialDiffuse",
    "shape.overrideMeshMaterialSpecular",
    "shape.overrideMeshSubsetMaterialEffectMap0",
    "shape.overrideMeshMaterialEffectMap0",
    "shape.overrideMeshSubsetMaterialEffectMap1",
    "shape.overrideMeshMaterialEffectMap1",
    "shape.overrideMeshSubsetMaterialNormalMap",
    "shape.overrideMeshMaterialNormalMap",
    "shape.overrideMeshSubsetMaterialSpecularMap",
    "shape.overrideMeshMaterialSpecularMap",
    "shape.getMeshSubsetMaterialEffectMap0",
    "shape.getMeshSubsetMaterialEffectMap1",
    "shape.getMeshSubsetMaterialNormalMap",
    "shape.getMeshSubsetMaterialSpecularMap",
    "shape.getMeshSubsetMaterialEffectMap0Override",
    "shape.getMeshSubsetMaterialEffectMap1Override",
    "shape.getMeshSubsetMaterialNormalMapOverride",
    "shape.getMeshSubsetMaterialSpecularMapOverride",
    "shape.setMeshSubsetMaterialEffectMap0AdditionalUVOffset",
    "shape.setMeshSubsetMaterialEffectMap0AdditionalUVScale",
    "shape.setMeshSubsetMaterialEffectMap0AdditionalUVRotation",
    "shape.setMeshSubsetMaterialEffectMap1AdditionalUVOffset",
    "shape.setMeshSubsetMaterialEffectMap1AdditionalUVScale",
    "shape.setMeshSubsetMaterialEffectMap1AdditionalUVRotation",
    "shape.getMeshSubsetMaterialEffectMap0AdditionalUVOffset",
    "shape.getMeshSubsetMaterialEffectMap0AdditionalUVScale",
    "shape.getMeshSubsetMaterialEffectMap0AdditionalUVRotation",
    "shape.getMeshSubsetMaterialEffectMap1AdditionalUVOffset",
    "shape.getMeshSubsetMaterialEffectMap1AdditionalUVScale",
    "shape.getMeshSubsetMaterialEffectMap1AdditionalUVRotation",
    "shape.playMeshSubsetMaterialEffectMap0Movie",
    "shape.pauseMeshSubsetMaterialEffectMap0Movie",
    "shape.stopMeshSubsetMaterialEffectMap0Movie",
    "shape.getMeshSubsetMaterialEffectMap0MovieBufferingProgress",
    "shape.getMeshSubsetMaterialEffectMap0MoviePlaybackProgress",
    "shape.getMeshSubsetMaterialEffectMap0MoviePlaybackCursor",
    "shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor",
    "shape.getMesh",
    "shape.getMeshName",
    "shape.getMeshTriangleCount",
    "shape.getMeshVertexCount",
    "shape.getSkeletonName",
    "shape.getSkeletonJointCount",
    "shape.getSkeletonJointNameAt",
    "shape.createRuntimeMesh",
    "shape.overrideSkeletonJointTranslation",
    "shape.overrideSkeletonJointRotation",
    "shape.setSkeletonJointCustomScale",
    "shape.getSkeletonJointTranslation",
    "shape.getSkeletonJointRotation",
    "shape.getSkeletonJointXAxis",
    "shape.getSkeletonJointYAxis",
    "shape.getSkeletonJointZAxis",
    "shape.getSkeletonJointParentJointName",
    "shape.addSkeletonCloneModifier",
    "shape.addCurve",
    "shape.removeCurve",
    "shape.getCurveCount",
    "shape.addCurvePoint",
    "shape.removeCurvePoint",
    "shape.getCurvePointCount",
    "shape.getCurvePoint",
    "shape.setCurvePoint",
    "shape.setCurveStartColor",
    "shape.setCurveEndColor",
    "shape.setCurveStartOpacity",
    "shape.setCurveEndOpacity",
    "shape.getCurveStartColor",
    "shape.getCurveEndColor",
    "shape.evaluateCurve",
    "sound.play",
    "sound.pause",
    "sound.resume",
    "sound.stop",
    "sound.setVolume",
    "sound.setPitch",
    "sound.isPlaying",
    "sound.isPaused",
    "sound.getPlaybackProgress",
    "sound.setPlaybackProgress",
    "sound.getName",
    "sound.enableSpatialization",
    "sound.isSpatializationEnabled",
    "sound.setSpatializationRolloffFactor",
    "sound.getSpatializationRolloffFactor",
    "sound.setSpatializationReferenceDistance",
    "sound.getSpatializationReferenceDistance",
    "string.isEmpty",
    "string.getLength",
    "string.getByte",
    "string.format",
    "string.replace",
    "string.contains",
    "string.findFirst",
    "string.explode",
    "string.lower",
    "string.upper",
    "string.toNumber",
    "string.getSubString",
    "string.crc32",
    "string.md5",
    "string.sha1",
    "string.reverse",
    "string.compare",
    "string.encodeHTML",
    "string.decodeHTML",
    "string.encodeURL",
    "string.decodeURL",
    "system.getOSType",
    "system.getOSVersion",
    "system.getOSVersionString",
    "system.getOSLanguage",
    "system.getGPUModelDescription",
    "system.getGPUDriverDescription",
    "system.getGPUCapability",
    "system.getDeviceUniqueIdentifier",
    "system.getDeviceModel",
    "system.getDeviceName",
    "system.getSupportedScreenResolutionCount",
    "system.getSupportedScreenResolutionAt",
    "system.getCurrentScreenResolution",
    "system.getClientType",
    "system.setWakeLock",
    "system.getClipboardText",
    "system.setClipboardText",
    "system.getYear",
    "system.getMonth",
    "system.getDayOfMonth",
    "system.getDayOfWeek",
    "system.getTimeOfDay",
    "system.areLocationUpdatesSupported",
    "system.areLocationUpdatesEnabled",
    "system.enableLocationUpdates",
    "system.getLastKnownLocation",
    "system.areHeadingUpdatesSupported",
    "system.areHeadingUpdatesEnabled",
    "system.enableHeadingUpdates",
    "system.getLastKnownHeading",
    "system.getLastKnownTrueHeading",
    "system.hasPersistentStorageManager",
    "system.openPersistentStorageManager",
    "system.openURL",
    "system.getHomeDirectory",
    "system.getDocumentsDirectory",
    "system.getPicturesDirectory",
    "system.findFiles",
    "system.findDirectories",
    "system.install",
    "system.isInstalled",
    "system.getInstallationStatus",
    "system.launch",
    "table.isEmpty",
    "table.getSize",
    "table.getAt",
    "table.getLast",
    "table.getFirst",
    "table.setAt",
    "table.empty",
    "table.add",
    "table.removeAt",
    "table.removeLast",
    "table.removeFirst",
    "table.insertAt",
    "table.contains",
    "table.shuffle",
    "table.reverse",
    "table.swap",
    "table.reserve",
    "table.getRangeAt",
    "table.setRangeAt",
    "user.getSceneName",
    "user.isLocal",
    "user.getID",
    "user.sendEvent",
    "user.postEvent",
    "user.setLocalSoundSourceObject",
    "user.getLocalSoundSourceObject",
    "user.setLocalSoundSourceRolloffFactor",
    "user.getLocalSoundSourceRolloffFactor",
    "user.setLocalSoundSourceReferenceDistance",
    "user.getLocalSoundSourceReferenceDistance",
    "video.getCaptureDeviceCount",
    "video.getCaptureDeviceNameAt",
    "video.setActiveCaptureDevice",
    "video.startCaptureToPixelMap",
    "video.stopCapture",
    "video.getCaptureWidth",
    "video.getCaptureHeight",
    "video.getCaptureHorizontalFlip",
    "video.setCaptureWidth",
    "video.setCaptureHeight",
    "video.setCaptureRate",
    "video.setCaptureHorizontalFlip",
    "xml.getRootElement",
    "xml.getElementName",
    "xml.setElementName",
    "xml.getElementValue",
    "xml.setElementValue",
    "xml.getElementChildCount",
    "xml.getElementChildAt",
    "xml.getElementAttributeCount",
    "xml.getElementAttributeAt",
    "xml.getElementAttributeWithName",
    "xml.getElementParent",
    "xml.getElementFirstChild",
    "xml.getElementNextSibling",
    "xml.getElementFirstChildWithName",
    "xml.getElementNextSiblingWithName",
    "xml.appendElementChild",
    "xml.insertElementChildAt",
    "xml.appendElementChildElement",
    "xml.insertElementChildElementAt",
    "xml.removeElementChildAt",
    "xml.removeElementChild",
    "xml.appendElementAttribute",
    "xml.removeElementAttributeAt",
    "xml.removeElementAttribute",
    "xml.getAttributeName",
    "xml.setAttributeName",
    "xml.getAttributeValue",
    "xml.setAttributeValue",
    "xml.empty",
    "xml.toString",
    "xml.createFromString",
    "xml.send",
    "xml.receive",
    "xml.getSendStatus",
    "xml.getReceiveStatus",
};

// The identifiers in ascending order, with their slots: what a table searches when the engine
// registers a callback.
struct EngineFunctionKey {
  // The search key, compared as an unsigned value. The rows below are written as {identifier,
  // slot}, so this member must stay first: exchanging the two would still compile, because both
  // have the same type, and would make the search compare slot numbers.
  unsigned int iIdentifier;
  // Position of the function in the slot-ordered arrays, so kEngineFunctionIdentifiers[iSlot]
  // gives back the key of the same row. For the row {0x001987B0, 1064}, entry 1064 there is
  // 0x001987B0 and the name is "sound.pause".
  unsigned int iSlot;
};
// Rows must be strictly ascending by unsigned value, with no identifier twice. A row out of place
// does not fail loudly: the search turns the wrong way and reports a known function as absent.
// Rows from 0x80C55726 on have the top bit set, so a signed sort would put them first and break
// the order. The lookup functions are constexpr, so evaluating them at compile time needs this
// array to be usable in constant expressions, which VOXX_TABLE has to provide.
VOXX_TABLE EngineFunctionKey kEngineFunctionKeys[kEngineFunctionCount] = {
    {0x001987B0, 1064},
    {0x00957BDB, 242},
    {0x00B747A5, 29},
    {0x013C5FBF, 430},
    {0x01D12405, 1120},
    {0x0240C9ED, 865},
    {0x028BEBFA, 795},
    {0x02B4A72C, 626},
    {0x02E47DA3, 571},
    {0x03016F89, 315},
    {0x03199CFB, 1144},
    {0x031ADBE0, 1019},
    {0x033E52AC, 143},
    {0x0357B84D, 581},
    {0x0378D3C5, 440},
    {0x03FB6331, 287},
    {0x042E7AA4, 45},
    {0x044291BE, 407},
    {0x0450B60B, 550},
    {0x046685B1, 568},
    {0x04761EFD, 873},
    {0x04890EC5, 874},
    {0x05339E5B, 1012},
    {0x053C4614, 279},
    {0x053DC49E, 844},
    {0x059302ED, 435},
    {0x05C7A0BA, 912},
    {0x063533CF, 660},
    {0x064B8599, 172},
    {0x06582B87, 316},
    {0x065E8337, 57},
    {0x06CF0263, 759},
    {0x071D90FC, 78},
    {0x0720A0F8, 339},
    {0x072A739F, 617},
    {0x08305AE4, 585},
    {0x08D7B89E, 489},
    {0x094DC98F, 875},
    {0x0975BC08, 47},
    {0x09DC8AF5, 1068},
    {0x09FBDD35, 290},
    {0x0A6F37D3, 579},
    {0x0AA6D1E2, 942},
    {0x0B59B0F2, 766},
    {0x0B5D9CCC, 508},
    {0x0B721E78, 1071},
    {0x0BE900D0, 409},
    {0x0C01733E, 399},
    {0x0C037001, 847},
    {0x0C0B94C3, 0},
    {0x0C2050B6, 886},
    {0x0C407FDD, 671},
    {0x0C92B6DE, 32},
    {0x0CDF15A4, 1087},
    {0x0CEDB3CC, 746},
    {0x0CEFE3CD, 663},
    {0x0CF5370F, 300},
    {0x0D2D57DE, 846},
    {0x0D56671A, 70},
    {0x0D67EDE2, 673},
    {0x0DAB7004, 654},
    {0x0E27739D, 985},
    {0x0E4A7E24, 97},
    {0x0E543729, 1116},
    {0x0E720C37, 882},
    {0x0E721B86, 264},
    {0x0E9810AE, 879},
    {0x0EA42E71, 95},
    {0x0EB037ED, 522},
    {0x0EC84BFE, 362},
    {0x0F0C032E, 762},
    {0x0F1F2C9B, 552},
    {0x0F55830E, 877},
    {0x0F64573A, 420},
    {0x0F996C8D, 851},
    {0x1024B256, 709},
    {0x10458C3C, 607},
    {0x10546512, 419},
    {0x10EC2E57, 274},
    {0x112C48A1, 1191},
    {0x1175B09F, 392},
    {0x11762C6B, 998},
    {0x117DDACC, 303},
    {0x11934D2B, 582},
    {0x11C3228D, 141},
    {0x11FE2662, 67},
    {0x12114929, 850},
    {0x121BFF9F, 872},
    {0x121C6308, 839},
    {0x1241BC9E, 331},
    {0x1256A7FA, 1055},
    {0x126163AF, 945},
    {0x12634554, 13},
    {0x127C020F, 309},
    {0x12A54C48, 341},
    {0x12DB7C43, 50},
    {0x12ED10ED, 549},
    {0x12F74ACF, 825},
    {0x13300459, 1059},
    {0x13394145, 538},
    {0x13D85CA3, 152},
    {0x13E3EC1A, 993},
    {0x13FFE6DF, 635},
    {0x140D889E, 196},
    {0x143E6C9C, 245},
    {0x1470C850, 807},
    {0x1490DD60, 969},
    {0x14946A63, 1153},
    {0x14AF4E9C, 662},
    {0x14B60F9D, 356},
    {0x14BCCB7A, 190},
    {0x14C69556, 1148},
    {0x151134A0, 38},
    {0x152DE683, 173},
    {0x153A272F, 360},
    {0x156F14A0, 259},
    {0x164841FC, 486},
    {0x167D730B, 812},
    {0x172D9B4B, 1016},
    {0x17413667, 834},
    {0x179C9FA3, 545},
    {0x17EC33B7, 388},
    {0x17FF63BD, 1074},
    {0x18131F6A, 509},
    {0x181359AB, 939},
    {0x18267D9F, 566},
    {0x1879355F, 554},
    {0x18B831B3, 164},
    {0x18FD63C1, 191},
    {0x1957685B, 1112},
    {0x19884E67, 1124},
    {0x19A55763, 684},
    {0x1A1BAE06, 1169},
    {0x1A35A029, 450},
    {0x1AC2E4A8, 1173},
    {0x1ACC6BDC, 43},
    {0x1ACF4AE2, 1083},
    {0x1AD9AE2D, 18},
    {0x1AE8FEDA, 1088},
    {0x1AFF7C9D, 876},
    {0x1B0D2335, 217},
    {0x1B2E25FD, 1196},
    {0x1B6277D0, 291},
    {0x1BABB6DB, 889},
    {0x1BD0BF66, 297},
    {0x1BD72827, 853},
    {0x1BDD5477, 564},
    {0x1BE9A493, 559},
    {0x1BF891D5, 740},
    {0x1C231B8F, 475},
    {0x1C59A7E8, 611},
    {0x1C93BE6C, 732},
    {0x1CC81E26, 462},
    {0x1CD48DEF, 1109},
    {0x1D0085AC, 689},
    {0x1D0ED2D4, 871},
    {0x1D396B65, 793},
    {0x1D3B861B, 185},
    {0x1D47B43C, 412},
    {0x1D84E1B2, 408},
    {0x1DD7EB17, 997},
    {0x1E0DE0CC, 561},
    {0x1E138440, 739},
    {0x1E19BFB2, 925},
    {0x1E3E5E7A, 1037},
    {0x1E50AF59, 295},
    {0x1EDBCA17, 3},
    {0x1F78F101, 254},
    {0x1F7E8886, 296},
    {0x1FC189C0, 184},
    {0x208A3ED1, 823},
    {0x2129859F, 192},
    {0x214C3A80, 688},
    {0x21622C3E, 821},
    {0x2169AB3A, 1179},
    {0x218B932D, 1198},
    {0x219E450E, 954},
    {0x21C3ED70, 21},
    {0x21FCFB12, 599},
    {0x22184C85, 171},
    {0x231F7B08, 325},
    {0x232639AB, 1143},
    {0x239437A8, 702},
    {0x24271AED, 239},
    {0x242B42C6, 565},
    {0x244696FF, 913},
    {0x244B0D4A, 24},
    {0x2455F408, 786},
    {0x2457B7C0, 292},
    {0x248A7FFF, 901},
    {0x24F2B87F, 1213},
    {0x25178862, 235},
    {0x25345A70, 809},
    {0x255D3DF5, 633},
    {0x258FF3B1, 1098},
    {0x25CE3D92, 376},
    {0x262DD68E, 991},
    {0x26D49174, 19},
    {0x26D5A09D, 514},
    {0x27001C6C, 216},
    {0x271BB32D, 895},
    {0x2748E3F2, 126},
    {0x2777F15D, 574},
    {0x277922C8, 1127},
    {0x277B3AAF, 414},
    {0x277C3E7A, 1151},
    {0x27A84B69, 241},
    {0x27C3F5A8, 903},
    {0x2822D8B3, 994},
    {0x2842DFAA, 867},
    {0x2881A509, 541},
    {0x28911A44, 910},
    {0x28DFDE65, 429},
    {0x2911DEE6, 535},
    {0x294014AC, 770},
    {0x29D5DB52, 644},
    {0x2A0E9398, 1108},
    {0x2A42D12C, 505},
    {0x2A616883, 941},
    {0x2A8A4DAE, 869},
    {0x2AA54766, 597},
    {0x2AA992B0, 595},
    {0x2AD0EB11, 377},
    {0x2B286711, 708},
    {0x2B3B897B, 897},
    {0x2B533323, 959},
    {0x2C619267, 365},
    {0x2C72352D, 246},
    {0x2C763B14, 649},
    {0x2C9A9D3D, 701},
    {0x2CCDB80E, 2},
    {0x2D074B80, 127},
    {0x2D7E033D, 791},
    {0x2DAC3AC2, 381},
    {0x2DDB35C7, 367},
    {0x2DFC3EAE, 174},
    {0x2E597609, 436},
    {0x2E727C70, 1147},
    {0x2F18A0CD, 870},
    {0x2F1F047A, 1199},
    {0x2F31CACE, 857},
    {0x2F3A35A2, 238},
    {0x2F4592A6, 82},
    {0x2F462ACB, 1040},
    {0x2FA8DF7B, 598},
    {0x3045BB95, 502},
    {0x304A8DFD, 657},
    {0x3076C140, 438},
    {0x30B0171B, 820},
    {0x30FF512C, 232},
    {0x310B3D5E, 618},
    {0x316B9B7B, 1118},
    {0x316EA1DC, 439},
    {0x31A31F76, 1115},
    {0x31C05106, 25},
    {0x31C3FCE3, 445},
    {0x31DD4D93, 518},
    {0x321FB1D2, 1177},
    {0x325F8DAB, 917},
    {0x3277E7E9, 924},
    {0x328022C5, 1107},
    {0x3293CCBC, 558},
    {0x32DAECB9, 308},
    {0x33162993, 716},
    {0x33417DAB, 600},
    {0x33499896, 800},
    {0x342BE392, 696},
    {0x343C1D88, 1031},
    {0x348A70AB, 204},
    {0x349E505B, 827},
    {0x34B8FA45, 511},
    {0x34CD5120, 205},
    {0x34F61272, 1152},
    {0x35193FE0, 911},
    {0x351CF9C9, 854},
    {0x3536D2E1, 340},
    {0x35B07784, 828},
    {0x36DC329B, 175},
    {0x36F437F3, 1207},
    {0x374A3780, 332},
    {0x377788E3, 562},
    {0x3791A557, 1066},
    {0x3807A22B, 957},
    {0x39307686, 256},
    {0x393077CB, 129},
    {0x3941D8D7, 323},
    {0x396F187F, 1122},
    {0x397C75D3, 1080},
    {0x3986D44E, 375},
    {0x39C94807, 1214},
    {0x39CEB5B6, 843},
    {0x39FF47ED, 425},
    {0x3A0DF391, 27},
    {0x3A422883, 431},
    {0x3A666E0A, 319},
    {0x3A8B6BA6, 1073},
    {0x3A939689, 896},
    {0x3AA90551, 952},
    {0x3AB6E60E, 285},
    {0x3B31130A, 48},
    {0x3B98255F, 890},
    {0x3BD90F79, 148},
    {0x3BE788E2, 773},
    {0x3BEA7248, 456},
    {0x3C424530, 1117},
    {0x3CAE6017, 444},
    {0x3DD3A4EF, 887},
    {0x3DED2143, 1077},
    {0x3E0FE2CF, 1215},
    {0x3E7125A6, 261},
    {0x3EDFF11B, 1125},
    {0x3EE55D88, 359},
    {0x3EECECCB, 112},
    {0x3EF991D4, 664},
    {0x3F4D9B77, 822},
    {0x3FA2D3AF, 154},
    {0x3FB6CC24, 20},
    {0x4002D60F, 427},
    {0x40063609, 510},
    {0x40366416, 466},
    {0x408AE7E1, 700},
    {0x40AB06CD, 1212},
    {0x40B23BFB, 862},
    {0x40EBA636, 1094},
    {0x41AA7BCF, 133},
    {0x42057D12, 601},
    {0x4216136C, 500},
    {0x425AC6EF, 636},
    {0x4275827E, 1047},
    {0x42A196A9, 576},
    {0x434F57AA, 523},
    {0x4368E588, 606},
    {0x4378D1AC, 615},
    {0x43CA1263, 679},
    {0x43D8502D, 980},
    {0x440BAE7B, 470},
    {0x440EDB57, 819},
    {0x44338FE0, 690},
    {0x4454976F, 183},
    {0x44B6228D, 278},
    {0x44E6E8EB, 329},
    {0x4544B1BF, 612},
    {0x45628215, 311},
    {0x45B4A324, 306},
    {0x45BE187F, 1131},
    {0x4600F705, 255},
    {0x461E6310, 464},
    {0x46436AB8, 729},
    {0x4643DD42, 1186},
    {0x469E07BA, 668},
    {0x46E122A0, 920},
    {0x474F0B18, 556},
    {0x47786A1D, 960},
    {0x47B74781, 861},
    {0x47CBC0C5, 247},
    {0x47F8AE0B, 461},
    {0x48180652, 1097},
    {0x48B51F31, 60},
    {0x48C4FD74, 723},
    {0x48D0C9BD, 681},
    {0x48D7D72D, 930},
    {0x48E99139, 1038},
    {0x49406CB6, 1008},
    {0x494F3CF8, 487},
    {0x49C29A17, 276},
    {0x49F13800, 275},
    {0x4A31F566, 14},
    {0x4AC7F165, 931},
    {0x4B80801D, 96},
    {0x4B8AFA40, 801},
    {0x4B98327A, 17},
    {0x4BAEB9A0, 815},
    {0x4BF83E68, 330},
    {0x4C1B6118, 866},
    {0x4C27F28D, 493},
    {0x4C967A4D, 790},
    {0x4CB93497, 441},
    {0x4D12C189, 59},
    {0x4D3930A7, 497},
    {0x4D67A950, 506},
    {0x4D81C862, 313},
    {0x4DBB5F6D, 310},
    {0x4DD073FC, 373},
    {0x4DD2DACE, 781},
    {0x4DD75E10, 977},
    {0x4DFEE791, 1175},
    {0x4E2E8C42, 267},
    {0x4E8207FC, 270},
    {0x4ED3F31C, 868},
    {0x4F6236E1, 784},
    {0x4F8F702E, 1011},
    {0x4FA034C9, 1123},
    {0x4FA55AED, 68},
    {0x4FD32DE5, 837},
    {0x501AFDCE, 707},
    {0x50219A84, 1020},
    {0x507E711C, 30},
    {0x50A896DF, 418},
    {0x51378970, 1157},
    {0x513C2F4B, 986},
    {0x51824F81, 798},
    {0x518A5F52, 629},
    {0x520B94EF, 755},
    {0x52D2F39B, 1090},
    {0x52E7C7AF, 85},
    {0x5369F43E, 1203},
    {0x53874254, 428},
    {0x538B9738, 883},
    {0x538EA2D4, 496},
    {0x53B613D9, 624},
    {0x53C300A3, 318},
    {0x53EA3678, 378},
    {0x540C8E4A, 108},
    {0x540DDACD, 842},
    {0x54311D6C, 1084},
    {0x5436D466, 699},
    {0x547BF20E, 499},
    {0x5494DCF0, 1050},
    {0x552B7F4A, 916},
    {0x55AD4C7F, 162},
    {0x55BA53BF, 1138},
    {0x55D872C2, 1149},
    {0x55E82158, 299},
    {0x55F0858F, 908},
    {0x562E595B, 922},
    {0x5669BB95, 778},
    {0x56A55D4E, 885},
    {0x5753199F, 669},
    {0x575842DB, 42},
    {0x576EB9F7, 718},
    {0x577CC170, 536},
    {0x57C0033F, 1075},
    {0x58D815FD, 569},
    {0x58FE592F, 691},
    {0x5909AACC, 572},
    {0x595BC0EA, 395},
    {0x59CB13EA, 515},
    {0x59F0951C, 1121},
    {0x5A1F047B, 75},
    {0x5A66376E, 119},
    {0x5A9D645E, 894},
    {0x5ABB9B3D, 181},
    {0x5AC408D6, 71},
    {0x5ADD84C5, 719},
    {0x5B6139B7, 212},
    {0x5B898392, 273},
    {0x5BD1772D, 115},
    {0x5BFB6D1D, 156},
    {0x5C20D2C9, 845},
    {0x5C74131C, 1136},
    {0x5C7CBD7D, 346},
    {0x5CC7F035, 1137},
    {0x5D275626, 405},
    {0x5D284FA0, 197},
    {0x5D3244E6, 1024},
    {0x5D810AA4, 948},
    {0x5D87AAAC, 605},
    {0x5DC4D534, 725},
    {0x5E3B78F5, 1007},
    {0x5E64C8EB, 967},
    {0x5E9E329F, 973},
    {0x5EA550A8, 713},
    {0x5EAAEF18, 583},
    {0x5EE66AB5, 370},
    {0x5F256ACD, 829},
    {0x5F3BFE58, 1078},
    {0x5FF61A89, 131},
    {0x608AED5F, 209},
    {0x60B0A5A5, 250},
    {0x6112E733, 482},
    {0x619E7EDA, 775},
    {0x61C8A4A4, 1114},
    {0x62249051, 999},
    {0x62321B11, 26},
    {0x6286DFFD, 632},
    {0x62A119F2, 527},
    {0x62BCCC9F, 860},
    {0x637AD626, 163},
    {0x639C2D4B, 630},
    {0x64024604, 1189},
    {0x64313C40, 811},
    {0x64580CBF, 975},
    {0x64710E77, 1035},
    {0x64DF4814, 110},
    {0x65F2F94C, 603},
    {0x6600E89C, 326},
    {0x6620F773, 189},
    {0x6662622A, 305},
    {0x666B0837, 117},
    {0x66711CFD, 996},
    {0x66DDA268, 976},
    {0x66E86BB6, 1054},
    {0x6708BF12, 971},
    {0x671F3B12, 731},
    {0x6730E910, 531},
    {0x675789E1, 1128},
    {0x676C06EE, 213},
    {0x6779E118, 262},
    {0x67E18C59, 37},
    {0x67E9BB9A, 738},
    {0x67F0B6BA, 484},
    {0x6809C037, 210},
    {0x685643C2, 768},
    {0x689EA714, 714},
    {0x68D951D0, 782},
    {0x68DE4905, 135},
    {0x69574D2B, 749},
    {0x6963C07C, 813},
    {0x69E3EBA5, 1079},
    {0x69F1204D, 591},
    {0x6A44583D, 1025},
    {0x6A4ED4FE, 892},
    {0x6A69BDFF, 783},
    {0x6A6C3A10, 283},
    {0x6A9AC3F0, 124},
    {0x6AD0DB81, 995},
    {0x6B32560E, 121},
    {0x6B32C59C, 785},
    {0x6B59D949, 417},
    {0x6B8E6E17, 970},
    {0x6BA2AFC1, 675},
    {0x6BBEA015, 645},
    {0x6BF5FA70, 11},
    {0x6C1CA9E6, 753},
    {0x6C65CA69, 1113},
    {0x6CA1F638, 638},
    {0x6CBDB63A, 83},
    {0x6CC91109, 277},
    {0x6CDDDA8A, 320},
    {0x6D2E327B, 54},
    {0x6D9CB8BA, 542},
    {0x6DC8E0B1, 534},
    {0x6DDBCE3D, 694},
    {0x6DF9647E, 458},
    {0x6EDCA4E9, 1163},
    {0x6EEA056F, 9},
    {0x6F0AFCA8, 769},
    {0x6F2F7205, 53},
    {0x6F520D16, 324},
    {0x6F5C5AD4, 351},
    {0x6F663D5D, 981},
    {0x6F7AF7A6, 177},
    {0x6F8AB2F3, 978},
    {0x6FFB0E88, 222},
    {0x70309B5D, 772},
    {0x7082A515, 1134},
    {0x70A6C761, 161},
    {0x70D242AE, 1216},
    {0x70D55342, 33},
    {0x70EFA43B, 944},
    {0x70F47662, 84},
    {0x715A5A88, 1021},
    {0x7173ED9D, 350},
    {0x71909490, 792},
    {0x720BB40F, 248},
    {0x72761F51, 722},
    {0x72A449E2, 863},
    {0x72B8F492, 51},
    {0x730830A1, 1036},
    {0x731527B4, 1},
    {0x733A6FA6, 72},
    {0x733D8EE2, 459},
    {0x7369898F, 265},
    {0x738B4198, 479},
    {0x742B124A, 587},
    {0x747D324E, 764},
    {0x7502621B, 333},
    {0x757E2C08, 507},
    {0x759065FF, 641},
    {0x75CC7EFC, 1065},
    {0x75F8D49A, 1000},
    {0x75FF9FDC, 741},
    {0x762CDC99, 856},
    {0x763AFBE6, 12},
    {0x766C6C26, 498},
    {0x76E1BD66, 379},
    {0x7706C3FC, 1217},
    {0x77400B35, 639},
    {0x777451F1, 1167},
    {0x7789AAF6, 157},
    {0x779AC501, 200},
    {0x779DA68C, 76},
    {0x77B598F4, 712},
    {0x77CED144, 972},
    {0x77DDC606, 312},
    {0x782C9A07, 777},
    {0x783E2324, 537},
    {0x786485B1, 621},
    {0x7868A123, 87},
    {0x787005BB, 628},
    {0x7899E770, 234},
    {0x78B33B12, 520},
    {0x78F01189, 221},
    {0x791E0A8E, 413},
    {0x79771A2C, 166},
    {0x797B11B6, 252},
    {0x79A919A0, 674},
    {0x79C93483, 503},
    {0x79DD16A6, 411},
    {0x7A02AFB8, 1026},
    {0x7A2D5A65, 1089},
    {0x7A400100, 923},
    {0x7A6AD271, 88},
    {0x7A8FC8B7, 921},
    {0x7ADC7EFA, 1220},
    {0x7AE0AFB4, 448},
    {0x7B17E8A3, 529},
    {0x7B228994, 526},
    {0x7B3F57FF, 736},
    {0x7B4706B1, 548},
    {0x7B7A458C, 835},
    {0x7BC0E838, 806},
    {0x7BFEFC86, 958},
    {0x7C344820, 750},
    {0x7C561493, 799},
    {0x7C5A7D57, 304},
    {0x7CA156DC, 58},
    {0x7CB7B19E, 1023},
    {0x7CE18F01, 165},
    {0x7D1BFCCF, 495},
    {0x7D293A23, 1160},
    {0x7D62451F, 524},
    {0x7DAFB795, 203},
    {0x7E39C116, 751},
    {0x7E4FD461, 797},
    {0x7E662CF8, 415},
    {0x7E6C1E9B, 449},
    {0x7E6FC4B6, 1110},
    {0x7E82088C, 272},
    {0x7E911469, 706},
    {0x7EBEFD00, 93},
    {0x7EDAFC33, 116},
    {0x7EDFA4A2, 686},
    {0x80C55726, 841},
    {0x8112766E, 423},
    {0x811C83E9, 646},
    {0x812386BD, 1185},
    {0x81335002, 443},
    {0x815A7CC1, 1091},
    {0x81662D5C, 1141},
    {0x817E74F9, 463},
    {0x81FE075A, 301},
    {0x82335DC7, 237},
    {0x823A864A, 979},
    {0x824AD21B, 364},
    {0x826DD0A5, 884},
    {0x82A7CEBB, 442},
    {0x82B23F73, 586},
    {0x82BB38F7, 1076},
    {0x82C9C3DF, 763},
    {0x82DD0410, 1126},
    {0x82E0044B, 16},
    {0x830685D0, 794},
    {0x83CA02CA, 1048},
    {0x83F075BB, 366},
    {0x8402B800, 198},
    {0x84566A5B, 909},
    {0x84845C18, 406},
    {0x84A67A6B, 737},
    {0x84BF002F, 906},
    {0x84E8B702, 44},
    {0x852DA81E, 733},
    {0x85633E20, 604},
    {0x856C6BA5, 557},
    {0x85B0438C, 816},
    {0x85FFD028, 1202},
    {0x860CF6AF, 789},
    {0x8684EF16, 34},
    {0x868FE6B5, 721},
    {0x86BE4051, 907},
    {0x875673FF, 465},
    {0x87C31ADC, 1017},
    {0x87FC44F1, 1129},
    {0x886CA908, 747},
    {0x889B5978, 1188},
    {0x88ACF85E, 905},
    {0x88F43E68, 651},
    {0x88F718D5, 1013},
    {0x891504C5, 711},
    {0x89CC340B, 36},
    {0x8A282EE9, 434},
    {0x8A4126DE, 91},
    {0x8AFF65AA, 31},
    {0x8B00678C, 648},
    {0x8B17F8F2, 5},
    {0x8B1A19FD, 1161},
    {0x8B532DBA, 1170},
    {0x8B6CE209, 1067},
    {0x8B8DCE30, 710},
    {0x8C8BCFE7, 410},
    {0x8CD768E3, 224},
    {0x8CF63574, 230},
    {0x8D16582A, 956},
    {0x8D26E642, 743},
    {0x8D530F57, 390},
    {0x8DC98CA4, 1206},
    {0x8DD11B6C, 966},
    {0x8DDD41E1, 849},
    {0x8E065757, 380},
    {0x8E1B58FE, 698},
    {0x8E24EFC0, 176},
    {0x8E6F14BE, 201},
    {0x8E8DD481, 240},
    {0x8EC597DB, 227},
    {0x8EFE85AC, 322},
    {0x8F23E8DC, 136},
    {0x8FB8FF50, 953},
    {0x8FF3B7DF, 685},
    {0x9022CF82, 490},
    {0x9042329E, 1154},
    {0x90430135, 307},
    {0x90556445, 848},
    {0x9091B3BE, 1045},
    {0x90AFEA71, 144},
    {0x90CE1DF4, 358},
    {0x90F9CEFE, 1099},
    {0x911860E6, 122},
    {0x913D287B, 899},
    {0x91F57997, 573},
    {0x91F89EDE, 73},
    {0x926A3290, 525},
    {0x926D8CBC, 937},
    {0x92A40C5E, 578},
    {0x92B083CA, 92},
    {0x92E19EB9, 964},
    {0x931B0676, 720},
    {0x9369F1BA, 1145},
    {0x93736E96, 187},
    {0x93EED529, 492},
    {0x93FC4DEA, 627},
    {0x94967842, 878},
    {0x94A29C04, 692},
    {0x94B8B8D8, 94},
    {0x94CF1458, 90},
    {0x94ED9637, 752},
    {0x958ABD10, 974},
    {0x95916FBF, 467},
    {0x9591A1EC, 1106},
    {0x965E5DE0, 452},
    {0x96A8561A, 236},
    {0x97342BEF, 1130},
    {0x973CF741, 494},
    {0x974E67DF, 1181},
    {0x977F5B53, 327},
    {0x9787FBC1, 833},
    {0x97A8FFBB, 1193},
    {0x97F8634F, 228},
    {0x982D4324, 1178},
    {0x983D720A, 1180},
    {0x984A5D38, 231},
    {0x986DF076, 1014},
    {0x98813EFE, 454},
    {0x98BE47CF, 153},
    {0x9946F5F1, 149},
    {0x99525857, 1062},
    {0x99560BDD, 1195},
    {0x996F410B, 776},
    {0x99B93C0A, 695},
    {0x9A6C4288, 368},
    {0x9B12CAC2, 1061},
    {0x9B38D1DB, 481},
    {0x9B6C429B, 1204},
    {0x9BBCDC2E, 8},
    {0x9BC35011, 168},
    {0x9BE1FF34, 35},
    {0x9C0F1FD9, 132},
    {0x9C1997CA, 670},
    {0x9C42EF76, 968},
    {0x9C4B534B, 103},
    {0x9CC0587E, 1022},
    {0x9CCD45DD, 858},
    {0x9D1B9CD2, 186},
    {0x9D93D275, 779},
    {0x9DE57879, 219},
    {0x9E08EC69, 1018},
    {0x9E0F0008, 416},
    {0x9E22F7FD, 424},
    {0x9E396068, 965},
    {0x9E4E3B18, 667},
    {0x9EAD5A39, 1069},
    {0x9EDF0810, 46},
    {0x9EF57EFC, 109},
    {0x9EFA81A1, 1103},
    {0x9EFBBF64, 102},
    {0x9FB4C8EB, 748},
    {0x9FCC1AB1, 123},
    {0x9FD7C0B8, 384},
    {0x9FDD38C1, 188},
    {0xA00D6206, 158},
    {0xA031ACE7, 634},
    {0xA054A9A5, 343},
    {0xA0786926, 540},
    {0xA0B1717C, 471},
    {0xA0B752B6, 893},
    {0xA0B9CDFB, 1070},
    {0xA0CB2924, 926},
    {0xA0FD9256, 1004},
    {0xA145EB0B, 69},
    {0xA1870B16, 693},
    {0xA3278792, 754},
    {0xA34350E4, 1140},
    {0xA37EEFAC, 52},
    {0xA3EEABE9, 1053},
    {0xA4452ED8, 1150},
    {0xA4482758, 728},
    {0xA44B9D3F, 207},
    {0xA44C4C5B, 155},
    {0xA4A39C43, 422},
    {0xA55F386F, 1162},
    {0xA56772E9, 655},
    {0xA569EF61, 474},
    {0xA5D1367B, 271},
    {0xA5EB005C, 10},
    {0xA5F47C14, 317},
    {0xA67ED5AA, 1058},
    {0xA68A87BC, 724},
    {0xA6AC458A, 902},
    {0xA6DCA0B6, 460},
    {0xA6E15AD4, 394},
    {0xA70D60CE, 404},
    {0xA79DEFAD, 105},
    {0xA7B99E4B, 824},
    {0xA80921DE, 336},
    {0xA8240DCF, 269},
    {0xA825A2E0, 512},
    {0xA879A310, 817},
    {0xA8A06566, 1006},
    {0xA8A19A9C, 214},
    {0xA904B8DB, 1057},
    {0xA9270601, 335},
    {0xA9598A59, 943},
    {0xA97570CE, 760},
    {0xA9C63E19, 1001},
    {0xAA0B0B77, 516},
    {0xAA0C8221, 1201},
    {0xAA1CBC28, 1190},
    {0xAA27AA9D, 488},
    {0xAA2B0013, 1183},
    {0xAA73B38C, 830},
    {0xAA84860B, 7},
    {0xAA88E76C, 881},
    {0xAAA835D6, 151},
    {0xAAD49BAE, 437},
    {0xAB10D3E0, 697},
    {0xAB170668, 280},
    {0xAB4F18CC, 640},
    {0xABBDCD63, 321},
    {0xABCE3E70, 233},
    {0xABF70CD5, 1159},
    {0xAC10CECA, 86},
    {0xAC9D9BC1, 244},
    {0xAD147154, 229},
    {0xAD2EB433, 936},
    {0xADB590F8, 619},
    {0xADC30EB0, 577},
    {0xADD7EBB8, 39},
    {0xADE7AED8, 146},
    {0xAE38C7C1, 988},
    {0xAE9F7521, 193},
    {0xAFCB6101, 1218},
    {0xAFE4EBDF, 352},
    {0xAFF947FE, 345},
    {0xB018AEE4, 382},
    {0xB0B9E529, 98},
    {0xB0E3AB39, 625},
    {0xB0E468A2, 914},
    {0xB0F67652, 15},
    {0xB136893B, 383},
    {0xB1490807, 491},
    {0xB15D773A, 469},
    {0xB1E54112, 705},
    {0xB1EF1054, 758},
    {0xB2622BE7, 202},
    {0xB26EB29F, 369},
    {0xB2C3CA4D, 77},
    {0xB2D0664A, 337},
    {0xB3040E03, 473},
    {0xB319BCDF, 178},
    {0xB336D35A, 61},
    {0xB355D6FE, 453},
    {0xB3C81991, 145},
    {0xB3CD9956, 567},
    {0xB3CFB5D3, 372},
    {0xB3F120A4, 963},
    {0xB3F51C5D, 580},
    {0xB494DF24, 1184},
    {0xB5046A51, 745},
    {0xB50BCB86, 802},
    {0xB56435E6, 990},
    {0xB56D73C8, 1039},
    {0xB5E59A69, 787},
    {0xB5FBFF1A, 298},
    {0xB5FC685B, 852},
    {0xB67E4186, 519},
    {0xB7E530FB, 661},
    {0xB8093B66, 289},
    {0xB8292DCF, 349},
    {0xB864E301, 1032},
    {0xB88C321A, 398},
    {0xB88EA821, 504},
    {0xB8D719AA, 160},
    {0xB8F89B60, 182},
    {0xB9018AEB, 4},
    {0xB9209747, 734},
    {0xB940D855, 104},
    {0xB952E744, 616},
    {0xB9B1C393, 1168},
    {0xB9C773CB, 389},
    {0xB9E0D1CF, 100},
    {0xBA09D3F7, 63},
    {0xBA20DCAE, 1102},
    {0xBA3676D2, 1164},
    {0xBA7404CE, 159},
    {0xBA82C3C6, 1139},
    {0xBB78CC26, 727},
    {0xBBB739CA, 402},
    {0xBBC39FBB, 114},
    {0xBBD956A7, 1092},
    {0xBBF0347A, 101},
    {0xBC4D7EEF, 150},
    {0xBC8E0C34, 342},
    {0xBCA7F602, 796},
    {0xBCE07B09, 1046},
    {0xBCE2F6F8, 613},
    {0xBCE96769, 6},
    {0xBD16758D, 180},
    {0xBD95BBB4, 480},
    {0xBDC463A2, 623},
    {0xBDCCD127, 614},
    {0xBDDD8948, 555},
    {0xBE6197A0, 485},
    {0xBE900507, 179},
    {0xBEB59F00, 955},
    {0xBEC04DF6, 99},
    {0xBEFE1A1E, 49},
    {0xBFBB6878, 596},
    {0xBFF0E41E, 455},
    {0xBFF1C79D, 989},
    {0xC086CF04, 1165},
    {0xC09CD0E6, 286},
    {0xC0B84380, 1146},
    {0xC0E954E5, 1086},
    {0xC16CD428, 1030},
    {0xC2337697, 933},
    {0xC27CA29B, 744},
    {0xC30CA696, 1082},
    {0xC3386BC5, 446},
    {0xC378DBBA, 547},
    {0xC3B58A28, 653},
    {0xC3D3DE63, 1172},
    {0xC41B45B6, 28},
    {0xC443FAEE, 602},
    {0xC4477A6C, 284},
    {0xC477E7EB, 1111},
    {0xC4C6DA23, 111},
    {0xC4DF7AE8, 1219},
    {0xC4E8CFCE, 472},
    {0xC522694D, 80},
    {0xC5C165A2, 118},
    {0xC64AF6B0, 62},
    {0xC69C0346, 374},
    {0xC6CAD6EF, 385},
    {0xC6EF2566, 1142},
    {0xC72A07D6, 66},
    {0xC747435A, 355},
    {0xC7960E0C, 730},
    {0xC7B82441, 401},
    {0xC7F04176, 521},
    {0xC7FD4D5C, 840},
    {0xC83DF118, 56},
    {0xC8666E96, 1101},
    {0xC880C5E2, 935},
    {0xC8BE4116, 1158},
    {0xC8E796E1, 918},
    {0xC8F90099, 666},
    {0xC90D36F8, 314},
    {0xC920C801, 940},
    {0xC9DB3EE9, 206},
    {0xC9DBF6C6, 483},
    {0xC9E61421, 950},
    {0xC9E91C0C, 226},
    {0xCA6C1491, 74},
    {0xCAA154D1, 888},
    {0xCAF51C04, 147},
    {0xCB251272, 703},
    {0xCB7B98E6, 575},
    {0xCBBD556D, 353},
    {0xCBC78A59, 683},
    {0xCBFADC41, 55},
    {0xCC105E2B, 1085},
    {0xCC32FE56, 397},
    {0xCC3727FA, 742},
    {0xCC7DB37D, 268},
    {0xCC8C79E8, 468},
    {0xCD4FDB3C, 539},
    {0xCD5A3FDF, 593},
    {0xCE0A135E, 643},
    {0xCEC6C6F1, 170},
    {0xCECC60A9, 1135},
    {0xCED19287, 393},
    {0xCF09F586, 403},
    {0xCF15E043, 838},
    {0xCF36CF21, 855},
    {0xCF9DD7B7, 831},
    {0xCFA4DE14, 225},
    {0xCFAB3548, 387},
    {0xCFCF8A75, 620},
    {0xD003C874, 677},
    {0xD01A0462, 243},
    {0xD04E6D5B, 1063},
    {0xD06609AF, 658},
    {0xD0AB3818, 167},
    {0xD0DE6F64, 962},
    {0xD11C0553, 961},
    {0xD12AA238, 354},
    {0xD1796C3A, 803},
    {0xD1B6E2B1, 1205},
    {0xD215F213, 832},
    {0xD21E3AB3, 125},
    {0xD266EBC3, 951},
    {0xD2A135BC, 138},
    {0xD353A6DC, 1056},
    {0xD372DA5D, 249},
    {0xD390FF96, 927},
    {0xD39B7C41, 563},
    {0xD40AE0DF, 257},
    {0xD44E1900, 391},
    {0xD46BA2EC, 726},
    {0xD4C0BF47, 218},
    {0xD51A4730, 631},
    {0xD5217DFA, 328},
    {0xD55105F0, 836},
    {0xD5709A7D, 919},
    {0xD58EC69F, 546},
    {0xD5CE1DD2, 1041},
    {0xD5EBA844, 805},
    {0xD62B9FF7, 891},
    {0xD66BC3B9, 761},
    {0xD68B5A66, 400},
    {0xD6A80F8E, 334},
    {0xD6CF4C1D, 533},
    {0xD72D7D68, 128},
    {0xD731C96E, 1044},
    {0xD73B1197, 513},
    {0xD755D88C, 447},
    {0xD7FAA2C0, 1003},
    {0xD8343E5F, 40},
    {0xD870F7E5, 1211},
    {0xD8C601FC, 1009},
    {0xD8E3110D, 302},
    {0xD996A4A3, 810},
    {0xDA25EB72, 293},
    {0xDA6F1AED, 140},
    {0xDAA22272, 65},
    {0xDAD17C23, 251},
    {0xDAE68E69, 1166},
    {0xDAE8C6EB, 1100},
    {0xDB17D04E, 477},
    {0xDB24DD03, 361},
    {0xDBA03E17, 1105},
    {0xDBA1144D, 433},
    {0xDBC014EC, 195},
    {0xDC08F1D4, 528},
    {0xDC2D300B, 288},
    {0xDC785A61, 347},
    {0xDC8E2915, 929},
    {0xDCE95B7B, 266},
    {0xDD1164DF, 570},
    {0xDD745C8B, 396},
    {0xDE6981DB, 81},
    {0xDECF4538, 282},
    {0xDEEFD2F7, 735},
    {0xDEF8058A, 757},
    {0xDF90712C, 665},
    {0xDF921968, 258},
    {0xDFD59A53, 928},
    {0xDFFA2FAA, 543},
    {0xE029E253, 79},
    {0xE03619AB, 1033},
    {0xE036D788, 253},
    {0xE06C6EDB, 610},
    {0xE0830DAC, 371},
    {0xE0DFC9CD, 915},
    {0xE0EF31F0, 142},
    {0xE1063654, 678},
    {0xE10A75DE, 1042},
    {0xE1424904, 609},
    {0xE1845DA2, 215},
    {0xE1E0D6DC, 357},
    {0xE20C3E55, 1176},
    {0xE215BA6D, 676},
    {0xE268C138, 650},
    {0xE273961B, 517},
    {0xE28D6102, 780},
    {0xE2DE89EC, 113},
    {0xE3138EAA, 808},
    {0xE32B1AA3, 23},
    {0xE32BF82B, 263},
    {0xE38CA864, 765},
    {0xE3D3F6AA, 859},
    {0xE445C944, 1194},
    {0xE47F8C9D, 904},
    {0xE5102B62, 294},
    {0xE544E620, 89},
    {0xE5653174, 1096},
    {0xE59A8CE8, 982},
    {0xE59D7D6D, 588},
    {0xE5E77A3C, 532},
    {0xE6AF3B35, 1027},
    {0xE6C7391E, 672},
    {0xE6FB7224, 478},
    {0xE7805979, 1171},
    {0xE7A1938E, 826},
    {0xE7B6400D, 932},
    {0xE7C34EC2, 934},
    {0xE7CD2BB5, 194},
    {0xE7DD505F, 1104},
    {0xE8415078, 642},
    {0xE9223F36, 987},
    {0xE975C2CE, 476},
    {0xE9B30E73, 984},
    {0xE9B36754, 1133},
    {0xE9E8C5C2, 949},
    {0xEA51E0DE, 1043},
    {0xEA5937DC, 1132},
    {0xEA6128BA, 1015},
    {0xEA6685FC, 1210},
    {0xEB05C786, 169},
    {0xEB83EA03, 107},
    {0xEBCD701D, 338},
    {0xEBDF03E4, 946},
    {0xEC358D81, 717},
    {0xEC8C9BC4, 530},
    {0xEC96D45C, 457},
    {0xECD93721, 281},
    {0xED2A4DDA, 814},
    {0xED346B74, 1010},
    {0xED6E5A01, 208},
    {0xEDCC7466, 1093},
    {0xEDE224FA, 715},
    {0xEE346E24, 41},
    {0xEE8A99E6, 553},
    {0xEE9394BB, 199},
    {0xEEA9A94F, 622},
    {0xEEB28579, 64},
    {0xEEDE980D, 947},
    {0xEF56ABED, 139},
    {0xEF775116, 1182},
    {0xF079A2C9, 1002},
    {0xF08C5F7F, 680},
    {0xF094F5A3, 659},
    {0xF0A20F49, 682},
    {0xF0BF254B, 432},
    {0xF0F3241F, 756},
    {0xF0F44EA5, 594},
    {0xF100918D, 211},
    {0xF123ACE1, 348},
    {0xF156F455, 1119},
    {0xF1582890, 1072},
    {0xF164B547, 818},
    {0xF277D74C, 1081},
    {0xF2DA83CE, 1192},
    {0xF2DBA83E, 1095},
    {0xF35E3CCF, 1051},
    {0xF3A0B298, 774},
    {0xF441EE5C, 1029},
    {0xF44A8093, 880},
    {0xF472E724, 804},
    {0xF47B242E, 137},
    {0xF485442C, 1197},
    {0xF4E27D16, 363},
    {0xF5238D40, 1208},
    {0xF52C902B, 900},
    {0xF56ACA90, 1209},
    {0xF57934D3, 1049},
    {0xF593F078, 1052},
    {0xF594859E, 788},
    {0xF5AFCDA1, 1005},
    {0xF600AD6B, 771},
    {0xF634320E, 938},
    {0xF6420D4C, 451},
    {0xF6453BC2, 704},
    {0xF6582DC2, 1060},
    {0xF6CA4EAF, 1155},
    {0xF6CEA876, 1200},
    {0xF6D0691C, 590},
    {0xF76F8AB2, 637},
    {0xF77B4979, 426},
    {0xF785EA0F, 1187},
    {0xF7EE134A, 551},
    {0xF819F9FA, 589},
    {0xF86AFF05, 864},
    {0xF8D2D7BB, 22},
    {0xF949BFF2, 344},
    {0xF99F9338, 1156},
    {0xF9CC5AFB, 120},
    {0xFAC90336, 260},
    {0xFB674426, 687},
    {0xFBA41AB1, 1034},
    {0xFBAC275C, 584},
    {0xFBFF6F67, 647},
    {0xFC210AB8, 1028},
    {0xFC35F220, 220},
    {0xFC4AF224, 652},
    {0xFCD1E590, 1174},
    {0xFD0A8B29, 501},
    {0xFD0D8A6D, 106},
    {0xFD834FC8, 130},
    {0xFDBD4751, 386},
    {0xFDDB2604, 421},
    {0xFDE50AD4, 592},
    {0xFDEE5CB8, 898},
    {0xFE53D8A3, 992},
    {0xFEF8C0AE, 608},
    {0xFF055031, 560},
    {0xFF36DDEE, 134},
    {0xFF89159B, 544},
    {0xFF8B63C9, 223},
    {0xFFA7D9E8, 767},
    {0xFFAE5BD6, 983},
    {0xFFBEABC0, 656},
};

// A binary search written as one expression, so that it is constexpr in C++11 too.
constexpr int FindEngineFunctionSlotBetween(unsigned int iIdentifier, unsigned int iLow, unsigned int iHigh) {
  // Searches the half-open range from iLow up to but not including iHigh; an empty range gives -1.
  // The middle is iLow plus half the distance, which cannot overflow as a sum of both ends could.
  // A smaller key there continues at middle + 1, a larger one ends the range at the middle, so
  // each call shrinks the range and the recursion stops. With 1221 rows that means at most 11
  // probes. iHigh must not exceed kEngineFunctionCount. Example: 0x00A00000 over rows 0 to 4
  // probes 2, then 1, and ends with the empty range 2 to 2.
  return iLow >= iHigh ? -1
         : kEngineFunctionKeys[iLow + (iHigh - iLow) / 2].iIdentifier < iIdentifier
             ? FindEngineFunctionSlotBetween(iIdentifier, iLow + (iHigh - iLow) / 2 + 1, iHigh)
         : kEngineFunctionKeys[iLow + (iHigh - iLow) / 2].iIdentifier > iIdentifier
             ? FindEngineFunctionSlotBetween(iIdentifier, iLow, iLow + (iHigh - iLow) / 2)
             : static_cast<int>(kEngineFunctionKeys[iLow + (iHigh - iLow) / 2].iSlot);
}

// The slot of an identifier, or -1 when it names no engine function.
constexpr int FindEngineFunctionSlot(unsigned int iIdentifier) {
  // Starts with the whole array as the range. Test the result for being negative before using it
  // as an index: slot 0 is valid, and -1 converted to unsigned int becomes a huge index. For
  // example 0x0C0B94C3 gives 0, 0x7ADC7EFA gives 1220, and 0 gives -1, since it lies below the
  // lowest key. The slots fit an int easily, so the cast in the search loses nothing.
  return FindEngineFunctionSlotBetween(iIdentifier, 0, kEngineFunctionCount);
}

}  // namespace VoxX
