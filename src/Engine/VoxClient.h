#pragma once
// The C interface through which a host drives the engine: the player's own front end, or any other
// program that embeds the player. Every function forwards to the one client engine of the process.
// They take plain C types (8-bit texts, int, bool, function pointers with a user pointer), belong to
// the host's main thread and are not reentrant.
//
// Before VoxClient_Init, after VoxClient_Shutdown, and after an Init whose engine could not be made,
// every function does nothing and answers false, 0, null or "" (VoxClient_Init and
// VoxClient_SetLogCallbacks excepted). A window handle is the host's SDL window (an SDL_Window
// pointer, passed opaquely).
//
// Calling order: VoxClient_SetLogCallbacks (optional, may come first); VoxClient_Init once; the
// containers (before the first pack loads: the graphics device is made in the graphic container's
// window), full screen, client type, options and callbacks; VoxClient_LoadPack, or
// VoxClient_DisplayOption, or VoxClient_DisplayAbout; VoxClient_RunOneFrame until VoxClient_Stopped
// answers true (pause, stop, containers, events, HUD, keyboard and pixel-map calls may come between
// frames); VoxClient_Shutdown once.
//
// These are the only symbols the shared library libVoxClient.so exports.

#include <stdbool.h>

#if defined(__GNUC__)
#define VOXCLIENT_API __attribute__((visibility("default")))
#else
#define VOXCLIENT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Client types of VoxClient_SetClientType.
enum {
  VOXCLIENT_TYPE_EMBEDDED = 0,   // draws into another application's window: window menu, version stamp
  VOXCLIENT_TYPE_PLAYER = 1,     // the stand-alone player (the default)
  VOXCLIENT_TYPE_OPTIONS = 2,    // the options panel
  VOXCLIENT_TYPE_ABOUT = 3,      // the about panel
};

// The option bits of VoxClient_SetOption: one call sets one field; any other value is ignored.
enum {
  VOXCLIENT_OPTION_WINDOW_X = 1,                // 16-bit signed
  VOXCLIENT_OPTION_WINDOW_Y = 2,                // 16-bit signed
  VOXCLIENT_OPTION_WINDOW_WIDTH = 4,            // 16-bit unsigned
  VOXCLIENT_OPTION_WINDOW_HEIGHT = 8,           // 16-bit unsigned
  VOXCLIENT_OPTION_ALLOW_FULLSCREEN = 16,       // value != 0
  VOXCLIENT_OPTION_FORCE_FAILSAFE = 32,         // value != 0
  VOXCLIENT_OPTION_APP_ANTIALIAS = 256,         // 16-bit signed; -1 gives way to post-render effects
  VOXCLIENT_OPTION_APP_SHADOWS = 512,
  VOXCLIENT_OPTION_APP_POST_RENDER_EFFECTS = 1024,
  VOXCLIENT_OPTION_APP_REFLECTIONS = 2048,
};

// Host callbacks; each is called with the user pointer handed over with it.
typedef void (*VoxClient_OpenURLCallback)(const char* url, const char* target, void* user);
typedef bool (*VoxClient_WakeUpConnectionCallback)(void* user);
typedef bool (*VoxClient_PlayOverlayMovieCallback)(const char* movie, void* user);
typedef void (*VoxClient_StopOverlayMovieCallback)(void* user);
// Every log line of its level, without the time stamp.
typedef void (*VoxClient_LogCallback)(int category, const char* text);
// A message of the hooked AI model and handler reached the current user: count values of the
// plug-in variable type.
typedef void (*VoxClient_UserEventHookCallback)(unsigned char count, const void* arguments, void* user);

// Life cycle and frame ---------------------------------------------------------------------------
// Makes the client engine and starts it in the root folder (null or empty: the per-user player
// folder). False when the engine cannot be made or does not start; after a failed start the host
// still calls VoxClient_Shutdown.
VOXCLIENT_API bool VoxClient_Init(const char* rootFolder);
VOXCLIENT_API void VoxClient_SetClientType(int type);
// Stores the full-screen request and switches the display when a device is open; the answer is the
// switch's, false without a device.
VOXCLIENT_API bool VoxClient_SetFullscreen(bool fullscreen);
// Full screen allowed and asked for.
VOXCLIENT_API bool VoxClient_IsFullScreen(void);
// Where the engine draws and where it reads input: a window and its client rectangle.
VOXCLIENT_API void VoxClient_SetGraphicContainer(void* window, int left, int top, int right, int bottom);
VOXCLIENT_API void VoxClient_SetInputContainer(void* window, int left, int top, int right, int bottom);
VOXCLIENT_API void VoxClient_SetOption(int bit, int value);
// With the player client type, an empty startup pack and a pack: loads the pack directly (a path
// without "://" is a local file; a null configuration is "none"). Otherwise a startup pack is
// fetched and run first and handed the pack and configuration through its startup environment.
VOXCLIENT_API void VoxClient_LoadPack(const char* startupPack, const char* pack, const char* configuration);
// The options or about panel, from the panel pack of that URI.
VOXCLIENT_API void VoxClient_DisplayOption(const char* panelPack);
VOXCLIENT_API void VoxClient_DisplayAbout(const char* panelPack);
// One frame; true after a frame in which the engine kept running.
VOXCLIENT_API bool VoxClient_RunOneFrame(void);
VOXCLIENT_API void VoxClient_Pause(bool pause);
VOXCLIENT_API void VoxClient_Stop(void);
// True once stopped by the host, after a failed load, or when the game has stopped by itself.
VOXCLIENT_API bool VoxClient_Stopped(void);
// Trusts the root certificates of a PEM text (one, or several one after the other) for the signed
// native plug-ins of the games the engine loads from now on: call it after VoxClient_Init and before
// VoxClient_LoadPack. VoxClient_Init has read the user's own roots already (the "*.pem" files of
// "TrustedRoots" in the per-user player folder and of the folder named by "TrustedRootsDirectory" in
// its "VoxClient.cfg"). Roots stay trusted for the whole process, also after VoxClient_Shutdown.
// Answers how many certificates were added: 0 for a text that holds none, or only roots already
// trusted.
VOXCLIENT_API int VoxClient_AddTrustRoot(const char* certificate);
// Why the engine stopped without running the pack it was given (the pack's path or URI and the
// reason, as logged as an error); "" while no load has failed. Valid until the next call.
VOXCLIENT_API const char* VoxClient_GetLoadFailure(void);
// Stops and destroys the engine; every handle it gave becomes invalid.
VOXCLIENT_API void VoxClient_Shutdown(void);

// Callbacks and events ---------------------------------------------------------------------------
VOXCLIENT_API void VoxClient_SetOpenURLCallback(VoxClient_OpenURLCallback callback, void* user);
VOXCLIENT_API void VoxClient_SetWakeUpConnectionCallback(VoxClient_WakeUpConnectionCallback callback, void* user);
VOXCLIENT_API void VoxClient_SetPlayOverlayMovieCallback(VoxClient_PlayOverlayMovieCallback callback, void* user);
VOXCLIENT_API void VoxClient_SetStopOverlayMovieCallback(VoxClient_StopOverlayMovieCallback callback, void* user);
// The host's overlay movie has ended.
VOXCLIENT_API void VoxClient_OnOverlayMovieStopped(void);
// Works without an engine; null switches one level off.
VOXCLIENT_API void VoxClient_SetLogCallbacks(VoxClient_LogCallback message, VoxClient_LogCallback warning,
                                             VoxClient_LogCallback error);
// Queues a call of the current user's HUD action with up to four argument texts; true when queued.
VOXCLIENT_API bool VoxClient_CallHUDAction(const char* action, int count, const char** arguments);
// False when that model and handler are hooked already.
VOXCLIENT_API bool VoxClient_InstallCurrentUserEventHook(const char* aiModel, const char* handler,
                                                         VoxClient_UserEventHookCallback callback, void* user);
VOXCLIENT_API void VoxClient_UninstallCurrentUserEventHook(const char* aiModel, const char* handler);
// Queues an AI message for the current user: count values of the plug-in variable type.
VOXCLIENT_API bool VoxClient_SendEventToCurrentUser(const char* aiModel, const char* handler, unsigned char count,
                                                    const void* arguments);

// Virtual keyboard: the current user's HUD in the current game -----------------------------------
VOXCLIENT_API bool VoxClient_IsVirtualKeyboardNeeded(void);
VOXCLIENT_API void VoxClient_OnVirtualKeyboardTextChanged(const char* text);
// The focused edit element's text; "" without one. Valid until the next call into the engine.
VOXCLIENT_API const char* VoxClient_GetVirtualKeyboardText(void);
VOXCLIENT_API void VoxClient_OnVirtualKeyboardValidate(void);

// Pixel maps -------------------------------------------------------------------------------------
// A handle on a pixel map the engine has loaded already (none is loaded for the call); null for an
// unknown name. Handles stay valid until VoxClient_Shutdown. Every accessor checks its handle, and
// the pixel accessors the coordinates: an unknown handle or a pixel outside the map answers false or
// 0 and changes nothing. A pixel reads whether or not the map is locked; only a locked map is written.
VOXCLIENT_API void* VoxClient_GetPixelMapHandle(const char* name);
VOXCLIENT_API bool VoxClient_LockPixelMap(void* handle);
VOXCLIENT_API unsigned short VoxClient_GetPixelMapWidth(void* handle);
VOXCLIENT_API unsigned short VoxClient_GetPixelMapHeight(void* handle);
// The four bytes of the pixel in memory order (red, green, blue, alpha); false, the outputs untouched,
// when it cannot be read.
VOXCLIENT_API bool VoxClient_GetPixelMapPixel(void* handle, unsigned short x, unsigned short y, unsigned char* c1,
                                              unsigned char* c2, unsigned char* c3, unsigned char* c4);
// Writes the colour (c1 << 24) | (c2 << 16) | (c3 << 8) | c4 (red, green, blue, alpha).
VOXCLIENT_API bool VoxClient_SetPixelMapPixel(void* handle, unsigned short x, unsigned short y, unsigned char c1,
                                              unsigned char c2, unsigned char c3, unsigned char c4);
VOXCLIENT_API void VoxClient_UnlockPixelMap(void* handle);

// Entries of mobile platforms, exported for hosts written against them: they do nothing here --------
VOXCLIENT_API void VoxClient_iPhone_OnMouseMoved(float x, float y);
VOXCLIENT_API void VoxClient_iPhone_OnMouseButtonPressed(void);
VOXCLIENT_API void VoxClient_iPhone_OnMouseButtonReleased(void);
VOXCLIENT_API void VoxClient_iPhone_OnDeviceMoved(float x, float y, float z);
VOXCLIENT_API void VoxClient_iPhone_OnTouchesChanged(int t1, float x1, float y1, int t2, float x2, float y2, int t3,
                                                     float x3, float y3, int t4, float x4, float y4, int t5, float x5,
                                                     float y5);
VOXCLIENT_API bool VoxClient_iPhone_IsMultiTouchEnabled(void);
VOXCLIENT_API void VoxClient_Android_SetSoundDeviceInitializeCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundDeviceShutdownCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundLoadCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundUnloadCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundPlayCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundPauseCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundResumeCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundStopCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundSetVolumeCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundSetPitchCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetSoundSetLoopingCallback(void* callback, void* user);
VOXCLIENT_API bool VoxClient_Android_InitializeSoundDevice(void);
VOXCLIENT_API void VoxClient_Android_ShutdownSoundDevice(void);
VOXCLIENT_API void VoxClient_Android_SetVibrateCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetEnableLocationCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetEnableHeadingCallback(void* callback, void* user);
VOXCLIENT_API void VoxClient_Android_SetLocationSupported(bool supported);
VOXCLIENT_API void VoxClient_Android_SetHeadingSupported(bool supported);
VOXCLIENT_API void VoxClient_Android_UpdateLocation(float latitude, float longitude, float altitude);
VOXCLIENT_API void VoxClient_Android_UpdateHeading(float x, float y, float z, float heading);
VOXCLIENT_API void VoxClient_Android_OnKeyboardKeyPressed(int key, int character);
VOXCLIENT_API void VoxClient_Android_OnKeyboardKeyReleased(int key, int character);

#ifdef __cplusplus
}
#endif
